/*
 * Describes the radius after the base fields and places the sphere in the world through the
 * transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void SphereCollider::Describe(FieldSet<SphereCollider>& f) {
    f.Include<Collider>().Field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    // Mirrored axes count by size: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    Vector3 s = glm::abs(t.LossyScale());
    return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::SphereCollider, "SphereCollider")
