#pragma once

namespace engine {

// Which parts of a character controller touched something during a move: the rounded bottom
// (Below), the rounded top (Above), the straight sides (Sides). Bit flags.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when any of the bits of `which` is set in `flags`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags which) { return (flags & which) != CollisionFlags::None; }

} // namespace engine
