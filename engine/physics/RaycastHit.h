#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// What a ray cast found: the collider, where the ray entered it and the surface's outward normal
// there, and how far along the ray that is.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

} // namespace engine
