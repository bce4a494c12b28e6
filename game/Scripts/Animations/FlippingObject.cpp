#include "game/Scripts/Animations/FlippingObject.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(FlippingObject)

void FlippingObject::Describe(engine::FieldSet<FlippingObject>&) {}

void FlippingObject::Start() { Flip(); }

void FlippingObject::Flip() {
    float delay = engine::Random::Range(kMinDelay, kMaxDelay);
    engine::Transform& t = transform();
    // Lands where this cycle began, so the hops never wander.
    engine::Vector3 home = t.Position();
    engine::Ref<FlippingObject> self(this);
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Jump(t, home, kHopPower, 1, kHopDuration))
        .Join(engine::Tweens::LocalRotateAdd(t, engine::Vector3(0.0f, 0.0f, kHalfTurn), kHopDuration))
        .SetDelay(delay)
        // Targeted at the component, so the loop ends silently with it or its object.
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->Flip();
        });
}

} // namespace Marblequay::Velvetorchid
