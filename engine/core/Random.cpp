/*
 * Draws all its numbers from one generator with a fixed starting seed, so unseeded runs repeat too
 * and each result depends on the calls before it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937& Engine() {
    static std::mt19937 e(5489u);
    return e;
}
} // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 10 the limit is 4294967290, so the top 6 of the 2^32 draws are rejected.
    uint64_t r;
    do { r = Engine()(); } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(Engine()() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.28318548f);
    // The square root spreads points evenly over the area instead of crowding the centre.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace engine
