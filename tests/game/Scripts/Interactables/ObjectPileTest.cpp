/*
 * Checks how a pile lays out its items and hands them over, from the top, to the tower of a player
 * standing on it or of an employee. Each test fills piles through AddObject, moves the player into
 * a trigger and steps the world, while the pile's drop timer decides on which frames an item may
 * leave. The player's tower accepts an item only if it is empty or carries the same kind and has
 * capacity left. Its Height includes items still hopping in, whereas Count covers landed ones
 * only, so tests wait for landings before looking at the tower's items.
 */
#include "game/Scripts/Interactables/ObjectPile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

const Vector3 kOutside(0, 0, 40);

// Compares each component on its own, so a failure shows which axis is off. The tolerance absorbs
// float rounding in the summed offsets.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The player (capacity 5) with its tower, a pile of each kind far apart, a wide package pile,
// a money pile with its own layer spacing, an employee's tower, the manager and the sound service.
class ObjectPileTest : public ::testing::Test {
public:
    test::TestWorld world;
    GameObject* player = nullptr;
    WobblingStack* tower = nullptr;
    WobblingStack* employeeTower = nullptr;

    void SetUp() override {
        Physics::Install();
        // Several values are set to be distinguishable: the food pile is turned by 45 degrees to
        // show that its grid ignores rotation, and the layer spacings of 0.9 and 0 must be
        // replaced by those of the kind. The money pile has no collider because only its spacing
        // is read.
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
          {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
          {"prefab": "prefabs/SoundService.json"},
          {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 40]}, "components": [
            {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "PlayerController", "settings": {"stack": {"ref": "tower", "component": "WobblingStack"},
                                                      "baseCapacity": 5}}],
           "children": [{"id": "tower", "name": "Tower", "transform": {"position": [0, 1, 0.6]},
                         "components": [{"type": "WobblingStack"}]}]},
          {"name": "Employee Tower", "transform": {"position": [0, 1, -40]}, "components": [{"type": "WobblingStack"}]},
          {"name": "Food Pile", "transform": {"position": [10, 0, -2], "rotation": [0, 45, 0]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "ObjectPile", "settings": {"stackType": "Food", "spacing": [0.5, 0.9, 0.5]}}]},
          {"name": "Trash Pile", "transform": {"position": [-10, 0, 0]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "ObjectPile", "settings": {"stackType": "Trash"}}]},
          {"name": "Package Pile", "transform": {"position": [0, 0, 10]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "ObjectPile", "settings": {"stackType": "Package", "length": 3, "width": 2,
                                                "spacing": [1, 0, 2], "dropInterval": 0.05}}]},
          {"name": "Money Pile", "transform": {"position": [20, 0, 20]}, "components": [
            {"type": "MoneyPile", "settings": {"spacing": [0.5, 0.9, 0.5]}}]}]})",
                                              "Restaurant01"));
        World& w = World::Get();
        player = w.Find("Player");
        tower = w.Find("Tower")->GetComponent<WobblingStack>();
        employeeTower = w.Find("Employee Tower")->GetComponent<WobblingStack>();
        ASSERT_TRUE(player && tower && employeeTower);
        world.Step();
    }

    // The name must be one of the scene's piles, as the results of Find and GetComponent are used
    // unchecked. It also works for the money pile, which is an ObjectPile too.
    ObjectPile& Pile(const std::string& name) { return *World::Get().Find(name)->GetComponent<ObjectPile>(); }
    // Returns the items in the order added, bottom first, so the last element is the one the pile
    // gives away first.
    std::vector<GameObject*> Fill(ObjectPile& pile, int n, const std::string& name) {
        std::vector<GameObject*> items;
        for (int i = 0; i < n; ++i) {
            items.push_back(&GameObject::Create(name));
            pile.AddObject(*items.back());
        }
        return items;
    }
    void Enter(ObjectPile& pile) { player->transform().SetPosition(pile.transform().Position()); }
    void Leave() { player->transform().SetPosition(kOutside); }
    int Sounds(const char* clip) { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted(clip); }
    // RemoveFromStack is repeated while Count is above zero, and Count leaves out items in flight.
    // The wait of 0.35 s lets the hops finish first; otherwise such items would land later and the
    // tower would not stay empty.
    void EmptyTower() {
        world.StepSeconds(0.35f);
        while (tower->Count() > 0) tower->RemoveFromStack();
    }
};

