#pragma once
#include <functional>
#include <string>

namespace engine {

class Renderer;
class Window;

// Puts the window and the renderer into the application's frame. One per process.
//
// Each windowed frame, at the Input phase: the window's events (closing it quits; minimising it or
// losing focus pauses, restoring and focus un-pause). At the Render phase: Renderer::BeginFrame,
// the main camera, the overlay (the interface), Window::Swap.
class RenderModule {
public:
    // Reads Application::Options() and IsHeadless(). Headless: Screen takes --size and nothing
    // opens. Otherwise opens a --size window with vertical sync per QualitySettings and installs
    // the hooks. False, with the error logged, when the window or the renderer cannot start.
    static bool Install(const std::string& title);
    // Drawn over the world each frame, before the swap, and once more for the screenshot.
    static void SetOverlay(std::function<void()> overlay);
    // After Application::Run: writes --screenshot if one was asked for (the final state drawn
    // again with its overlay), then removes the hooks and closes the renderer and the window.
    // `beforeClose` runs while the window's GL context still stands (to free what others drew with).
    // False when the screenshot could not be written.
    static bool Uninstall(const std::function<void()>& beforeClose = {});

    // Null when headless or not installed.
    static Window* GetWindow();
    static Renderer* GetRenderer();
};

} // namespace engine
