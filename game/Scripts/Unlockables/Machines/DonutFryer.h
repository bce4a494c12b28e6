#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/Scripts/Unlockables/Machines/FoodMachine.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class FlippingObject;
class MovingObject;
class TravelingObject;

// A food machine whose decorations change with each level: donuts flipping in the oil at level 1,
// donuts travelling through the fryer at level 2, one sliding donut at level 3, none after that.
class DonutFryer : public FoodMachine {
public:
    // Every flipping decoration beneath the fryer, hidden ones included.
    const std::vector<engine::Ref<FlippingObject>>& FlippingDonuts() const { return flippingDonuts; }
    // Every travelling decoration beneath the fryer, hidden ones included.
    const std::vector<engine::Ref<TravelingObject>>& TravelingDonuts() const { return travelingDonuts; }
    // The first moving decoration beneath the fryer; null when it has none.
    MovingObject* MovingDonut() const { return movingDonut.Get(); }

    static void Describe(engine::FieldSet<DonutFryer>& f);

protected:
    // Unlockable's gathering and hiding, then the decorations.
    void Awake() override;
    // The food machine's stats, then the decorations of the new level.
    void UpdateStats() override;

private:
    std::vector<engine::Ref<FlippingObject>> flippingDonuts;
    std::vector<engine::Ref<TravelingObject>> travelingDonuts;
    engine::Ref<MovingObject> movingDonut;
};

} // namespace Marblequay::Velvetorchid
