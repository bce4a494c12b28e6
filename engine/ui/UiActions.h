#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/scene/EnumNames.h"

namespace engine {

// Operations of components that scene files may bind to button clicks, by "Type" and "Method"
// (for example UIManager and ToggleCameraControls). The game registers them beside the component.
class UiActions {
public:
    // Runs the operation on the target's component; false when the target has no such component.
    using Action = bool (*)(GameObject& target);

    // A pair registered twice keeps the first.
    static bool Register(std::string_view component, std::string_view method, Action action);
    // Null when nothing is registered under the pair.
    static Action Find(std::string_view component, std::string_view method);
};

} // namespace engine

// In the component's .cpp, at namespace scope: ENGINE_REGISTER_UI_ACTION(UIManager, ToggleCameraControls)
#define ENGINE_REGISTER_UI_ACTION(T, method)                                                         \
    namespace {                                                                                      \
    [[maybe_unused]] const bool ENGINE_UNIQUE_NAME(engineUiActionRegistered_) = ::engine::UiActions::Register( \
        #T, #method, [](::engine::GameObject& target) -> bool {                                      \
            auto* c = target.GetComponent<T>();                                                      \
            if (!c) return false;                                                                    \
            c->method();                                                                             \
            return true;                                                                             \
        });                                                                                          \
    }
