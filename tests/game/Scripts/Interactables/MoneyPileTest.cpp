/*
 * Drives money piles in a small loaded scene frame by frame and checks where each unit of money
 * ends up. AddMoney shows a unit as a pooled bundle while there is room and otherwise counts it as
 * unseen; stepping into the trigger starts a run that credits the unseen units first, then the
 * bundles one by one. The tests move the player's transform, step the world so the trigger can
 * react, and compare the pile's counters, the free bundles in the pool, the manager's money and
 * the sounds started. Tests that use the pools must call MakePools before reading them.
 */
#include "game/Scripts/Interactables/MoneyPile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Equal to the player's start position in the scene, far from the 2 by 2 triggers at (5, 0, 5) and
// (-5, 0, 5).
const Vector3 kOutside(0, 0, 40);
// Ten more than the 120 bundles a default pile shows, which leaves spare ones to fly to the player
// while the pile is full.
constexpr int kMoneyPoolSize = 130;

// The name becomes the pool's key: Pool receives only this prefab and a size, yet the tests ask
// for Available("Money"). It is pasted into the JSON unescaped, so it must not contain quotes or
// backslashes.
Prefab Template(const std::string& name) {
    return SceneLoader::PrefabFromString(R"({"name": ")" + name + R"(", "components": [{"type": "PrimitiveRenderer"}]})");
}

// The player, a money pile with the defaults and a small one that shows at most 3 bundles, the
// manager holding the money and the sound service. The pools are made by each test.
class MoneyPileTest : public ::testing::Test {
public:
    test::TestWorld world;
    GameObject* player = nullptr;
    MoneyPile* pile = nullptr;
    MoneyPile* small = nullptr;
    PoolManager* pools = nullptr;

    void SetUp() override {
        Physics::Install();
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
          {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
          {"prefab": "prefabs/SoundService.json"},
          {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 40]}, "components": [
            {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "PlayerController", "settings": {"stack": {"ref": "tower", "component": "WobblingStack"}}}],
           "children": [{"id": "tower", "name": "Tower", "transform": {"position": [0, 1, 0.6]},
                         "components": [{"type": "WobblingStack"}]}]},
          {"name": "Money Pile", "transform": {"position": [5, 0, 5]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "MoneyPile"}]},
          {"name": "Small Pile", "transform": {"position": [-5, 0, 5]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "MoneyPile", "settings": {"maxPile": 3}}]}]})",
                                              "Restaurant01"));
        World& w = World::Get();
        player = w.Find("Player");
        pile = w.Find("Money Pile")->GetComponent<MoneyPile>();
        small = w.Find("Small Pile")->GetComponent<MoneyPile>();
        ASSERT_TRUE(player && pile && small);
    }
    // With withMoney false the pool service exists but knows only Food, which is a different case
    // from a test that never calls this and has no service at all. The closing step gives the new
    // component a frame before the test goes on.
    void MakePools(bool withMoney = true) {
        std::vector<Pool> list{Pool(Template("Food"), 2)};
        if (withMoney) list.emplace_back(Template("Money"), kMoneyPoolSize);
        pools = &GameObject::Create("Pools").AddComponent<PoolManager>(std::move(list));
        world.Step();
    }

    int64_t Money() { return RestaurantManager::Instance()->GetMoney(); }
    // Moves the transform and nothing else; the world has to be stepped before the pile can
    // notice, and the same holds for Leave.
    void Enter(MoneyPile& where) { player->transform().SetPosition(where.transform().Position()); }
    void Leave() { player->transform().SetPosition(kOutside); }
    void Add(MoneyPile& where, int units) {
        for (int i = 0; i < units; ++i) where.AddMoney();
    }
    int MoneySounds() { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted("Money"); }
};

TEST_F(MoneyPileTest, BeyondMaxPileUnitsAreCountedUnseenAndAllAreCreditedOnce) {
    MakePools();
    const int64_t start = Money();
    Add(*pile, 125);
    EXPECT_EQ(pile->Count(), 120);
    EXPECT_EQ(pile->HiddenMoney(), 5);
    EXPECT_EQ(pools->Available("Money"), kMoneyPoolSize - 120);
    EXPECT_FALSE(pile->IsCollectingMoney());
    EXPECT_EQ(Money(), start) << "nobody stands on the pile";

    Enter(*pile);
    world.Step();
    // The unseen 5 at once, then the first two bundles of the large pile.
    EXPECT_EQ(Money(), start + 5 + 2);
    EXPECT_EQ(pile->HiddenMoney(), 0);
    EXPECT_TRUE(pile->IsCollectingMoney());
    // Ample time: at two per frame 120 bundles are down to 8 after 56 frames, and the last 8 need
    // about 16 more, against 180 frames stepped.
    world.StepSeconds(3.0f);
    EXPECT_EQ(Money(), start + 125);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_FALSE(pile->IsCollectingMoney());
    EXPECT_EQ(pools->Available("Money"), kMoneyPoolSize) << "collected and flying bundles all went back";
    // rfind with position 0 matches only at the start of the line, so the rest of the warning's
    // text does not matter.
    for (const std::string& line : world.log().Warnings())
        EXPECT_EQ(line.rfind("Instantiating", 0), std::string::npos) << "the pool was large enough: " << line;
}

