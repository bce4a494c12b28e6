#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;

namespace {

// The restaurant in a real window: after the fade-in the money label reads "1k" in the top panel.
TEST(MoneyLabelXvfb, TheRestaurantShowsItsMoneyAfterTheFadeIn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
    test::TestWorld world;
    std::string shot = (std::filesystem::path(world.DataDir()) / "restaurant.png").string();
    test::WindowedRun window(640, 360, shot);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    // Windowed frames take real time: run until the one-second fade-in is surely over.
    for (int i = 0; i < 5000 && Time::GameTime() < 1.5f; ++i) world.Step();
    ASSERT_GE(Time::GameTime(), 1.5f);
    ASSERT_TRUE(window.Finish());

    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(shot));
    ASSERT_EQ(picture.Width(), 640);
    ASSERT_EQ(picture.Height(), 360);
    // The label's gold on the panel's dark grey; rows from the top of the image.
    auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 130; };
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 100; };
    EXPECT_GT(picture.CountPixels(290, 8, 375, 40, gold), 30) << "the money text is drawn in the panel";
    EXPECT_GT(picture.CountPixels(265, 8, 375, 40, dark), 1000) << "the panel is drawn";
    EXPECT_EQ(picture.CountPixels(380, 0, 470, 60, gold), 0) << "nothing gold beside the panel";
    EXPECT_LT(picture.CountPixels(0, 120, 640, 360, dark), 640 * 240 / 4) << "the fader has faded in";
}

} // namespace
