#pragma once

namespace engine {

// The limb ends an animator can pull toward goals in its inverse-kinematics pass.
enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

inline constexpr int kAvatarIKGoalCount = 4;

const char* AvatarIKGoalName(AvatarIKGoal goal);

} // namespace engine
