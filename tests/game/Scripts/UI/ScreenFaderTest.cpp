/*
 * Checks the full-screen fader by its image's alpha, by the frame in which its action runs and by
 * whether a button beneath it can be pressed. The fader starts a fade from black by itself when a
 * scene opens, so tests that need a clear screen first step past it. Sixty frames make one second
 * of fade time. Taps go through the UI system's pointer calls, so its hit test decides whether the
 * fader or the button receives them.
 */
#include "game/Scripts/UI/ScreenFader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::UiSystem;
using Marblequay::Velvetorchid::ScreenFader;

// A button and, over the whole screen above it, the fader. The fader's image starts transparent,
// so only the fader itself can make the opening black.
std::string FaderScene(float fadeTime) {
    // The fade time is written into the settings as decimal text, so 0.5 becomes 0.500000.
    return R"({"objects": [
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Buy", "components": [
      {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                            "anchoredPosition": [200, 150], "sizeDelta": [160, 60]}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Screen Fader", "components": [
      {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "settings": {"color": "#00000000", "raycastTarget": false}},
      {"type": "ScreenFader", "settings": {"fadeTime": )" +
           std::to_string(fadeTime) + R"(}}]}]}
]})";
}

using engine::test::Named;

class ScreenFaderTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        // The pointer state sits in the shared UI system; clearing it before and after keeps an
        // unfinished press from reaching another test.
        UiSystem::Get().ResetPointer();
    }
    void TearDown() override { UiSystem::Get().ResetPointer(); }

    void Load(float fadeTime = 1.0f) {
        ASSERT_TRUE(world.LoadSceneFromString(FaderScene(fadeTime)));
        fader = Named("Screen Fader").GetComponent<ScreenFader>();
        image = Named("Screen Fader").GetComponent<Image>();
        button = Named("Buy").GetComponent<Button>();
        ASSERT_TRUE(fader && image && button);
        // The count runs on when a test loads more than once; Load does not reset it.
        button->onClick.Add(this, [this] { ++clicks; });
    }
    // A tap on the button's middle; true when the button took it.
    bool TapButton() {
        engine::Rect r;
        // Taken from the image's rectangle at the time of the tap, so the tap follows the layout.
        EXPECT_TRUE(UiSystem::Get().ScreenRect(*button->GetComponent<Image>(), r));
        float x = r.x + r.width / 2, y = r.y + r.height / 2;
        int before = clicks;
        UiSystem::Get().PointerDown(x, y);
        UiSystem::Get().PointerUp(x, y);
        // Exactly one more click counts as taken; a press that fires twice would fail too.
        return clicks == before + 1;
    }
    // The point at which the scene anchors the button; the fader lies above it and wins the hit
    // test only while it is a raycast target.
    engine::Graphic* TopmostAtButton() { return UiSystem::Get().Raycast(200, 150); }

    ScreenFader* fader = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScreenFaderTest, EverySceneOpensWithAFadeFromBlack) {
    struct Case {
        float fadeTime;
        int frames;
    };
    // At sixty frames a second, 1.0 takes 60 frames and 0.5 takes 30.
    for (const Case& c : {Case{1.0f, 60}, Case{0.5f, 30}}) {
        Load(c.fadeTime);
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << "as the scene has it";
        world.Step();
        // The scene has the image transparent, so a high alpha after one frame means that the
        // fader turned it black.
        EXPECT_GT(image->GetColor().a, 0.9f) << c.fadeTime;
        EXPECT_EQ(image->GetColor().r, 0.0f);
        // One frame has run, so this stops one short of the end: for 60 frames, 1 + 58 = 59. The
        // last step then has to finish the fade exactly.
        world.Step(c.frames - 2);
        EXPECT_GT(image->GetColor().a, 0.0f) << c.fadeTime;
        world.Step();
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << c.fadeTime;
        world.Step(10);
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << "stays in place, transparent";
        EXPECT_TRUE(image->gameObject().ActiveSelf());
    }
}

TEST_F(ScreenFaderTest, TheRestaurantOpensWithAFadeFromBlack) {
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    Image* black = Named("Screen Fader").GetComponent<Image>();
    ASSERT_NE(black, nullptr);
    // Unlike the small scene above, the restaurant is black before any frame runs, so its first
    // picture does not flash through.
    EXPECT_FLOAT_EQ(black->GetColor().a, 1.0f);
    world.Step(59);
    EXPECT_GT(black->GetColor().a, 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(black->GetColor().a, 0.0f);
    EXPECT_FALSE(black->raycastTarget);
}

TEST_F(ScreenFaderTest, DuringAFadeInWhatLiesBeneathCanBePressedAtOnce) {
    Load();
    world.Step(); // the opening fade has begun, the screen is nearly black
    ASSERT_GT(image->GetColor().a, 0.9f);
    EXPECT_EQ(TopmostAtButton(), button->GetComponent<Image>());
    EXPECT_TRUE(TapButton());

    // Ends the opening fade, so that the fade-out below starts from a clear screen.
    world.Step(60);
    fader->FadeOut(nullptr);
    world.Step(60);
    fader->FadeIn(nullptr);
    // FadeIn turns the image black within the call and gives the pointer back to the button just
    // as early.
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_TRUE(TapButton()) << "at once, still black";
    world.Step(20);
    EXPECT_TRUE(TapButton());
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScreenFaderTest, DuringAndAfterAFadeOutNothingBeneathCanBePressed) {
    Load();
    world.Step(60);
    ASSERT_TRUE(TapButton());
    fader->FadeOut(nullptr);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << "from transparent";
    // Blocking starts with the call, not with the darkness: the image is still fully transparent
    // and already takes the pointer.
    EXPECT_EQ(TopmostAtButton(), image);
    EXPECT_FALSE(TapButton()) << "at once";
    world.Step(30);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 1.0f);
    EXPECT_FALSE(TapButton()) << "half way";
    world.Step(30);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    world.Step(60);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f) << "stays black with no action";
    EXPECT_EQ(TopmostAtButton(), image);
    EXPECT_FALSE(TapButton()) << "after";
    // The one click is the tap made before the fade.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenFaderTest, AFadeOutRunsItsActionOnceWhenFadeTimeHasPassed) {
    Load();
    world.Step(60);
    int runs = 0;
    int64_t ranAt = -1;
    int64_t began = engine::Time::FrameCount();
    // The action writes to locals by reference, so they have to live until the fade has ended.
    fader->FadeOut([&] {
        ++runs;
        ranAt = engine::Time::FrameCount();
    });
    world.Step(59);
    EXPECT_EQ(runs, 0);
    world.Step();
    EXPECT_EQ(runs, 1);
    // Counted from the frame of the call, the action comes on the 60th frame, neither on the 59th
    // nor the 61st.
    EXPECT_EQ(ranAt - began, 60);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f) << "black when it runs";
    // Two more fade times, to show that the action is dropped after its run.
    world.Step(120);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenFaderTest, AFadeInRunsItsActionOnceWhenFadeTimeHasPassed) {
    Load(0.5f);
    // Lets the opening half-second fade finish, so only the fade asked for below is timed.
    world.Step(30);
    int runs = 0;
    fader->FadeIn([&] { ++runs; });
    world.Step(29);
    EXPECT_EQ(runs, 0);
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    world.Step(60);
    EXPECT_EQ(runs, 1);
}

} // namespace
