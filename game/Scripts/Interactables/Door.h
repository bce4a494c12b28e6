#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/Interactable.h"

namespace engine {
class Transform;
}

namespace Marblequay::Velvetorchid {

// A swinging door. Its own object's forward points to the side from which an opener turns the
// hinge by +openAngle; from behind, the hinge turns the other way.
class Door : public Interactable {
public:
    // Turns the hinge away from the interactor, on top of wherever it stands; a turn still
    // running keeps running, so two opens add up.
    void OpenDoor(const engine::Transform& interactor);
    // Swings the hinge back to its closed pose with a bounce.
    void CloseDoor();

    void OnPlayerEnter() override;
    void OnPlayerExit() override;

    engine::Transform* DoorTransform() const { return doorTransform.Get(); }
    float OpenDuration() const { return openDuration; }
    float CloseDuration() const { return closeDuration; }
    const engine::Vector3& OpenAngle() const { return openAngle; }

    static void Describe(engine::FieldSet<Door>& f);

private:
    engine::Ref<engine::Transform> doorTransform;
    float openDuration = 0.4f;
    float closeDuration = 0.5f;
    engine::Vector3 openAngle{0, 90, 0};
};

} // namespace Marblequay::Velvetorchid
