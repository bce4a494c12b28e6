/*
 * Repeats one tween by starting it again from its own completion callback.
 */
#include "game/Scripts/Animations/MovingObject.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(MovingObject)

void MovingObject::Describe(engine::FieldSet<MovingObject>&) {}

void MovingObject::Start() {
    // Recorded once, outside Move, so every lap returns to the same point.
    originalPosition = transform().Position();
    Move();
}

void MovingObject::Move() {
    engine::Transform& t = transform();
    // Has to precede the tween: from the second lap on the object stands at kEndZ and would
    // otherwise have no distance to cover.
    t.SetPosition(originalPosition);
    engine::Ref<MovingObject> self(this);
    engine::Tweens::LocalMoveZ(t, kEndZ, kSlideDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            // The tween ends with the object; this guards against the component going alone.
            if (self) self->Move();
        });
}

} // namespace Marblequay::Velvetorchid
