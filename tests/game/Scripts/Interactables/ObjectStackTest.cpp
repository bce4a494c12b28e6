/*
 * Checks a stack that takes items from the tower of a player standing in its trigger, one at each
 * reset of its own timer. A transfer needs a landed item of the stack's kind and room below
 * MaxStack; the item then hops to its place and a "Pop" is heard. The timer runs whether or not
 * anyone is there, so tests either align themselves with a reset or allow a full interval. Some
 * tests bypass the player and call AddToStack and RemoveFromStack directly, as a workstation
 * would.
 */
#include "game/Scripts/Interactables/ObjectStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr float kFood = 0.35f; // the manager's default foodOffset
const Vector3 kOutside(3, 0, 20);

// The player with a carried tower, a food stack on a counter turned about z (so "up" for the
// stack is not the world's), the manager for spacings and the sound service.
class ObjectStackTest : public ::testing::Test {
public:
    test::TestWorld world;
    ObjectStack* stack = nullptr;
    GameObject* player = nullptr;
    WobblingStack* tower = nullptr;

    void SetUp() override {
        Physics::Install();
        // The counter is turned by 30 degrees about z so that stacking along its own up axis would
        // show as a sideways shift. No maxStack is given, which leaves the limit at 0 until a test
        // sets it.
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
          {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
          {"prefab": "prefabs/SoundService.json"},
          {"name": "Player", "tag": "Player", "transform": {"position": [3, 0, 20]}, "components": [
            {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "PlayerController", "settings": {"stack": {"ref": "tower", "component": "WobblingStack"},
                                                      "baseCapacity": 40}}],
           "children": [{"id": "tower", "name": "Tower", "transform": {"position": [0, 1, 0.6]},
                         "components": [{"type": "WobblingStack"}]}]},
          {"name": "Counter", "transform": {"position": [3, 1, 2], "rotation": [0, 0, 30]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.5, 2, 1.5]}},
            {"type": "ObjectStack", "settings": {"stackType": "Food"}}]}]})",
                                              "Restaurant01"));
        World& w = World::Get();
        stack = w.Find("Counter")->GetComponent<ObjectStack>();
        player = w.Find("Player");
        tower = w.Find("Tower")->GetComponent<WobblingStack>();
        ASSERT_TRUE(stack && player && tower);
        world.Step();
    }

    void Enter() { player->transform().SetPosition(Vector3(3, 0, 2)); }
    void Leave() { player->transform().SetPosition(kOutside); }
    int Pops() { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted("Pop"); }

    // Items jumped into the player's tower; with `land`, stepped until all have landed.
    std::vector<GameObject*> Carry(int n, const std::string& name = "Food", bool land = true) {
        std::vector<GameObject*> items;
        StackType kind = name == "Trash" ? StackType::Trash : StackType::Food;
        for (int i = 0; i < n; ++i) {
            items.push_back(&GameObject::Create(name));
            tower->AddToStack(items.back()->transform(), kind);
        }
        for (int frame = 0; land && tower->Count() < tower->Height() && frame < 120; ++frame) world.Step();
        return items;
    }
    // Steps until the stack's timer has just been reset.
    void StepToReset() {
        for (int frame = 0; frame < 20; ++frame) {
            world.Step();
            // Comparing a float exactly is fine here because a reset sets the timer to zero
            // instead of subtracting the interval.
            if (stack->StackTimer() == 0.0f) return;
        }
        ADD_FAILURE() << "the stack timer never reset";
    }
};

TEST_F(ObjectStackTest, TakesTheKindsSpacingBeforeTheFirstFrame) {
    EXPECT_FLOAT_EQ(stack->StackOffset(), kFood);
    EXPECT_EQ(stack->GetStackType(), StackType::Food);
    EXPECT_EQ(stack->MaxStack(), 0);
}

// After two frames the timer stands at 0.04, short of the interval, and the third frame passes it.
// Starting right after a reset, transfers therefore fall in frames 3, 6 and 9.
TEST_F(ObjectStackTest, AtFramesOfTwentyMillisecondsOneItemMovesEveryThirdFrame) {
    Application::SetFixedFrameTime(0.02f);
    stack->SetMaxStack(35);
    Carry(6);
    StepToReset();
    Enter();
    std::vector<int> counts;
    for (int frame = 0; frame < 9; ++frame) {
        world.Step();
        counts.push_back(stack->Count());
    }
    // The first transfer comes at the stack's own next reset, not on entering.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(tower->Count(), 3);
    EXPECT_EQ(tower->Height(), 3);
    EXPECT_EQ(Pops(), 3);
}

// StepToReset fixes the phase, so the expected values can start at 0.02. The player stays outside
// the trigger throughout.
TEST_F(ObjectStackTest, TheTimerRunsAndResetsWithNobodyThere) {
    Application::SetFixedFrameTime(0.02f);
    StepToReset();
    std::vector<float> timers;
    for (int frame = 0; frame < 6; ++frame) {
        world.Step();
        timers.push_back(stack->StackTimer());
    }
    ASSERT_EQ(timers.size(), 6u);
    const float expected[] = {0.02f, 0.04f, 0.0f, 0.02f, 0.04f, 0.0f};
    for (size_t i = 0; i < timers.size(); ++i) EXPECT_NEAR(timers[i], expected[i], 1e-6f) << i;
}

