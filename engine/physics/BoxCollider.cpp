/*
 * Turns a box's local center and size into its world shape, computed anew from the transform on
 * each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void BoxCollider::Describe(FieldSet<BoxCollider>& f) { f.Include<Collider>().Field("size", &BoxCollider::size); }

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    // Under a mirrored scale abs keeps half sizes positive: size 2 at scale -3 gives 3.
    return WorldShape::Box(t.TransformPoint(center), t.Rotation(), size * glm::abs(t.LossyScale()) * 0.5f);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::BoxCollider, "BoxCollider")