// At 60 frames per second a wait of 0.03 s ends on the second frame (2/60 = 0.033). From 20 the
// count falls by two per frame to 8 in frame 6, rests in frame 7 and is 7 in frame 8. From 9 the
// first frame takes just one, since two would go below 8.
TEST_F(MoneyPileTest, CollectionStepsTwoPerFrameDownToEightThenOneEveryThirtyMilliseconds) {
    struct Case {
        int bundles;
        std::vector<int> counts; // after each frame, the player having entered in the first
    };
    const Case cases[] = {
        {20, {18, 16, 14, 12, 10, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0}},
        {9, {8, 8, 7, 7, 6}},
        {1, {0, 0}},
    };
    MakePools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundles);
        // The player has to be off the pile before bundles are added: on an idle pile with the
        // player present, AddMoney starts a run at once, and the counts would no longer begin with
        // the full case.
        Leave();
        world.Step(5);
        Add(*pile, c.bundles);
        const int64_t start = Money();
        Enter(*pile);
        std::vector<int> counts;
        for (size_t frame = 0; frame < c.counts.size(); ++frame) {
            world.Step();
            counts.push_back(pile->Count());
            EXPECT_EQ(Money(), start + c.bundles - pile->Count()) << "one unit per bundle, as it goes";
        }
        EXPECT_EQ(counts, c.counts);
        // Taking the last bundle does not end the run. With 1 bundle the count is 0 in frame 1,
        // frame 2 is spent waiting, and only the next step finds nothing left and clears the flag.
        EXPECT_TRUE(pile->IsCollectingMoney()) << "until a step finds the pile empty";
        world.StepSeconds(1.0f);
        EXPECT_EQ(pile->Count(), 0);
        EXPECT_FALSE(pile->IsCollectingMoney());
    }
}

// Leaving does not cancel the run from outside; the run looks for the player when it next wakes.
// Above 8 bundles it wakes each frame, so one frame after leaving it has stopped, with 20 - 14 = 6
// units credited.
TEST_F(MoneyPileTest, LeavingStopsTheRunAtItsNextStepWithBundlesLeft) {
    MakePools();
    Add(*pile, 20);
    const int64_t start = Money();
    Enter(*pile);
    world.Step(3);
    EXPECT_EQ(pile->Count(), 14);
    Leave();
    world.Step();
    EXPECT_EQ(pile->Count(), 14);
    EXPECT_FALSE(pile->IsCollectingMoney());
    world.Step(10);
    EXPECT_EQ(pile->Count(), 14);
    EXPECT_EQ(Money(), start + 6);
}

// Starts at 8 bundles so that the run waits two frames between takes, which leaves a frame in
// which the player can be out without the run noticing.
TEST_F(MoneyPileTest, SteppingBackInBeforeTheNextStepRunsTwoCollectionsWithoutDoubleCredit) {
    MakePools();
    Add(*pile, 8);
    const int64_t start = Money();
    Enter(*pile);
    world.Step(); // frame 1: enters, takes one, waits until frame 3
    EXPECT_EQ(pile->Count(), 7);
    Leave();
    world.Step(); // frame 2: out, the run is still waiting
    EXPECT_TRUE(pile->IsCollectingMoney());
    Enter(*pile);
    world.Step(); // frame 3: a second run takes one, the old one finds the player back and takes one
    EXPECT_EQ(pile->Count(), 5);
    // Both runs now take one every second frame: 5, 3, 1, then one of them gets the last bundle.
    // Twelve frames also cover the later wake-up at which the remaining run finds the pile empty.
    world.Step(12);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_FALSE(pile->IsCollectingMoney());
    EXPECT_EQ(Money(), start + 8) << "each bundle credited once";
}

TEST_F(MoneyPileTest, MoneyAddedWhileStandingOnAnEmptiedPileIsCollectedAtOnce) {
    MakePools();
    Enter(*pile);
    world.Step();
    EXPECT_FALSE(pile->IsCollectingMoney()) << "an empty pile ends the run at its first step";
    const int64_t start = Money();
    // No step follows: AddMoney itself starts the run, and its first take happens inside the call.
    // The run then stays active, waiting to find the pile empty.
    pile->AddMoney();
    EXPECT_EQ(Money(), start + 1);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_TRUE(pile->IsCollectingMoney());
}

