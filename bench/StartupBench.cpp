#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/ads/RewardedAds.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

extern char** environ;

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// A data folder of the benchmark's own, gone with it.
class TempFolder {
public:
    explicit TempFolder(const char* tag)
        : path_((std::filesystem::temp_directory_path() / (std::string("restaurant-") + tag + "-" + std::to_string(getpid()))).string()) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Runs the real executable to its end, its output thrown away; false when it did not exit with 0.
bool RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv{const_cast<char*>(RESTAURANT_EXECUTABLE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : extraEnv) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RESTAURANT_EXECUTABLE, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TimeGameRuns(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!RunGame(args, extraEnv)) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
}

// (a) The whole `restaurant --headless --frames 1 --scene Restaurant01` process: loading, linking,
// the scene, its first frame, the save at the end.
void BM_HeadlessStartProcess(benchmark::State& state) {
    TempFolder data("startup-headless");
    TimeGameRuns(state, {"--headless", "--frames", "1", "--scene", "Restaurant01", "--data-dir", data.Path()}, {});
}
BENCHMARK(BM_HeadlessStartProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// (a) Inside one process: the modules main() installs headless, Restaurant01 loaded and its first
// frame run. Built-in clips stay made once a process has made them, so only the first start of a
// process pays for any sound made at start-up: that one is `first_ms`.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    LogCapture quiet;
    double first = -1.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            HeadlessGame game(false);
            if (!game.LoadRestaurant(state, 1)) return;
            const double took = Seconds(start, Clock::now());
            state.SetIterationTime(took);
            if (first < 0.0) first = took;
        }
    }
    state.counters["first_ms"] = first * 1000.0;
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// With a sound card: SDL's dummy driver takes the mixed samples as a card would.
constexpr const char* kCardStandIn = "SDL_AUDIODRIVER=dummy";

// (b) The whole windowed process, 1280x720, to the end of its first frame.
void BM_WindowedStartProcess(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    TempFolder data("startup-windowed");
    TimeGameRuns(state, {"--frames", "1", "--scene", "Restaurant01", "--data-dir", data.Path()}, {kCardStandIn});
}
BENCHMARK(BM_WindowedStartProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// (b) The first windowed frame of Restaurant01, set up as main() does with a window and a sound
// card; `load_ms` is the scene's load before it, `next_max_ms` the slowest of the ten frames after.
// As above, `first_load_ms` and `first_frame_ms` are those of the process's first start.
void BM_WindowedFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    const std::string keptDriver = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture quiet;
    TempFolder data("startup-frame");
    double load = 0.0, next = 0.0, firstLoad = -1.0, firstFrame = -1.0;
    bool audible = true;
    for (auto _ : state) {
        Application::Reset();
        CommandLine::Options options;
        options.headless = false;
        options.width = 1280;
        options.height = 720;
        options.dataDir = data.Path();
        Application::Configure(options);
        QualitySettings::SetVSyncCount(0);
        Storage::SetPersistentDataPath(data.Path());
        Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
        Random::InitState(1);
        Input::BindButton("TestMoney", KeyCode::None);
        Input::BindButton("InstantUnlock", KeyCode::None);
        if (!RenderModule::Install("Restaurant")) {
            state.SkipWithError("no window");
            break;
        }
        UiSystem::Get().Install(true);
        OnScreenJoystick::Install();
        UiSystem::Get().InitGraphics();
        RenderModule::SetOverlay([] { UiSystem::Get().RenderDrawData(); });
        Audio::Install();
        audible = audible && Audio::HasDevice();
        Physics::Install();
        NavMeshAgent::Install();
        Animator::Install();
        ads::RewardedAds::Install();
        SceneLoader::Install();
        SceneLoader::LoadBuildSettings();

        const auto loadStart = Clock::now();
        if (!SceneManager::LoadSceneNow("Restaurant01")) {
            state.SkipWithError("Restaurant01 did not load");
            break;
        }
        const auto frameStart = Clock::now();
        Application::RunFrame();
        const auto frameEnd = Clock::now();
        state.SetIterationTime(Seconds(frameStart, frameEnd));
        load += Seconds(loadStart, frameStart);
        if (firstLoad < 0.0) firstLoad = Seconds(loadStart, frameStart);
        if (firstFrame < 0.0) firstFrame = Seconds(frameStart, frameEnd);
        double slowest = 0.0;
        for (int i = 0; i < 10; ++i) {
            const auto t = Clock::now();
            Application::RunFrame();
            slowest = std::max(slowest, Seconds(t, Clock::now()));
        }
        next += slowest;

        RenderModule::Uninstall([] { UiSystem::Get().ShutdownGraphics(); });
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Audio::Shutdown();
        Application::Reset();
    }
    Screen::SetSize(1280, 720);
    Storage::SetPersistentDataPath("");
    if (oldDriver)
        setenv("SDL_AUDIODRIVER", keptDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["load_ms"] = load / n * 1000.0;
    state.counters["first_load_ms"] = firstLoad * 1000.0;
    state.counters["first_frame_ms"] = firstFrame * 1000.0;
    state.counters["next_max_ms"] = next / n * 1000.0;
    state.counters["audible"] = audible ? 1.0 : 0.0;
}
BENCHMARK(BM_WindowedFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
