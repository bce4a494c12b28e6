#include "game/Scripts/Interactables/Interactable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/PlayerController.h"

namespace Marblequay::Velvetorchid {

namespace {
const std::string kPlayerTag = "Player";
}

void Interactable::SetPlayer(PlayerController* value) { player = value; }

void Interactable::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag(kPlayerTag)) return;
    player = go.GetComponent<PlayerController>();
    if (player) OnPlayerEnter();
}

void Interactable::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    // Runs even when the entry found no controller, so a zone always gets to reset itself.
    OnPlayerExit();
    player = nullptr;
}

void Interactable::Describe(engine::FieldSet<Interactable>&) {}

ENGINE_REGISTER_COMPONENT(Interactable)

} // namespace Marblequay::Velvetorchid