// Uses the pile limited to 3 bundles, so a single extra unit is enough to overflow it. Unseen
// units are credited only when a run starts, never by one already going.
TEST_F(MoneyPileTest, MoneyAddedDuringARunOnlyAddsBundlesAndUnseenUnitsWaitForTheNextRun) {
    MakePools();
    Add(*small, 3);
    const int64_t start = Money();
    Enter(*small);
    world.Step();
    ASSERT_TRUE(small->IsCollectingMoney());
    EXPECT_EQ(small->Count(), 2);
    small->AddMoney();
    EXPECT_EQ(small->Count(), 3) << "picked up by the running collection";
    EXPECT_EQ(Money(), start + 1);
    small->AddMoney();
    EXPECT_EQ(small->HiddenMoney(), 1) << "no room to show it";
    // The 3 bundles left go in frames 3, 5 and 7 of the run, which ends in frame 9. That makes 1 +
    // 3 = 4 credited, with the unseen unit still waiting.
    world.Step(12);
    EXPECT_FALSE(small->IsCollectingMoney());
    EXPECT_EQ(Money(), start + 4);
    EXPECT_EQ(small->HiddenMoney(), 1);

    small->AddMoney(); // the player still stands there: a new run credits the unseen unit first
    EXPECT_EQ(small->HiddenMoney(), 0);
    EXPECT_EQ(Money(), start + 6);
}

TEST_F(MoneyPileTest, ABundleFliesToThePlayerEveryDropIntervalOnlyDuringARun) {
    MakePools();
    Add(*pile, 40);
    // Standing there without having stepped on: no run, so nothing flies.
    pile->SetPlayer(player->GetComponent<PlayerController>());
    world.Step(10);
    EXPECT_EQ(MoneySounds(), 0);
    EXPECT_EQ(pools->Available("Money"), kMoneyPoolSize - 40);
    EXPECT_EQ(pile->Count(), 40);
    // Undoes the manual setting, so that the second half begins with an unoccupied pile and a real
    // entry.
    pile->SetPlayer(nullptr);

    Enter(*pile);
    world.Step(10);
    // One every 0.03 s, that is every second frame at 60 frames per second.
    EXPECT_EQ(MoneySounds(), 5);
    world.StepSeconds(0.1f);
    // Bundles missing from the pool are either on the pile or flying, so any excess over the
    // pile's count is in the air.
    EXPECT_GT(kMoneyPoolSize - pools->Available("Money"), pile->Count()) << "bundles in the air besides the pile";
    world.StepSeconds(3.0f);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(pools->Available("Money"), kMoneyPoolSize) << "every flying bundle went back when it landed";
}

TEST_F(MoneyPileTest, AFlyingBundleLandsAboveThePlayerAndGoesBackToThePool) {
    MakePools();
    Add(*pile, 10);
    Enter(*pile);
    world.Step(); // takes two, 8 left; the drop timer starts
    world.Step(); // first drop: the next bundle of the pool flies
    GameObject* flying = nullptr;
    // Pooled objects are children of the pool service. An active one that is not in the pile's
    // list must be the flying bundle, as collected and unused ones are inactive.
    for (Transform* child : pools->transform().Children()) {
        GameObject& go = child->gameObject();
        bool onPile = false;
        for (const auto& item : pile->Objects()) onPile = onPile || item.Get() == &go;
        if (go.ActiveSelf() && !onPile) flying = &go;
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(MoneySounds(), 1);
    // Long enough for the flight to end. The checks below also need the bundle not to be handed
    // out again meanwhile, since that would reactivate or move it.
    world.Step(29);
    const Vector3 end = player->transform().Position() + Vector3(0, 2, 0);
    EXPECT_FALSE(flying->ActiveSelf()) << "given back on landing";
    EXPECT_NEAR(glm::length(flying->transform().Position() - end), 0.0f, 1e-4f);
}

TEST_F(MoneyPileTest, WithoutAMoneyPoolEveryUnitIsKeptUnseenAndStillCredited) {
    MakePools(false);
    // Drops warnings logged while the scene and pools were set up; the comparison below wants
    // exactly three, one per AddMoney.
    world.log().Clear();
    Add(*pile, 3);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(pile->HiddenMoney(), 3);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(3, "Pool with name Money doesn't exist!"));
    const int64_t start = Money();
    Enter(*pile);
    world.Step();
    EXPECT_EQ(Money(), start + 3);
    EXPECT_EQ(pile->HiddenMoney(), 0);
}

TEST_F(MoneyPileTest, WithoutAnyPoolServiceBundlesOnThePileAreStillCollected) {
    world.Step();
    Add(*pile, 2);
    EXPECT_EQ(pile->HiddenMoney(), 2);
    // With no service AddMoney can only count units as unseen, so bundles are put on the pile
    // directly. The 2 unseen and 12 shown give the 14 credited at the end.
    for (int i = 0; i < 12; ++i) pile->AddObject(GameObject::Create("Money"));
    const int64_t start = Money();
    Enter(*pile);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Money(), start + 14);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_GE(MoneySounds(), 1) << "the collection is heard though no bundle can fly";
}

} // namespace
