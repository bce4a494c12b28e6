/*
 * Ties the window and renderer to the application's frame and takes them down again. Install opens
 * both and adds two phase hooks: one polls window events, the other draws a frame and swaps.
 * Uninstall reverses this, first drawing once more if a screenshot was asked for. The pieces live
 * in one process-wide State; in a headless run its window and renderer stay null.
 */
#include "engine/render/RenderModule.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Pauses while the window is minimised or out of focus, whichever came first.
class PauseOnWindowEvents : public Window::Listener {
public:
    void OnWindowEvent(const Window::Event& e) override {
        using T = Window::EventType;
        switch (e.type) {
        case T::Quit: Application::Quit(); return;
        case T::FocusLost: focused_ = false; break;
        case T::FocusGained: focused_ = true; break;
        case T::Minimized: minimized_ = true; break;
        case T::Restored: minimized_ = false; break;
        case T::Resized: return;
        }
        // Both flags must clear before the application resumes: a window that was minimised and
        // lost focus stays paused after Restored until FocusGained arrives.
        Application::PauseApplication(minimized_ || !focused_);
    }

private:
    bool focused_ = true;
    bool minimized_ = false;
};

struct State {
    std::unique_ptr<Window> window;
    // Declared after the window so that it is destroyed first, while the GL context still exists.
    std::unique_ptr<Renderer> renderer;
    PauseOnWindowEvents pauser;
    std::function<void()> overlay;
    int inputHook = 0, renderHook = 0;
    int vsync = -1;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

void DrawFrame(State& s) {
    s.renderer->BeginFrame();
    s.renderer->RenderMain();
    if (s.overlay) s.overlay();
}

} // namespace

bool RenderModule::Install(const std::string& title) {
    State& s = S();
    const CommandLine::Options& options = Application::Options();
    if (s.installed) return true;
    // Set before the headless return, because cameras take their aspect ratio from Screen even
    // when nothing is drawn.
    Screen::SetSize(options.width, options.height);
    if (Application::IsHeadless()) {
        s.installed = true;
        return true;
    }

    auto window = std::make_unique<Window>();
    if (!window->Open(title, options.width, options.height, QualitySettings::VSyncCount() > 0)) return false;
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Init()) return false;
    // Stored only once both have started. On an earlier return the locals are destroyed, renderer
    // first, and the state stays uninstalled.
    s.window = std::move(window);
    s.renderer = std::move(renderer);
    s.installed = true;
    s.vsync = QualitySettings::VSyncCount();
    // The state outlives an Uninstall, so focus and minimise flags from an earlier window are
    // reset.
    s.pauser = PauseOnWindowEvents();
    s.window->AddListener(&s.pauser);
    s.inputHook = Application::AddPhaseHook(Application::Phase::Events, [] { S().window->PollEvents(); });
    s.renderHook = Application::AddPhaseHook(Application::Phase::Render, [] {
        State& st = S();
        // Picks up a vertical sync setting changed while running, and touches the window only when
        // the value differs.
        if (int v = QualitySettings::VSyncCount(); v != st.vsync) {
            st.vsync = v;
            st.window->SetVSync(v > 0);
        }
        DrawFrame(st);
        st.window->Swap();
    });
    return true;
}

void RenderModule::SetOverlay(std::function<void()> overlay) { S().overlay = std::move(overlay); }

bool RenderModule::Uninstall(const std::function<void()>& beforeClose) {
    State& s = S();
    if (!s.installed) return true;
    s.installed = false;
    const std::string& path = Application::Options().screenshot;
    bool ok = true;
    if (!path.empty()) {
        if (s.renderer) {
            // Drawn again because a back buffer's content is undefined after a swap, and
            // Screenshot reads that buffer.
            DrawFrame(s);
            ok = s.renderer->Screenshot(path);
        } else {
            Log::Warning("No screenshot without a window: " + path);
        }
    }
    if (s.inputHook) Application::RemovePhaseHook(s.inputHook);
    if (s.renderHook) Application::RemovePhaseHook(s.renderHook);
    s.inputHook = s.renderHook = 0;
    if (beforeClose && s.window) beforeClose();
    s.renderer.reset(); // before its context goes
    s.window.reset();
    // Releases whatever the overlay function captured.
    s.overlay = nullptr;
    return ok;
}

Window* RenderModule::GetWindow() { return S().window.get(); }
Renderer* RenderModule::GetRenderer() { return S().renderer.get(); }

} // namespace engine
