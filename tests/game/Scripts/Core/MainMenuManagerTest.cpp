/*
 * Checks the main menu: which scene its start button opens, and what happens to the pulse, the
 * sound and the fade on the way. The tests load a menu built from a string, step the headless
 * world and press the button where the case needs it. A replacement loader records the requested
 * scene name instead of changing scenes, so the menu's objects stay there to be inspected. Saves
 * are real files whose write times are set by hand, because the newest file decides the
 * restaurant.
 */
#include "game/Scripts/Core/MainMenuManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Button;
using engine::GameObject;
using engine::SceneManager;
using engine::Tweens;
using Marblequay::Velvetorchid::AudioManager;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;

constexpr int kFadeFrames = 60; // the fader's 1 s

// The menu: the sound service, the start button, the fader over everything and the manager.
std::string MenuScene(bool withFader = true, bool withSound = true) {
    std::string scene = R"({"objects": [)";
    // The optional parts carry their own commas: this one ends with one because the canvas
    // follows, the fader below begins with one because it comes after the button.
    if (withSound) scene += R"({"prefab": "prefabs/SoundService.json"},)";
    scene += R"(
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"id": "start", "name": "Start", "components": [
      {"type": "RectTransform", "settings": {"anchoredPosition": [0, -200], "sizeDelta": [300, 100]}},
      {"type": "Image", "settings": {"sprite": "button"}}, {"type": "Button"}]})";
    if (withFader)
        scene += R"(,
    {"id": "fader", "name": "Screen Fader", "components": [
      {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "settings": {"color": "#000000FF"}}, {"type": "ScreenFader", "settings": {"fadeTime": 1}}]})";
    scene += R"(]},
  {"name": "Main Menu", "components": [{"type": "MainMenuManager", "settings": {
    "startButton": {"ref": "start", "component": "Button"},)";
    if (withFader) scene += R"("screenFader": {"ref": "fader", "component": "ScreenFader"},)";
    scene += R"("backgroundMusic": "MenuMusic"}}]}
]})";
    return scene;
}

using engine::test::Named;

class MainMenuManagerTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        // Scene changes are noted, not made: the menu stays loaded to be looked at.
        SceneManager::SetLoader([this](const std::string&, const std::string& name, int) {
            loads.push_back(name);
            return true;
        });
    }
    void Load(bool withFader = true, bool withSound = true) {
        ASSERT_TRUE(world.LoadSceneFromString(MenuScene(withFader, withSound), "MainMenu"));
        start = Named("Start").GetComponent<Button>();
        ASSERT_NE(start, nullptr);
    }
    void Save(const std::string& name, int secondsAgo) {
        ASSERT_TRUE(SaveSystem::SaveData(RestaurantData(name, 10), name));
        // The time is set after the save, since writing the file stamps it with the current time.
        SetTime(name + ".dat", secondsAgo);
    }
    void SetTime(const std::string& file, int secondsAgo) {
        // Ages count back from one fixed moment, so a smaller number is a newer file: 10 beats 20,
        // whenever the two calls are made.
        fs::last_write_time(fs::path(world.DataDir()) / file, base_ - std::chrono::seconds(secondsAgo));
    }
    // The scene the start button opens.
    std::string Started() {
        Load();
        world.Step();
        // A test may call this more than once, and loads noted by an earlier run would spoil the
        // count below.
        loads.clear();
        EXPECT_TRUE(start->Click());
        world.Step(kFadeFrames);
        // Anything but exactly one load comes back as text such as (0 loads), which matches no
        // scene name and shows the count in the failure.
        return loads.size() == 1 ? loads.front() : "(" + std::to_string(loads.size()) + " loads)";
    }

    Button* start = nullptr;
    std::vector<std::string> loads;
    const fs::file_time_type base_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(MainMenuManagerTest, WithoutASaveTheBuildListsFirstRestaurantStarts) {
    EXPECT_EQ(Started(), "Restaurant01") << "the real build list";
    // Restaurant07 stands before Restaurant01, so the order of the list decides and not the number
    // in the name.
    SceneManager::SetBuildList({"scenes/MainMenu.json", "scenes/Restaurant07.json", "scenes/Restaurant01.json"});
    EXPECT_EQ(Started(), "Restaurant07");
}

