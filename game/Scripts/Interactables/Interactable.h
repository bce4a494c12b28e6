#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class PlayerController;

// A zone on a trigger volume that notices the player stepping in and out and remembers the
// player while it stands inside. Only colliders tagged "Player" count; employees and customers
// call the zones' public operations instead.
class Interactable : public engine::Component {
public:
    // The player standing in the zone, or null (also once its object is destroyed).
    PlayerController* Player() const { return player.Get(); }
    void SetPlayer(PlayerController* value);

    // Once when the player has entered.
    virtual void OnPlayerEnter() {}
    // Once when a player-tagged collider leaves, while Player() still refers to it (may be null).
    virtual void OnPlayerExit() {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::FieldSet<Interactable>& f);

private:
    engine::Ref<PlayerController> player;
};

} // namespace Marblequay::Velvetorchid
