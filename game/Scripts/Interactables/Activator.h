#pragma once
#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/Interactable.h"

namespace engine {
class GameObject;
}

namespace Marblequay::Velvetorchid {

// Shows its linked object while the player stands in the zone.
class Activator : public Interactable {
public:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;

    static void Describe(engine::FieldSet<Activator>& f);

private:
    engine::Ref<engine::GameObject> linkedObject;
};

} // namespace Marblequay::Velvetorchid
