/*
 * Checks the numeric helpers, the random generator and the frame clock against hand-worked values.
 * The generator and the clock are global state, so their tests seed or reset them before use.
 * Results that go through trigonometry are compared with a tolerance, while roundings and simple
 * steps are compared exactly or nearly so.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Math, RoundHalfEven) {
    struct Case {
        float in;
        int out;
    };
    // Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.5001 is past the
    // half and gives 3. A float still holds 1000000.5 exactly, so that is a true half too.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2},
                          {2.5001f, 3}, {1e6f + 0.5f, 1000000}, {-7.5f, -8}};
    for (const Case& c : cases) EXPECT_EQ(Math::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Math, SinglePrecisionDecidesTheRoundingOfHalves) {
    // A float setting of 0.03 times 150 over 3 is exactly 1.5 in float, just under it once widened to double.
    float rate = 0.03f;
    float f = rate * 150.0f / 3.0f;
    EXPECT_EQ(Math::RoundHalfEven(f), 2);
    double d = static_cast<double>(rate) * 150.0 / 3.0;
    EXPECT_EQ(static_cast<int>(std::nearbyint(d)), 1);
}

TEST(Math, VectorsEqualBelowTheSquaredTolerance) {
    EXPECT_TRUE(Math::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3)));
    EXPECT_TRUE(Math::Approximately(Vector3(0, 0, 0), Vector3(9e-6f, 0, 0)));   // 8.1e-11
    EXPECT_FALSE(Math::Approximately(Vector3(0, 0, 0), Vector3(1.1e-5f, 0, 0))); // 1.21e-10
}

TEST(Math, MoveTowardsStopsAtTarget) {
    // The step is a distance along the line: 3 of the 10 units are covered here, while a target
    // only 1 unit away is reached without overshooting.
    EXPECT_EQ(Math::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Math::MoveTowards(Vector3(0, 0, 0), Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.2f, 1.0f, 3.5f / 60.0f), 0.2f + 3.5f / 60.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.99f, 1.0f, 0.5f), 1.0f);
    // The step stays positive when moving down; the direction comes from the target.
    EXPECT_FLOAT_EQ(Math::MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST(Math, RotateTowardsLimitsTheStep) {
    Quaternion from = Math::Identity();
    Quaternion to = Math::Euler(0, 90, 0);
    Quaternion step = Math::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Math::Angle(from, step), 30.0f, 1e-3f);
    // The turn is 90 degrees, so a limit of 360 ends at the target and does not go past it.
    EXPECT_NEAR(Math::Angle(Math::RotateTowards(from, to, 360.0f), to), 0.0f, 1e-3f);
}

TEST(Math, LookRotationAndAngles) {
    Quaternion q = Math::LookRotation(Vector3(1, 0, 0));
    Vector3 f = q * Vector3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    Vector3 u = q * Vector3(0, 1, 0);
    EXPECT_NEAR(u.y, 1.0f, 1e-5f);
    EXPECT_NEAR(Math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::Angle(Vector3(1, 0, 0), Vector3(-1, 0, 0)), 180.0f, 1e-3f);
    // Looking straight up still gives a valid rotation.
    Vector3 up = Math::LookRotation(Vector3(0, 1, 0)) * Vector3(0, 0, 1);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(Random, SeededStreamsRepeat) {
    Random::InitState(42);
    int a[5];
    for (int& v : a) v = Random::Range(0, 1000);
    Random::InitState(42);
    for (int v : a) EXPECT_EQ(Random::Range(0, 1000), v);
}

TEST(Random, IntegerRangeExcludesUpperFloatRangeIncludesBoth) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(1, 6));
    // The upper bound 6 must not turn up in 2000 draws, and each of the other five must. The fixed
    // seed makes the outcome the same on each run.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    // With equal bounds the half-open range is empty, and the lower bound is returned.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-5, -4), -5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        Vector2 p = Random::InsideUnitCircle();
        // The squared length saves a root, and the small margin allows for float rounding at the
        // rim.
        EXPECT_LE(glm::dot(p, p), 1.0f + 1e-6f);
    }
}

TEST(Time, FramesAdvanceTheClock) {
    Time::Reset();
    for (int i = 0; i < 3; ++i) Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::GameTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    // Leaves the shared clock at its starting state for whichever test runs next.
    Time::Reset();
}
