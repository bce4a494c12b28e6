/*
 * Measures navigation on the first restaurant: building the mesh, one fixed route query, and
 * twenty agents kept walking. Each benchmark loads the restaurant through the headless game, then
 * calls the navigation code directly instead of running frames, so the rest of the game stands
 * still while it is timed.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationMeter.h"
#include "bench/HeadlessGame.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;

namespace {

// Building the first restaurant's mesh from its floors and every solid collider, hidden pieces too.
void BM_NavMeshBuildRestaurant01(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 1)) return;
    NavMesh* mesh = NavMesh::Current();
    for (auto _ : state)
        if (!mesh->Build()) state.SkipWithError("the mesh did not build");
    state.counters["polygons"] = mesh->PolygonCount();
}
BENCHMARK(BM_NavMeshBuildRestaurant01)->Unit(benchmark::kMillisecond);

// One path across the restaurant: from the street past the door, round the counter, to a seat.
void BM_NavMeshPathQuery(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 1)) return;
    NavMesh* mesh = NavMesh::Current();
    Vector3 start;
    // The start is snapped to the mesh once, outside the loop, so an iteration pays for the route
    // alone. The goal is handed over as a plain point each time.
    NavMesh::PolyRef from = mesh->FindNearest({-3, 0, -17}, start);
    NavMesh::Route route;
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            mesh->FindRoute(from, start, {-6.3f, 0, -6.5f}, route);
            benchmark::DoNotOptimize(route.cornerCount);
        }
    }
    state.counters["corners"] = route.cornerCount;
}
BENCHMARK(BM_NavMeshPathQuery)->Unit(benchmark::kMicrosecond);

// Twenty agents walking the first restaurant between random places: the navigation phase alone.
void BM_NavigationTwentyWalkers(benchmark::State& state) {
    LogCapture quiet;
    HeadlessGame game;
    if (!game.LoadRestaurant(state, 1)) return;
    std::vector<NavMeshAgent*> agents;
    // Places fall in an area 18 wide and 25 deep. The headless game has already seeded the
    // generator with a fixed value.
    auto somewhere = [] { return Vector3(Random::Range(-9.0f, 9.0f), 0, Random::Range(-16.0f, 9.0f)); };
    for (int i = 0; i < 20; ++i) {
        GameObject& go = GameObject::Create("Walker");
        go.transform().SetPosition(somewhere());
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetSpeed(2.2f);
        agent.SetDestination(somewhere());
        agents.push_back(&agent);
    }
    // Keeps the first step after the twenty initial requests out of the measurement.
    NavMeshAgent::UpdateAll(1.0f / 60.0f);
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            // A new place is given only when a walker has neither a path nor a request waiting;
            // without the first test a request could be replaced before it was answered.
            for (NavMeshAgent* a : agents)
                if (!a->PathPending() && !a->HasPath()) a->SetDestination(somewhere());
            NavMeshAgent::UpdateAll(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_NavigationTwentyWalkers)->Unit(benchmark::kMicrosecond);

} // namespace
