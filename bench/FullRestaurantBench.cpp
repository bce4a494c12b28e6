#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/AllocationMeter.h"
#include "bench/HeadlessGame.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/EmployeeController.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The whole first restaurant bought with ten employees, run until it is at its busiest: a full
// line at the counter, all three tables eating and ten cars in the lane. False when it never got
// there (the benchmark is skipped with the reason).
bool MakeBusy(benchmark::State& state, HeadlessGame& game) {
    RestaurantData saved("Restaurant01", 1000);
    saved.UnlockCount = 13;
    saved.EmployeeAmount = 10;
    if (!game.LoadRestaurant(state, 1, saved)) return false;
    DriveThruCounter* window = FindObjectOfType<DriveThruCounter>();
    return game.RunUntilBusy(state, 60 * 900,
                             [window] { return static_cast<int32_t>(window->Cars().size()) >= DriveThruCounter::maxCars; });
}

void Count(benchmark::State& state) {
    state.counters["customers"] = static_cast<double>(FindObjectsOfType<CustomerController>().size());
    state.counters["employees"] = static_cast<double>(FindObjectsOfType<EmployeeController>().size());
    state.counters["cars"] = static_cast<double>(FindObjectsOfType<CarController>().size());
}

// One frame at the busiest, with or without the interface's drawing.
void BusyFrames(benchmark::State& state, bool drawInterface) {
    LogCapture quiet;
    HeadlessGame game(drawInterface);
    if (!MakeBusy(state, game)) return;
    {
        AllocationMeter meter(state);
        for (auto _ : state) Application::RunFrame();
    }
    Count(state);
}

// The game's logic alone.
void BM_FullRestaurantLogicFrame(benchmark::State& state) { BusyFrames(state, false); }
// Four seconds of play, while the tables still eat.
BENCHMARK(BM_FullRestaurantLogicFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The same with the interface built every frame, as a windowed game does.
void BM_FullRestaurantFrameWithInterface(benchmark::State& state) { BusyFrames(state, true); }
BENCHMARK(BM_FullRestaurantFrameWithInterface)->Unit(benchmark::kMicrosecond)->Iterations(240);

// Minutes of busy play simulated per second of wall time, headless, a minute at a time.
void BM_FullRestaurantSimulatedMinutes(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game(false);
    if (!MakeBusy(state, game)) return;
    for (auto _ : state)
        for (int i = 0; i < 60 * 60; ++i) Application::RunFrame();
    state.counters["sim_minutes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRestaurantSimulatedMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The busy restaurant drawn in a 1280x720 window (run the benchmarks under xvfb-run -a).
void BM_FullRestaurantDrawnFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    LogCapture quiet;
    // Made busy headless, which is far quicker than drawing every frame of it.
    HeadlessGame game(true);
    if (!MakeBusy(state, game) || !game.OpenWindow(state)) return;
    for (int i = 0; i < 10; ++i) Application::RunFrame();
    for (auto _ : state) Application::RunFrame();
}
BENCHMARK(BM_FullRestaurantDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace
