#pragma once
#include "engine/core/Transform.h"

namespace engine::test {

class TestWorld;

// Walks a character with the scripted stick the way a player would: each frame it pushes toward a
// floor point as seen from the main camera, until the character stands there (or time runs out).
class StickWalker {
public:
    StickWalker(TestWorld& world, Transform& walker) : world_(world), walker_(walker) {}
    // True when the walker arrived within `near` of (x, z) within `seconds` of game time.
    bool WalkTo(float x, float z, float near = 0.15f, float seconds = 15.0f);

private:
    TestWorld& world_;
    Transform& walker_;
};

} // namespace engine::test
