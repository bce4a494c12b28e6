#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "engine/core/Time.h"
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

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    // The label's gold on the panel's dark grey; rows from the top of the image.
    auto goldIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + 3 * (y * w + x);
                if (p[0] > 200 && p[1] > 160 && p[2] < 130) ++n;
            }
        return n;
    };
    auto darkIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + 3 * (y * w + x);
                if (p[0] < 90 && p[1] < 90 && p[2] < 100) ++n;
            }
        return n;
    };
    EXPECT_GT(goldIn(290, 375, 8, 40), 30) << "the money text is drawn in the panel";
    EXPECT_GT(darkIn(265, 375, 8, 40), 1000) << "the panel is drawn";
    EXPECT_EQ(goldIn(380, 470, 0, 60), 0) << "nothing gold beside the panel";
    EXPECT_LT(darkIn(0, 640, 120, 360), 640 * 240 / 4) << "the fader has faded in";
    stbi_image_free(pixels);
}

} // namespace
