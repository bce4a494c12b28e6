/*
 * Opens the renderer and the interface for a test that needs real pixels, and closes them once.
 * Options are configured before the window is installed, and the interface's graphics follow the
 * renderer. The frame time comes from Application, so a TestWorld has to be created first.
 */
#include "tests/support/WindowedRun.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

WindowedRun::WindowedRun(int width, int height, std::string screenshot) {
    CommandLine::Options options;
    options.headless = false;
    options.width = width;
    options.height = height;
    options.screenshot = std::move(screenshot);
    // The test's frame time, not the clock's: what the picture shows must not depend on the machine's speed.
    options.fixedDt = Application::FixedFrameTime();
    options.fixedDtGiven = true;
    QualitySettings::SetVSyncCount(0);
    Application::Configure(options);
    // An early return leaves open_ false, so callers check Open() before they rely on the window.
    if (!RenderModule::Install("Restaurant")) return;
    UiSystem::Get().Install(true);
    if (!UiSystem::Get().InitGraphics()) return;
    RenderModule::SetOverlay([] { UiSystem::Get().RenderDrawData(); });
    open_ = true;
}

bool WindowedRun::Finish() {
    if (finished_) return true;
    // Set before the work, so the destructor does nothing after an explicit Finish. Only the first
    // call's result tells whether closing worked; later ones return true.
    finished_ = true;
    bool ok = RenderModule::Uninstall([] { UiSystem::Get().ShutdownGraphics(); });
    Screen::SetSize(1280, 720);
    return ok;
}

WindowedRun::~WindowedRun() { Finish(); }

} // namespace engine::test
