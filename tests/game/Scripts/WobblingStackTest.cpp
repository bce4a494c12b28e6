/*
 * Checks a tower of carried items from the jump onto it to the removal from it. An added item
 * counts in Height at once, flies for eighteen frames and enters Count when it lands; from then on
 * it follows the item below it and bends with the joystick. The Landed helper brings a tower to
 * that second state, after which the sway tests set a known pose and step frames. The scene holds
 * a restaurant manager beside the carrier because the spacing of the levels comes from it. Flight
 * is counted in frames, so those waits depend on a fixed frame time of 1/60 s.
 */
#include "game/Scripts/WobblingStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr float kFood = 0.35f;   // the manager's default foodOffset
constexpr int kJumpFrames = 18; // 0.3 s of 1/60 s frames

// A restaurant manager for the item spacings and a tower with its tray.
constexpr const char* kScene = R"({"objects": [
  {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
  {"name": "Carrier", "transform": {"position": [0, 1, 0]}, "components": [
     {"type": "WobblingStack", "settings": {"tray": {"ref": "tray"}}}],
   "children": [{"id": "tray", "name": "Tray", "active": false}]}
]})";

// A turn by t about x has q.x = sin(t/2) and q.w = cos(t/2), so atan2 gives half the turn with its
// sign. For example x = -0.7071 and w = 0.7071 give -45 degrees, doubled to -90. The result stays
// within half a turn as long as w is not negative.
float AngleAboutX(const Quaternion& q) {
    // Signed turn about x of a rotation that has no other component.
    return 2.0f * std::atan2(q.x, q.w) * Math::Rad2Deg;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WobblingStackTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(kScene, "Restaurant01"));
        tower = World::Get().Find("Carrier")->GetComponent<WobblingStack>();
        ASSERT_NE(tower, nullptr);
        // The tray starts inactive in the scene, so finding it active later proves that the tower
        // switched it on.
        tray = World::Get().Find("Carrier")->transform().Find("Tray");
        ASSERT_NE(tray, nullptr);
    }

    Transform& Item(const std::string& name = "Food") { return GameObject::Create(name).transform(); }

    // `n` food items added in one frame and landed, without any sway yet.
    std::vector<Transform*> Landed(int n) {
        std::vector<Transform*> items;
        for (int i = 0; i < n; ++i) {
            items.push_back(&Item());
            tower->AddToStack(*items.back(), StackType::Food);
        }
        // The jumps start together, so one wait of 18 frames covers them whatever n is.
        world.Step(kJumpFrames);
        EXPECT_EQ(tower->Count(), n);
        return items;
    }

    WobblingStack* tower = nullptr;
    Transform* tray = nullptr;
};

TEST_F(WobblingStackTest, EmptyTowerGivesNothing) {
    EXPECT_EQ(tower->RemoveFromStack(), nullptr);
    EXPECT_EQ(tower->Count(), 0);
    EXPECT_EQ(tower->Height(), 0);
    EXPECT_EQ(tower->GetStackType(), StackType::None);
}

TEST_F(WobblingStackTest, AnItemCountsInHeightAtOnceAndInCountWhenItLands) {
    Transform& food = Item();
    tower->AddToStack(food, StackType::Food);
    EXPECT_EQ(tower->Height(), 1);
    EXPECT_EQ(tower->Count(), 0);
    EXPECT_EQ(tower->GetStackType(), StackType::Food);
    EXPECT_TRUE(tray->gameObject().ActiveSelf());
    EXPECT_EQ(tower->RemoveFromStack(), nullptr) << "an item in flight is never handed on";
    EXPECT_EQ(tower->Height(), 1);

    // 17 frames are about 0.283 s, still short of the 0.3 s jump; the eighteenth frame lands the
    // item.
    world.Step(kJumpFrames - 1);
    EXPECT_EQ(tower->Count(), 0);
    world.Step();
    EXPECT_EQ(tower->Count(), 1);

    // The carrier walks and turns: the one landed item is held exactly on the anchor.
    Transform& anchor = tower->transform();
    anchor.SetPositionAndRotation(Vector3(2, 1, -3), Math::Euler(0, 40, 0));
    world.input().SetAxis("Vertical", 1.0f);
    world.Step();
    // Zero tolerance: within one frame the lowest item must reach the moved anchor exactly, not
    // just part of the way like the items above it.
    ExpectNear(food.Position(), anchor.Position(), 0.0f);
    EXPECT_EQ(food.Rotation(), anchor.Rotation()) << "a lone item has no sway and no bend";
}

