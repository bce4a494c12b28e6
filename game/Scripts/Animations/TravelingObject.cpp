#include "game/Scripts/Animations/TravelingObject.h"

#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(TravelingObject)

void TravelingObject::Describe(engine::FieldSet<TravelingObject>& f) {
    f.Field("waypoints", &TravelingObject::waypoints);
}

void TravelingObject::Start() { StartCoroutine(Begin()); }

engine::Routine TravelingObject::Begin() {
    meshRenderer = GetComponent<engine::PrimitiveRenderer>();
    originalPosition = transform().Position();
    if (meshRenderer) meshRenderer->SetEnabled(false);
    // Siblings set off one second apart.
    co_await engine::WaitForSeconds(static_cast<float>(transform().GetSiblingIndex()));
    if (meshRenderer) meshRenderer->SetEnabled(true);
    Travel();
}

void TravelingObject::Travel() {
    engine::Transform& t = transform();
    // Read afresh each lap, so a moved waypoint shows from the next lap on.
    std::vector<engine::Vector3> points = waypoints ? waypoints->GetPoints() : std::vector<engine::Vector3>{};
    engine::Ref<TravelingObject> self(this);
    // Without points the path holds the object where it is for the whole lap: a path tween never
    // completes in the call that makes it, so an empty set idles lap after lap instead of recursing.
    engine::Tweens::Path(t, std::move(points), kLapDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            self->transform().SetPosition(self->originalPosition);
            self->Travel();
        });
    engine::Tweens::LocalRotateAdd(t, engine::Vector3(kFullTurn, 0.0f, 0.0f), kFlipDuration).SetDelay(kFlipDelay);
}

} // namespace Marblequay::Velvetorchid
