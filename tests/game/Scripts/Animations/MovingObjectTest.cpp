/*
 * Steps a burger, parented to a moved and turned belt, through its looping slide and compares its
 * local position with a straight-line formula in every frame. The scene is built as JSON around a
 * starting z, so one parameterized test covers a slide forward, a slide back and one of no length.
 * Further tests cover how the loop ends and when it begins. The slide test counts frames from the
 * first step after loading, so nothing may step the world before its loop.
 */
#include "game/Scripts/Animations/MovingObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr int kSlideFrames = 30; // 0.5 s of 1/60 s frames

// A burger on a belt that is moved and turned a quarter, so local z is not world z.
std::string Scene(float startZ) {
    return R"({"objects": [
      {"name": "Belt", "transform": {"position": [1, 0.5, 2], "rotation": [0, 90, 0]}, "children": [
        {"name": "Burger", "transform": {"position": [0.3, 0.1, )" +
           std::to_string(startZ) + R"(]}, "components": [{"type": "MovingObject"}]}]}
    ]})";
}

struct SlideCase {
    float startZ;
    const char* what;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << "local z " << c.startZ << ", " << c.what; }

class MovingObjectTest : public test::HeadlessFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MovingObjectTest, SlidesToLocalZ07AtOneSpeedThenSnapsBack) {
    const SlideCase& c = GetParam();
    ASSERT_TRUE(world.LoadSceneFromString(Scene(c.startZ)));
    GameObject* burger = World::Get().Find("Burger");
    ASSERT_NE(burger, nullptr);
    Transform& t = burger->transform();
    // World position taken before any step; the component must report exactly this value at the
    // end, after three slides.
    Vector3 start = t.Position();

    for (int frame = 1; frame <= 3 * kSlideFrames; ++frame) {
        world.Step();
        // With a start of 0.2 and an end of 0.7, frame 45 gives into = 15 and expects 0.45, while
        // frame 60 gives 0 and expects 0.2 again. The end value itself is not seen at a frame's
        // end.
        int into = frame % kSlideFrames; // 0: the slide just ended and snapped back
        float expected = c.startZ + (MovingObject::kEndZ - c.startZ) * static_cast<float>(into) / kSlideFrames;
        ASSERT_NEAR(t.LocalPosition().z, expected, 1e-5f) << c.what << ", frame " << frame;
        ASSERT_NEAR(t.LocalPosition().x, 0.3f, 1e-5f);
        ASSERT_NEAR(t.LocalPosition().y, 0.1f, 1e-5f);
        if (into == 0) {
            ASSERT_LT(glm::length(t.Position() - start), 1e-5f) << "back at its start, frame " << frame;
        }
        ASSERT_EQ(Tweens::Count(), 1u) << "one slide at a time";
    }
    EXPECT_EQ(burger->GetComponent<MovingObject>()->OriginalPosition(), start);
}

// From 0.7 the formula gives 0.7 in every frame, yet the test still wants one running tween, so a
// slide of no length must keep looping too.
INSTANTIATE_TEST_SUITE_P(Starts, MovingObjectTest,
                         ::testing::Values(SlideCase{0.2f, "forward half a unit"},
                                           SlideCase{1.2f, "back half a unit"},
                                           SlideCase{0.7f, "already there: stands still"}));

class MovingObjectLoopTest : public test::HeadlessFixture {};

TEST_F(MovingObjectLoopTest, EndsWithKillAllOrWithItsObject) {
    ASSERT_TRUE(world.LoadSceneFromString(Scene(0.2f)));
    Transform& t = World::Get().Find("Burger")->transform();
    // Ten of thirty frames leave the burger mid-slide, near z 0.37, so KillAll must hold it there
    // without a snap to either end.
    world.Step(10);
    Vector3 where = t.Position();
    Tweens::KillAll();
    world.StepSeconds(2.0f);
    EXPECT_EQ(t.Position(), where);
    EXPECT_EQ(Tweens::Count(), 0u);

    GameObject& other = GameObject::Create("Burger 2");
    other.AddComponent<MovingObject>();
    world.Step(10);
    EXPECT_EQ(Tweens::Count(), 1u);
    Destroy(&other);
    world.StepSeconds(2.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(MovingObjectLoopTest, HiddenAtStartItBeginsWhenFirstShown) {
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"name": "Kitchen", "children": [
        {"name": "Belt", "active": false, "children": [
          {"name": "Burger", "transform": {"position": [0, 0, 0.2]}, "components": [{"type": "MovingObject"}]}]}]}]})"));
    Transform* belt = World::Get().Find("Kitchen")->transform().Find("Belt");
    ASSERT_NE(belt, nullptr);
    Transform& t = *belt->Find("Burger");
    world.StepSeconds(2.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_FLOAT_EQ(t.LocalPosition().z, 0.2f);

    belt->gameObject().SetActive(true);
    world.Step(kSlideFrames / 2); // its start runs in the first of these frames, with the slide's first step
    // Half a slide from 0.2 ends at 0.45; the tolerance is one frame's travel, 0.5 / 30.
    EXPECT_NEAR(t.LocalPosition().z, 0.45f, 0.5f / kSlideFrames + 1e-5f);
}

} // namespace
