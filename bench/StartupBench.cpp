#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/TempFolder.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/GameModules.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "tests/app/GameProcess.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The real executable run to its end, its output read and dropped, once an iteration.
void TimeGameRuns(benchmark::State& state, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env = {}) {
    for (auto _ : state) {
        const auto start = Clock::now();
        if (app_test::GameProcess::Run(args, env).exitCode != 0) {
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
    TimeGameRuns(state, {"--headless", "--frames", "1", "--scene", "Restaurant01", "--data-dir", data.Path()});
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
constexpr const char* kAudioDriver = "SDL_AUDIODRIVER";
constexpr const char* kCardStandIn = "dummy";

// (b) The whole windowed process, 1280x720, to the end of its first frame.
void BM_WindowedStartProcess(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    TempFolder data("startup-windowed");
    TimeGameRuns(state, {"--frames", "1", "--scene", "Restaurant01", "--data-dir", data.Path()}, {{kAudioDriver, kCardStandIn}});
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
    engine::test::ScopedEnv card(kAudioDriver, kCardStandIn);
    LogCapture quiet;
    TempFolder data("startup-frame");
    double load = 0.0, next = 0.0, firstLoad = -1.0, firstFrame = -1.0;
    bool audible = true;
    auto closeGame = [] {
        Routines::Reset();
        Tweens::Reset();
        GameModules::Uninstall();
        Application::Reset();
    };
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
        if (!GameModules::Install("Restaurant")) {
            state.SkipWithError("no window");
            break;
        }
        audible = audible && Audio::HasDevice();
        SceneLoader::LoadBuildSettings();

        const auto loadStart = Clock::now();
        if (!SceneManager::LoadSceneNow("Restaurant01")) {
            state.SkipWithError("Restaurant01 did not load");
            closeGame();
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
        closeGame();
    }
    Screen::SetSize(1280, 720);
    Storage::SetPersistentDataPath("");
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["load_ms"] = load / n * 1000.0;
    state.counters["first_load_ms"] = firstLoad * 1000.0;
    state.counters["first_frame_ms"] = firstFrame * 1000.0;
    state.counters["next_max_ms"] = next / n * 1000.0;
    state.counters["audible"] = audible ? 1.0 : 0.0;
}
BENCHMARK(BM_WindowedFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
