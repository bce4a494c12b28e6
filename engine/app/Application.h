#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/app/CommandLine.h"

namespace engine {

// The frame loop. One frame, in order: input; physics and triggers; pending Starts; Update; tweens;
// routines; navigation; animation; LateUpdate; interface; render; deferred destroys; then a scene
// load requested during the frame. Later modules join through phase hooks, not by changing the loop.
class Application {
public:
    // Where hooks run: Events before input is polled (the window's event pump), Input right after
    // it, then the physics, navigation, animation, interface and render steps; EndOfFrame last,
    // after a scene load.
    enum class Phase { Events, Input, Physics, Navigation, Animation, UI, Render, EndOfFrame };
    struct Limits {
        std::optional<int64_t> frames;
        std::optional<double> seconds; // headless: frames until the fixed frame times add up to it
    };

    // Hooks of one phase run in the order they were added. Returns an id for RemovePhaseHook.
    static int AddPhaseHook(Phase phase, std::function<void()> hook);
    static void RemovePhaseHook(int id);

    // Takes the mode, frame time and dev flag from the command line and keeps the rest for the
    // modules that read them (the renderer reads --screenshot and --size).
    static void Configure(const CommandLine::Options& options);
    static const CommandLine::Options& Options();
    static bool IsDevMode();

    // Headless frames last exactly FixedFrameTime() and are not held to any rate; otherwise a
    // frame lasts as long as it really took (at most 1/3 s) and the loop waits to keep the cap.
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static float FixedFrameTime();
    static void SetFixedFrameTime(float seconds);
    // -1: no target of its own.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Frames per second a run with real time is held to; 0 for none. Vertical sync wins over
    // the target rate; with no display known, it counts a 60 Hz refresh.
    static int FrameRateCap();

    static void RunFrame();
    // Frames until a limit is reached, Quit is called or SIGINT/SIGTERM arrives (with the signal
    // handlers installed); then Shutdown.
    static void Run(const Limits& limits = {});
    // Ends the loop after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // OnApplicationQuit of every live component, once per run however often it is called.
    static void Shutdown();
    // OnApplicationPause(paused) of every live component when the state changes.
    static void PauseApplication(bool paused);
    static bool IsPaused();
    static bool IsInFrame();
    static void InstallSignalHandlers();
    // 0, or 1 once a scene load during the run failed or MarkFailed was called.
    static int ExitCode();
    // For failures the run goes on from but must not end in success, such as a save that
    // could not be written at quit.
    static void MarkFailed();

    // Back to the defaults: no hooks, headless off, 1/60 s, no quit or pause, vertical sync 1.
    static void Reset();
};

} // namespace engine
