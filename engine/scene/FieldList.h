#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/FieldType.h"

namespace engine {

// The named settings of one component or struct type, in the order they were described.
class FieldList {
public:
    struct Field {
        std::string name;
        const FieldType* type = nullptr;
        // From the owner (the registered type, as void*) to the field's storage.
        std::function<void*(void*)> address;
        // A type made for this field alone (a narrowed range); `type` points at it.
        std::shared_ptr<const FieldType> own;
    };

    explicit FieldList(std::string owner = "") : owner_(std::move(owner)) {}

    // A name described twice logs an error and keeps the first.
    void Add(std::string name, const FieldType& type, std::function<void*(void*)> address);
    void Add(std::string name, std::shared_ptr<const FieldType> own, std::function<void*(void*)> address);
    const Field* Find(std::string_view name) const;
    const std::vector<Field>& Fields() const { return fields_; }
    const std::string& Owner() const { return owner_; }

    // "Counter" for Marblequay::Velvetorchid::Counter: type names as messages show them.
    static std::string ShortName(std::string_view qualified);
    static std::string NameOf(const std::type_info& type);

private:
    void Keep(Field field);

    std::string owner_;
    std::vector<Field> fields_;
};

} // namespace engine
