#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Unlockables/Workstation.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class CarController;
class MoneyPile;
class ObjectStack;
class Waypoints;

// The drive-thru window: makes cars at a pace set by its level, lines them up along its lane,
// serves the car at the window one package per serve interval while somebody works it, puts the
// price of each package on its money pile, and sends a served car off half a second later.
class DriveThruCounter : public Workstation {
public:
    static constexpr int32_t maxCars = 10;

    float SpawnInterval() const { return spawnInterval; }
    float ServeInterval() const { return serveInterval; }
    int32_t SellPrice() const { return sellPrice; }
    float SpawnTimer() const { return spawnTimer; }
    float ServeTimer() const { return serveTimer; }
    bool IsFinishingService() const { return isFinishingService; }
    // The line, the car at the window first.
    const std::deque<engine::Ref<CarController>>& Cars() const { return cars; }
    engine::Transform* SpawnPoint() const { return spawnPoint.Get(); }
    engine::Transform* DespawnPoint() const { return despawnPoint.Get(); }
    Waypoints* QueuePoints() const { return queuePoints.Get(); }
    const std::vector<engine::Prefab>& CarTemplates() const { return carTemplates; }
    ObjectStack* PackageStack() const { return packageStack.Get(); }
    MoneyPile* GetMoneyPile() const { return moneyPile.Get(); }

    void Update() override;

    static void Describe(engine::FieldSet<DriveThruCounter>& f);

protected:
    // Intervals, stack room and price of the new level; the profit level is read here only.
    void UpdateStats() override;

private:
    void HandleCarSpawn();
    void HandlePackageServing();
    void CollectPayment();
    engine::Routine FinishServing();
    CarController* firstCar() const;

    float baseInterval = 1.5f;
    int32_t basePrice = 15;
    float priceIncrementRate = 1.25f;
    int32_t baseStack = 30;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> despawnPoint;
    engine::Ref<Waypoints> queuePoints;
    std::vector<engine::Prefab> carTemplates;
    engine::Ref<ObjectStack> packageStack;
    engine::Ref<MoneyPile> moneyPile;
    std::deque<engine::Ref<CarController>> cars;
    float spawnInterval = 0.0f;
    float serveInterval = 0.0f;
    int32_t sellPrice = 0;
    float spawnTimer = 0.0f;
    float serveTimer = 0.0f;
    bool isFinishingService = false;
};

} // namespace Marblequay::Velvetorchid
