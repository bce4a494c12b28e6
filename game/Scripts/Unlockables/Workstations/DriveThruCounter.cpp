/*
 * Runs the car lane once per frame: a spawn step that may append a car, then a serving step for
 * the car at the front. A completed order does not move the line at once. It starts a coroutine
 * that waits, takes the front car off, sends it away and lets the others move up, and
 * isFinishingService stays set from start to end so that only one such send-off runs at a time.
 */
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Interactables/ObjectStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(DriveThruCounter)

namespace {
constexpr float kSendOffDelay = 0.5f;
} // namespace

void DriveThruCounter::Describe(engine::FieldSet<DriveThruCounter>& f) {
    f.Include<ServingCounter>()
        .Field("carTemplates", &DriveThruCounter::carTemplates)
        .Field("packageStack", &DriveThruCounter::servedStack);
}

void DriveThruCounter::Update() {
    HandleCarSpawn();
    HandlePackageServing();
}

void DriveThruCounter::HandleCarSpawn() {
    if (!SpawnDue(static_cast<int32_t>(cars.size()), maxCars)) return;

    const engine::Prefab* chosen = carTemplates.empty()
                                       ? nullptr
                                       : &carTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(carTemplates.size())))];
    if (!chosen || !*chosen) {
        engine::Log::Warning("The drive-thru window has no car template to make a car from.");
        return;
    }
    engine::GameObject& made = engine::Instantiate(*chosen, SpawnPosition(), SpawnRotation());
    CarController* car = made.GetComponent<CarController>();
    if (!car) {
        engine::Destroy(&made);
        engine::Log::Warning("The drive-thru car template '" + chosen->Name() + "' has no CarController; no car is made.");
        return;
    }
    cars.emplace_back(car);
    // The index counts the car just added, so the first car in an empty lane gets 0.
    car->Init(QueuePoints(), DespawnPoint(), static_cast<int32_t>(cars.size()) - 1);
}

void DriveThruCounter::HandlePackageServing() {
    // Serving is tested first, so its timer can run on during the send-off. At level 5 with a base
    // of 1.5 a tick falls due every 0.3 seconds, within the 0.5 second wait, and without the flag
    // a second coroutine could take the next car off too.
    if (ServeFirstInLine(cars) && !isFinishingService) StartCoroutine(FinishServing());
}

engine::Routine DriveThruCounter::FinishServing() {
    isFinishingService = true;
    co_await engine::WaitForSeconds(kSendOffDelay);
    if (!cars.empty()) {
        // Copied out because pop_front destroys the deque's own element.
        engine::Ref<CarController> leaving = cars.front();
        cars.pop_front();
        if (leaving) leaving->Leave();
        for (const auto& car : cars)
            if (car) car->UpdateQueue();
    }
    // The next car's first serve is counted from here, not from the tick that finished the last
    // order.
    RestartServeTimer();
    isFinishingService = false;
}

} // namespace Marblequay::Velvetorchid
