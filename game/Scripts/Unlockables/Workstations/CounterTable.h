#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Unlockables/Workstations/ServingCounter.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class CustomerController;
class ObjectStack;
class Seating;

// The walk-in counter: makes customers, lines them up on its queue points, serves the first in
// line from its food stack, and seats a served customer at a table.
class CounterTable : public ServingCounter {
public:
    static constexpr int32_t maxCustomers = 20;

    CounterTable() : ServingCounter(5) {}

    // Where the counter's food waits, for the tutorial's arrow.
    engine::Vector3 FoodPoint() const;
    int32_t FoodCount() const;

    // The line, first customer first.
    const std::deque<engine::Ref<CustomerController>>& Customers() const { return customers; }
    // The most the line holds: 20, or fewer when there are fewer places.
    int32_t LineCapacity() const;
    const std::vector<engine::Ref<Seating>>& Seatings() const { return seatings; }
    const std::vector<engine::Prefab>& CustomerTemplates() const { return customerTemplates; }
    ObjectStack* FoodStack() const { return servedStack.Get(); }

    void Start() override;
    void Update() override;

    static void Describe(engine::FieldSet<CounterTable>& f);

private:
    void HandleCustomerSpawn();
    void HandleFoodServing();
    void AssignQueuePoint(CustomerController& customer, int32_t index);
    void UpdateQueuePositions();
    bool CheckAvailableSeating(engine::Transform*& seat);
    // The head of the line; only while the line is not empty.
    CustomerController* firstCustomer() const;

    std::vector<engine::Prefab> customerTemplates;
    std::deque<engine::Ref<CustomerController>> customers;
    std::vector<engine::Ref<Seating>> seatings;
};

} // namespace Marblequay::Velvetorchid
