#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/AllocationMeter.h"
#include "bench/HeadlessGame.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/WobblingStack.h"

using namespace engine;

namespace {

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

// A busy first restaurant: everything bought, a full line at the counter and every seat of the
// three tables taken. The counter is kept stocked and the tables cleared by hand, as the staff will
// do, until then; the frames are timed while the tables eat.
void BM_Restaurant01BusyFrame(benchmark::State& state) {
    using namespace Marblequay::Velvetorchid;
    LogCapture quiet;
    HeadlessGame game;
    RestaurantData saved("Restaurant01", 1000);
    saved.UnlockCount = 13;
    if (!game.LoadRestaurant(state, 1, saved)) return;
    CounterTable* counter = FindObjectOfType<CounterTable>();
    std::vector<Seating*> tables = FindObjectsOfType<Seating>();
    PoolManager& pools = *PoolManager::Instance();
    WobblingStack& busser = GameObject::Create("Busser").AddComponent<WobblingStack>();
    auto work = [&] {
        ObjectStack& stack = *counter->FoodStack();
        while (stack.Count() < stack.MaxStack())
            if (GameObject* food = pools.SpawnObject(PoolManager::kFoodPool)) stack.AddToStack(*food);
        for (Seating* t : tables)
            while (t->TrashPile()->Count() > 0) t->TrashPile()->RemoveAndStackObject(&busser);
        while (Transform* trash = busser.RemoveFromStack()) pools.ReturnObject(&trash->gameObject());
    };
    if (!game.RunUntilBusy(state, 60 * 600, {}, work)) return;
    {
        AllocationMeter meter(state);
        for (auto _ : state) Application::RunFrame();
    }
    state.counters["customers"] = static_cast<double>(FindObjectsOfType<CustomerController>().size());
}
// Four seconds of play: the meals last longer than that.
BENCHMARK(BM_Restaurant01BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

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
        if (!game->LoadRestaurant(state, 1, RestaurantData("Restaurant01", 1000000000LL))) return;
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
