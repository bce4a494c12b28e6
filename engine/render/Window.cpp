#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// The variable's value; null when it is unset or empty.
const char* Env(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

// SDL's video through the drivers that reach a display, in SDL's order. Left to itself SDL ends
// its list with drivers that draw nowhere ("offscreen", "dummy"), and a player would get a game
// that runs unseen.
bool StartOnADisplay() {
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) drivers.emplace_back(SDL_GetVideoDriver(i));
    for (const std::string& driver : drivers) {
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        // Without a socket name libwayland guesses one and complains on stderr when that fails.
        if (driver == "wayland" && !Env("WAYLAND_DISPLAY")) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) return true;
    }
    return false;
}

// A busy display server turns a connection away for a moment when its queue of new clients is
// full (the X connection then fails with EAGAIN): a named display is tried a few times over.
template <class F>
bool WithRetries(F start) {
    constexpr int kAttempts = 10;
    constexpr Uint32 kPauseMs = 20;
    const int attempts = Env("DISPLAY") || Env("WAYLAND_DISPLAY") ? kAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) SDL_Delay(kPauseMs);
        if (start()) return true;
    }
    return false;
}

// Starts SDL's video on a real display; a driver named in SDL_VIDEODRIVER is used as asked,
// whatever it is.
bool StartVideo() {
    if (Env("SDL_VIDEODRIVER")) {
        if (WithRetries([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; })) return true;
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    if (WithRetries(StartOnADisplay)) return true;
    std::string tried;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = Env(variable)) tried += std::string(tried.empty() ? "" : ", ") + variable + "=" + value;
    Log::Error("Could not open the window: no display (" +
               (tried.empty() ? std::string("DISPLAY and WAYLAND_DISPLAY are not set") : "cannot reach " + tried) +
               "); --headless runs without one");
    return false;
}
} // namespace

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height, bool vsync) {
    if (window_) return true;
    if (!StartVideo()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Error(std::string("Could not create an OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window_ = w;
    context_ = ctx;
    quitRequested_ = false;
    current_ = this;
    SDL_GL_MakeCurrent(w, ctx);
    SetVSync(vsync);
    Screen::SetSize(Width(), Height());
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::Close() {
    if (!window_) return;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(Sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
    context_ = nullptr;
    if (current_ == this) current_ = nullptr;
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(Sdl(window_), title.c_str());
}

bool Window::SetVSync(bool on) { return window_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int Window::Width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return h;
}

void Window::PollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnRawEvent(&e);
        if (e.type == SDL_QUIT) {
            RequestQuit();
            continue;
        }
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: RequestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Dispatch({EventType::FocusLost}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Dispatch({EventType::FocusGained}); break;
        case SDL_WINDOWEVENT_MINIMIZED: Dispatch({EventType::Minimized}); break;
        case SDL_WINDOWEVENT_RESTORED: Dispatch({EventType::Restored}); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = Width(), h = Height();
            Screen::SetSize(w, h);
            Dispatch({EventType::Resized, w, h});
            break;
        }
        default: break;
        }
    }
}

void Window::RequestQuit() {
    // Closing the last window also queues SDL_QUIT: report the one wish once.
    if (quitRequested_) return;
    quitRequested_ = true;
    Dispatch({EventType::Quit});
}

void Window::Dispatch(const Event& event) {
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnWindowEvent(event);
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(Sdl(window_));
}

void Window::AddListener(Listener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Window::RemoveListener(Listener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

} // namespace engine