TEST_F(WobblingStackTest, ItemsJumpToTheirLevelFixedWhenTheJumpStarts) {
    std::vector<Transform*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(&Item());
        tower->AddToStack(*items.back(), StackType::Food);
    }
    EXPECT_EQ(tower->Height(), 3);
    // The carrier walks off; the jumps still end where they were aimed.
    tower->transform().SetPosition(Vector3(5, 1, 5));
    world.Step(kJumpFrames);
    ASSERT_EQ(tower->Count(), 3);
    // The jumps end at heights 1.35, 1.7 and 2.05. That is one spacing above the places the same
    // items take once the tower has settled, where the lowest one sits on the anchor itself.
    for (int i = 0; i < 3; ++i) ExpectNear(items[i]->Position(), Vector3(0, 1 + kFood * static_cast<float>(i + 1), 0));
}

TEST_F(WobblingStackTest, KindIsTakenOnlyWhileNothingHasLanded) {
    Landed(1);
    Transform& trash = Item("Trash");
    // One landed food item already fixes the kind, so the trash is taken into the tower but its
    // kind is not.
    tower->AddToStack(trash, StackType::Trash);
    EXPECT_EQ(tower->GetStackType(), StackType::Food);
    world.Step(kJumpFrames);
    EXPECT_EQ(tower->Count(), 2);
    EXPECT_EQ(tower->GetStackType(), StackType::Food);
    EXPECT_EQ(tower->RemoveFromStack(), &trash) << "the top landed item leaves first";
}

TEST_F(WobblingStackTest, FollowRatesOfTheWorkedExample) {
    // With five items the rate falls by 0.08 a level, from 0.8 at the bottom to 0.48 at the top,
    // so higher items lag further behind.
    const float expected[] = {0.8f, 0.72f, 0.64f, 0.56f, 0.48f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(tower->RateAt(i, 5), expected[i], 1e-6f) << i;
}

// One frame of sway from a known pose moves every item the same fraction, whatever the frame time:
// items start beside the anchor, upright, joystick released.
TEST_F(WobblingStackTest, OneFrameOfSwayFollowsTheNeighbourBelowAtAnyFrameRate) {
    for (float frameTime : {1.0f / 60.0f, 0.02f, 0.1f}) {
        SCOPED_TRACE(frameTime);
        // kJumpFrames fits the jump only at 1/60 s, and the pass before left another frame time
        // set, so it goes back before the tower is filled again.
        Application::SetFixedFrameTime(1.0f / 60.0f);
        tower->transform().SetPositionAndRotation(Vector3(0, 0, 0), Math::Identity());
        while (tower->Count() > 0) tower->RemoveFromStack();
        std::vector<Transform*> items = Landed(5);
        // Starting one unit to the side makes the share moved readable from x: a rate of 0.72 at
        // level 1 leaves 1 - 0.72 = 0.28.
        for (Transform* item : items) item->SetPositionAndRotation(Vector3(1, 0, 0), Math::Identity());

        Application::SetFixedFrameTime(frameTime);
        world.Step();
        // Each item uses the place its lower neighbour got earlier in the same frame.
        const Vector3 expected[] = {{0, 0, 0},
                                    {0.28f, 0.252f, 0},
                                    {0.5392f, 0.38528f, 0},
                                    {0.741952f, 0.4117568f, 0},
                                    {0.87613696f, 0.365643264f, 0}};
        // Level 1 aims at (0, 0.35) and with rate 0.72 reaches (0.28, 0.252). Level 2 aims one
        // spacing above that, at (0.28, 0.602), and with rate 0.64 gets x = 1 - 0.64 * 0.72 =
        // 0.5392 and y = 0.64 * 0.602 = 0.38528. Had it used the old place of level 1, its x would
        // have stayed at 1.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ExpectNear(items[i]->Position(), expected[i]);
            EXPECT_FLOAT_EQ(AngleAboutX(items[i]->Rotation()), 0.0f);
        }
    }
}

TEST_F(WobblingStackTest, HeldJoystickBendsUpperItemsBackByLevelAndRate) {
    std::vector<Transform*> items = Landed(5);
    for (Transform* item : items) item->SetRotation(Math::Identity());
    world.input().SetAxis("Horizontal", -0.5f);
    world.Step();
    // Movement keeps the sign of the stick, while the bend goes by its size: -0.5 to the side
    // tilts the tower back just as a push forward does. At half stick the own bend is 0.1 * level
    // * rate, so level 3 gets 0.1 * 3 * 0.56 = 0.168 degrees.
    EXPECT_EQ(tower->Movement(), Vector2(-0.5f, 0.0f));
    // Own bends -0.072, -0.128, -0.168, -0.192 degrees, on top of the share of the bend below.
    const float expected[] = {0.0f, -0.072f, 0.64f * -0.072f - 0.128f, 0.56f * (0.64f * -0.072f - 0.128f) - 0.168f,
                              0.48f * (0.56f * (0.64f * -0.072f - 0.128f) - 0.168f) - 0.192f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(AngleAboutX(items[i]->Rotation()), expected[i], 1e-4f) << i;
    EXPECT_LT(items[4]->Up().z, 0.0f) << "the top tilts back, away from the facing";

    float previous = AngleAboutX(items[4]->Rotation());
    // A frame starts from the turn the frame before left, so a held stick must bend the top
    // strictly further over these ten frames.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
        float now = AngleAboutX(items[4]->Rotation());
        EXPECT_LT(now, previous) << "held longer, bent further";
        previous = now;
    }
}