TEST_F(MainMenuManagerTest, TheNewestSaveChoosesTheRestaurant) {
    SceneManager::SetBuildList({"scenes/MainMenu.json", "scenes/Restaurant01.json", "scenes/Restaurant02.json"});
    Save("Restaurant01", 20);
    Save("Restaurant02", 10);
    EXPECT_EQ(Started(), "Restaurant02");
    SetTime("Restaurant01.dat", 5);
    EXPECT_EQ(Started(), "Restaurant01");
}

TEST_F(MainMenuManagerTest, ANewestFileThatIsNoRestaurantOfTheBuildStartsTheDefault) {
    SceneManager::SetBuildList({"scenes/MainMenu.json", "scenes/Restaurant01.json", "scenes/Restaurant02.json"});
    Save("Restaurant02", 30); // an older, real save is not what the guard falls back to
    // Three ways to miss: Notes is no scene of the list, MainMenu is in it but is no restaurant,
    // and Restaurant03 is named like one but isn't in it.
    for (const std::string newest : {"Notes", "MainMenu", "Restaurant03"}) {
        // The unnamed stream closes at the end of this statement, so the write is finished before
        // the time is set.
        std::ofstream(fs::path(world.DataDir()) / (newest + ".dat")) << "not a save";
        SetTime(newest + ".dat", 1);
        EXPECT_EQ(Started(), "Restaurant01") << newest;
        fs::remove(fs::path(world.DataDir()) / (newest + ".dat"));
    }
}

TEST_F(MainMenuManagerTest, TheStartButtonPulsesToATenthLargerAndBack) {
    Load();
    engine::Transform& button = start->transform();
    world.Step(); // Start, then the pulse's first step
    // With the step before, this makes 30 frames, the pulse's peak of 1.1. Another 30 bring it
    // back to 1, so a full pulse takes 60 frames and the 600 below are ten more.
    world.Step(29);
    EXPECT_NEAR(button.LocalScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(button.LocalScale().y, 1.1f, 1e-5f);
    world.Step(30);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-5f);
    world.Step(600);
    EXPECT_TRUE(Tweens::IsTweening(button)) << "endless";
}

TEST_F(MainMenuManagerTest, ThePressStopsThePulsePlaysMagicalAndLoadsOnceFadedOut) {
    Load();
    // Halfway up the 30-frame rise, so a press that reset the scale or let the pulse run on would
    // differ from the value copied here.
    world.Step(15);
    engine::Transform& button = start->transform();
    const engine::Vector3 scale = button.LocalScale();
    ASSERT_GT(scale.x, 1.0f);
    ASSERT_LT(scale.x, 1.1f);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);

    ASSERT_TRUE(start->Click());
    EXPECT_FALSE(Tweens::IsTweening(button));
    EXPECT_EQ(audio->SFXPlayer()->OneShotsStarted("Magical"), 1);
    EXPECT_EQ(audio->SFXPlayer()->OneShotsStarted(), 1);
    auto* fader = Named("Screen Fader").GetComponent<engine::Image>();
    EXPECT_EQ(world.FramesUntil([&] { return !loads.empty(); }, 200), kFadeFrames);
    EXPECT_FLOAT_EQ(fader->GetColor().a, 1.0f) << "black when the scene changes";
    EXPECT_EQ(loads, std::vector<std::string>{"Restaurant01"});
    EXPECT_EQ(button.LocalScale(), scale) << "the button keeps the scale it had";
}

TEST_F(MainMenuManagerTest, WithoutFaderOrSoundThePressLoadsAtOnce) {
    Load(false, false);
    world.Step(15);
    ASSERT_TRUE(start->Click());
    // Without a fader the press requests the scene at once, but the load is still pending; the
    // loader is called in the next step.
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    EXPECT_FALSE(Tweens::IsTweening(start->transform()));
    world.Step();
    EXPECT_EQ(loads, std::vector<std::string>{"Restaurant01"});
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(MainMenuManagerTest, TheMenuRunsWithoutVerticalSyncAtSixtyFramesAndPlaysItsMusic) {
    // Vertical sync has to be on beforehand, or the 0 below wouldn't show that the menu turned it
    // off.
    ASSERT_EQ(engine::QualitySettings::VSyncCount(), 1);
    Load();
    world.Step();
    EXPECT_EQ(engine::QualitySettings::VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    ASSERT_NE(AudioManager::Instance()->CurrentBGM(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->CurrentBGM()->Name(), "MenuMusic");
}

} // namespace
