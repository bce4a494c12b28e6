/*
 * Gives each goal its name and registers the enum with the same four names, listed in enumerator
 * order so positions match values.
 */
#include "engine/anim/AvatarIKGoal.h"

#include "engine/scene/EnumNames.h"

namespace engine {

const char* AvatarIKGoalName(AvatarIKGoal goal) {
    switch (goal) {
    case AvatarIKGoal::LeftHand: return "LeftHand";
    case AvatarIKGoal::RightHand: return "RightHand";
    case AvatarIKGoal::LeftFoot: return "LeftFoot";
    case AvatarIKGoal::RightFoot: return "RightFoot";
    }
    return "?";
}

} // namespace engine

ENGINE_REGISTER_ENUM(engine::AvatarIKGoal, "LeftHand", "RightHand", "LeftFoot", "RightFoot")
