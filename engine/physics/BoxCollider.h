#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    static void Describe(FieldSet<BoxCollider>& f);

    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& s) { size = s; }

    WorldShape ComputeWorldShape() const override;
};

} // namespace engine
