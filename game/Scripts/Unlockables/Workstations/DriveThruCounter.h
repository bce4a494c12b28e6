#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Unlockables/Workstations/ServingCounter.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class CarController;
class ObjectStack;

// The drive-thru window: makes cars, lines them up along its lane, serves the car at the window
// from its package stack, and sends a served car off half a second later.
class DriveThruCounter : public ServingCounter {
public:
    static constexpr int32_t maxCars = 10;

    DriveThruCounter() : ServingCounter(15) {}

    bool IsFinishingService() const { return isFinishingService; }
    // The line, the car at the window first.
    const std::deque<engine::Ref<CarController>>& Cars() const { return cars; }
    const std::vector<engine::Prefab>& CarTemplates() const { return carTemplates; }
    ObjectStack* PackageStack() const { return servedStack.Get(); }

    void Update() override;

    static void Describe(engine::FieldSet<DriveThruCounter>& f);

private:
    void HandleCarSpawn();
    void HandlePackageServing();
    engine::Routine FinishServing();

    std::vector<engine::Prefab> carTemplates;
    std::deque<engine::Ref<CarController>> cars;
    bool isFinishingService = false;
};

} // namespace Marblequay::Velvetorchid
