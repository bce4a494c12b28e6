#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Unlockables/Workstation.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class CustomerController;
class MoneyPile;
class ObjectStack;
class Seating;
class Waypoints;

// The walk-in counter: makes customers at a pace set by its level, lines them up on its queue
// points, serves the first in line one item of its food stack per serve interval while somebody
// works it, puts the price of each item on its money pile, and seats a served customer at a table.
class CounterTable : public Workstation {
public:
    static constexpr int32_t maxCustomers = 20;

    // Where the counter's food waits, for the tutorial's arrow.
    engine::Vector3 FoodPoint() const;
    int32_t FoodCount() const;
    engine::Vector3 MoneyPoint() const;

    float SpawnInterval() const { return spawnInterval; }
    float ServeInterval() const { return serveInterval; }
    int32_t SellPrice() const { return sellPrice; }
    float SpawnTimer() const { return spawnTimer; }
    float ServeTimer() const { return serveTimer; }
    // The line, first customer first.
    const std::deque<engine::Ref<CustomerController>>& Customers() const { return customers; }
    // The most the line holds: 20, or fewer when there are fewer places.
    int32_t LineCapacity() const;
    const std::vector<engine::Ref<Seating>>& Seatings() const { return seatings; }
    engine::Transform* SpawnPoint() const { return spawnPoint.Get(); }
    engine::Transform* DespawnPoint() const { return despawnPoint.Get(); }
    Waypoints* QueuePoints() const { return queuePoints.Get(); }
    const std::vector<engine::Prefab>& CustomerTemplates() const { return customerTemplates; }
    ObjectStack* FoodStack() const { return foodStack.Get(); }
    MoneyPile* GetMoneyPile() const { return moneyPile.Get(); }

    void Start() override;
    void Update() override;

    static void Describe(engine::FieldSet<CounterTable>& f);

protected:
    // Intervals, stack room and price of the new level; the profit level is read here only.
    void UpdateStats() override;

private:
    void HandleCustomerSpawn();
    void HandleFoodServing();
    void AssignQueuePoint(CustomerController& customer, int32_t index);
    void UpdateQueuePositions();
    void CollectPayment();
    bool CheckAvailableSeating(engine::Transform*& seat);
    // The head of the line; only while the line is not empty.
    CustomerController* firstCustomer() const;

    float baseInterval = 1.5f;
    int32_t basePrice = 5;
    float priceIncrementRate = 1.25f;
    int32_t baseStack = 30;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> despawnPoint;
    engine::Ref<Waypoints> queuePoints;
    std::vector<engine::Prefab> customerTemplates;
    engine::Ref<ObjectStack> foodStack;
    engine::Ref<MoneyPile> moneyPile;
    std::deque<engine::Ref<CustomerController>> customers;
    std::vector<engine::Ref<Seating>> seatings;
    float spawnInterval = 0.0f;
    float serveInterval = 0.0f;
    int32_t sellPrice = 0;
    float spawnTimer = 0.0f;
    float serveTimer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
