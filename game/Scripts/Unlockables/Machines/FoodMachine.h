#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/Scripts/Unlockables/Unlockable.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class ObjectPile;

// Makes food from the "Food" pool onto its own pile, one item per interval, until the pile holds
// as many as the level allows. Every purchase makes the pile bigger and the machine faster.
class FoodMachine : public Unlockable {
public:

    float BaseInterval() const { return baseInterval; }
    int32_t BaseCapacity() const { return baseCapacity; }
    ObjectPile* FoodPile() const { return foodPile.Get(); }
    // Seconds per item at the current level; 0 until bought.
    float ProductionInterval() const { return productionInterval; }
    // Items the pile may hold at the current level; 0 until bought.
    int32_t ProductionCapacity() const { return productionCapacity; }
    // Seconds gathered toward the next item.
    float ProductionTimer() const { return productionTimer; }

    void Update() override;

    static void Describe(engine::FieldSet<FoodMachine>& f);

protected:
    // Capacity and interval of the new level. Overrides call this first.
    void UpdateStats() override;

private:
    float baseInterval = 1.5f;
    int32_t baseCapacity = 6;
    engine::Ref<ObjectPile> foodPile;
    float productionInterval = 0.0f;
    int32_t productionCapacity = 0;
    float productionTimer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
