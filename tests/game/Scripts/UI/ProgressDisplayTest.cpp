/*
 * Checks the label, bar fill and bar colour that the progress panel shows for the share of
 * unlockables bought. The count travels from a saved record to the manager and on to the panel, so
 * a test must save first, then load the scene, then run a frame. After that the panel follows
 * purchases through the manager's OnUnlock, to which it listens only while it is active. Helpers
 * look objects up by name on each call, so they stay right when a scene is loaded again.
 */
#include "game/Scripts/UI/ProgressDisplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in
// engine. It makes a failed colour comparison print its four channels.
static void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
} // namespace engine

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The progress panel, red at nothing to green at everything. Its own backdrop and a hidden old bar
// come before the bar and label it uses.
const std::string kDisplay = R"({"name": "Progress", "components": [
    {"type": "RectTransform", "settings": {"sizeDelta": [300, 40]}},
    {"type": "Image", "settings": {"sprite": "panel"}},
    {"type": "ProgressDisplay", "settings": {"progressGradient": {"mode": "Blend",
      "colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 1, 0, 1], "time": 1}]}}}],
  "children": [
    {"name": "Old Bar", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "Image", "settings": {"type": "Filled", "fillAmount": 0.9}},
      {"type": "Text", "settings": {"text": "old"}}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform"}, {"type": "Image", "settings": {"sprite": "bar", "type": "Filled", "fillAmount": 0}}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "settings": {"text": ""}}]}]})";

// `entries` pieces, each listed once, then the manager, then the panel on a canvas.
std::string Restaurant(int entries) {
    std::string pieces, list;
    for (int i = 0; i < entries; ++i) {
        const std::string id = "p" + std::to_string(i);
        // Every piece ends in a comma because the manager always follows it in the object list.
        // The reference list closes right after its last entry, so there the comma goes in front
        // of all but the first.
        pieces += R"({"id": ")" + id + R"(", "name": "Piece )" + std::to_string(i) + R"(", "components": [{"type": "Unlockable"}]},)";
        list += std::string(i ? ", " : "") + R"({"ref": ")" + id + R"(", "component": "Unlockable"})";
    }
    return R"({"objects": [)" + pieces + R"(
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {"unlockables": [)" + list + R"(]}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + kDisplay + "]}]}";
}

using engine::test::Named;

class ProgressDisplayTest : public ::testing::Test {
public:
    test::TestWorld world;

    void SaveCount(int32_t count) {
        // The record is stored under the same name that Open gives the scene; that is how the
        // manager comes to the saved count.
        RestaurantData record("Restaurant01", 1000);
        record.UnlockCount = count;
        ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
    }
    // A restaurant of `entries` entries, `bought` of them bought, after its first frame.
    void Open(int entries, int32_t bought) {
        // Saving has to come before loading, as the manager takes its count from the record.
        SaveCount(bought);
        ASSERT_TRUE(world.LoadSceneFromString(Restaurant(entries), "Restaurant01"));
        ASSERT_NE(RestaurantManager::Instance(), nullptr);
        world.Step();
    }
    // Dereferences without a check, so call it only while a manager exists.
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
    std::string Label() { return Named("Label").GetComponent<Text>()->GetText(); }
    Image& Bar() { return *Named("Bar").GetComponent<Image>(); }
};

TEST_F(ProgressDisplayTest, Restaurant01ShowsEachSavedCountOfItsThirteenEntries) {
    // The index is the number bought. One of 13 is 7.6923, shown as 7.69, and 12 of 13 is 92.3077,
    // shown as 92.31; whole percentages carry no decimals.
    const char* const texts[] = {"PROGRESS 0%",     "PROGRESS 7.69%",  "PROGRESS 15.38%", "PROGRESS 23.08%",
                                 "PROGRESS 30.77%", "PROGRESS 38.46%", "PROGRESS 46.15%", "PROGRESS 53.85%",
                                 "PROGRESS 61.54%", "PROGRESS 69.23%", "PROGRESS 76.92%", "PROGRESS 84.62%",
                                 "PROGRESS 92.31%", "PROGRESS 100%"};
    for (int32_t k = 0; k <= 13; ++k) {
        SCOPED_TRACE("bought " + std::to_string(k));
        SaveCount(k);
        ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
        // The table above holds only for thirteen entries, so a changed scene stops the test here.
        ASSERT_EQ(Manager().Unlockables().size(), 13u);
        // Shown before the manager starts, as a panel of the scene's own canvas would be.
        world.InstantiateFromString(kDisplay, &Named("Canvas").transform());
        world.Step();
        EXPECT_EQ(Label(), texts[k]);
    }
}

// 1 of 32 is 3.125 percent and 5 of 32 is 15.625, real ties at the second decimal. Rounding half
// to even would give 3.12 and 15.62, where 3.13 and 15.63 are wanted. The cases 12.5 and 37.5 show
// that a trailing zero is dropped.
TEST_F(ProgressDisplayTest, StepsOnAHalfRoundUp) {
    struct Case {
        int entries;
        int32_t bought;
        const char* text;
    };
    const Case cases[] = {
        {8, 1, "PROGRESS 12.5%"},  {8, 3, "PROGRESS 37.5%"},  {32, 1, "PROGRESS 3.13%"},
        {32, 5, "PROGRESS 15.63%"}, {3, 1, "PROGRESS 33.33%"}, {3, 2, "PROGRESS 66.67%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + " of " + std::to_string(c.entries));
        Open(c.entries, c.bought);
        EXPECT_EQ(Label(), c.text);
    }
}

TEST_F(ProgressDisplayTest, BarFillsAndTakesTheGradientsColourAfterEachUnlock) {
    SaveCount(4);
    ASSERT_TRUE(world.LoadSceneFromString(Restaurant(8), "Restaurant01"));
    EXPECT_EQ(Label(), "") << "being shown does not fetch the progress";
    EXPECT_EQ(Bar().FillAmount(), 0.0f);
    world.Step();
    EXPECT_EQ(Label(), "PROGRESS 50%");
    EXPECT_EQ(Bar().FillAmount(), 0.5f);
    // 4 of 8 is 0.5, half way along the blend from red to green. Eighths are exact in floating
    // point, so plain equality works here.
    EXPECT_EQ(Bar().GetColor(), (Color{0.5f, 0.5f, 0, 1}));

    // No frame runs after the purchase: the panel has to be up to date when BuyUnlockable returns.
    // 5 of 8 is 0.625, which leaves 1 - 0.625 = 0.375 of red.
    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_EQ(Label(), "PROGRESS 62.5%");
    EXPECT_EQ(Bar().FillAmount(), 0.625f);
    EXPECT_EQ(Bar().GetColor(), (Color{0.375f, 0.625f, 0, 1}));

    // The hidden old bar and its label are not the display's.
    EXPECT_EQ(Named("Old Bar").GetComponent<Image>()->FillAmount(), 0.9f);
    // The old bar is the first child and has both an image and a text, so a search that took in
    // inactive children would have changed it.
    EXPECT_EQ(Named("Old Bar").GetComponent<Text>()->GetText(), "old");
}

TEST_F(ProgressDisplayTest, DisplayHiddenDuringAnUnlockKeepsItsOlderValue) {
    Open(8, 1);
    ASSERT_EQ(Label(), "PROGRESS 12.5%");
    Named("Progress").SetActive(false);
    // Switching the panel off takes its listener away, so the purchase below passes it by.
    EXPECT_EQ(Manager().OnUnlock.Count(), 0u);
    ASSERT_TRUE(Manager().BuyUnlockable());
    Named("Progress").SetActive(true);
    EXPECT_EQ(Manager().OnUnlock.Count(), 1u);
    // Becoming active again restores the listener but fetches nothing; the panel still shows 1 of
    // 8 although 2 are bought.
    EXPECT_EQ(Label(), "PROGRESS 12.5%");
    EXPECT_EQ(Bar().FillAmount(), 0.125f);

    ASSERT_TRUE(Manager().BuyUnlockable());
    // The next purchase brings the full count, 3 of 8, and so makes up for the one missed.
    EXPECT_EQ(Label(), "PROGRESS 37.5%");
    EXPECT_EQ(Bar().FillAmount(), 0.375f);
}

TEST_F(ProgressDisplayTest, HidingAfterTheManagerIsGoneIsHarmless) {
    Open(8, 2);
    Destroy(&Named("Manager"));
    // The manager is gone once this frame has run, and Instance gives null.
    world.Step();
    ASSERT_EQ(RestaurantManager::Instance(), nullptr);
    // Going inactive and active again must both cope with there being no manager to leave or join.
    Named("Progress").SetActive(false);
    Named("Progress").SetActive(true);
    world.Step();
    EXPECT_EQ(Label(), "PROGRESS 25%");

    // A scene change takes the manager and the display in one go.
    Open(8, 2);
    Open(8, 3);
    // Just the new panel listens; nothing of the unloaded one is left on the new manager.
    EXPECT_EQ(Manager().OnUnlock.Count(), 1u);
    EXPECT_EQ(Label(), "PROGRESS 37.5%");
}

} // namespace
