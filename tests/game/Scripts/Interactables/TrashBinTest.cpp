/*
 * Drives a trash bin frame by frame in a small scene and checks what it takes from a tower, when
 * it does so and where the item ends up. Load has to run first, since it builds the scene and
 * fills the fixture's pointers. Carry then borrows items from the pools and stacks them, and Enter
 * and Leave move the player in and out of the bin's trigger. The results are read from the tower's
 * count, the bin's cooldown, the number of sounds started and the number of items available in
 * each pool.
 */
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
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Both points repeat positions written in Load's scene text, the bin's and the player's starting
// place, so a change there has to be made here too.
const Vector3 kBin(3, 0, 2);
const Vector3 kOutside(3, 0, 20);
constexpr int kLand = 30; // frames of a 0.5 s hop into the bin

Prefab Template(const std::string& name) {
    return SceneLoader::PrefabFromString(R"({"name": ")" + name + R"(", "components": [{"type": "PrimitiveRenderer"}]})");
}

// The player with a carried tower, a bin turned and scaled so its mouth is not simply above it,
// a spare tower for an employee, the sound service and the four pools.
class TrashBinTest : public ::testing::Test {
public:
    test::TestWorld world;
    TrashBin* bin = nullptr;
    GameObject* player = nullptr;
    WobblingStack* tower = nullptr;
    WobblingStack* employeeTower = nullptr;
    PoolManager* pools = nullptr;

