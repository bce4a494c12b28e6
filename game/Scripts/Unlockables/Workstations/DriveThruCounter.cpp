#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Workstations/ServiceRates.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(DriveThruCounter)

namespace {
constexpr float kSendOffDelay = 0.5f;
} // namespace

void DriveThruCounter::Describe(engine::FieldSet<DriveThruCounter>& f) {
    f.Include<Workstation>()
        .Field("baseInterval", &DriveThruCounter::baseInterval)
        .Field("basePrice", &DriveThruCounter::basePrice)
        .Field("priceIncrementRate", &DriveThruCounter::priceIncrementRate)
        .Field("baseStack", &DriveThruCounter::baseStack)
        .Field("spawnPoint", &DriveThruCounter::spawnPoint)
        .Field("despawnPoint", &DriveThruCounter::despawnPoint)
        .Field("queuePoints", &DriveThruCounter::queuePoints)
        .Field("carTemplates", &DriveThruCounter::carTemplates)
        .Field("packageStack", &DriveThruCounter::packageStack)
        .Field("moneyPile", &DriveThruCounter::moneyPile);
}

void DriveThruCounter::UpdateStats() {
    Workstation::UpdateStats();
    const ServiceRates rates = ServiceRates::At(UnlockLevel(), baseInterval, basePrice, priceIncrementRate, baseStack);
    spawnInterval = rates.spawnInterval;
    serveInterval = rates.serveInterval;
    if (ObjectStack* stack = packageStack.Get()) stack->SetMaxStack(rates.stackRoom);
    sellPrice = rates.sellPrice;
}

void DriveThruCounter::Update() {
    HandleCarSpawn();
    HandlePackageServing();
}

CarController* DriveThruCounter::firstCar() const { return cars.front().Get(); }

void DriveThruCounter::HandleCarSpawn() {
    spawnTimer += engine::Time::DeltaTime();
    if (spawnTimer < spawnInterval) return;
    if (static_cast<int32_t>(cars.size()) >= maxCars) return;
    spawnTimer = 0.0f;

    const engine::Prefab* chosen = carTemplates.empty()
                                       ? nullptr
                                       : &carTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(carTemplates.size())))];
    if (!chosen || !*chosen) {
        engine::Log::Warning("The drive-thru window has no car template to make a car from.");
        return;
    }
    const engine::Vector3 at = spawnPoint ? spawnPoint->Position() : transform().Position();
    const engine::Quaternion facing = spawnPoint ? spawnPoint->Rotation() : transform().Rotation();
    engine::GameObject& made = engine::Instantiate(*chosen, at, facing);
    CarController* car = made.GetComponent<CarController>();
    if (!car) {
        engine::Destroy(&made);
        engine::Log::Warning("The drive-thru car template '" + chosen->Name() + "' has no CarController; no car is made.");
        return;
    }
    cars.emplace_back(car);
    car->Init(queuePoints.Get(), despawnPoint.Get(), static_cast<int32_t>(cars.size()) - 1);
}

void DriveThruCounter::HandlePackageServing() {
    if (cars.empty()) return;
    CarController* head = firstCar();
    if (!head || !head->HasOrder()) return;
    serveTimer += engine::Time::DeltaTime();
    if (serveTimer < serveInterval) return;
    serveTimer = 0.0f;

    ObjectStack* stack = packageStack.Get();
    if (HasWorker() && stack && stack->Count() >= 1 && head->OrderCount() >= 1) {
        // No money without a package: a stack that gives nothing back serves nothing.
        if (engine::Transform* package = stack->RemoveFromStack()) {
            head->FillOrder(package);
            CollectPayment();
        }
    }
    if (head->OrderCount() == 0 && !isFinishingService) StartCoroutine(FinishServing());
}

void DriveThruCounter::CollectPayment() {
    MoneyPile* pile = moneyPile.Get();
    if (!pile) return;
    for (int32_t i = 0; i < sellPrice; ++i) pile->AddMoney();
}

engine::Routine DriveThruCounter::FinishServing() {
    isFinishingService = true;
    co_await engine::WaitForSeconds(kSendOffDelay);
    if (!cars.empty()) {
        engine::Ref<CarController> leaving = cars.front();
        cars.pop_front();
        if (leaving) leaving->Leave();
        for (const auto& car : cars)
            if (car) car->UpdateQueue();
    }
    serveTimer = 0.0f;
    isFinishingService = false;
}

} // namespace Marblequay::Velvetorchid
