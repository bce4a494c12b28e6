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

// A food machine that shows patties flipping on its grill at levels 1 and 2, and burgers sliding
// along it from level 3 on.
class BurgerMachine : public FoodMachine {
public:
    // Every flipping decoration beneath the machine, hidden ones included.
    const std::vector<engine::Ref<FlippingObject>>& FlippingPatties() const { return flippingPatties; }
    // Every moving decoration beneath the machine, hidden ones included.
    const std::vector<engine::Ref<MovingObject>>& MovingBurgers() const { return movingBurgers; }

    static void Describe(engine::FieldSet<BurgerMachine>& f);

protected:
    // Unlockable's gathering and hiding, then the decorations.
    void Awake() override;
    // The food machine's stats, then the decorations of the new level.
    void UpdateStats() override;

private:
    std::vector<engine::Ref<FlippingObject>> flippingPatties;
    std::vector<engine::Ref<MovingObject>> movingBurgers;
};

} // namespace Marblequay::Velvetorchid
