/*
 * Checks food production: a bought machine gathers frame time and, when an interval is full, puts
 * one item from the food pool on its pile until the capacity for its level is reached. Load builds
 * the scene, fixes the frame time and spawns the stack that takes items away; the tests then count
 * frames with FramesToNextItem and read the timer. They cover full piles, long frames, upgrades
 * midway through an interval, and scenes that lack the food pool, the pool service or the pile.
 */
#include "game/Scripts/Unlockables/Machines/FoodMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// A quarter-second frame is exact in binary, so 1.5 s is exactly 6 frames and 0.75 s exactly 3:
// the tests count frames without rounding slack.
constexpr float kFrame = 0.25f;

// pools is placed directly before the first object, so a non-empty value must end with a comma.
// machineSettings follows the foodPile entry and must begin with one.
std::string Scene(const std::string& pools, const std::string& machineSettings = "") {
    return R"({"objects": [)" + pools + R"(
      {"id": "pile", "name": "Food Pile", "transform": {"position": [3, 0, 2]},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Food"}}]},
      {"name": "Machine", "transform": {"position": [3, 0, 0]}, "components": [
        {"type": "FoodMachine", "settings": {"foodPile": {"ref": "pile", "component": "ObjectPile"})" +
           machineSettings + R"(}}]}]})";
}

const std::string kFoodPool = R"(
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 40}]}}]},)";

class FoodMachineTest : public ::testing::Test {
public:
    test::TestWorld world;
    FoodMachine* machine = nullptr;
    ObjectPile* pile = nullptr;
    WobblingStack* hands = nullptr;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(kFoodPool)); }

    void Load(const std::string& pools, const std::string& machineSettings = "") {
        ASSERT_TRUE(world.LoadSceneFromString(Scene(pools, machineSettings)));
        // Set on every load, so a test that changed the frame time starts its next scene with
        // quarter seconds again.
        Application::SetFixedFrameTime(kFrame);
        // Passing true includes inactive objects; the machine is hidden until it is bought and
        // would otherwise be missed.
        machine = World::Get().FindObjectOfType<FoodMachine>(true);
        pile = World::Get().Find("Food Pile")->GetComponent<ObjectPile>();
        ASSERT_TRUE(machine && pile);
        hands = &world.Spawn<WobblingStack>("Hands");
        world.Step();
    }

    // Frames until the pile grows by one, or -1 if it does not within `limit`.
    int FramesToNextItem(int limit = 100) {
        // The count at entry is the reference, so any change ends the wait, and the check inside
        // then insists on exactly one more item. A result of 6 means the item appeared during the
        // sixth frame stepped.
        const int32_t before = pile->Count();
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            if (pile->Count() != before) {
                EXPECT_EQ(pile->Count(), before + 1) << "more than one item in a frame";
                return frame;
            }
        }
        return -1;
    }
    // Frees one place on the pile by moving an item to the stack.
    void TakeOne() { pile->RemoveAndStackObject(hands); }
};

TEST_F(FoodMachineTest, HiddenAndIdleUntilBought) {
    EXPECT_FALSE(machine->gameObject().ActiveSelf());
    EXPECT_EQ(machine->ProductionCapacity(), 0);
    EXPECT_EQ(machine->ProductionInterval(), 0.0f);
    // 40 frames are 10 s, more than six intervals at level 1, so a machine that was merely slow
    // would show up here.
    world.Step(40);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(machine->ProductionTimer(), 0.0f);

    machine->Unlock(false);
    EXPECT_TRUE(machine->gameObject().ActiveSelf());
    EXPECT_EQ(pile->Count(), 0) << "buying makes no item by itself";
    EXPECT_EQ(FramesToNextItem(), 6);
}

TEST_F(FoodMachineTest, StatsFollowTheLevel) {
    struct Case {
        int32_t level;
        int32_t capacity;
        float interval;
    };
    // Capacity is 6 * level and the interval 1.5 / level, so level 4 gives 24 and 0.375. The last
    // interval is written as a division because 0.3 has no exact float and the comparison is
    // exact.
    const Case defaults[] = {{1, 6, 1.5f}, {2, 12, 0.75f}, {3, 18, 0.5f}, {4, 24, 0.375f}, {5, 30, 1.5f / 5.0f}};
    for (const Case& c : defaults) {
        machine->Unlock(false);
        ASSERT_EQ(machine->UnlockLevel(), c.level);
        EXPECT_EQ(machine->ProductionCapacity(), c.capacity) << "level " << c.level;
        EXPECT_EQ(machine->ProductionInterval(), c.interval) << "level " << c.level;
    }
}

