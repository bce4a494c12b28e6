#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "bench/AllocationMeter.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"

using namespace engine;

namespace {

// The game as main() sets it up, headless, with the interface built every frame.
class HeadlessGame {
public:
    HeadlessGame() : dataDir_(std::filesystem::temp_directory_path() / ("restaurant-bench-" + std::to_string(getpid()))) {
        Application::Reset();
        Application::SetHeadless(true);
        Input::BindButton("TestMoney", KeyCode::None);
        Input::BindButton("InstantUnlock", KeyCode::None);
        Storage::SetPersistentDataPath(dataDir_);
        Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
        Random::InitState(1);
        SceneLoader::Install();
        SceneLoader::LoadBuildSettings();
        UiSystem::Get().Install(true);
        Audio::Install();
        Physics::Install();
        Animator::Install();
    }
    ~HeadlessGame() {
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Application::Reset();
        Audio::Shutdown();
        std::filesystem::remove_all(dataDir_);
        Storage::SetPersistentDataPath("");
    }
    // The first restaurant, run past its fades; false when it did not load.
    bool LoadRestaurant(benchmark::State& state, int frames) {
        if (!SceneManager::LoadSceneNow("Restaurant01")) {
            state.SkipWithError("Restaurant01 did not load");
            return false;
        }
        for (int i = 0; i < frames; ++i) Application::RunFrame();
        return true;
    }

private:
    std::string dataDir_;
};


// One steady frame of the first restaurant: every phase, the interface's draw lists included.
void BM_Restaurant01Frame(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 180)) return;
    {
        AllocationMeter meter(state);
        for (auto _ : state) Application::RunFrame();
    }
}
BENCHMARK(BM_Restaurant01Frame)->Unit(benchmark::kMicrosecond);

// The sound service's share of a frame: the music and a handful of overlapping effects moving on.
void BM_SoundServiceFrame(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 120)) return;
    auto* audio = Marblequay::Velvetorchid::AudioManager::Instance();
    {
        AllocationMeter meter(state);
        int frame = 0;
        for (auto _ : state) {
            if (frame++ % 15 == 0) audio->PlaySFX(Marblequay::Velvetorchid::AudioID::Pop);
            Audio::Update(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_SoundServiceFrame)->Unit(benchmark::kMicrosecond);

// What a sound card costs on top: mixing one frame's samples of the same voices.
void BM_SoundMixFrame(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 120)) return;
    auto* audio = Marblequay::Velvetorchid::AudioManager::Instance();
    for (int i = 0; i < 4; ++i) audio->PlaySFX(Marblequay::Velvetorchid::AudioID::Magical);
    static float buffer[735];
    {
        AllocationMeter meter(state);
        for (auto _ : state) Audio::Mix(buffer, 735);
    }
}
BENCHMARK(BM_SoundMixFrame)->Unit(benchmark::kMicrosecond);

// A whole game's progression: the player stands in the pay zone at every entry of the unlock list in
// turn, with money enough for all of it, until everything is bought. Reported as frames of
// simulated play per second of wall time.
void BM_PayThroughWholeList(benchmark::State& state) {
    using namespace Marblequay::Velvetorchid;
    LogCapture quiet;
    int64_t frames = 0;
    std::optional<HeadlessGame> game; // made and dropped outside the timed part
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game.emplace();
        SaveSystem::SaveData(RestaurantData("Restaurant01", 1000000000LL), "Restaurant01");
        if (!game->LoadRestaurant(state, 1)) return;
        RestaurantManager& manager = *RestaurantManager::Instance();
        Transform& player = FindObjectOfType<PlayerController>()->transform();
        state.ResumeTiming();
        while (!manager.IsUnlocked() && frames < 1000000) {
            int count = manager.UnlockCount();
            player.SetPosition(manager.GetUnlockableBuyer()->transform().Position());
            for (int i = 0; i < 600 && manager.UnlockCount() == count; ++i, ++frames) Application::RunFrame();
            if (manager.UnlockCount() == count) {
                state.SkipWithError("an entry was not bought");
                return;
            }
        }
    }
    game.reset(); // the loop's timing has ended here
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["simulated_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PayThroughWholeList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
