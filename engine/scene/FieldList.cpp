/*
 * Stores field descriptions in order and shortens C++ type names for messages. Both Add overloads
 * go through Keep, which refuses a name that Find already knows. A pointer from Find points into
 * the vector, so a later Add may invalidate it.
 */
#include "engine/scene/FieldList.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

// Only the address of `type` is kept, so it must outlive the list, as the statics from FieldTypeOf
// do.
void FieldList::Add(std::string name, const FieldType& type, std::function<void*(void*)> address) {
    Keep({std::move(name), &type, std::move(address), nullptr});
}

void FieldList::Add(std::string name, std::shared_ptr<const FieldType> own, std::function<void*(void*)> address) {
    const FieldType* type = own.get();
    Keep({std::move(name), type, std::move(address), std::move(own)});
}

void FieldList::Keep(Field field) {
    if (Find(field.name)) {
        Log::Error(owner_ + ": field '" + field.name + "' is described twice");
        return;
    }
    fields_.push_back(std::move(field));
}

const FieldList::Field* FieldList::Find(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::string FieldList::ShortName(std::string_view qualified) {
    // Template arguments may hold "::" too; only the part before '<' counts.
    std::string_view head = qualified.substr(0, qualified.find('<'));
    auto pos = head.rfind("::");
    // For "a::Box<b::Item>" head is "a::Box", so the result is "Box<b::Item>", template arguments
    // included.
    return std::string(pos == std::string_view::npos ? qualified : qualified.substr(pos + 2));
}

std::string FieldList::NameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free; if it fails, the raw type name is
    // used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return ShortName(status == 0 && name ? name.get() : type.name());
}

} // namespace engine