TEST_F(WobblingStackTest, ReleasedJoystickLetsTheTowerStraightenIntoAColumn) {
    std::vector<Transform*> items = Landed(5);
    world.input().SetAxis("Vertical", 1.0f);
    world.Step(30);
    // A real bend has to be there first, or the check for a straight tower below would pass
    // without any straightening.
    ASSERT_LT(AngleAboutX(items[4]->Rotation()), -0.5f);
    world.input().SetAxis("Vertical", 0.0f);
    world.Step(300);
    EXPECT_EQ(tower->Movement(), Vector2(0.0f, 0.0f));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(AngleAboutX(items[i]->Rotation()), 0.0f, 1e-3f);
        // At rest the lowest item is on the anchor at height 1 and the fifth at 1 + 4 * 0.35 =
        // 2.4.
        ExpectNear(items[i]->Position(), Vector3(0, 1 + kFood * static_cast<float>(i), 0), 1e-4f);
    }
}

TEST_F(WobblingStackTest, JoystickIsReadOnlyWhileSomethingHasLanded) {
    world.input().SetAxis("Horizontal", 1.0f);
    world.Step();
    EXPECT_EQ(tower->Movement(), Vector2(0.0f, 0.0f));
    Landed(1);
    world.Step();
    EXPECT_EQ(tower->Movement(), Vector2(1.0f, 0.0f));
    // With the tower empty the stick is not read, so Movement keeps its old value instead of going
    // to zero or to -1.
    tower->RemoveFromStack();
    world.input().SetAxis("Horizontal", -1.0f);
    world.Step();
    EXPECT_EQ(tower->Movement(), Vector2(1.0f, 0.0f)) << "the last frame with a landed item";
}

TEST_F(WobblingStackTest, RemovedItemIsUprightAndStaysWhereItWas) {
    std::vector<Transform*> items = Landed(3);
    world.input().SetAxis("Vertical", 1.0f);
    world.Step(20);
    const Vector3 where = items[2]->Position();
    // The item must be tilted before the removal, or the identity check after it would prove
    // nothing.
    ASSERT_NE(items[2]->Rotation(), Math::Identity());
    EXPECT_EQ(tower->RemoveFromStack(), items[2]);
    EXPECT_EQ(items[2]->Rotation(), Math::Identity());
    EXPECT_EQ(items[2]->Position(), where);
    EXPECT_EQ(tower->Count(), 2);
    EXPECT_EQ(tower->Height(), 2);
    EXPECT_EQ(tower->GetStackType(), StackType::Food);
    EXPECT_TRUE(tray->gameObject().ActiveSelf());
}

TEST_F(WobblingStackTest, TakingTheLastLandedItemEmptiesTheTower) {
    std::vector<Transform*> items = Landed(1);
    EXPECT_EQ(tower->RemoveFromStack(), items[0]);
    EXPECT_EQ(tower->Height(), 0);
    EXPECT_EQ(tower->GetStackType(), StackType::None);
    EXPECT_FALSE(tray->gameObject().ActiveSelf());
}

TEST_F(WobblingStackTest, TakingTheLastLandedItemWhileAnotherFliesLeavesATowerWithoutKind) {
    std::vector<Transform*> items = Landed(1);
    Transform& second = Item();
    tower->AddToStack(second, StackType::Food);
    // One frame puts the second item under way, so the first is taken while Height still counts
    // the one in the air.
    world.Step();
    EXPECT_EQ(tower->RemoveFromStack(), items[0]);
    EXPECT_EQ(tower->GetStackType(), StackType::None);
    EXPECT_FALSE(tray->gameObject().ActiveSelf());
    EXPECT_EQ(tower->Height(), 1);
    EXPECT_EQ(tower->Count(), 0);

    world.Step(kJumpFrames);
    EXPECT_EQ(tower->Count(), 1);
    EXPECT_EQ(tower->GetStackType(), StackType::None) << "a landing changes no kind";
    EXPECT_FALSE(tray->gameObject().ActiveSelf());

    // Something landed, so the next item's kind is ignored too.
    tower->AddToStack(Item("Trash"), StackType::Trash);
    EXPECT_EQ(tower->GetStackType(), StackType::None);
    EXPECT_EQ(tower->Height(), 2);
}

TEST_F(WobblingStackTest, NothingIsLogged) {
    world.Step(); // the manager's own start-up lines
    world.log().Clear();
    Landed(2);
    world.input().SetAxis("Horizontal", 1.0f);
    world.Step(5);
    tower->RemoveFromStack();
    tower->RemoveFromStack();
    // The third call finds the tower empty, and that has to be silent as well.
    tower->RemoveFromStack();
    EXPECT_TRUE(world.log().Lines().empty());
}

} // namespace
