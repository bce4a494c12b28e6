#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Unlockables/Workstation.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class MoneyPile;
class ObjectStack;
class Waypoints;

// A station that sells to a line of arrivals: it makes them at a pace set by its level from its
// spawn point, serves the first in line one item of its stack per serve interval while somebody
// works it, and puts the price of each item on its money pile. What arrives, and what happens to
// a served one, is the subclass's.
class ServingCounter : public Workstation {
public:
    float SpawnInterval() const { return spawnInterval; }
    float ServeInterval() const { return serveInterval; }
    int32_t SellPrice() const { return sellPrice; }
    float SpawnTimer() const { return spawnTimer; }
    float ServeTimer() const { return serveTimer; }
    engine::Transform* SpawnPoint() const { return spawnPoint.Get(); }
    engine::Transform* DespawnPoint() const { return despawnPoint.Get(); }
    Waypoints* QueuePoints() const { return queuePoints.Get(); }
    MoneyPile* GetMoneyPile() const { return moneyPile.Get(); }

    static void Describe(engine::FieldSet<ServingCounter>& f);

protected:
    // The basePrice a scene file may override.
    explicit ServingCounter(int32_t defaultPrice) : basePrice(defaultPrice) {}

    // Intervals, stack room and price of the new level; the profit level is read here only.
    void UpdateStats() override;

    // Counts the spawn timer on; true (and the timer starts again) once an arrival is due and the
    // line has room for it.
    bool SpawnDue(int32_t lineLength, int32_t capacity);
    // Where arrivals appear: the spawn point, or the station itself without one.
    engine::Vector3 SpawnPosition() const;
    engine::Quaternion SpawnRotation() const;

    // One serve tick for the first in line while it has an order: one item per serve interval,
    // each paid for. True when a tick ran and left that order complete.
    template <class Guest>
    bool ServeFirstInLine(const std::deque<engine::Ref<Guest>>& line) {
        if (line.empty()) return false;
        Guest* head = line.front().Get();
        if (!head || !head->HasOrder() || !ServeDue()) return false;
        if (head->OrderCount() >= 1)
            // No money without an item: a stack that gives nothing back serves nothing.
            if (engine::Transform* item = TakeForSale()) {
                head->FillOrder(item);
                CollectPayment();
            }
        return head->OrderCount() == 0;
    }
    void RestartServeTimer() { serveTimer = 0.0f; }

    // What the station sells from; each subclass names it in its own scene field.
    engine::Ref<ObjectStack> servedStack;

private:
    // Counts the serve timer on; true (and the timer starts again) once a serve is due.
    bool ServeDue();
    // The top item of the served stack while somebody works the station; null otherwise.
    engine::Transform* TakeForSale();
    void CollectPayment();

    float baseInterval = 1.5f;
    int32_t basePrice;
    float priceIncrementRate = 1.25f;
    int32_t baseStack = 30;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> despawnPoint;
    engine::Ref<Waypoints> queuePoints;
    engine::Ref<MoneyPile> moneyPile;
    float spawnInterval = 0.0f;
    float serveInterval = 0.0f;
    int32_t sellPrice = 0;
    float spawnTimer = 0.0f;
    float serveTimer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
