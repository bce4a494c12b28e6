/*
 * Takes RenderModule through its whole life, from Install over stepped frames to Uninstall, once
 * headless and once with a real window. Application::Configure has to come before Install, which
 * takes the size from those options. The screenshot is made in Uninstall, so both tests look for
 * it, or for the warning in its place, only after that call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/Screenshot.h"

using namespace engine;

namespace {

class RenderModuleFixture : public test::HeadlessFixture {
protected:
    // The module and the screen size outlive a single test, so both are put back here, also when a
    // test stopped early at a failed assertion.
    void TearDown() override {
        RenderModule::Uninstall();
        Screen::SetSize(1280, 720);
    }
    // The two modes get different sizes, 640x480 and 320x240, so a test can tell which options
    // were taken.
    static CommandLine::Options Options(bool headless, std::string screenshot) {
        CommandLine::Options o;
        o.headless = headless;
        o.width = headless ? 640 : 320;
        o.height = headless ? 480 : 240;
        o.screenshot = std::move(screenshot);
        return o;
    }
};

TEST_F(RenderModuleFixture, HeadlessTakesTheSizeOpensNothingAndCannotShoot) {
    std::string shot = (std::filesystem::path(world.DataDir()) / "shot.png").string();
    Application::Configure(Options(true, shot));
    ASSERT_TRUE(RenderModule::Install("Restaurant"));
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_EQ(RenderModule::GetWindow(), nullptr);
    EXPECT_EQ(RenderModule::GetRenderer(), nullptr);
    world.Step(2);
    EXPECT_TRUE(RenderModule::Uninstall());
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"No screenshot without a window: " + shot});
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// Needs an open window, whose ID it puts into the event. SDL copies the event into its queue, and
// nothing reacts until the next frame polls it.
void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(RenderModule::GetWindow()->NativeWindow()));
    SDL_PushEvent(&e);
}

TEST_F(RenderModuleFixture, RenderXvfbFramePausesOnWindowEventsQuitsOnCloseAndShootsTheEnd) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest render_xvfb)";
    std::string shot = (std::filesystem::path(world.DataDir()) / "end.png").string();
    QualitySettings::SetVSyncCount(0);
    Application::Configure(Options(false, shot));
    ASSERT_TRUE(RenderModule::Install("module test"));
    ASSERT_NE(RenderModule::GetWindow(), nullptr);
    EXPECT_EQ(Screen::Width(), 320);
    int overlays = 0;
    // The overlay holds a reference to the local counter and is called once more in Uninstall, so
    // the counter must live until then.
    RenderModule::SetOverlay([&] { ++overlays; });

    auto& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    auto& box = GameObject::Create("Box");
    box.AddComponent<PrimitiveRenderer>(PrimitiveShape::Box, Color{1, 0, 0, 1});

    world.Step(3); // also drains what the window system says on opening
    EXPECT_EQ(overlays, 3);
    EXPECT_FALSE(Application::IsPaused());

    struct Case {
        Uint8 event;
        bool paused;
    };
    // Being minimised and lacking focus each hold the pause. After MINIMIZED and FOCUS_LOST,
    // RESTORED alone leaves it paused; only FOCUS_GAINED ends it.
    const Case sequence[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, true},     {SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    for (size_t i = 0; i < std::size(sequence); ++i) {
        Push(sequence[i].event);
        world.Step();
        EXPECT_EQ(Application::IsPaused(), sequence[i].paused) << "after event " << i;
    }
    EXPECT_FALSE(Application::IsQuitRequested());
    Push(SDL_WINDOWEVENT_CLOSE);
    world.Step();
    EXPECT_TRUE(Application::IsQuitRequested());

    // The box goes in the last frame: the screenshot shows the state the run ended in.
    box.SetActive(false);
    // Uninstall draws one more frame for the picture, which the overlay counter shows.
    int before = overlays;
    ASSERT_TRUE(RenderModule::Uninstall());
    EXPECT_EQ(overlays, before + 1) << "the screenshot has the interface on it too";
    EXPECT_EQ(RenderModule::GetWindow(), nullptr);
    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(shot));
    EXPECT_EQ(picture.Width(), 320);
    EXPECT_EQ(picture.Height(), 240);
    // The box stood at the centre in red until it was hidden after the last step. Black here means
    // the picture was drawn anew and not taken from an older frame.
    const unsigned char* centre = picture.At(160, 120);
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
}

} // namespace
