/*
 * Drives the scene flow as a player would, by clicking buttons found by name and stepping the
 * world until the next scene arrives. The first test follows one long road through menu, map,
 * saving on quit and continuing, and finally expects a log without warnings or errors. The
 * SceneFlowXvfb tests render a few frames in a window, read the last one back from a file and
 * count pixels of expected colours in parts of the picture. They need a display and are skipped
 * without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Clicks the button on the named object and returns what Click() reports. A missing object or a
// missing Button component adds a failure with the name and returns false, so callers wrap the
// call in ASSERT_TRUE to stop there.
bool Press(const std::string& name) {
    GameObject* go = World::Get().Find(name);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) {
        ADD_FAILURE() << "no button " << name;
        return false;
    }
    return button->Click();
}

// A player's road through the scenes: the menu, the first restaurant, the map to the second once
// the first is complete, a quit, and the menu again.
TEST(SceneFlowEndToEnd, FromTheMenuToTheFirstRestaurantThroughTheMapToTheSecondAndBack) {
    test::TestWorld world;
    Animator::Install();
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainMenu");
    world.Step();
    ASSERT_TRUE(Press("Start Button"));
    ASSERT_TRUE(world.ArriveIn("Restaurant01")) << "a new game starts in the first restaurant";

    // The first restaurant is complete: the map's second button is open and leads there.
    ASSERT_TRUE(Press("Map Button"));
    world.Step();
    EXPECT_FALSE(World::Get().Find("Restaurant 2")->GetComponent<Button>()->IsInteractable()) << "locked while incomplete";
    ASSERT_TRUE(Press("Close"));
    // Completion is staged by writing a save instead of playing the restaurant through. The map
    // was closed beforehand and is opened again afterwards, so its buttons are judged against the
    // new save.
    RestaurantData complete("Restaurant01", 5000);
    complete.UnlockCount = 13;
    complete.IsUnlocked = true;
    ASSERT_TRUE(SaveSystem::SaveData(complete, "Restaurant01"));
    ASSERT_TRUE(Press("Map Button"));
    world.Step();
    ASSERT_TRUE(Press("Restaurant 2"));
    ASSERT_TRUE(world.ArriveIn("Restaurant02"));
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 2);

    // The file check has to come after the shutdown, which is the step expected to write the
    // second restaurant's save. The menu's choice further down then rests on that save being the
    // latest one.
    Application::Shutdown(); // quitting saves the restaurant
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Storage::PersistentDataPath()) / "Restaurant02.dat"));
    EXPECT_EQ(SaveSystem::GetLatestSaveFileName(), std::optional<std::string>("Restaurant02"));

    // The next game's menu continues in the second restaurant.
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    world.Step();
    ASSERT_TRUE(Press("Start Button"));
    ASSERT_TRUE(world.ArriveIn("Restaurant02"));
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
}

// What the player sees of the scene flow: the menu, the upgrade panel and the map.
class SceneFlowXvfb : public ::testing::Test {
protected:
    test::TestWorld world;
    std::string shot;
    test::Screenshot picture;

    // Skipping in SetUp also skips the test body, so nothing tries to open a window without a
    // display.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
        Animator::Install();
        shot = (std::filesystem::path(world.DataDir()) / "flow.png").string();
    }
    // Runs `frames` windowed frames and reads the last one back.
    void Capture(int frames = 3) {
        // The window must be open before the frames are stepped, and the picture can be loaded
        // only once Finish() has succeeded. The assertions here return from Capture alone, which
        // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        test::WindowedRun run(960, 540, shot);
        ASSERT_TRUE(run.Open());
        world.Step(frames);
        ASSERT_TRUE(run.Finish());
        ASSERT_TRUE(picture.Load(shot));
    }
    // The colour tests take a pixel's red, green and blue bytes and allow a range around each
    // shade. For example, 240, 160, 60 counts as orange, while pure white fails all three.
    static bool Orange(const unsigned char* p) { return p[0] > 200 && p[1] > 120 && p[1] < 190 && p[2] < 100; }
    static bool Cream(const unsigned char* p) { return p[0] > 240 && p[1] > 230 && p[2] > 200 && p[2] < 240; }
    static bool Green(const unsigned char* p) { return p[1] > 130 && p[0] < 110 && p[2] < 110; }
};

TEST_F(SceneFlowXvfb, TheMenuShowsItsStartButton) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // The step count caps the loop, so a clock that doesn't advance can't hang the test.
    for (int i = 0; i < 200 && Time::GameTime() < 1.2f; ++i) world.Step(); // past the fade-in
    ASSERT_NO_FATAL_FAILURE(Capture());
    // The area is given as fractions of the picture. At 960 by 540 this one is about 192 by 76
    // pixels, some 14,500 in all, of which more than 2000 must be orange.
    EXPECT_GT(picture.Count(0.4f, 0.72f, 0.6f, 0.86f, Orange), 2000) << "the PLAY button in the lower middle";
    auto brown = [](const unsigned char* p) { return p[0] > 110 && p[0] < 170 && p[1] < 80 && p[2] < 60; };
    EXPECT_GT(picture.Count(0.3f, 0.1f, 0.7f, 0.2f, brown), 300) << "the title's brown letters";
}

TEST_F(SceneFlowXvfb, TheUpgradePanelOpensWithItsRows) {
    RestaurantData saved("Restaurant01", 1000);
    // The saved profit level of 5 is what the five lit pips checked at the end stand for.
    saved.Profit = 5;
    ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Restaurant01"));
    world.StepSeconds(1.2f);
    ASSERT_TRUE(Press("Upgrades Button"));
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_GT(picture.Count(0.35f, 0.25f, 0.65f, 0.75f, Cream), 20000) << "the panel in the middle";
    EXPECT_GT(picture.Count(0.6f, 0.2f, 0.74f, 0.7f, Green), 3000) << "the rows' buy buttons";
    auto pip = [](const unsigned char* p) { return p[0] > 230 && p[1] > 100 && p[1] < 150 && p[2] < 90; };
    EXPECT_GT(picture.Count(0.44f, 0.72f, 0.58f, 0.78f, pip), 100) << "the profit row's five lit pips";
}

TEST_F(SceneFlowXvfb, TheMapShowsTheSecondRestaurantLocked) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Restaurant01"));
    world.StepSeconds(1.2f);
    ASSERT_TRUE(Press("Map Button"));
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_GT(picture.Count(0.33f, 0.35f, 0.49f, 0.62f, Orange), 4000) << "the first restaurant's button";
    // This area has the same size as the first button's, moved right by 0.18 of the width. The
    // limit of 500 leaves room for a few stray orange pixels but not for an open button.
    EXPECT_LT(picture.Count(0.51f, 0.35f, 0.67f, 0.62f, Orange), 500) << "the second one shows the lock instead";
    auto lock = [](const unsigned char* p) { return p[0] > 190 && p[1] > 160 && p[2] > 120 && p[2] < 170; };
    EXPECT_GT(picture.Count(0.51f, 0.35f, 0.67f, 0.62f, lock), 1000) << "the lock";
}

} // namespace
