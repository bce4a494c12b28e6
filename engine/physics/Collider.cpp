/*
 * Keeps a collider listed with Physics from construction to destruction and passes its destruction
 * on, so that its contacts can end.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Only the address may be used here, as the derived part is not built yet.
Collider::Collider() { Physics::Register(*this); }

Collider::~Collider() { Physics::Unregister(*this); }

void Collider::Describe(FieldSet<Collider>& f) {
    f.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

bool Collider::Participates() const { return IsActiveAndEnabled() && !gameObject().IsDestroying(); }

void Collider::OnDestroy() { Physics::ReportDestroyed(*this); }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Collider, "Collider")
