#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Describe(FieldSet<SphereCollider>& f);

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }

    WorldShape ComputeWorldShape() const override;
};

} // namespace engine
