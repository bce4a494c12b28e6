#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveRenderer.h"

using namespace engine;

namespace {

// Destroying a scene of N drawn objects, the way a scene change does: should grow as N, not N².
void BM_TeardownOfRenderers(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game(false);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) GameObject::Create("Box").AddComponent<PrimitiveRenderer>();
        state.ResumeTiming();
        World::Reset();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_TeardownOfRenderers)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
