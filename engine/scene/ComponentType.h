#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

// A component type scene files can name: how to make one and which settings it has.
struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr; // null for abstract types
    void* (*self)(Component*) = nullptr;              // the component as its registered type
    void (*throwSelf)() = nullptr;                    // throws a pointer of this type (see detail::Catches)
    bool (*accepts)(void (*)()) = nullptr;            // catches pointers of this type
    FieldList fields;

    // True when a component of this type is also an `other` (the same or a subclass).
    bool IsA(const ComponentType& other) const { return other.accepts(throwSelf); }
};

} // namespace engine