TEST_F(ObjectPileTest, PilesTakeTheirKindsLayerSpacingButMoneyPilesKeepTheScenes) {
    EXPECT_FLOAT_EQ(Pile("Food Pile").Spacing().y, 0.35f);
    EXPECT_FLOAT_EQ(Pile("Trash Pile").Spacing().y, 0.18f);
    EXPECT_FLOAT_EQ(Pile("Package Pile").Spacing().y, 0.3f);
    EXPECT_FLOAT_EQ(Pile("Money Pile").Spacing().y, 0.9f);
    // The centre is half the grid's extent, (cells - 1) * spacing / 2 on each axis. Two cells 0.5
    // apart give 0.25; the package pile's three cells 1 apart and two cells 2 apart both give 1.
    ExpectNear(Pile("Food Pile").PileCenter(), Vector3(0.25f, 0, 0.25f));
    ExpectNear(Pile("Package Pile").PileCenter(), Vector3(1, 0, 1));
}

// x runs fastest, then z, then the layer. The 2 by 2 food pile starts its second layer with the
// fifth item at height 0.35, and the 3 by 2 package pile with the seventh at 0.3.
TEST_F(ObjectPileTest, ItemsFillTheGridAlongTheWorldAxesThenTheNextLayer) {
    struct Case {
        const char* pile;
        std::vector<Vector3> offsets;
    };
    const Case cases[] = {
        {"Food Pile", {{-0.25f, 0, -0.25f}, {0.25f, 0, -0.25f}, {-0.25f, 0, 0.25f}, {0.25f, 0, 0.25f},
                       {-0.25f, 0.35f, -0.25f}}},
        {"Package Pile", {{-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {-1, 0.3f, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pile);
        ObjectPile& pile = Pile(c.pile);
        std::vector<GameObject*> items;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            items.push_back(&GameObject::Create("Item"));
            items.back()->transform().SetRotation(Math::Euler(0, 10, 0));
            pile.AddObject(*items.back());
            // Placed at once, with no hop.
            ExpectNear(items.back()->transform().Position(), pile.transform().Position() + c.offsets[i]);
        }
        // Checks the same positions again after some frames, which would reveal a delayed hop or
        // an update that moves or turns the items.
        world.Step(20);
        for (size_t i = 0; i < items.size(); ++i) {
            ExpectNear(items[i]->transform().Position(), pile.transform().Position() + c.offsets[i]);
            EXPECT_EQ(items[i]->transform().Rotation(), Math::Euler(0, 10, 0)) << "rotation is left alone";
        }
    }
}

// The peak depends on the number of items, not of layers: five food items fill only two layers of
// the grid, yet the point rises by 5 * 0.35 = 1.75.
TEST_F(ObjectPileTest, PeakPointCountsOneLayerSpacingPerItem) {
    ObjectPile& pile = Pile("Food Pile");
    ExpectNear(pile.PeakPoint(), Vector3(10, 0, -2));
    Fill(pile, 5, "Food");
    ExpectNear(pile.PeakPoint(), Vector3(10, 1.75f, -2));
}

TEST_F(ObjectPileTest, AnEmptyTowerTakesThePilesKindWithItsSound) {
    struct Case {
        const char* pile;
        const char* item;
        StackType kind;
        const char* sound;
    };
    const Case cases[] = {
        {"Food Pile", "Food", StackType::Food, "Pop"},
        {"Trash Pile", "Trash", StackType::Trash, "Trash"},
        {"Package Pile", "Package", StackType::Package, "Pop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pile);
        ObjectPile& pile = Pile(c.pile);
        std::vector<GameObject*> items = Fill(pile, 2, c.item);
        // Food and packages share the clip "Pop" and the counter runs on between cases, so only
        // the difference is compared.
        const int sounds = Sounds(c.sound);
        Enter(pile);
        // Stops at the first item instead of after a fixed number of frames, because the package
        // pile has a longer drop interval than the others. Leaving before another step keeps the
        // second item on the pile.
        for (int frame = 0; frame < 10 && tower->Height() == 0; ++frame) world.Step();
        Leave();
        EXPECT_EQ(tower->Height(), 1);
        EXPECT_EQ(tower->GetStackType(), c.kind);
        EXPECT_EQ(pile.Count(), 1);
        EXPECT_EQ(Sounds(c.sound), sounds + 1);
        world.StepSeconds(0.35f);
        ASSERT_EQ(tower->Count(), 1);
        EXPECT_EQ(tower->Items()[0].Get(), &items[1]->transform()) << "the top item drops first";
        // A tower still holding this case's kind would refuse the next pile's items.
        EmptyTower();
        world.Step();
    }
}

TEST_F(ObjectPileTest, ATowerCarryingAnotherKindTakesNothing) {
    ObjectPile& trash = Pile("Trash Pile");
    Fill(trash, 3, "Trash");
    tower->AddToStack(GameObject::Create("Food").transform(), StackType::Food);
    // Lets the food item land, so the refusal cannot be put down to an item still in flight.
    world.StepSeconds(0.35f);
    Enter(trash);
    world.Step(20);
    EXPECT_EQ(trash.Count(), 3);
    EXPECT_EQ(tower->Height(), 1);
    EXPECT_EQ(Sounds("Trash"), 0);
}

// Five items have been added but none has landed, so Count is 0 while Height is already at the
// capacity of 5. The pile must go by Height, or it would overfill the tower.
TEST_F(ObjectPileTest, AFullTowerTakesNothingEvenWithItemsInFlightAndTheTimerKeepsResetting) {
    ObjectPile& food = Pile("Food Pile");
    Fill(food, 8, "Food");
    for (int i = 0; i < 5; ++i) tower->AddToStack(GameObject::Create("Food").transform(), StackType::Food);
    ASSERT_EQ(tower->Count(), 0);
    Enter(food);
    std::vector<float> timers;
    // Six frames are shorter than a hop, so the five items stay in the air for the whole check.
    for (int frame = 0; frame < 6; ++frame) {
        world.Step();
        timers.push_back(food.DropTimer());
    }
    EXPECT_EQ(food.Count(), 8);
    EXPECT_EQ(tower->Height(), 5);
    // 1/60 s frames against a 0.03 s interval: reset every second frame.
    const float f = 1.0f / 60.0f;
    // One frame gives 0.0167, below 0.03; two give 0.033, which triggers the reset. The timer goes
    // back to exactly zero, without carrying over the excess of 0.003, even though nothing was
    // handed over.
    const float expected[] = {f, 0, f, 0, f, 0};
    for (size_t i = 0; i < timers.size(); ++i) EXPECT_NEAR(timers[i], expected[i], 1e-6f) << i;
}

TEST_F(ObjectPileTest, APlayerWithRoomTakesOneItemEverySecondFrameUpToCapacity) {
    ObjectPile& food = Pile("Food Pile");
    Fill(food, 8, "Food");
    Enter(food);
    std::vector<int> heights;
    for (int frame = 0; frame < 12; ++frame) {
        world.Step();
        heights.push_back(tower->Height());
    }
    // The timer starts from zero on entering, so the first item leaves in frame 2 and the fifth in
    // frame 10. After that the tower is full and 8 - 5 = 3 items stay behind.
    EXPECT_EQ(heights, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5}));
    EXPECT_EQ(food.Count(), 3);
    EXPECT_EQ(Sounds("Pop"), 5);
}

TEST_F(ObjectPileTest, TheTimerHoldsWhileNobodyIsThereOrThePileIsEmpty) {
    ObjectPile& food = Pile("Food Pile");
    Enter(food);
    world.Step(5);
    EXPECT_EQ(food.DropTimer(), 0.0f) << "empty pile";
    Fill(food, 2, "Food");
    world.Step();
    const float gathered = food.DropTimer();
    ASSERT_GT(gathered, 0.0f);
    Leave();
    world.Step(5);
    // Compared exactly, since the timer must be left untouched: neither advanced nor reset when
    // the player goes.
    EXPECT_EQ(food.DropTimer(), gathered) << "nobody there";
    EXPECT_EQ(food.Count(), 2);
}

// RemoveAndStackObject is called directly, with no player, trigger or timer involved. It skips the
// check of the kind, so trash lands on a tower that still reports Food.
TEST_F(ObjectPileTest, AnEmployeeTakesTheTopItemSilentlyWhateverItCarries) {
    ObjectPile& trash = Pile("Trash Pile");
    std::vector<GameObject*> items = Fill(trash, 2, "Trash");
    employeeTower->AddToStack(GameObject::Create("Food").transform(), StackType::Food);
    world.StepSeconds(0.35f);
    trash.RemoveAndStackObject(employeeTower);
    EXPECT_EQ(trash.Count(), 1);
    EXPECT_EQ(employeeTower->Height(), 2);
    EXPECT_EQ(employeeTower->GetStackType(), StackType::Food);
    world.StepSeconds(0.35f);
    EXPECT_EQ(employeeTower->Items().back().Get(), &items[1]->transform());
    // Asked without a clip name, so that a sound of another kind would be noticed as well.
    EXPECT_EQ(AudioManager::Instance()->SFXPlayer()->OneShotsStarted(), 0);
    // A null tower must leave the pile as it is, rather than take off an item that has nowhere to
    // go.
    trash.RemoveAndStackObject(nullptr);
    EXPECT_EQ(trash.Count(), 1);
}

} // namespace
