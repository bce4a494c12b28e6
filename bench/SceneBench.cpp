#include <benchmark/benchmark.h>

#include "bench/AllocationMeter.h"
#include "bench/HeadlessGame.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Loading a scene by name, navigation mesh, pools and interface included, then its first frame.
void BM_SceneLoad(benchmark::State& state, const char* scene) {
    LogCapture quiet;
    HeadlessGame game;
    for (auto _ : state) {
        if (!SceneManager::LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        Application::RunFrame();
        // The mesh is made beside the load: wait for it, so that all of the load's work counts.
        if (NavMesh* mesh = NavMesh::Current()) benchmark::DoNotOptimize(mesh->IsBuilt());
    }
    state.counters["objects"] = static_cast<double>(World::Get().ObjectCount());
}
BENCHMARK_CAPTURE(BM_SceneLoad, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Restaurant01, "Restaurant01")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Restaurant02, "Restaurant02")->Unit(benchmark::kMillisecond);

// A frame of the first restaurant with the upgrade panel open, its interface built.
void BM_Restaurant01FrameWithUpgradePanel(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 90)) return;
    GameObject* open = World::Get().Find("Upgrades Button");
    if (!open || !open->GetComponent<Button>()->Click()) {
        state.SkipWithError("no upgrades button");
        return;
    }
    for (int i = 0; i < 10; ++i) Application::RunFrame();
    {
        AllocationMeter meter(state);
        for (auto _ : state) Application::RunFrame();
    }
}
BENCHMARK(BM_Restaurant01FrameWithUpgradePanel)->Unit(benchmark::kMicrosecond);

} // namespace
