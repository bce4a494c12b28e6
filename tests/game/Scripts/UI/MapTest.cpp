/*
 * Tests which restaurants the map panel opens and what a click on one does. Records written
 * through SaveSystem decide the outcome, so tests prepare the files first and then load the scene,
 * reopen the panel or ask Map::IsUnlocked directly. The fixture swaps the scene loader for one
 * that records build indexes, which lets a click be followed to its end without leaving the map
 * scene.
 */
#include "game/Scripts/UI/Map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::SceneManager;
using Marblequay::Velvetorchid::Map;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::RestaurantManager;
using Marblequay::Velvetorchid::SaveSystem;

// Same order as the buttons in the scene: entry i is the picture of the restaurant with build
// index i + 1.
const std::vector<std::string> kSprites = {"map_burgers", "map_pizza", "map_sushi"};

// The map panel with a button per restaurant, each with its own picture, and the manager the
// buttons ask for a restaurant.
constexpr const char* kMapScene = R"({"objects": [
  {"name": "Restaurant Manager", "components": [{"type": "RestaurantManager"}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Map", "components": [
      {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "settings": {"sprite": "panel"}},
      {"type": "Map", "settings": {"lockedSprite": "icon_lock", "mapButtons": [
        {"ref": "b1", "component": "Button"}, {"ref": "b2", "component": "Button"},
        {"ref": "b3", "component": "Button"}]}}],
     "children": [
      {"id": "b1", "name": "Map Button 1", "components": [
        {"type": "RectTransform", "settings": {"anchoredPosition": [-300, 0]}},
        {"type": "Image", "settings": {"sprite": "map_burgers"}}, {"type": "Button"}]},
      {"id": "b2", "name": "Map Button 2", "components": [
        {"type": "RectTransform", "settings": {"anchoredPosition": [0, 0]}},
        {"type": "Image", "settings": {"sprite": "map_pizza"}}, {"type": "Button"}]},
      {"id": "b3", "name": "Map Button 3", "components": [
        {"type": "RectTransform", "settings": {"anchoredPosition": [300, 0]}},
        {"type": "Image", "settings": {"sprite": "map_sushi"}}, {"type": "Button"}]}]}]}
]})";

using engine::test::Named;

// The main menu takes index 0, so restaurant n sits at build index n. BuildList(2) has three
// entries, with 2 as the last valid index.
std::vector<std::string> BuildList(int restaurants) {
    std::vector<std::string> list{"scenes/MainMenu.json"};
    for (int i = 1; i <= restaurants; ++i)
        list.push_back("scenes/Restaurant" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".json");
    return list;
}

// An unfinished record is one unlock short, 11 against 12. The count and the flag change together,
// so these tests do not tell which of them the map reads.
void SaveRecord(const std::string& fileName, bool complete) {
    RestaurantData data(fileName, 100);
    data.UnlockCount = complete ? 12 : 11;
    data.IsUnlocked = complete;
    ASSERT_TRUE(SaveSystem::SaveData(data, fileName));
}

class MapTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        SceneManager::SetBuildList(BuildList(3));
        // Scene changes are noted, not made.
        SceneManager::SetLoader([this](const std::string&, const std::string&, int index) {
            // The loader captures this fixture, so it may be called only while the fixture is
            // alive. Returning true reports the scene change as done.
            loads.push_back(index);
            return true;
        });
    }
    // Saves and the build list must be in place before this call, since the map looks at them when
    // it opens.
    void Load() {
        ASSERT_TRUE(world.LoadSceneFromString(kMapScene));
        panel = &Named("Map");
        // Tests load repeatedly; without the clear, pointers to the previous scene's buttons would
        // stay in front of the new ones.
        buttons.clear();
        for (int i = 1; i <= 3; ++i) buttons.push_back(Named("Map Button " + std::to_string(i)).GetComponent<Button>());
        world.Step();
    }
    // The panel has to go inactive first, because activating an already active object changes
    // nothing. No frame is run, so the refresh must happen during activation.
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    std::vector<bool> Open() const {
        std::vector<bool> open;
        for (const Button* b : buttons) open.push_back(b->IsInteractable());
        return open;
    }
    std::vector<std::string> Sprites() const {
        std::vector<std::string> sprites;
        // The Image is used without a null check, which relies on each map button in the scene
        // having one.
        for (const Button* b : buttons) sprites.push_back(b->GetComponent<Image>()->Sprite());
        return sprites;
    }
    fs::path File(const std::string& name) const { return fs::path(world.DataDir()) / (name + ".dat"); }

    GameObject* panel = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> loads;
};

TEST_F(MapTest, ARestaurantOpensOnceTheOneBeforeItIsFullyBought) {
    struct Case {
        int first, second; // the saves of Restaurant01 and 02: -1 none, 0 in progress, 1 complete
        std::vector<bool> open;
    };
    // The last row shows that only the direct predecessor counts: with Restaurant02 complete and
    // no save for Restaurant01, the third opens while the second stays locked.
    const Case cases[] = {
        {-1, -1, {true, false, false}},
        {0, -1, {true, false, false}},
        {1, -1, {true, true, false}},
        {1, 0, {true, true, false}},
        {1, 1, {true, true, true}},
        {-1, 1, {true, false, true}},
    };
    for (const Case& c : cases) {
        // Saves from the previous row would otherwise stand in for a -1. Removing a file that does
        // not exist is not an error.
        fs::remove(File("Restaurant01"));
        fs::remove(File("Restaurant02"));
        if (c.first >= 0) SaveRecord("Restaurant01", c.first == 1);
        if (c.second >= 0) SaveRecord("Restaurant02", c.second == 1);
        Load();
        EXPECT_EQ(Open(), c.open) << c.first << " " << c.second;
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(Sprites()[i], c.open[i] ? kSprites[i] : "icon_lock") << c.first << " " << c.second << " " << i;
        // The static query takes a build index, so button 0 asks for restaurant 1. It must agree
        // with what the panel shows.
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(Map::IsUnlocked(static_cast<int32_t>(i) + 1), c.open[i]);
    }
}

TEST_F(MapTest, EveryOpeningLooksAgainAndGivesAnOpenedButtonItsOwnPictureBack) {
    Load();
    ASSERT_EQ(Sprites(), (std::vector<std::string>{"map_burgers", "icon_lock", "icon_lock"}));
    SaveRecord("Restaurant01", true);
    // The record on disk is already complete here, but the button keeps the state from the last
    // opening.
    EXPECT_FALSE(buttons[1]->IsInteractable()) << "until the map opens again";
    Reopen();
    EXPECT_EQ(Open(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"map_burgers", "map_pizza", "icon_lock"}));
    // Going back to an unfinished record checks that a reopened map can lock a button again, not
    // just open it.
    SaveRecord("Restaurant01", false);
    Reopen();
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"map_burgers", "icon_lock", "icon_lock"}));
    SaveRecord("Restaurant01", true);
    SaveRecord("Restaurant02", true);
    Reopen();
    EXPECT_EQ(Sprites(), kSprites);
}

TEST_F(MapTest, ARestaurantBeyondTheBuildListIsLocked) {
    // Replaces the list of three from SetUp and has to come before Load. Restaurant02 is complete,
    // so only the shorter list can keep the third button locked.
    SceneManager::SetBuildList(BuildList(2));
    SaveRecord("Restaurant01", true);
    SaveRecord("Restaurant02", true);
    Load();
    EXPECT_EQ(Open(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Sprites()[2], "icon_lock");
    EXPECT_FALSE(Map::IsUnlocked(3));
    // Index 3 is just past the end of the list and 40 is far past it; both must give false.
    EXPECT_FALSE(Map::IsUnlocked(40));
}

TEST_F(MapTest, APredecessorWhoseSaveCannotBeReadCountsAsNotComplete) {
    // An ofstream does not create directories, so the data directory has to exist before the file
    // is written.
    fs::create_directories(world.DataDir());
    // The explicit length, 3 control bytes plus 8 characters, is needed because the leading zero
    // byte would otherwise end the string at once.
    const std::string bytes("\x00\x01\x02 damaged", 11);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // IsUnlocked reads it.
    std::ofstream(File("Restaurant01"), std::ios::binary) << bytes;
    EXPECT_FALSE(Map::IsUnlocked(2));
    EXPECT_EQ(world.log().Errors().size(), 1u);
    EXPECT_TRUE(fs::exists(File("Restaurant01").string() + ".bad")) << "the damaged file is kept aside";
    Load();
    EXPECT_EQ(Open(), (std::vector<bool>{true, false, false}));
    // Loading the map asks about Restaurant01 again, yet the count stays at 1: the damaged save is
    // reported only on the first read.
    EXPECT_EQ(world.log().Errors().size(), 1u);
}

TEST_F(MapTest, ThePredecessorsSaveIsNamedWithALeadingZero) {
    SceneManager::SetBuildList(BuildList(12));
    struct Case {
        int32_t buildIndex;
        const char* saved;
        bool unlocked;
    };
    // The zero is put in front of two-digit numbers too: index 11 needs a save named
    // Restaurant010, although the build list calls that scene Restaurant10.
    for (const Case& c : {Case{11, "Restaurant010", true}, Case{11, "Restaurant10", false},
                          Case{10, "Restaurant09", true}, Case{2, "Restaurant01", true}, Case{2, "Restaurant1", false}}) {
        // Each case needs an empty directory. Restaurant010 left over from the first case would
        // unlock index 11 in the second, which expects it locked.
        for (const auto& entry : fs::directory_iterator(world.DataDir())) fs::remove(entry.path());
        SaveRecord(c.saved, true);
        EXPECT_EQ(Map::IsUnlocked(c.buildIndex), c.unlocked) << c.buildIndex << " " << c.saved;
    }
    EXPECT_TRUE(Map::IsUnlocked(1)) << "with no save at all";
}

TEST_F(MapTest, AClickHidesTheMapAndAsksTheManagerForThatRestaurant) {
    // With the first two restaurants complete all three buttons are open, so each can be clicked
    // in turn.
    SaveRecord("Restaurant01", true);
    SaveRecord("Restaurant02", true);
    for (int button = 0; button < 3; ++button) {
        // The previous click hid the panel, so each round starts from a fresh scene and new button
        // pointers.
        Load();
        ASSERT_NE(RestaurantManager::Instance(), nullptr);
        loads.clear();
        ASSERT_TRUE(buttons[static_cast<size_t>(button)]->Click());
        // Checked before the next frame: the panel must be hidden by the click itself.
        EXPECT_FALSE(panel->ActiveSelf()) << button;
        world.Step();
        // Comparing the whole list also fails on a second request. Button 0 must give exactly one
        // load, of build index 1.
        EXPECT_EQ(loads, std::vector<int>{button + 1}) << button;
    }
}

} // namespace
