#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Scripts/Unlockables/Workstation.h"

namespace engine {
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class ObjectPile;
class ObjectStack;

// Turns food into packages for the drive-thru: while somebody works it, one item of its food stack
// per interval flies into the next slot of its box; four make a package, which jumps onto the
// package pile while the box comes back empty.
class PackingTable : public Workstation {
public:
    static constexpr int32_t maxFoodInPackage = 4;

    float PackingInterval() const { return packingInterval; }
    int32_t PackingCapacity() const { return packingCapacity; }
    float PackingTimer() const { return packingTimer; }
    int32_t PackingProgress() const { return packingProgress; }
    engine::Transform* PackageBox() const { return packageBox.Get(); }
    ObjectStack* FoodStack() const { return foodStack.Get(); }
    ObjectPile* PackagePile() const { return packagePile.Get(); }

    void Update() override;

    static void Describe(engine::FieldSet<PackingTable>& f);

protected:
    // Interval and both limits of the new level.
    void UpdateStats() override;

private:
    void HandlePacking();
    void Landed(engine::Transform* item);
    engine::Routine FinishPacking();

    float baseInterval = 1.5f;
    int32_t baseStack = 30;
    engine::Ref<engine::Transform> packageBox;
    engine::Ref<ObjectStack> foodStack;
    engine::Ref<ObjectPile> packagePile;
    float packingInterval = 0.0f;
    int32_t packingCapacity = 0;
    float packingTimer = 0.0f;
    int32_t packingProgress = 0;
};

} // namespace Marblequay::Velvetorchid
