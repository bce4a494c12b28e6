/*
 * Computes a capsule's world shape as two end points and a radius, from its fields and the
 * object's transform.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void CapsuleCollider::Describe(FieldSet<CapsuleCollider>& f) {
    f.Include<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    // An out-of-range direction would index past the vectors below.
    int axis = std::clamp(direction, 0, 2);
    Vector3 s = glm::abs(t.LossyScale());
    float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Half the distance between the hemisphere centers: at scale 1, height 2 and radius 0.5 give
    // 0.5, while height 0.8 gives 0, a ball.
    float half = std::max(0.0f, height * s[axis] * 0.5f - r);
    Vector3 unit(0);
    unit[axis] = 1;
    Vector3 along = t.Rotation() * unit * half;
    Vector3 c = t.TransformPoint(center);
    return WorldShape::Capsule(c - along, c + along, r);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::CapsuleCollider, "CapsuleCollider")
