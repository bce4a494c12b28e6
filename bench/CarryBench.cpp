/*
 * Times the carrying of food towers two ways: the towers' own per-frame step called directly, and
 * the same scene run through the whole application frame. Both benchmarks build an identical
 * fixture, which resets the engine's global state, loads the towers and lets them settle before
 * any timing. Readiness must be checked before the loop, since towers that have not landed would
 * measure a different load. The teardown resets that global state again, so two fixtures cannot
 * live at once.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationMeter.h"
#include "bench/TempFolder.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/WobblingStack.h"

using namespace engine;
using Marblequay::Velvetorchid::RestaurantManager;
using Marblequay::Velvetorchid::StackType;
using Marblequay::Velvetorchid::WobblingStack;

namespace {

constexpr int kCarriers = 30;
constexpr int kItems = 40;

// A busy restaurant's carriers: 30 walking characters, each with a landed tower of 40 food items,
// the manager for the item spacing, the joystick held so every tower also bends.
class Carriers {
public:
    Carriers() : data_("carry") {
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Time::Reset();
        Application::Reset();
        Application::SetHeadless(true);
        Application::SetFixedFrameTime(1.0f / 60.0f);
        Storage::SetPersistentDataPath(data_.Path());
        GameObject::Create("Manager").AddComponent<RestaurantManager>();
        // Pooled items live under the pool service's object, as in the game.
        Transform& pools = GameObject::Create("Pools").transform();
        for (int c = 0; c < kCarriers; ++c) {
            GameObject& carrier = GameObject::Create("Carrier");
            carrier.transform().SetPosition(Vector3(static_cast<float>(c) * 2.0f, 0, 0));
            GameObject& anchor = GameObject::Create("Tower", &carrier.transform());
            anchor.transform().SetLocalPosition(Vector3(0, 1, 0.6f));
            WobblingStack& tower = anchor.AddComponent<WobblingStack>();
            for (int i = 0; i < kItems; ++i) tower.AddToStack(GameObject::Create("Food", &pools).transform(), StackType::Food);
            towers_.push_back(&tower);
            carriers_.push_back(&carrier.transform());
        }
        // Twenty frames at the fixed 1/60 s give the items a third of a second to land. The axis
        // is held only afterwards, so it plays no part in the landing.
        for (int frame = 0; frame < 20; ++frame) Application::RunFrame();
        Input::SetAxisOverride("Horizontal", 1.0f);
    }
    // Routines and tweens go before the world whose objects they may still refer to. data_ is
    // destroyed after this body, so the storage path has changed by then.
    ~Carriers() {
        Input::ClearAxisOverride("Horizontal");
        Routines::Reset();
        Tweens::Reset();
        World::Reset();
        Application::Reset();
        Storage::SetPersistentDataPath("");
    }
    bool Ready(benchmark::State& state) const {
        for (WobblingStack* tower : towers_)
            if (tower->Count() != kItems) {
                state.SkipWithError("the towers did not land");
                return false;
            }
        return true;
    }
    // The carriers walk a little, as they do between two frames.
    void Walk(int frame) {
        // Sixty steps of 0.05 forward, then sixty back: each carrier goes 3 units out and is home
        // again after 120 frames, however many iterations run.
        const float step = (frame % 120 < 60) ? 0.05f : -0.05f;
        for (Transform* carrier : carriers_) carrier->Translate(Vector3(0, 0, step), Space::World);
    }
    const std::vector<WobblingStack*>& Towers() const { return towers_; }

private:
    TempFolder data_;
    // Both lists borrow from the world: the pointers are good until the destructor calls
    // World::Reset.
    std::vector<WobblingStack*> towers_;
    std::vector<Transform*> carriers_;
};

// The sway alone: every tower's per-frame step, one frame per iteration.
void BM_CarrySway(benchmark::State& state) {
    LogCapture quiet;
    Carriers carriers;
    if (!carriers.Ready(state)) return;
    {
        // The inner block ends the meter right after the loop, so the counter added below and the
        // teardown are not counted as allocations of the sway.
        AllocationMeter meter(state);
        int frame = 0;
        for (auto _ : state) {
            carriers.Walk(frame++);
            for (WobblingStack* tower : carriers.Towers()) tower->Update();
        }
    }
    state.counters["items/frame"] = kCarriers * kItems;
}
BENCHMARK(BM_CarrySway)->Unit(benchmark::kMicrosecond);

// The same carriers inside the whole application frame.
void BM_CarryFrame(benchmark::State& state) {
    LogCapture quiet;
    Carriers carriers;
    if (!carriers.Ready(state)) return;
    {
        AllocationMeter meter(state);
        int frame = 0;
        for (auto _ : state) {
            carriers.Walk(frame++);
            Application::RunFrame();
        }
    }
}
BENCHMARK(BM_CarryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
