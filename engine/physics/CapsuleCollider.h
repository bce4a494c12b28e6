#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the local axis `direction` (0 x, 1 y, 2 z): `height` from end to
// end, hemispheres of `radius` (a height below twice the radius gives a ball). The scale along the
// axis scales the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Describe(FieldSet<CapsuleCollider>& f);

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
    float Height() const { return height; }
    void SetHeight(float h) { height = h; }
    int Direction() const { return direction; }
    void SetDirection(int d) { direction = d; }

    WorldShape ComputeWorldShape() const override;
};

} // namespace engine