    void Load(float throwInterval) {
        Physics::Install();
        // The interval is spliced into the JSON as text; std::to_string writes six decimals, so
        // 0.1f arrives as 0.100000.
        std::string scene = R"({"objects": [
          {"prefab": "prefabs/SoundService.json"},
          {"name": "Player", "tag": "Player", "transform": {"position": [3, 0, 20]}, "components": [
            {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "PlayerController", "settings": {"stack": {"ref": "tower", "component": "WobblingStack"}}}],
           "children": [{"id": "tower", "name": "Tower", "transform": {"position": [0, 1, 0.6]},
                         "components": [{"type": "WobblingStack"}]}]},
          {"name": "Employee Tower", "transform": {"position": [-6, 1, 0]}, "components": [{"type": "WobblingStack"}]},
          {"name": "Bin", "transform": {"position": [3, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.5, 1, 1.5], "center": [0, 0.5, 0]}},
            {"type": "TrashBin", "settings": {"throwInterval": )" +
                            std::to_string(throwInterval) + R"(}}]}]})";
        ASSERT_TRUE(world.LoadSceneFromString(scene, "Restaurant01"));
        World& w = World::Get();
        bin = w.Find("Bin")->GetComponent<TrashBin>();
        player = w.Find("Player");
        tower = w.Find("Tower")->GetComponent<WobblingStack>();
        employeeTower = w.Find("Employee Tower")->GetComponent<WobblingStack>();
        // With four items in each pool, Available reads 4 again once everything borrowed has come
        // back, which is how the tests prove the return.
        pools = &GameObject::Create("Pools").AddComponent<PoolManager>(std::vector<Pool>{
            Pool(Template("Food"), 4), Pool(Template("Trash"), 4), Pool(Template("Package"), 4), Pool(Template("Money"), 4)});
        ASSERT_TRUE(bin && player && tower && employeeTower);
        world.Step();
    }

    // Items from the pools, jumped into `into` and landed there.
    std::vector<GameObject*> Carry(WobblingStack& into, const std::vector<std::string>& names, bool land = true) {
        // Anything not named Food is stacked as Trash, packages included. A jump takes 0.3 s, so
        // the 0.35 s wait leaves the items landed and counted; with `land` false they are still in
        // the air on return.
        std::vector<GameObject*> items;
        for (const std::string& name : names) {
            GameObject* item = pools->SpawnObject(name);
            EXPECT_NE(item, nullptr) << name;
            into.AddToStack(item->transform(), name == "Food" ? StackType::Food : StackType::Trash);
            items.push_back(item);
        }
        if (land) world.StepSeconds(0.35f);
        return items;
    }

    // This is a running total of starts for the clip, so later checks within a test include the
    // earlier throws.
    int Sounds(const char* clip) const { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted(clip); }
    void Enter() { player->transform().SetPosition(kBin); }
    void Leave() { player->transform().SetPosition(kOutside); }
};

TEST_F(TrashBinTest, ThrowsOneItemAtEntryThenOneEachInterval) {
    Load(0.1f);
    std::vector<GameObject*> items = Carry(*tower, {"Trash", "Trash", "Trash"});
    ASSERT_EQ(tower->Count(), 3);

    Enter();
    world.Step();
    EXPECT_EQ(tower->Count(), 2) << "the first goes in the first frame inside";
    EXPECT_EQ(Sounds("Trash"), 1);
    EXPECT_EQ(Sounds("Bin"), 0);

    // 0.1 s is six frames of 1/60 s; rounding may cost one more.
    world.Step(5);
    EXPECT_EQ(tower->Count(), 2);
    world.Step(2);
    EXPECT_EQ(tower->Count(), 1);
    EXPECT_EQ(Sounds("Trash"), 2);
    // Seven frames are one more interval of six plus the spare frame for rounding.
    world.Step(7);
    EXPECT_EQ(tower->Count(), 0);
    EXPECT_EQ(Sounds("Trash"), 3);

    // The last throw came no later than the frame just run, so a full hop from here lands it.
    // Available then reads 4: three items returned and one never borrowed.
    world.Step(kLand);
    EXPECT_EQ(Sounds("Bin"), 3) << "one landing sound per item";
    EXPECT_EQ(pools->Available("Trash"), 4);
    for (GameObject* item : items) EXPECT_FALSE(item->ActiveSelf());
}

TEST_F(TrashBinTest, TheTopItemHopsIntoTheMouthAndIsBackInItsPoolOnLanding) {
    Load(0.1f);
    std::vector<GameObject*> items = Carry(*tower, {"Trash", "Trash"});
    Enter();
    world.Step();
    GameObject* top = items[1];
    EXPECT_EQ(tower->Items().front().Get(), &items[0]->transform()) << "the top one goes first";

    // The hop started in the frame of the throw, so that frame was its first step.
    world.Step(kLand - 2);
    EXPECT_TRUE(top->ActiveSelf()) << "still in the air";
    EXPECT_EQ(Sounds("Bin"), 0);
    world.Step();
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_EQ(Sounds("Bin"), 1);
    // The bin's scale of 2 turns the local point into (0, 0.2, 1), and its quarter turn about y
    // swings that unit from z to x. The mouth is thus beside the bin's origin, and a throw that
    // ignored rotation or scale would miss it.
    Vector3 mouth = bin->transform().TransformPoint(Vector3(0, 0.1f, 0.5f));
    // The position is read after the item went back, which works because an inactive pooled item
    // stays where it landed.
    EXPECT_LT(glm::length(top->transform().Position() - mouth), 1e-4f);
    EXPECT_EQ(pools->Available("Trash"), 3) << "two were borrowed, one is back";
}

TEST_F(TrashBinTest, FoodAndPackagesGoBackToTheirOwnPools) {
    Load(0);
    Carry(*tower, {"Food", "Package", "Trash"});
    Enter();
    // With no interval, one item leaves in each of the first three frames, and a further hop's
    // length brings the last one down. The package was stacked as Trash, so its return to the
    // Package pool shows that the stack's type does not decide the pool.
    world.Step(3 + kLand);
    EXPECT_EQ(tower->Count(), 0);
    EXPECT_EQ(pools->Available("Food"), 4);
    EXPECT_EQ(pools->Available("Package"), 4);
    EXPECT_EQ(pools->Available("Trash"), 4);
    EXPECT_EQ(pools->Available("Money"), 4);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(TrashBinTest, WithoutAnIntervalItThrowsAtMostOnePerFrame) {
    Load(0);
    Carry(*tower, {"Trash", "Trash", "Trash"});
    Enter();
    // A cooldown of zero is over at once, yet the tower goes from 3 to 2, 1 and 0 over three
    // frames instead of emptying in one.
    for (int expected : {2, 1, 0}) {
        world.Step();
        EXPECT_EQ(tower->Count(), expected);
    }
}

TEST_F(TrashBinTest, TheCooldownWaitsForThePlayerToComeBack) {
    Load(0.1f);
    Carry(*tower, {"Trash", "Trash"});
    Enter();
    world.Step(2); // threw one; about 0.067 s left
    ASSERT_EQ(tower->Count(), 1);
    float left = bin->ThrowCooldown();
    // The throw sets the full 0.1 s and the second frame takes off 1/60 s, which leaves about
    // 0.0833 s.
    EXPECT_NEAR(left, 0.1f - 1.0f / 60.0f, 1e-4f);
    Leave();
    world.Step();
    // Read one frame after leaving, so the test does not depend on whether the frame of the exit
    // itself still counts down.
    float atExit = bin->ThrowCooldown();
    world.Step(120);
    EXPECT_FLOAT_EQ(bin->ThrowCooldown(), atExit) << "no counting down outside";
    EXPECT_EQ(tower->Count(), 1);

    Enter();
    // No more than five frames of cooldown were left at the exit, so two frames are too few for a
    // throw and six in total are enough.
    world.Step(2);
    EXPECT_EQ(tower->Count(), 1) << "the rest of the cooldown is still due";
    world.Step(4);
    EXPECT_EQ(tower->Count(), 0);
}

TEST_F(TrashBinTest, AnEmptyTowerThrowsNothingButTheCooldownStillRestarts) {
    Load(0.1f);
    Enter();
    world.Step();
    EXPECT_FLOAT_EQ(bin->ThrowCooldown(), 0.1f);
    // Three frames bring 0.1 down to about 0.05. Four more would use up the rest, so a value above
    // 0.06 can come only from a restart, whether that fell in the last frame or the one before.
    world.Step(3);
    EXPECT_LT(bin->ThrowCooldown(), 0.06f);
    world.Step(4);
    EXPECT_GT(bin->ThrowCooldown(), 0.06f) << "ran out and started again";
    world.Step(kLand);
    EXPECT_EQ(Sounds("Trash"), 0);
    EXPECT_EQ(Sounds("Bin"), 0);
}

TEST_F(TrashBinTest, AnItemStillJumpingInIsNotThrownBeforeItLands) {
    Load(0.1f);
    Enter();
    // The player is inside before the item is added, so the bin is already trying when the jump
    // begins.
    world.Step(3);
    Carry(*tower, {"Trash"}, /*land=*/false);
    // Height counts the item from the start of its jump, while Count waits for the landing; the
    // loop therefore ends when the item is thrown, or at 60 frames if it never is.
    ASSERT_EQ(tower->Height(), 1);
    int frames = 0;
    while (tower->Height() == 1 && frames < 60) {
        EXPECT_TRUE(tower->Count() == 1 || tower->Count() == 0);
        world.Step();
        ++frames;
    }
    // This is a lower bound only, because the cooldown restarts on an empty tower and may still
    // have some frames to run when the item lands.
    EXPECT_GE(frames, 18) << "a 0.3 s jump lands after 18 frames; the bin must wait for it";
    EXPECT_EQ(Sounds("Trash"), 1);
}

TEST_F(TrashBinTest, AnEmployeesThrowLandsAboveTheBinSilently) {
    Load(0.1f);
    std::vector<GameObject*> items = Carry(*employeeTower, {"Trash", "Food"});
    // A direct call needs no player in the trigger and makes no sound. It starts the hop between
    // frames, so the item needs all 30 of the following steps to land.
    bin->ThrowToBin(employeeTower);
    EXPECT_EQ(employeeTower->Count(), 1);
    world.Step(kLand);
    GameObject* food = items[1];
    EXPECT_FALSE(food->ActiveSelf());
    // The goal is one world unit above the bin's origin, (3, 1, 2), untouched by the bin's scale
    // and not the mouth that the player's items go to.
    EXPECT_LT(glm::length(food->transform().Position() - (kBin + Vector3(0, 1, 0))), 1e-4f);
    EXPECT_EQ(pools->Available("Food"), 4);
    EXPECT_EQ(Sounds("Trash"), 0);
    EXPECT_EQ(Sounds("Bin"), 0);

    bin->ThrowToBin(employeeTower);
    bin->ThrowToBin(employeeTower); // nothing left: nothing happens
    bin->ThrowToBin(nullptr);
    world.Step(kLand);
    EXPECT_EQ(employeeTower->Height(), 0);
    EXPECT_EQ(pools->Available("Trash"), 4);
    EXPECT_TRUE(world.log().Warnings().empty());
}

} // namespace
