#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldSet.h"

namespace engine {

// Every component type scene files may name, by its type name without namespaces.
class ComponentRegistry {
public:
    // Called by ENGINE_REGISTER_COMPONENT. A name registered twice logs an error and keeps the first.
    template <class T>
    static bool Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType type;
        type.name = FieldList::ShortName(name);
        type.type = &typeid(T);
        if constexpr (!std::is_abstract_v<T>)
            type.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        type.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        type.throwSelf = &detail::ThrowAs<T>;
        type.accepts = &detail::Catches<T>;
        type.fields = FieldList(type.name);
        detail::DescribeInto<T>(type.fields);
        return Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    // The registered name of a type, or its C++ name without namespaces.
    static std::string NameOf(const std::type_info& type);
    static std::vector<std::string> Names();

private:
    static bool Add(ComponentType type);
};

} // namespace engine

// In the component's .cpp, at namespace scope: ENGINE_REGISTER_COMPONENT(RestaurantManager)
// registers it under "RestaurantManager" with the fields its public static Describe names.
#define ENGINE_REGISTER_COMPONENT(T) ENGINE_REGISTER_COMPONENT_AS(T, #T)
#define ENGINE_REGISTER_COMPONENT_AS(T, name)                                                                   \
    namespace {                                                                                                 \
    [[maybe_unused]] const bool ENGINE_UNIQUE_NAME(engineComponentRegistered_) = ::engine::ComponentRegistry::Register<T>(name); \
    }
