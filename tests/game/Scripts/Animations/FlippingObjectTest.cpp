#include "game/Scripts/Animations/FlippingObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr float kDt = test::TestWorld::kFrameTime;

// A patty on a grill that is moved and turned, so its world and local poses differ.
constexpr const char* kScene = R"({"objects": [
  {"name": "Grill", "transform": {"position": [4, 1, -2], "rotation": [0, 30, 0]}, "children": [
    {"name": "Patty", "transform": {"position": [0.5, 0.2, 0]}, "components": [{"type": "FlippingObject"}]}]}
]})";

// One hop as seen frame by frame: the first frame off the ground and the frame it is back down.
struct Hop {
    int firstUp = 0;
    int landed = 0;
};

// Watches one flipping object: every landing must be exactly where it started, turned half over
// about its own z once more, and nothing else turned.
struct HopWatch {
    Transform* t = nullptr;
    Vector3 home{0};
    Vector3 forward{0};
    std::vector<Hop> hops;
    bool up = false;

    explicit HopWatch(Transform& target) : t(&target), home(target.Position()), forward(target.Forward()) {}

    void Look(int frame) {
        bool nowUp = t->Position().y > home.y + 1e-6f;
        if (nowUp && !up) hops.push_back({frame, 0});
        if (!nowUp && up) {
            hops.back().landed = frame;
            EXPECT_LT(glm::length(t->Position() - home), 1e-5f) << "hop " << hops.size() << " wandered";
            float expectedUp = hops.size() % 2 == 1 ? -1.0f : 1.0f;
            EXPECT_NEAR(t->Up().y, expectedUp, 1e-4f) << "after hop " << hops.size();
            EXPECT_LT(glm::length(t->Forward() - forward), 1e-3f) << "the half turn is about its own z only";
        }
        up = nowUp;
    }
};

class FlippingObjectTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(kScene));
        patty = &World::Get().Find("Patty")->transform();
    }

    void Run(std::vector<HopWatch*> watches, int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            world.Step();
            for (HopWatch* w : watches) w->Look(frame);
        }
    }

    Transform* patty = nullptr;
};

TEST_F(FlippingObjectTest, EachCycleIsAFreshDelayPlusHalfASecond) {
    constexpr int kCycles = 8;
    // The patty is the only one drawing: the same seed gives it these delays, in this order.
    Random::InitState(2024);
    std::vector<float> delays;
    for (int i = 0; i < kCycles; ++i) delays.push_back(Random::Range(1.0f, 3.0f));
    Random::InitState(2024);

    HopWatch watch(*patty);
    Run({&watch}, static_cast<int>(kCycles * 3.6f / kDt));
    ASSERT_GE(watch.hops.size(), static_cast<size_t>(kCycles));

    int cycleStart = 0; // the frame whose update built the cycle; the first is built in frame 1's start
    for (int k = 0; k < kCycles; ++k) {
        const Hop& hop = watch.hops[k];
        SCOPED_TRACE(k);
        // Off the ground in the first frame past the delay.
        float wait = static_cast<float>(hop.firstUp - cycleStart) * kDt;
        EXPECT_GT(wait, delays[k] - 1e-4f);
        EXPECT_LE(wait, delays[k] + kDt + 1e-4f);
        // The whole cycle: delay plus the 0.5 s hop, never less, at most one frame's rounding more.
        float cycle = static_cast<float>(hop.landed - cycleStart) * kDt;
        EXPECT_GE(cycle, delays[k] + 0.5f - 1e-4f);
        EXPECT_LE(cycle, delays[k] + 0.5f + kDt + 1e-4f);
        cycleStart = hop.landed;
    }
    auto [lo, hi] = std::minmax_element(delays.begin(), delays.end());
    EXPECT_GT(*hi - *lo, 0.2f) << "the seed should give cycles of visibly different lengths";
}

TEST_F(FlippingObjectTest, HopRisesOneUnitAtMostAndTurnsWhileInTheAir) {
    Random::InitState(7);
    HopWatch watch(*patty);
    float highest = 0.0f;
    bool turnedInAir = false;
    for (int frame = 1; frame <= static_cast<int>(3.6f / kDt) && (watch.hops.empty() || watch.up); ++frame) {
        world.Step();
        watch.Look(frame);
        if (watch.up) {
            highest = std::max(highest, patty->Position().y - watch.home.y);
            if (patty->Up().y < 0.99f) turnedInAir = true;
        }
    }
    ASSERT_EQ(watch.hops.size(), 1u);
    EXPECT_NEAR(highest, 1.0f, 0.01f) << "jump power 1, one jump";
    EXPECT_TRUE(turnedInAir);
    EXPECT_NEAR(static_cast<float>(watch.hops[0].landed - watch.hops[0].firstUp) * kDt, 0.5f, 1.5f * kDt);
}

TEST_F(FlippingObjectTest, TwoStartedTogetherDriftApart) {
    GameObject& other = GameObject::Create("Patty 2", patty->Parent());
    other.transform().SetLocalPosition(Vector3(-0.5f, 0.2f, 0));
    other.AddComponent<FlippingObject>();
    HopWatch a(*patty);
    HopWatch b(other.transform());
    Run({&a, &b}, static_cast<int>(30.0f / kDt));
    ASSERT_GE(a.hops.size(), 8u);
    ASSERT_GE(b.hops.size(), 8u);

    std::vector<int> startsA, startsB;
    for (const HopWatch* w : {&a, &b}) {
        auto& starts = w == &a ? startsA : startsB;
        for (const Hop& hop : w->hops) starts.push_back(hop.firstUp);
        // First hop after 1 to 3 s, then a hop start every 1.5 to 3.5 s.
        EXPECT_GE(starts[0] * kDt, 1.0f);
        EXPECT_LE(starts[0] * kDt, 3.0f + 1.5f * kDt);
        for (size_t i = 1; i < starts.size(); ++i) {
            float gap = static_cast<float>(starts[i] - starts[i - 1]) * kDt;
            EXPECT_GE(gap, 1.5f - 1e-4f) << i;
            EXPECT_LE(gap, 3.5f + 1.5f * kDt) << i;
        }
    }
    startsA.resize(8);
    startsB.resize(8);
    EXPECT_NE(startsA, startsB);
    EXPECT_NE(startsA[7] - startsB[7], startsA[0] - startsB[0]) << "each draws its own delays, cycle after cycle";
}

TEST_F(FlippingObjectTest, EndsWithKillAllOrWithItsObject) {
    world.StepSeconds(4.0f);
    Vector3 where = patty->Position();
    Quaternion turned = patty->Rotation();
    Tweens::KillAll();
    world.StepSeconds(8.0f);
    EXPECT_EQ(patty->Position(), where);
    EXPECT_EQ(patty->Rotation(), turned);
    EXPECT_EQ(Tweens::Count(), 0u);

    GameObject& other = GameObject::Create("Patty 2");
    other.AddComponent<FlippingObject>();
    world.StepSeconds(4.0f);
    EXPECT_EQ(Tweens::Count(), 1u) << "one sequence per flipping object, nothing more";
    Destroy(&other);
    world.StepSeconds(8.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

} // namespace
