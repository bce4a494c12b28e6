/*
 * Switches a station from the player's working spot to its own worker figure at the step from
 * level 1 to level 2, and answers from that same boundary whether the station is manned.
 */
#include "game/Scripts/Unlockables/Workstation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Interactables/WorkingSpot.h"

namespace Marblequay::Velvetorchid {

void Workstation::Unlock(bool animate) {
    // Runs first, so that both tests below read the level as the base call leaves it.
    Unlockable::Unlock(animate);
    if (worker) worker->SetActive(UnlockLevel() > 1);
    if (workingSpot) workingSpot->gameObject().SetActive(UnlockLevel() < 2);
}

bool Workstation::HasWorker() const {
    if (UnlockLevel() > 1) return true;
    return workingSpot && workingSpot->HasWorker();
}

engine::Vector3 Workstation::WorkingPoint() const {
    return workingSpot ? workingSpot->transform().Position() : transform().Position();
}

void Workstation::Describe(engine::FieldSet<Workstation>& f) {
    f.Include<Unlockable>().Field("workingSpot", &Workstation::workingSpot).Field("worker", &Workstation::worker);
}

ENGINE_REGISTER_COMPONENT(Workstation)

} // namespace Marblequay::Velvetorchid
