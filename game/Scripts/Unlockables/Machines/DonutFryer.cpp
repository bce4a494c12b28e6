/*
 * Shows the fryer decoration that belongs to the current level and hides the others. Awake sorts
 * the decorations beneath the fryer by component type, and each purchase reaches UpdateStats,
 * which switches them after the production numbers are set.
 */
#include "game/Scripts/Unlockables/Machines/DonutFryer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Animations/FlippingObject.h"
#include "game/Scripts/Animations/MovingObject.h"
#include "game/Scripts/Animations/TravelingObject.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(DonutFryer)

void DonutFryer::Describe(engine::FieldSet<DonutFryer>& f) { f.Include<FoodMachine>(); }

void DonutFryer::Awake() {
    FoodMachine::Awake();
    // The fryer has just hidden itself, so every search has to include hidden objects.
    flippingDonuts.clear();
    for (FlippingObject* donut : gameObject().GetComponentsInChildren<FlippingObject>(true))
        flippingDonuts.emplace_back(donut);
    travelingDonuts.clear();
    for (TravelingObject* donut : gameObject().GetComponentsInChildren<TravelingObject>(true))
        travelingDonuts.emplace_back(donut);
    // One sliding donut is kept; UpdateStats leaves any further ones as they are.
    movingDonut = gameObject().GetComponentInChildren<MovingObject>(true);
}

void DonutFryer::UpdateStats() {
    FoodMachine::UpdateStats();
    const int32_t level = UnlockLevel();
    // These are equality tests, so going from level 1 to 2 swaps the flipping group for the
    // travelling one, and level 4 matches none.
    for (auto& donut : flippingDonuts)
        if (donut) donut->gameObject().SetActive(level == 1);
    for (auto& donut : travelingDonuts)
        if (donut) donut->gameObject().SetActive(level == 2);
    // A fryer without a sliding donut still levels up.
    if (movingDonut) movingDonut->gameObject().SetActive(level == 3);
}

} // namespace Marblequay::Velvetorchid
