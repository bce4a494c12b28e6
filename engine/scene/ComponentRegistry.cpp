/*
 * Keeps one process-wide table of component types, keyed by name. Add fills it during static
 * initialisation, and both Find overloads, NameOf and Names read it. Entries are never removed and
 * map nodes do not move, so a pointer from Find stays valid while more types are added.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Filled from static initialisers: a function-local static is ready whenever the first one runs.
std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
} // namespace

bool ComponentRegistry::Add(ComponentType type) {
    auto& types = Types();
    if (types.count(type.name)) {
        Log::Error("component type '" + type.name + "' is registered twice");
        return false;
    }
    // The key needs its own copy, since the type is moved into the map with its name.
    std::string name = type.name;
    types.emplace(std::move(name), std::move(type));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    // The map is ordered by name, so a type registered under two names is found under the one
    // sorting first.
    for (const auto& [name, t] : Types())
        if (*t.type == type) return &t;
    return nullptr;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) {
    const ComponentType* t = Find(type);
    return t ? t->name : FieldList::NameOf(type);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : Types()) out.push_back(name);
    return out;
}

} // namespace engine
