/*
 * Swings a hinge by tween when the player enters the zone and swings it back on exit. The side is
 * measured on the door's own transform, while the tweens move the one held in doorTransform.
 */
#include "game/Scripts/Interactables/Door.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/PlayerController.h"

namespace Marblequay::Velvetorchid {

void Door::OpenDoor(const engine::Transform& interactor) {
    engine::Transform* hinge = doorTransform.Get();
    if (!hinge) return;
    engine::Vector3 d = interactor.Position() - transform().Position();
    float length = glm::length(d);
    // An interactor exactly at the door's position has no direction; the zero vector gives a dot
    // product of 0, which counts as in front.
    d = length > 0.00001f ? d / length : engine::Vector3(0, 0, 0);
    float sign = glm::dot(d, transform().Forward()) < 0 ? -1.0f : 1.0f;
    // With the default angle, an opener in front turns the hinge by +90 degrees about y, one
    // behind by -90.
    engine::Vector3 turn = openAngle * sign;

    // Adds to whatever the hinge shows: an open that overlaps another one adds to it.
    engine::Tweens::LocalRotateAdd(*hinge, turn, openDuration);
}

void Door::CloseDoor() {
    engine::Transform* hinge = doorTransform.Get();
    if (!hinge) return;
    // The target is absolute, unlike the additive open, so the closed pose must be the identity
    // local rotation.
    engine::Tweens::LocalRotate(*hinge, engine::Math::Identity(), closeDuration).SetEase(engine::Ease::OutBounce);
}

void Door::OnPlayerEnter() {
    if (PlayerController* p = Player()) OpenDoor(p->transform());
}

void Door::OnPlayerExit() { CloseDoor(); }

void Door::Describe(engine::FieldSet<Door>& f) {
    f.Include<Interactable>()
        .Field("doorTransform", &Door::doorTransform)
        .Field("openDuration", &Door::openDuration)
        .Field("closeDuration", &Door::closeDuration)
        .Field("openAngle", &Door::openAngle);
}

ENGINE_REGISTER_COMPONENT(Door)

} // namespace Marblequay::Velvetorchid
