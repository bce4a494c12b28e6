#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/ScriptedShift.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StickWalker.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using restaurant01::ScriptedShift;

namespace {

// The first restaurant played with the stick, every item from its real producer: food the machine
// made from its pile to the counter, the money of a real sale from the counter's pile into the
// total, and the trash of a real meal from the table to the bin.
class CarryingLoopTest : public ::testing::Test {
protected:
    test::TestWorld world;
    PlayerController* player = nullptr;
    std::optional<test::StickWalker> stick;

    void SetUp() override {
        // The burger machine, the counter and the first table are bought already.
        ASSERT_NO_FATAL_FAILURE(ScriptedShift::Open(world, 3));
        player = FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        stick.emplace(world, player->transform());
    }
};

TEST_F(CarryingLoopTest, FoodToTheCounterMoneyOfASaleIntoTheTotalTrashOfAMealToTheBin) {
    ScriptedShift shift(world);
    ASSERT_TRUE(shift.Ready());
    ObjectPile& food = *shift.foodPile;
    ObjectStack& counter = *shift.counter->FoodStack();
    MoneyPile& till = *shift.counter->GetMoneyPile();
    WobblingStack& tower = *player->Stack();
    ASSERT_EQ(player->Capacity(), 5);
    world.StepSeconds(9.5f);
    ASSERT_EQ(food.Count(), 6) << "the machine fills its pile to its level's capacity";

    ASSERT_TRUE(stick->WalkRoute({{-6, 4.4f}}));
    world.StepSeconds(1.0f);
    EXPECT_EQ(tower.Count(), 5) << "the tower fills to the player's capacity";
    EXPECT_EQ(tower.GetStackType(), StackType::Food);
    EXPECT_LT(food.Count(), 6) << "what the tower took left the pile, which the machine refills";

    ASSERT_TRUE(stick->WalkRoute({{2.6f, 5}}));
    world.StepSeconds(1.0f);
    EXPECT_EQ(counter.Count(), 5);
    EXPECT_EQ(tower.Count(), 0);

    // At the working spot the counter serves the first customer and puts the price on its pile.
    ASSERT_TRUE(stick->WalkRoute({{2.6f, 7}, {4, 7}}));
    shift.WaitUntil([&] { return till.Count() >= 5; }, 40);
    ASSERT_GE(till.Count(), 5) << "nobody was served";
    ASSERT_TRUE(stick->WalkRoute({{5.2f, 7}, {6, 2.6f}}));
    int64_t before = RestaurantManager::Instance()->GetMoney();
    const int64_t onPile = ScriptedShift::MoneyOn(till);
    world.StepSeconds(3.0f);
    EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), before + onPile);
    EXPECT_EQ(till.Count(), 0);

    // Keep the counter stocked until the first table has eaten and left its trash.
    ASSERT_TRUE(shift.Walk({{4, 7}}));
    while (shift.table->TrashPile()->Count() == 0 && Time::GameTime() < 240.0f && !HasFailure()) shift.Work();
    ObjectPile& trash = *shift.table->TrashPile();
    ASSERT_GT(trash.Count(), 0) << "the table never ate";
    shift.Wait(2.0f); // the rest of the meal's trash lands
    const int32_t left = trash.Count();
    ASSERT_TRUE(shift.Walk({{2.6f, 7}, {2.6f, 1}, {-3, -4.3f}, {-5, -3.6f}}));
    shift.WaitUntil([&] { return trash.Count() == 0; }, 3);
    EXPECT_EQ(tower.GetStackType(), StackType::Trash);
    EXPECT_EQ(tower.Count(), std::min(left, player->Capacity()));
    const int32_t trashInPool = PoolManager::Instance()->Available(PoolManager::kTrashPool);
    const int32_t carried = tower.Count();
    ASSERT_TRUE(shift.Walk({{-3, -4.3f}, {6.4f, -6}}));
    shift.Wait(1.5f);
    EXPECT_EQ(tower.Height(), 0);
    EXPECT_EQ(PoolManager::Instance()->Available(PoolManager::kTrashPool), trashInPool + carried) << "the bin gives it back";
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
}

TEST_F(CarryingLoopTest, ThePlayerCarriesATowerOfFoodOnScreenXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
    const char* keep = std::getenv("RESTAURANT_TEST_SHOT"); // to look at the picture afterwards
    std::string shot = keep ? keep : (std::filesystem::path(world.DataDir()) / "tower.png").string();
    world.StepSeconds(9.5f); // the machine's first six burgers
    test::WindowedRun window(640, 360, shot);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(stick->WalkRoute({{-6, 4.4f}}));
    for (float until = Time::GameTime() + 1.0f; Time::GameTime() < until;) world.Step();
    ASSERT_EQ(player->Stack()->Count(), 5);
    ASSERT_TRUE(stick->WalkRoute({{1, 1}}));
    Vector3 tower = Camera::Main()->WorldToScreenPoint(player->Stack()->transform().Position() + Vector3(0, 0.8f, 0));
    ASSERT_TRUE(window.Finish());

    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(shot));
    // Bun-coloured pixels around the tower's middle, where no pile is: five burgers show about 40 at
    // this size, the floor and the player's shirt none.
    auto bun = [](const unsigned char* p) { return p[0] > 170 && p[1] > 100 && p[1] < 200 && p[2] < 110; };
    int buns = picture.CountAround(tower, 30, bun);
    EXPECT_GT(buns, 25) << "a tower of food in the player's hands at " << tower.x << ", " << tower.y;
}

} // namespace
