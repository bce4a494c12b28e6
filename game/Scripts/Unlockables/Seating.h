#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Scripts/Unlockables/Unlockable.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class CustomerController;
class MoneyPile;
class ObjectPile;

// A table: customers the counter sends take its seats one by one, and once every seat is taken and
// everybody sits, the table eats together. Each eaten item may leave a tip and leaves one piece of
// trash; a table with trash on it takes nobody until the trash is picked up.
class Seating : public Unlockable {
public:
    // No trash, and some but not all seats taken.
    bool IsSemiFull() const;
    // No trash and nobody seated.
    bool IsEmpty() const;
    // Gives the customer the next seat; the last seat starts the meal. Null once every seat is given.
    engine::Transform* Occupy(CustomerController* customer);
    // Stacks one food item in the table's single column.
    void AddFoodOnTable(engine::Transform* food);

    float BaseEatTime() const { return baseEatTime; }
    float EatTime() const { return eatTime; }
    float TipChance() const { return tipChance; }
    int32_t TipLevel() const { return tipLevel; }
    const std::vector<engine::Ref<engine::Transform>>& Seats() const { return seats; }
    engine::Transform* TableTop() const { return tableTop.Get(); }
    ObjectPile* TrashPile() const { return trashPile.Get(); }
    MoneyPile* TipMoneyPile() const { return tipMoneyPile.Get(); }
    const std::vector<engine::Ref<CustomerController>>& Customers() const { return customers; }
    // The food on the table, bottom first.
    const std::vector<engine::Ref<engine::Transform>>& Foods() const { return foods; }

    void Start() override;

    static void Describe(engine::FieldSet<Seating>& f);

protected:
    // Eating time and tip chance of the new level; the profit level is read here only.
    void UpdateStats() override;

private:
    // Every seat is there: a table missing one is never handed a customer.
    bool SeatsReady() const;
    bool HasTrash() const;
    engine::Routine BeginEating();
    void LeaveTip();

    float baseEatTime = 5.0f;
    float baseTipChance = 0.4f;
    std::vector<engine::Ref<engine::Transform>> seats;
    engine::Ref<engine::Transform> tableTop;
    engine::Ref<ObjectPile> trashPile;
    engine::Ref<MoneyPile> tipMoneyPile;
    std::vector<engine::Ref<CustomerController>> customers;
    std::vector<engine::Ref<engine::Transform>> foods; // the top is the back
    float foodStackOffset = 0.0f;
    float eatTime = 0.0f;
    float tipChance = 0.0f;
    int32_t tipLevel = 0;
};

} // namespace Marblequay::Velvetorchid
