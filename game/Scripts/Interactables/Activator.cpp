/*
 * Switches the linked object on when the player enters the zone and off again when the player
 * leaves; with no object linked, both events do nothing.
 */
#include "game/Scripts/Interactables/Activator.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

void Activator::OnPlayerEnter() {
    if (linkedObject) linkedObject->SetActive(true);
}

void Activator::OnPlayerExit() {
    if (linkedObject) linkedObject->SetActive(false);
}

void Activator::Describe(engine::FieldSet<Activator>& f) {
    f.Include<Interactable>().Field("linkedObject", &Activator::linkedObject);
}

ENGINE_REGISTER_COMPONENT(Activator)

} // namespace Marblequay::Velvetorchid