TEST_F(ObjectStackTest, WhatTheStackRefusesStaysInTheTower) {
    struct Case {
        const char* what;
        const char* carried;
        int maxStack;
        bool land;
    };
    const Case cases[] = {
        {"trash at a food stack", "Trash", 35, true},
        {"a workstation not bought", "Food", 0, true},
        {"items all still hopping in", "Food", 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player must be out of the trigger before the clean-up steps run, or the stack could
        // take leftovers from the previous case.
        Leave();
        world.Step();
        while (tower->Count() > 0) tower->RemoveFromStack();
        // Items still hopping are not in Count and survive the first loop. After 0.4 s they have
        // landed, and the second loop removes them.
        world.StepSeconds(0.4f);
        while (tower->Count() > 0) tower->RemoveFromStack();
        stack->SetMaxStack(c.maxStack);
        Carry(3, c.carried, c.land);
        const int pops = Pops();
        // Height is compared rather than Count, because in the last case the items are in flight
        // and Count would be 0 anyway.
        const int height = tower->Height();
        Enter();
        // Five frames are enough for a timer reset, so the stack does get its chance, yet too few
        // for a hop to end. The other cases have landed items and can run longer.
        world.Step(c.land ? 30 : 5); // a hop takes 18 frames
        EXPECT_EQ(stack->Count(), 0);
        EXPECT_EQ(tower->Height(), height);
        EXPECT_EQ(Pops(), pops) << "no sound either";
    }
}

// The player stands there from the start, so landing is the only thing missing: after 17 of the
// hop's 18 frames the item may not move on yet. Giving up its last item also sets the tower's kind
// back to None.
TEST_F(ObjectStackTest, AnItemInFlightMovesOnOnceItHasLanded) {
    stack->SetMaxStack(35);
    Enter();
    GameObject& food = GameObject::Create("Food");
    tower->AddToStack(food.transform(), StackType::Food);
    world.Step(17);
    EXPECT_EQ(stack->Count(), 0);
    world.Step(6); // lands, then the next reset within one interval
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->Objects().back().Get(), &food);
    EXPECT_EQ(tower->Height(), 0);
    EXPECT_EQ(tower->GetStackType(), StackType::None);
}

TEST_F(ObjectStackTest, AFullStackTakesOneMoreAsSoonAsTheWorkstationTakesOne) {
    stack->SetMaxStack(35);
    // Filled directly, without the player. These 35 calls make no sound, which is why a single Pop
    // is expected at the end.
    for (int i = 0; i < 35; ++i) stack->AddToStack(GameObject::Create("Food"));
    EXPECT_TRUE(stack->IsFull());
    Carry(2);
    Enter();
    world.Step(12);
    EXPECT_EQ(stack->Count(), 35);
    EXPECT_EQ(tower->Count(), 2);

    ASSERT_NE(stack->RemoveFromStack(), nullptr);
    EXPECT_FALSE(stack->IsFull());
    world.Step(5); // within one interval
    EXPECT_EQ(stack->Count(), 35);
    EXPECT_EQ(tower->Count(), 1);
    world.Step(12);
    EXPECT_EQ(tower->Count(), 1) << "full again";
    EXPECT_EQ(Pops(), 1);
}

// MaxStack is still 0 here and the items are accepted all the same: AddToStack does not apply the
// limit, which only governs what is taken from the player.
TEST_F(ObjectStackTest, TheKthItemHopsToKMinusOneSpacingsStraightUp) {
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(&GameObject::Create("Food"));
        items.back()->transform().SetPosition(Vector3(-4, 0, 0));
        stack->AddToStack(*items.back());
        EXPECT_EQ(stack->Count(), i + 1) << "counted while still hopping";
    }
    world.StepSeconds(0.3f);
    for (int k = 0; k < 3; ++k) {
        Vector3 p = items[k]->transform().Position();
        EXPECT_NEAR(p.x, 3.0f, 1e-5f) << k;
        // Heights are 1, 1.35 and 1.7, with x staying at 3. Along the counter's tilted axis the
        // second item would be off by 0.35 * sin 30 = 0.175 in x.
        EXPECT_NEAR(p.y, 1.0f + kFood * static_cast<float>(k), 1e-5f) << k;
        EXPECT_NEAR(p.z, 2.0f, 1e-5f) << k;
    }
}

TEST_F(ObjectStackTest, RemovingTheTopWhileItHopsInStopsItWhereItIs) {
    GameObject& below = GameObject::Create("Food");
    GameObject& top = GameObject::Create("Food");
    top.transform().SetPosition(Vector3(-4, 0, 0));
    stack->AddToStack(below);
    stack->AddToStack(top);
    world.Step(6);
    const Vector3 midway = top.transform().Position();
    // Makes sure the hop was really under way; an item that had not moved yet would pass the check
    // below without proving anything.
    ASSERT_GT(glm::length(midway - Vector3(-4, 0, 0)), 0.1f);
    EXPECT_EQ(stack->RemoveFromStack(), &top.transform());
    // Longer than the 12 frames left of the hop, so a hop that was not stopped would have carried
    // the item away from midway.
    world.Step(20);
    EXPECT_EQ(top.transform().Position(), midway);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->RemoveFromStack(), &below.transform());
    EXPECT_EQ(stack->RemoveFromStack(), nullptr);
}

TEST_F(ObjectStackTest, LeavingStopsTheTransfers) {
    stack->SetMaxStack(35);
    Carry(5);
    Enter();
    world.Step(4);
    // How many items have moved after 4 frames depends on the timer's phase on entering, so the
    // number is read instead of assumed. At least one reset falls within them.
    const int taken = stack->Count();
    EXPECT_GE(taken, 1);
    Leave();
    world.Step(12);
    EXPECT_EQ(stack->Count(), taken);
    EXPECT_EQ(tower->Count(), 5 - taken);
}

} // namespace
