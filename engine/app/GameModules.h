#pragma once
#include <string>

namespace engine {

// The engine's modules as a game's frame runs them, installed in one order and taken down in one
// order, so the executable and whatever measures it set up the same game. Reads
// Application::Options() for the window: configure the application first.
class GameModules {
public:
    // The window (none when headless) with its keyboard and mouse, the interface, the on-screen
    // joystick, sound, physics, navigation, animation, the ad service and the scene loader. With
    // `drawHeadless` the interface builds its draw lists without a window too. False, with the
    // error logged, when the window or its renderer cannot start.
    static bool Install(const std::string& windowTitle, bool drawHeadless = false);
    // Puts a window on a game installed headless, once the application is configured for one: the
    // headless screen goes, the window, its keyboard and mouse and the interface's graphics come as
    // Install brings them. Install with `drawHeadless`, so that the interface has lists to draw.
    static bool OpenWindow(const std::string& windowTitle);
    // After the run: the screenshot if one was asked for, the window closed, every object dropped,
    // the sound device closed. False when the screenshot could not be written.
    static bool Uninstall();
};

} // namespace engine
