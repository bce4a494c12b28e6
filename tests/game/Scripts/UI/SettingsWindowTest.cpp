/*
 * Checks how the settings window ties two stored switches to their toggles and to the mixer
 * volumes. In its first frame the window reads the preferences, sets both toggles and volumes,
 * puts its backdrop and panel in place and hides itself. From then on a click goes the other way,
 * from the toggle to the preference file and the mixer within the call. Preferences and mixer are
 * shared static state, so tests that change the file reload it, and tests that click show the
 * window first.
 */
#include "game/Scripts/UI/SettingsWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;
using engine::GameObject;
using engine::Image;
using engine::Preferences;
using engine::RectTransform;
using engine::Toggle;

// The window as a menu holds it: the backdrop with the window on it, the panel (placed off
// screen, where it waits to slide in) and the two switches in it.
std::string WindowScene(bool sfxOn, bool bgmOn) {
    // JSON wants the words true and false, which plain string conversion of a bool would not give.
    auto on = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"objects": [
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Settings", "components": [
      {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "settings": {"color": "#FFFFFFFF"}},
      {"type": "SettingsWindow", "settings": {
        "mainPanel": {"ref": "panel", "component": "RectTransform"},
        "sfxToggle": {"ref": "sfx", "component": "Toggle"},
        "bgmToggle": {"ref": "bgm", "component": "Toggle"}}}],
     "children": [
      {"id": "panel", "name": "Main Panel", "components": [
        {"type": "RectTransform", "settings": {"anchoredPosition": [0, -900], "sizeDelta": [400, 300]}},
        {"type": "Image", "settings": {"sprite": "panel"}}],
       "children": [
        {"id": "sfx", "name": "SFX", "components": [
          {"type": "RectTransform", "settings": {"anchoredPosition": [0, 50], "sizeDelta": [60, 60]}},
          {"type": "Image"}, {"type": "Toggle", "settings": {"isOn": )" +
           on(sfxOn) + R"(}}]},
        {"id": "bgm", "name": "BGM", "components": [
          {"type": "RectTransform", "settings": {"anchoredPosition": [0, -50], "sizeDelta": [60, 60]}},
          {"type": "Image"}, {"type": "Toggle", "settings": {"isOn": )" +
           on(bgmOn) + R"(}}]}]}]}]}
]})";
}

using engine::test::Named;

// The starting value of 1234 is no volume that a test expects, so a parameter that cannot be read
// never passes for a right answer.
float Volume(const char* parameter) {
    float dB = 1234.0f;
    EXPECT_TRUE(Audio::Mixer().GetFloat(parameter, dB)) << parameter;
    return dB;
}

class SettingsWindowTest : public engine::test::HeadlessFixture {
protected:
    // Loads the window; its set-up runs with the first frame.
    void Load(bool sfxOn = true, bool bgmOn = true) {
        ASSERT_TRUE(world.LoadSceneFromString(WindowScene(sfxOn, bgmOn)));
        window = &Named("Settings");
        sfx = Named("SFX").GetComponent<Toggle>();
        bgm = Named("BGM").GetComponent<Toggle>();
        // Confirms that every part was found before a test uses the pointers.
        ASSERT_TRUE(window->GetComponent<engine::Image>() && sfx && bgm);
    }
    // The file lies in the test world's data directory.
    fs::path PreferencesFile() const { return fs::path(world.DataDir()) / Preferences::kFileName; }
    void WritePreferences(const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Reload reads the file.
        std::ofstream(PreferencesFile()) << json;
        Preferences::Reload();
    }

    GameObject* window = nullptr;
    Toggle* sfx = nullptr;
    Toggle* bgm = nullptr;
};

TEST_F(SettingsWindowTest, StoredSwitchesSetTheTogglesAndTheMixerBeforeTheFirstFrame) {
    // An empty optional leaves the key out of the file. Of the stored numbers, those above zero
    // mean on (1 and 7), while zero and negative ones mean off (0 and -1).
    struct Case {
        std::optional<int> sfxStored, bgmStored;
        bool sfxOn, bgmOn;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true}, // absent keys mean on
        {0, 7, false, true},
        {7, 0, true, false},
        {-1, 1, false, true},
        {1, -1, true, false},
    };
    for (const Case& c : cases) {
        // For stored values 0 and 7 this gives {"SFX ON": 0, "BGM ON": 7}; the comma is written
        // only when both keys are there.
        std::string json = "{";
        if (c.sfxStored) json += "\"SFX ON\": " + std::to_string(*c.sfxStored);
        if (c.sfxStored && c.bgmStored) json += ", ";
        if (c.bgmStored) json += "\"BGM ON\": " + std::to_string(*c.bgmStored);
        json += "}";
        if (c.sfxStored || c.bgmStored) {
            WritePreferences(json);
        } else {
            // With no keys there must be no file either, or the last check of the loop would fail.
            // Reload then drops the values still held in memory.
            fs::remove(PreferencesFile());
            Preferences::Reload();
        }
        // Everything starts the other way round, so only the window can set it right.
        Audio::Mixer().SetFloat("SFX Volume", c.sfxOn ? -80.0f : 0.0f);
        Audio::Mixer().SetFloat("BGM Volume", c.bgmOn ? -80.0f : 0.0f);
        // The toggles load as the opposite of what is expected, so a window that left them alone
        // would fail.
        Load(!c.sfxOn, !c.bgmOn);
        world.Step();
        EXPECT_EQ(sfx->IsOn(), c.sfxOn) << json;
        EXPECT_EQ(bgm->IsOn(), c.bgmOn) << json;
        // On is 0 dB and off is -80 dB.
        EXPECT_EQ(Volume("SFX Volume"), c.sfxOn ? 0.0f : -80.0f) << json;
        EXPECT_EQ(Volume("BGM Volume"), c.bgmOn ? 0.0f : -80.0f) << json;
        EXPECT_EQ(Preferences::HasKey("SFX ON"), c.sfxStored.has_value()) << "set-up stores nothing: " << json;
        EXPECT_EQ(Preferences::HasKey("BGM ON"), c.bgmStored.has_value()) << json;
        // Setting the toggles during set-up must not count as a click and so create or extend the
        // file.
        EXPECT_EQ(fs::exists(PreferencesFile()), c.sfxStored || c.bgmStored) << json;
    }
}

TEST_F(SettingsWindowTest, AClickStoresTheSwitchAndSetsTheVolumeAtOnce) {
    struct Case {
        const char* which;
        const char* key;
        const char* parameter;
        const char* otherKey;
        const char* otherParameter;
    };
    for (const Case& c : {Case{"SFX", "SFX ON", "SFX Volume", "BGM ON", "BGM Volume"},
                          Case{"BGM", "BGM ON", "BGM Volume", "SFX ON", "SFX Volume"}}) {
        // Each round starts without stored values, so a key found later was written by this
        // round's clicks.
        fs::remove(PreferencesFile());
        Preferences::Reload();
        Load();
        world.Step();
        // The window has hidden itself in the frame before, so it is shown again before its
        // toggles are clicked.
        window->SetActive(true);
        Toggle* toggle = Named(c.which).GetComponent<Toggle>();

        ASSERT_TRUE(toggle->Click()) << c.which;
        EXPECT_FALSE(toggle->IsOn());
        EXPECT_EQ(Volume(c.parameter), -80.0f) << c.which << ": before any frame";
        // The fallback of 5 is neither 0 nor 1, so a key that was never stored cannot look like a
        // stored switch.
        EXPECT_EQ(Preferences::GetInt(c.key, 5), 0) << c.which;
        EXPECT_EQ(Volume(c.otherParameter), 0.0f) << c.which;
        EXPECT_FALSE(Preferences::HasKey(c.otherKey)) << c.which;
        // Throws away what is in memory, so the next value can only come from the file and the
        // click itself must have saved it.
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt(c.key, 5), 0) << c.which << ": in the file";

        ASSERT_TRUE(toggle->Click());
        EXPECT_TRUE(toggle->IsOn());
        EXPECT_EQ(Volume(c.parameter), 0.0f) << c.which;
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt(c.key, 5), 1) << c.which;
        EXPECT_FALSE(Preferences::HasKey(c.otherKey)) << c.which;
    }
}

TEST_F(SettingsWindowTest, TheSwitchesSurviveARestart) {
    Load();
    world.Step();
    window->SetActive(true);
    ASSERT_TRUE(sfx->Click()); // effects off, music left on
    ASSERT_TRUE(bgm->Click());
    // Two clicks store the music switch as on, so its key exists with 1 instead of being absent.
    ASSERT_TRUE(bgm->Click());

    // A new run: preferences read afresh, the mixer back at its defaults, the scene loaded again.
    Preferences::Reload();
    // Otherwise the -80 set by the earlier click would still be there and the volume check would
    // pass without the window's help.
    Audio::Mixer().ResetParameters();
    // Loaded as the reverse of the stored switches, effects on and music off, so both have to be
    // set from the preferences.
    Load(true, false);
    world.Step();
    EXPECT_FALSE(sfx->IsOn());
    EXPECT_TRUE(bgm->IsOn());
    EXPECT_EQ(Volume("SFX Volume"), -80.0f);
    EXPECT_EQ(Volume("BGM Volume"), 0.0f);
}

TEST_F(SettingsWindowTest, ARunWithoutAClickWritesNoPreferences) {
    Load();
    world.Step(30);
    window->SetActive(true);
    world.Step(30);
    window->SetActive(false);
    world.Step();
    EXPECT_FALSE(fs::exists(PreferencesFile()));
    // The whole data directory is checked, so a file under any other name would fail as well.
    EXPECT_TRUE(fs::is_empty(world.DataDir()));
}

TEST_F(SettingsWindowTest, TheWindowHidesAfterItsSetUpAndShowingItAgainDoesNotRepeatIt) {
    Load();
    auto* backdrop = window->GetComponent<Image>();
    auto* panel = Named("Main Panel").GetComponent<RectTransform>();
    EXPECT_TRUE(window->ActiveSelf()) << "shown until its first frame";
    // The set-up turns the white backdrop black at 0.9 alpha and brings the panel from y = -900 to
    // the centre, then hides the window.
    world.Step();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(backdrop->GetColor(), (engine::Color{0, 0, 0, 0.9f}));
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vector2(0, 0));

    // What the player and the menu do to it afterwards stays as it is.
    backdrop->SetColor({1, 1, 1, 1});
    panel->SetAnchoredPosition({30, -40});
    // Neither 0 nor -80, so a set-up that ran again would overwrite it with a value that shows.
    Audio::Mixer().SetFloat("SFX Volume", -12.0f);
    window->SetActive(true);
    world.Step(10);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(backdrop->GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vector2(30, -40));
    EXPECT_EQ(Volume("SFX Volume"), -12.0f);
    // One listener on each toggle; a repeated set-up would add a second and handle each click
    // twice.
    EXPECT_EQ(sfx->onValueChanged.Count(), 1u);
    EXPECT_EQ(bgm->onValueChanged.Count(), 1u);
}

} // namespace