TEST_F(FoodMachineTest, StatsUseTheSceneSettings) {
    ASSERT_NO_FATAL_FAILURE(Load(kFoodPool, R"(, "baseInterval": 2.0, "baseCapacity": 5)"));
    EXPECT_EQ(machine->BaseInterval(), 2.0f);
    EXPECT_EQ(machine->BaseCapacity(), 5);
    machine->Unlock(false);
    machine->Unlock(false);
    machine->Unlock(false);
    // The scene's values scale with the level just as the defaults do: 5 * 3 items, and 2.0 / 3
    // seconds below.
    EXPECT_EQ(machine->ProductionCapacity(), 15);
    EXPECT_EQ(machine->ProductionInterval(), 2.0f / 3.0f);
}

TEST_F(FoodMachineTest, MakesOneItemPerIntervalFromTheFoodPoolOntoThePile) {
    PoolManager* pools = PoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    machine->Unlock(false);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(FramesToNextItem(), 6) << "item " << i;
        EXPECT_EQ(machine->ProductionTimer(), 0.0f);
    }
    // Items are borrowed from the pool, so three on the pile leave 37 available.
    EXPECT_EQ(pools->Available("Food"), 40 - 3);
    for (const auto& item : pile->Objects()) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Name(), "Food");
        EXPECT_TRUE(item->ActiveInHierarchy());
    }
    // Laid on the pile's grid, not left where the pool kept it.
    EXPECT_LT(glm::length(pile->Objects().front()->transform().Position() - pile->transform().Position()), 1.0f);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(FoodMachineTest, AFullPileHoldsTheTimerAtZeroAndTheNextItemComesAFullIntervalAfterOneIsTaken) {
    machine->Unlock(false);
    // 36 frames are 9 s, or six intervals of 1.5 s, which just fills the level 1 capacity of 6.
    world.Step(6 * 6);
    ASSERT_EQ(pile->Count(), 6);
    EXPECT_EQ(machine->ProductionTimer(), 0.0f);

    world.Step(50);
    EXPECT_EQ(pile->Count(), 6);
    EXPECT_EQ(machine->ProductionTimer(), 0.0f) << "a full pile must not gather time";

    TakeOne();
    ASSERT_EQ(pile->Count(), 5);
    // Had the 12.5 s spent full been counted, this item would come in the first frame instead of
    // the sixth.
    EXPECT_EQ(FramesToNextItem(), 6);
    world.Step(20);
    EXPECT_EQ(pile->Count(), 6);
}

TEST_F(FoodMachineTest, APileFilledFromElsewhereHoldsTheTimeAlreadyGathered) {
    machine->Unlock(false);
    world.Step(2);
    ASSERT_EQ(machine->ProductionTimer(), 0.5f);
    // These items bypass the machine and fill the pile when a third of the interval has been
    // gathered.
    for (int i = 0; i < 6; ++i) pile->AddObject(GameObject::Create("Food"));

    world.Step(30);
    EXPECT_EQ(pile->Count(), 6);
    EXPECT_EQ(machine->ProductionTimer(), 0.5f);

    TakeOne();
    // The timer was frozen, not reset: 0.5 s plus four frames of 0.25 s makes the full 1.5 s.
    EXPECT_EQ(FramesToNextItem(), 4) << "the 0.5 s gathered before the pile filled still count";
}

