/*
 * Measures trigger passes, character moves and raycasts in a synthetic room, with no game code
 * involved. All three build the same kind of room, whose constructor and destructor both clear the
 * world and the physics state, so one room may exist at a time. Only the trigger benchmark moves
 * the colliders; the other two leave them where the constructor placed them.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationMeter.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts the trigger messages so the pass has listeners to call.
struct Listener : Component {
    int messages = 0;
    void OnTriggerEnter(Collider&) override { ++messages; }
    void OnTriggerExit(Collider&) override { ++messages; }
};

// A 20 x 20 m room: a floor, `triggers` trigger zones on a grid, `movers` colliders (balls,
// capsules and turned boxes) circling through them, each with a listener.
struct Room {
    std::vector<Transform*> movers;
    std::vector<Vector3> centres;

    Room(int triggers, int moverCount) {
        World::Reset();
        Physics::Reset();
        auto& floor = GameObject::Create("Floor").AddComponent<BoxCollider>();
        floor.transform().SetPosition({0, -0.05f, 0});
        floor.size = {20, 0.1f, 20};
        for (int i = 0; i < triggers; ++i) {
            GameObject& go = GameObject::Create("Zone");
            // Eight zones to a row: zone 39 gets column 7 and row 4, so x = 8.5 and z = 8. A sixth
            // row would start at z = 12, off the floor.
            go.transform().SetPosition({-9.0f + 2.5f * static_cast<float>(i % 8), 0.5f, -8.0f + 4.0f * static_cast<float>(i / 8)});
            auto& box = go.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {1.5f, 1, 1.5f};
            go.AddComponent<Listener>();
        }
        for (int i = 0; i < moverCount; ++i) {
            GameObject& go = GameObject::Create("Mover");
            switch (i % 3) {
            case 0: go.AddComponent<SphereCollider>().radius = 0.3f; break;
            case 1: go.AddComponent<CapsuleCollider>().radius = 0.3f; break;
            default:
                go.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
                go.transform().SetEulerAngles({0, 30, 0});
                break;
            }
            go.AddComponent<Listener>();
            movers.push_back(&go.transform());
            // Sixteen to a row and ten rows for 160 movers, from -9 to 9 both ways; mover 159 is
            // centred at x = 9, z = 9.
            centres.emplace_back(-9.0f + 18.0f * static_cast<float>(i % 16) / 15.0f, 0.5f,
                                 -9.0f + 18.0f * static_cast<float>(i / 16) / 9.0f);
        }
        Place(0);
        Physics::ProcessTriggers();
    }
    ~Room() {
        World::Reset();
        Physics::Reset();
    }
    void Place(int frame) {
        float t = static_cast<float>(frame) / 60.0f;
        for (size_t i = 0; i < movers.size(); ++i) {
            // Two radians a second closes a circle in about 189 frames, within the 200 of the
            // warm-up. Adding the index gives each mover its own angle, so they do not cross the
            // zone edges all together.
            float a = t * 2.0f + static_cast<float>(i);
            movers[i]->SetPosition(centres[i] + Vector3(std::cos(a), 0, std::sin(a)) * 1.5f);
        }
    }
};

// The trigger pass over 200 colliders: 40 triggers, 160 moving colliders.
void BM_TriggerPass(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int frame = 0;
    // A full circle first, so every contact list has reached its size.
    for (; frame < 200; ++frame) {
        room.Place(frame);
        Physics::ProcessTriggers();
    }
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            room.Place(++frame);
            Physics::ProcessTriggers();
        }
    }
    state.counters["contacts"] = Physics::ContactCount();
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_TriggerPass)->Args({40, 160});

// The player's two moves of a frame, walking in circles in the same room.
void BM_CharacterMoves(benchmark::State& state) {
    Room room(40, 160);
    Time::BeginFrame(1.0f / 60.0f);
    GameObject& go = GameObject::Create("Player");
    auto& cc = go.AddComponent<CharacterController>();
    float fall = 0;
    int frame = 0;
    auto step = [&] {
        // Landing stops the fall, or the speed would grow for as long as the player walked.
        // Gravity then adds 0.1635 again, a push of about 0.0027 down in this step, which keeps
        // the controller against the floor.
        if (cc.IsGrounded() && fall < 0) fall = 0;
        // Turning 0.02 radians for each 0.05 walked gives a circle of radius 2.5.
        float a = static_cast<float>(++frame) * 0.02f;
        cc.Move(Vector3(std::cos(a), 0, std::sin(a)) * (3.0f / 60.0f));
        fall -= 9.81f / 60.0f;
        cc.Move({0, fall / 60.0f, 0});
    };
    // One second of steps, so that settling on the floor stays out of the measurement.
    for (int i = 0; i < 60; ++i) step();
    {
        AllocationMeter meter(state);
        for (auto _ : state) step();
    }
    state.counters["grounded"] = cc.IsGrounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterMoves);

void BM_Raycast(benchmark::State& state) {
    Room room(40, 160);
    RaycastHit hit;
    int i = 0;
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            // About 63 rays make one turn. The reach of 15 exceeds the 14.14 from the centre to a
            // corner of the floor.
            float a = static_cast<float>(++i) * 0.1f;
            benchmark::DoNotOptimize(Physics::Raycast({0, 0.5f, 0}, {std::cos(a), 0, std::sin(a)}, hit, 15.0f));
        }
    }
}
BENCHMARK(BM_Raycast);

} // namespace
