#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The states every character's animator has; the game's parameters move between them.
enum class AnimatorState { Idle, Walk, Sit, Eat };

inline constexpr int kAnimatorStateCount = 4;

const char* AnimatorStateName(AnimatorState state);
std::optional<AnimatorState> AnimatorStateFromName(std::string_view name);

} // namespace engine
