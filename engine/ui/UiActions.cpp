/*
 * Keeps one process-wide list of component operations, which Register fills and Find searches from
 * front to back.
 */
#include "engine/ui/UiActions.h"

#include <string>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string component;
    std::string method;
    UiActions::Action action;
};
std::vector<Entry>& Registry() {
    // Built on first use, so registrations made during static initialisation find the list ready
    // whatever order the source files start in.
    static std::vector<Entry> entries;
    return entries;
}
// "Marblequay::Velvetorchid::UIManager" is bound as "UIManager".
std::string_view Short(std::string_view name) {
    size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}
} // namespace

bool UiActions::Register(std::string_view component, std::string_view method, Action action) {
    // Only Register shortens the name; Find compares the component exactly as it is given.
    component = Short(component);
    if (Find(component, method)) return false;
    Registry().push_back({std::string(component), std::string(method), action});
    return true;
}

UiActions::Action UiActions::Find(std::string_view component, std::string_view method) {
    for (const Entry& e : Registry())
        if (e.component == component && e.method == method) return e.action;
    return nullptr;
}

} // namespace engine
