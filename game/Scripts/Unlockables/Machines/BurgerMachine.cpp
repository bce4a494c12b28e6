/*
 * Switches the grill's decorations to match the machine's level: Awake collects them by component
 * type, and UpdateStats, run on each purchase, shows one group and hides the other.
 */
#include "game/Scripts/Unlockables/Machines/BurgerMachine.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Animations/FlippingObject.h"
#include "game/Scripts/Animations/MovingObject.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(BurgerMachine)

void BurgerMachine::Describe(engine::FieldSet<BurgerMachine>& f) { f.Include<FoodMachine>(); }

void BurgerMachine::Awake() {
    FoodMachine::Awake();
    // The machine has just hidden itself, so the search has to include hidden objects.
    flippingPatties.clear();
    for (FlippingObject* patty : gameObject().GetComponentsInChildren<FlippingObject>(true))
        flippingPatties.emplace_back(patty);
    movingBurgers.clear();
    for (MovingObject* burger : gameObject().GetComponentsInChildren<MovingObject>(true))
        movingBurgers.emplace_back(burger);
}

void BurgerMachine::UpdateStats() {
    FoodMachine::UpdateStats();
    const int32_t level = UnlockLevel();
    // The two tests are exact opposites, so the groups never show together: patties at level 2,
    // burgers at 3. Empty references are passed over, as a decoration may have been destroyed.
    for (auto& patty : flippingPatties)
        if (patty) patty->gameObject().SetActive(level < 3);
    for (auto& burger : movingBurgers)
        if (burger) burger->gameObject().SetActive(level > 2);
}

} // namespace Marblequay::Velvetorchid
