#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The game's one random stream; seed it for repeatable runs.
class Random {
public:
    static void InitState(uint32_t seed);
    // Lower bound included, upper excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    static float Value(); // 0..1, both included
    static Vector2 InsideUnitCircle();
};

} // namespace engine
