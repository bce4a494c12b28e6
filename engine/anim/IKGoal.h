#pragma once
#include "engine/core/Math.h"

namespace engine {

// One limb's goal for the inverse-kinematics pass, in world space. Weights 0..1: 0 keeps the
// animated pose, 1 reaches the goal.
struct IKGoal {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
};

} // namespace engine