TEST_F(FoodMachineTest, ALongFrameMakesOneItemAndRestartsTheTimer) {
    // From exactly one interval up to 100 s, which spans more than 66 of them; each such frame
    // must still yield a single item.
    const float frames[] = {1.5f, 1.75f, 4.0f, 100.0f};
    for (float frame : frames) {
        SCOPED_TRACE(frame);
        ASSERT_NO_FATAL_FAILURE(Load(kFoodPool));
        machine->Unlock(false);
        Application::SetFixedFrameTime(frame);
        world.Step();
        EXPECT_EQ(pile->Count(), 1);
        EXPECT_EQ(machine->ProductionTimer(), 0.0f);
        world.Step();
        EXPECT_EQ(pile->Count(), 2);
        // Back to short frames: the surplus of the long one was dropped.
        Application::SetFixedFrameTime(kFrame);
        // A surplus carried over, such as the 0.25 s left from a 1.75 s frame, would bring this
        // item sooner than six frames.
        EXPECT_EQ(FramesToNextItem(), 6);
    }
}

TEST_F(FoodMachineTest, ASecondPurchaseDoublesCapacityAndHalvesTheIntervalWithoutAnExtraItem) {
    machine->Unlock(false);
    world.Step(6 * 6);
    ASSERT_EQ(pile->Count(), 6);
    world.Step(10);

    // The pile is full and the timer at zero, so the purchase opens six more places and item 7
    // needs a whole new interval: 0.75 s, or three frames.
    machine->Unlock(true);
    EXPECT_EQ(machine->ProductionCapacity(), 12);
    EXPECT_EQ(machine->ProductionInterval(), 0.75f);
    EXPECT_EQ(pile->Count(), 6) << "the purchase itself makes nothing";
    EXPECT_EQ(machine->ProductionTimer(), 0.0f);

    for (int i = 7; i <= 12; ++i) EXPECT_EQ(FramesToNextItem(), 3) << "item " << i;
    world.Step(30);
    EXPECT_EQ(pile->Count(), 12);
}

TEST_F(FoodMachineTest, AnUpgradeKeepsTheTimeGatheredTowardTheNewInterval) {
    struct Case {
        int framesBefore;  // gathered at level 1, in quarter seconds
        int framesAfter;   // until the first item at level 2 (0.75 s)
    };
    // After one frame 0.25 s is gathered, and two more reach 0.75 s. After four or five the timer
    // is already past the new interval, but Unlock itself makes nothing, so the item comes in the
    // next frame.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {4, 1}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBefore);
        ASSERT_NO_FATAL_FAILURE(Load(kFoodPool));
        machine->Unlock(false);
        world.Step(c.framesBefore);
        ASSERT_EQ(pile->Count(), 0);
        machine->Unlock(false);
        EXPECT_EQ(machine->ProductionTimer(), kFrame * static_cast<float>(c.framesBefore));
        EXPECT_EQ(FramesToNextItem(), c.framesAfter);
        // The surplus is dropped here too: in the last case 1.5 s had gathered, two new intervals,
        // yet the second item still takes three frames.
        EXPECT_EQ(FramesToNextItem(), 3);
    }
}

TEST_F(FoodMachineTest, WithoutAFoodPoolItSkipsEachItemAndGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Trash.json"}, "size": 2}]}}]},)"));
    machine->Unlock(false);
    // 18 frames are three intervals. The timer restarts even when no item could be made, which
    // gives one warning per interval and not one per frame.
    world.Step(6 * 3);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(machine->ProductionTimer(), 0.0f);
    const std::vector<std::string> expected(3, "Pool with name Food doesn't exist!");
    EXPECT_EQ(world.log().Warnings(), expected);
}

TEST_F(FoodMachineTest, WithoutAPoolServiceOrAPileNothingIsMadeAndNothingBreaks) {
    // Here the scene has no PoolManager at all, unlike the test above, where one exists without a
    // Food pool.
    ASSERT_NO_FATAL_FAILURE(Load(""));
    machine->Unlock(false);
    world.Step(40);
    EXPECT_EQ(pile->Count(), 0);

    // This machine has no foodPile setting while the Food pool is present, so the full 40 at the
    // end shows that no item left the pool.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [)" + kFoodPool + R"(
      {"name": "Machine", "components": [{"type": "FoodMachine"}]}]})"));
    auto* loose = World::Get().FindObjectOfType<FoodMachine>(true);
    ASSERT_NE(loose, nullptr);
    loose->Unlock(false);
    world.Step(40);
    EXPECT_EQ(PoolManager::Instance()->Available("Food"), 40) << "nothing is lent with nowhere to put it";
}

} // namespace
