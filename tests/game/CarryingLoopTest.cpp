#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/StickWalker.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

#include <stb/stb_image.h>

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The first restaurant played end to end with the stick: food the machine made from its pile to the
// counter, trash from its pile into the bin, and the money pile collected.
class CarryingLoopTest : public ::testing::Test {
protected:
    test::TestWorld world;
    PlayerController* player = nullptr;

    void SetUp() override {
        Animator::Install();
        // The burger machine and the counter are bought already.
        RestaurantData saved("Restaurant01", 1000);
        saved.UnlockCount = 2;
        ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
        ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
        world.Step();
        player = FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    ObjectPile& Pile(const std::string& name) { return *World::Get().Find(name)->GetComponent<ObjectPile>(); }
    Vector3 Feet() const { return player->transform().Position(); }

    void WalkTo(float x, float z) {
        ASSERT_TRUE(test::StickWalker(world, player->transform()).WalkTo(x, z))
            << "the walk got stuck at " << Feet().x << ", " << Feet().z;
    }
};

TEST_F(CarryingLoopTest, FoodToTheCounterTrashToTheBinAndMoneyIntoTheTotal) {
    ObjectPile& food = Pile("Food Pile");
    ObjectPile& trash = Pile("Trash Pile");
    auto* counter = World::Get().Find("Counter")->transform().Find("Food Stack")->gameObject().GetComponent<ObjectStack>();
    ASSERT_EQ(trash.Count(), 5);
    ASSERT_EQ(player->Capacity(), 5);
    world.StepSeconds(9.5f);
    ASSERT_EQ(food.Count(), 6) << "the machine fills its pile to its level's capacity";

    WalkTo(-6, 4.4f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(player->Stack()->Count(), 5) << "the tower fills to the player's capacity";
    EXPECT_EQ(player->Stack()->GetStackType(), StackType::Food);
    EXPECT_LT(food.Count(), 6) << "what the tower took left the pile, which the machine refills";

    WalkTo(2.8f, 5);
    world.StepSeconds(1.0f);
    EXPECT_EQ(counter->Count(), 5);
    EXPECT_EQ(player->Stack()->Count(), 0);

    WalkTo(-8, 0.5f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(player->Stack()->Count(), 5);
    EXPECT_EQ(player->Stack()->GetStackType(), StackType::Trash);
    EXPECT_EQ(trash.Count(), 0);

    WalkTo(3.9f, -5);
    world.StepSeconds(1.5f);
    EXPECT_EQ(player->Stack()->Count(), 0);
    EXPECT_EQ(player->Stack()->Height(), 0);

    int64_t before = RestaurantManager::Instance()->GetMoney();
    WalkTo(4, 2);
    world.StepSeconds(3.0f);
    EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), before + 30);
    EXPECT_EQ(Pile("Money Pile").Count(), 0);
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
    WalkTo(-6, 4.4f);
    for (float until = Time::GameTime() + 1.0f; Time::GameTime() < until;) world.Step();
    ASSERT_EQ(player->Stack()->Count(), 5);
    WalkTo(1, 1);
    Vector3 tower = Camera::Main()->WorldToScreenPoint(player->Stack()->transform().Position() + Vector3(0, 0.8f, 0));
    ASSERT_TRUE(window.Finish());

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Bun-coloured pixels around the tower's middle, where no pile is.
    int cx = static_cast<int>(tower.x), cy = h - 1 - static_cast<int>(tower.y), buns = 0;
    for (int y = std::max(0, cy - 30); y < std::min(h, cy + 30); ++y)
        for (int x = std::max(0, cx - 30); x < std::min(w, cx + 30); ++x) {
            const unsigned char* p = pixels + 3 * (y * w + x);
            if (p[0] > 170 && p[1] > 100 && p[1] < 200 && p[2] < 110) ++buns;
        }
    stbi_image_free(pixels);
    EXPECT_GT(buns, 40) << "a tower of food in the player's hands at " << cx << ", " << cy;
}

} // namespace
