/*
 * Holds the tutorial until a piece reaches a given unlock level, with the arrow at its buying
 * point.
 */
#include "game/Scripts/Tutorial/StepWaitForUnlock.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Unlockables/Unlockable.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForUnlock)

void StepWaitForUnlock::Describe(engine::FieldSet<StepWaitForUnlock>& f) {
    f.Include<TutorialStep>()
        .Field("unlockable", &StepWaitForUnlock::unlockable)
        .Field("requiredLevel", &StepWaitForUnlock::requiredLevel);
}

std::optional<engine::Vector3> StepWaitForUnlock::targetLocation() const {
    const Unlockable* piece = Required(unlockable, "unlockable");
    if (!piece) return std::nullopt;
    return piece->BuyingPoint();
}

bool StepWaitForUnlock::CheckCompletion() {
    const Unlockable* piece = Required(unlockable, "unlockable");
    // Compares the level as it stands, not a purchase made during the step: a piece already at
    // requiredLevel completes it at the first check.
    return piece && piece->UnlockLevel() >= requiredLevel;
}

} // namespace Marblequay::Velvetorchid
