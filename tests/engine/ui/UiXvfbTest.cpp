/*
 * Draws a small interface into a real 320x240 window, saves a screenshot and samples its pixels.
 * SetUp opens the window, the renderer and the interface graphics in that order, and TearDown
 * closes them in reverse. A test builds its objects, calls Shoot once, and then reads colours
 * through At. Without a display the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/Screenshot.h"

namespace uitest {
namespace {

// The interface drawn into a real window (run under xvfb-run -a): what Draw builds reaches the pixels.
class UiXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a";
        // The fixture derives straight from the googletest base, so it resets the world itself,
        // before and after.
        World::Reset();
        ASSERT_TRUE(window_.Open("ui test", 320, 240, false));
        ASSERT_TRUE(renderer_.Init());
        ASSERT_TRUE(UiSystem::Get().InitGraphics());
    }
    void TearDown() override {
        // googletest calls TearDown after a skip or a failed ASSERT in SetUp as well, so these
        // calls also run when not everything was opened.
        UiSystem::Get().ShutdownGraphics();
        renderer_.Shutdown();
        window_.Close();
        World::Reset();
        Screen::SetSize(1280, 720);
    }
    void Shoot() {
        // The process id keeps test processes that run at the same time from writing to the same
        // picture.
        auto path = (std::filesystem::temp_directory_path() / ("ui_xvfb_" + std::to_string(::getpid()) + ".png")).string();
        renderer_.BeginFrame();
        renderer_.RenderMain();
        UiSystem::Get().Draw();
        UiSystem::Get().RenderDrawData();
        // The picture is taken before Swap, while the finished frame is still in the back buffer;
        // after a swap its contents are not guaranteed. Set UI_XVFB_KEEP to keep the file for a
        // look.
        ASSERT_TRUE(renderer_.Screenshot(path));
        window_.Swap();
        ASSERT_TRUE(picture_.Load(path));
        if (!std::getenv("UI_XVFB_KEEP")) std::filesystem::remove(path);
    }
    // x from the left, y from the bottom, as interface positions are.
    const unsigned char* At(int x, int y) const { return picture_.AtFromBottom(x, y); }

    Window window_;
    Renderer renderer_;
    test::Screenshot picture_;
};

TEST_F(UiXvfb, ImagesAndTextReachTheScreenWhereTheyStand) {
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    // Without scaling, one unit is one pixel, so the positions below can be sampled as they are.
    canvas.scaleWithScreenSize = false;
    auto& red = GameObject::Create("Red", &canvas.transform());
    auto& rt = red.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = {60, 40};
    rt.SetAnchoredPosition({50, 40}); // 20..80 x 20..60 from the bottom-left
    red.AddComponent<Image>().color = {1, 0, 0, 1};
    auto& half = GameObject::Create("Half", &canvas.transform());
    auto& hrt = half.AddComponent<RectTransform>();
    hrt.anchorMin = hrt.anchorMax = {0, 0};
    hrt.sizeDelta = {100, 20};
    hrt.SetAnchoredPosition({200, 200}); // 150..250 x 190..210
    Image& fill = half.AddComponent<Image>();
    fill.color = {0, 1, 0, 1};
    fill.type = Image::Type::Filled;
    // Half of 150..250 is filled from the left: 150..200 is green, and 200..250 stays empty. The
    // samples at x 170 and 230 lie well inside each half.
    fill.SetFillAmount(0.5f);
    auto& label = GameObject::Create("Label", &canvas.transform());
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.anchorMin = lrt.anchorMax = {0, 0};
    lrt.sizeDelta = {120, 40};
    lrt.SetAnchoredPosition({220, 60});
    Text& text = label.AddComponent<Text>();
    text.SetText("MMMM");
    text.fontSize = 30;

    Shoot();
    // A failed ASSERT in Shoot leaves only Shoot, so this check also keeps the test from sampling
    // a picture of the wrong width.
    ASSERT_EQ(picture_.Width(), 320);
    const unsigned char* inside = At(50, 40);
    EXPECT_GT(inside[0], 240);
    EXPECT_LT(inside[1], 20);
    const unsigned char* outside = At(50, 70);
    EXPECT_LT(outside[0], 20) << "above the red box is background";
    EXPECT_GT(At(170, 200)[1], 240) << "the filled half";
    EXPECT_LT(At(230, 200)[1], 20) << "the empty half";
    int lit = 0;
    // The loops cover exactly the label's box, 120 x 40 around 220, 60. Asking for just over 100
    // lit pixels of 4800 proves that glyphs were drawn without tying the test to a font's exact
    // shapes.
    for (int y = 40; y < 80; ++y)
        for (int x = 160; x < 280; ++x) lit += At(x, y)[0] > 128;
    EXPECT_GT(lit, 100) << "the label's glyphs";
}

} // namespace
} // namespace uitest
