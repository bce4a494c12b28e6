/*
 * Provides a fixture that clears the shared engine state around each test and steps frames by
 * hand, with no real clock involved. A class that overrides SetUp has to call this one first,
 * before it makes objects.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

// A world, clean tween and routine state, and frames stepped in the application's order:
// Starts, Update, tweens, routines, LateUpdate, deferred destroys.
class FrameTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        // Routines and tweens work on objects of the world, so they are cleared before it.
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Time::Reset();
    }
    void TearDown() override {
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Time::Reset();
    }

    static void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            // The frame is counted first, so whatever runs in the thirtieth step sees frame 30.
            Time::BeginFrame(dt);
            World& w = World::Get();
            w.RunPendingStarts();
            w.RunUpdate();
            // Tweens come before routines, so a routine waiting for a tween can resume in the
            // frame in which it ends.
            Tweens::Update(dt);
            Routines::Update();
            w.RunLateUpdate();
            w.FlushDestroys();
        }
    }

    static GameObject& Make(const char* name = "Thing", Vector3 position = Vector3(0)) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go;
    }
};

// Compares axis by axis, so a failure names the component that is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace engine::test
