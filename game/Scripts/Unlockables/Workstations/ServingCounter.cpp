/*
 * Holds what the selling counters share: rates worked out from the level, a spawn timer, a serve
 * timer and the sale of a single item. A subclass calls SpawnDue and ServeFirstInLine as it
 * updates, and the latter goes through ServeDue, TakeForSale and CollectPayment in that order, so
 * money follows only an item that has really left the stack.
 */
#include "game/Scripts/Unlockables/Workstations/ServingCounter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldSet.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

void ServingCounter::Describe(engine::FieldSet<ServingCounter>& f) {
    f.Include<Workstation>()
        .Field("baseInterval", &ServingCounter::baseInterval)
        .Field("basePrice", &ServingCounter::basePrice)
        .Field("priceIncrementRate", &ServingCounter::priceIncrementRate)
        .Field("baseStack", &ServingCounter::baseStack)
        .Field("spawnPoint", &ServingCounter::spawnPoint)
        .Field("despawnPoint", &ServingCounter::despawnPoint)
        .Field("queuePoints", &ServingCounter::queuePoints)
        .Field("moneyPile", &ServingCounter::moneyPile);
}

void ServingCounter::UpdateStats() {
    Workstation::UpdateStats();
    // 3 × base − level, with no lower bound.
    spawnInterval = 3.0f * baseInterval - static_cast<float>(UnlockLevel());
    serveInterval = IntervalAtLevel(baseInterval);
    if (ObjectStack* stack = servedStack.Get()) stack->SetMaxStack(StackRoomAtLevel(baseStack));
    RestaurantManager* manager = RestaurantManager::Instance();
    // Without a manager the profit is 0 and the base price stands, as any rate to the power 0 is
    // 1. A price of 15 at rate 1.25 and profit 1 gives 18.75, so 19.
    const int32_t profit = manager ? manager->GetUpgradeLevel(Upgrade::Profit) : 0;
    // In single precision, halves to even.
    sellPrice = engine::Math::RoundHalfEven(static_cast<float>(basePrice) * powf(priceIncrementRate, static_cast<float>(profit)));
}

bool ServingCounter::SpawnDue(int32_t lineLength, int32_t capacity) {
    spawnTimer += engine::Time::DeltaTime();
    // With a base of 1.5, level 5 gives an interval of -0.5, and an arrival is then due on each
    // call.
    if (spawnTimer < spawnInterval) return false;
    // A full line leaves the timer running, so the next arrival comes on the first call that finds
    // room.
    if (lineLength >= capacity) return false;
    spawnTimer = 0.0f;
    return true;
}

engine::Vector3 ServingCounter::SpawnPosition() const { return spawnPoint ? spawnPoint->Position() : transform().Position(); }

engine::Quaternion ServingCounter::SpawnRotation() const { return spawnPoint ? spawnPoint->Rotation() : transform().Rotation(); }

// Time counts only on calls, and ServeFirstInLine calls this only while the first in line has an
// order. Restarting at zero drops any excess, so a long frame still serves one item.
bool ServingCounter::ServeDue() {
    serveTimer += engine::Time::DeltaTime();
    if (serveTimer < serveInterval) return false;
    serveTimer = 0.0f;
    return true;
}

engine::Transform* ServingCounter::TakeForSale() {
    ObjectStack* stack = servedStack.Get();
    if (!HasWorker() || !stack || stack->Count() < 1) return nullptr;
    return stack->RemoveFromStack();
}

void ServingCounter::CollectPayment() {
    // Pays the price fixed by the last UpdateStats, not one worked out at the sale.
    if (MoneyPile* pile = moneyPile.Get()) pile->AddMoney(sellPrice);
}

} // namespace Marblequay::Velvetorchid
