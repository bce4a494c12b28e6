#include "engine/scene/EnumNames.h"

namespace engine {

void EnumNames::Set(std::string_view typeName, std::vector<Entry> entries) {
    // Registered from static initialisers of qualified names: keep the last part for messages.
    auto pos = typeName.rfind("::");
    typeName_ = std::string(pos == std::string_view::npos ? typeName : typeName.substr(pos + 2));
    entries_ = std::move(entries);
}

const int64_t* EnumNames::Find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

std::string EnumNames::Joined() const {
    std::string out;
    for (const auto& e : entries_) {
        if (!out.empty()) out += ", ";
        out += e.first;
    }
    return out;
}

} // namespace engine
