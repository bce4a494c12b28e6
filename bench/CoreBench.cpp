/*
 * Times four engine and save paths in isolation, without a scene or the application frame: the
 * world's update phases, the tween step, a save round trip in memory and a save to disk.
 * Benchmarks that touch global state clear it again at the end, so their objects do not carry over
 * into the next.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/AllocationMeter.h"
#include "bench/TempFolder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/SaveSystem.h"

using namespace engine;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += Time::DeltaTime() * 90.0f;
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};


void BM_WorldUpdate(benchmark::State& state) {
    World::Reset();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner").AddComponent<Spinner>();
    World& w = World::Get();
    // Starts the new components before the meter, so the loop measures steady frames; the same
    // call inside it then finds none waiting.
    w.RunPendingStarts();
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            Time::BeginFrame(1.0f / 60.0f);
            w.RunPendingStarts();
            w.RunUpdate();
            w.RunLateUpdate();
            w.FlushDestroys();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_WorldUpdate)->Arg(200)->Arg(2000);

void BM_TweensUpdate(benchmark::State& state) {
    World::Reset();
    Tweens::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto& go = GameObject::Create("jumper");
        // The duration of 1e9 s is about 6e10 steps of 1/60 s, so no jump finishes and the load
        // stays constant.
        Tweens::Jump(go.transform(), {1, 0, 1}, 1.0f, 1, 1e9f);
    }
    {
        AllocationMeter meter(state);
        for (auto _ : state) Tweens::Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Tweens::Reset();
    World::Reset();
}
BENCHMARK(BM_TweensUpdate)->Arg(200)->Arg(2000);

void BM_SaveStreamWriteAndParse(benchmark::State& state) {
    // The amount is above 4,294,967,295, so the round trip carries a value that needs 64 bits.
    RestaurantData data("Restaurant01", 5000000000LL);
    data.UnlockCount = 12;
    for (auto _ : state) {
        auto bytes = SaveSystem::WriteStream(data);
        auto back = SaveSystem::ParseStream(bytes);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SaveStreamWriteAndParse);

void BM_SaveDataToDisk(benchmark::State& state) {
    TempFolder dir("bench");
    Storage::SetPersistentDataPath(dir.Path());
    RestaurantData data("Restaurant01", 1000);
    for (auto _ : state) {
        // Changes the data each time, to 1001 on the first pass, so successive saves differ in
        // content.
        data.Money += 1;
        benchmark::DoNotOptimize(SaveSystem::SaveData(data, "Restaurant01"));
    }
    Storage::SetPersistentDataPath("");
}
BENCHMARK(BM_SaveDataToDisk)->Unit(benchmark::kMicrosecond);

} // namespace
