/*
 * Runs the game frame by frame and keeps the run's state in one object behind S(), with the signal
 * flag beside it. Run turns its limits into a stopping point and repeats RunFrame, which takes its
 * step from FrameTime and weaves the hook phases between the World's own steps, tweens and
 * routines. Quit and the signal handler only set flags; Run reads them between frames, so a frame
 * under way is finished before Shutdown tells the components. Configure replaces the mode and
 * frame time, so it belongs before Run.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <thread>
#include <vector>

#include "engine/app/QualitySettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// Longest step a real-time frame reports: after a 2 s stall the game moves on by 1/3 s, not 2 s.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
constexpr int kAssumedRefreshRate = 60;

struct Hook {
    int id;
    Application::Phase phase;
    std::function<void()> run;
};

struct State {
    std::vector<Hook> hooks;
    int nextHookId = 1;
    CommandLine::Options options;
    bool headless = false;
    float fixedDt = 1.0f / 60.0f;
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool quitDone = false;
    bool paused = false;
    bool inFrame = false;
    int exitCode = 0;
    // Empty until the first real-time frame, which has nothing to measure from and so takes
    // fixedDt.
    std::optional<Clock::time_point> lastFrame;
};

State& S() {
    static State state;
    return state;
}

// Kept out of State because a handler may portably do little more than write a volatile
// sig_atomic_t; going through S() could run the static's guarded initialisation inside the
// handler.
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void OnSignal(int) { g_signalled = 1; }

void RunHooks(Application::Phase phase) {
    // A hook may add or remove hooks; those added now first run next frame. The id list is
    // reused so a steady frame allocates nothing; phases never nest.
    static std::vector<int> ids;
    ids.clear();
    for (const Hook& h : S().hooks)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        // Searched afresh for each id: an earlier hook may have grown the vector, which moves its
        // elements, or erased entries. A hook removed earlier in the same phase is passed over.
        auto& hooks = S().hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; });
        if (it == hooks.end()) continue;
        auto run = it->run; // the hook may remove itself
        run();
    }
}

// Fixed-step runs return before the clock is read, which makes them repeatable. Otherwise the step
// is the time since the previous call, so call it once per frame; a second call would split that
// frame's time.
float FrameTime() {
    State& s = S();
    if (s.headless || s.options.fixedDtGiven) return s.fixedDt;
    Clock::time_point now = Clock::now();
    float dt = s.lastFrame ? std::chrono::duration<float>(now - *s.lastFrame).count() : s.fixedDt;
    s.lastFrame = now;
    return std::clamp(dt, 0.0f, kMaximumDeltaTime);
}
} // namespace

int Application::AddPhaseHook(Phase phase, std::function<void()> hook) {
    int id = S().nextHookId++;
    S().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Application::RemovePhaseHook(int id) {
    auto& hooks = S().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; }), hooks.end());
}

void Application::Configure(const CommandLine::Options& options) {
    State& s = S();
    s.options = options;
    s.headless = options.headless;
    s.fixedDt = options.fixedDt;
}

const CommandLine::Options& Application::Options() { return S().options; }
bool Application::IsDevMode() { return S().options.dev; }

bool Application::IsHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }
float Application::FixedFrameTime() { return S().fixedDt; }
void Application::SetFixedFrameTime(float seconds) {
    // Zero, negative and NaN values leave the old step in place; Run divides by it, so it must
    // stay above zero.
    if (seconds > 0) S().fixedDt = seconds;
}
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

int Application::FrameRateCap() {
    // A sync count of 2 gives 60 / 2 = 30 frames per second, 3 gives 20.
    if (QualitySettings::VSyncCount() > 0) return kAssumedRefreshRate / QualitySettings::VSyncCount();
    return S().targetFrameRate > 0 ? S().targetFrameRate : 0;
}

void Application::RunFrame() {
    State& s = S();
    Time::BeginFrame(FrameTime());
    World& world = World::Get();
    s.inFrame = true;
    RunHooks(Phase::Events);
    Input::BeginFrame();
    RunHooks(Phase::Input);
    RunHooks(Phase::Physics);
    world.RunPendingStarts();
    world.RunUpdate();
    Tweens::Update(Time::DeltaTime());
    Routines::Update();
    RunHooks(Phase::Navigation);
    RunHooks(Phase::Animation);
    world.RunLateUpdate();
    RunHooks(Phase::UI);
    RunHooks(Phase::Render);
    world.FlushDestroys();
    // Cleared before the scene load, so IsInFrame is already false during the load and the
    // EndOfFrame hooks.
    s.inFrame = false;
    // A failed load marks the exit code but doesn't stop the loop.
    if (!SceneManager::ProcessPendingLoad()) s.exitCode = 1;
    RunHooks(Phase::EndOfFrame);
}

void Application::Run(const Limits& limits) {
    State& s = S();
    std::optional<int64_t> frames = limits.frames;
    if (!frames && limits.seconds && s.headless) {
        // Rounds up so the frames cover the time asked for: 2.1 s of 0.25 s frames is 8.4, so 9
        // run. An explicit frame limit takes precedence over seconds.
        double count = std::ceil(*limits.seconds / static_cast<double>(s.fixedDt) - 1e-6);
        // The command line keeps this far below; a caller's own limits are clamped, not cast beyond range.
        frames = count < 9.2e18 ? static_cast<int64_t>(count) : std::numeric_limits<int64_t>::max();
    }
    Clock::time_point start = Clock::now();
    for (int64_t done = 0;; ++done) {
        if (g_signalled) s.quitRequested = true;
        // Tested before the frame, so a limit of 0 or an early Quit runs no frame, yet Shutdown
        // still follows.
        if (s.quitRequested || (frames && done >= *frames)) break;
        Clock::time_point frameStart = Clock::now();
        if (!s.headless && limits.seconds &&
            std::chrono::duration<double>(frameStart - start).count() >= *limits.seconds)
            break;
        RunFrame();
        // Waits from the frame's start, so the work already done counts: at a cap of 60, a 10 ms
        // frame sleeps about 6.7 ms. A frame over its time doesn't wait, and the next one isn't
        // shortened to catch up.
        if (int cap = FrameRateCap(); !s.headless && cap > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(1.0 / cap)));
    }
    Shutdown();
}

void Application::Quit() { S().quitRequested = true; }
bool Application::IsQuitRequested() { return S().quitRequested || g_signalled; }

void Application::Shutdown() {
    if (S().quitDone) return;
    // Set before the broadcast, so a component that calls Shutdown from its quit callback returns
    // at once instead of starting a second round.
    S().quitDone = true;
    World::Get().BroadcastApplicationQuit();
}

void Application::PauseApplication(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    World::Get().BroadcastApplicationPause(paused);
}

bool Application::IsPaused() { return S().paused; }
bool Application::IsInFrame() { return S().inFrame; }

void Application::InstallSignalHandlers() {
    // With no flags set the handler stays installed after the first signal, so a repeated Ctrl-C
    // just sets the flag again.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Application::ExitCode() { return S().exitCode; }
void Application::MarkFailed() { S().exitCode = 1; }

void Application::Reset() {
    // Drops the hooks and options too, and clears quitDone so a later run can broadcast its quit.
    // The signal flag and vertical sync live outside State and need their own reset.
    S() = State();
    g_signalled = 0;
    QualitySettings::Reset();
}

} // namespace engine
