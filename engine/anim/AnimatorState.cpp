/*
 * Maps each animation state to its name and back. The reverse lookup tries the enum values in
 * order against the forward names, so the two directions cannot disagree.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

const char* AnimatorStateName(AnimatorState state) {
    switch (state) {
    case AnimatorState::Idle: return "Idle";
    case AnimatorState::Walk: return "Walk";
    case AnimatorState::Sit: return "Sit";
    case AnimatorState::Eat: return "Eat";
    }
    return "?";
}

std::optional<AnimatorState> AnimatorStateFromName(std::string_view name) {
    for (int i = 0; i < kAnimatorStateCount; ++i) {
        auto s = static_cast<AnimatorState>(i);
        if (name == AnimatorStateName(s)) return s;
    }
    return std::nullopt;
}

} // namespace engine
