/*
 * Feeds SDL events into a real window and checks what its listener is told. Events are pushed
 * first and handed out together by PollEvents, once raw and, where they concern the window, also
 * as a Window::Event.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Keeps window events in the order they arrive, but only counts the raw ones.
struct Recorder : Window::Listener {
    int raw = 0;
    std::vector<Window::Event> events;
    void OnRawEvent(const void*) override { ++raw; }
    void OnWindowEvent(const Window::Event& e) override { events.push_back(e); }
};

// Needs an open current window, whose ID goes into the event. All other fields stay zero.
void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(Window::Current()->NativeWindow()));
    SDL_PushEvent(&e);
}

TEST(RenderXvfbWindow, ReportsFocusMinimiseResizeAndOneQuit) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest render_xvfb)";
    Window window;
    ASSERT_TRUE(window.Open("events", 320, 240, false));
    EXPECT_EQ(Window::Current(), &window);
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);
    window.PollEvents(); // whatever the window system sends on opening
    Recorder rec;
    window.AddListener(&rec);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // An application-wide quit on top of the window's CLOSE; the two together must be reported as
    // one Quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.QuitRequested());
    window.PollEvents();

    using T = Window::EventType;
    const T expected[] = {T::FocusLost, T::Minimized, T::Restored, T::FocusGained, T::Resized, T::Quit};
    // The window system may add events of its own, so more than the expected six are allowed.
    ASSERT_GE(rec.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(rec.events[i].type, expected[i]) << i;
    // The pushed resize carried zeros, so this size comes from the window itself and not from the
    // event.
    EXPECT_EQ(rec.events[4].width, 320);
    EXPECT_EQ(rec.events[4].height, 240);
    for (size_t i = std::size(expected); i < rec.events.size(); ++i)
        EXPECT_NE(rec.events[i].type, T::Quit) << "closing and quitting is one quit";
    EXPECT_GE(rec.raw, 7) << "every event reaches the input and interface layers";
    EXPECT_TRUE(window.QuitRequested());

    // The listener is a local declared after the window and dies before it, so it is taken off
    // first.
    window.RemoveListener(&rec);
    window.Close();
    EXPECT_EQ(Window::Current(), nullptr);
    Screen::SetSize(1280, 720);
}

} // namespace
