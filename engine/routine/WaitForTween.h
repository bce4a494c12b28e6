#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// co_await WaitForTween(t) (or co_await t, or t.WaitForCompletion()): goes on in the first routine
// phase after the tween completed or was killed; at once if it is already over.
struct WaitForTween {
    explicit WaitForTween(Tween t) : tween(t) {}
    Tween tween;
};

} // namespace engine
