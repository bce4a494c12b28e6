#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/core/Transform.h"

namespace engine::test {

class TestWorld;

// Walks a character with the scripted stick the way a player would: each frame it pushes toward a
// floor point as seen from the main camera, until the character stands there (or time runs out).
class StickWalker {
public:
    struct Point {
        float x, z;
    };
    // How close a walk comes before it lets go; twice that counts as arrived.
    static constexpr float kNear = 0.15f;

    StickWalker(TestWorld& world, Transform& walker);
    // Each frame runs through `step`, for a caller that watches every frame.
    StickWalker(TestWorld& world, Transform& walker, std::function<void()> step);

    // True when the walker arrived within `near` of (x, z) within `seconds` of game time. The stick
    // is let go after, and one more frame runs.
    bool WalkTo(float x, float z, float near = kNear, float seconds = 15.0f);
    // WalkTo each point in turn; fails at the first one not reached, naming it and where the walker stopped.
    ::testing::AssertionResult WalkRoute(std::initializer_list<Point> route);
    // The same route without letting go of the stick or waiting at the points between.
    ::testing::AssertionResult WalkThrough(std::initializer_list<Point> route);

    // Pushes toward (x, z) frame by frame until the walker is within `near` or `seconds` have
    // passed; the stick stays pushed.
    void Approach(float x, float z, float near = kNear, float seconds = 15.0f);
    // The stick pushed along the floor direction `toward`, as seen from the main camera.
    void Push(const Vector3& toward, float strength = 1.0f);
    void Release();

private:
    float DistanceTo(const Point& p) const;
    ::testing::AssertionResult Stuck(const Point& p) const;

    TestWorld& world_;
    Transform& walker_;
    std::function<void()> step_;
};

} // namespace engine::test
