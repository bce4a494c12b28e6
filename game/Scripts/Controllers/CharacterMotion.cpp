/*
 * Stateless helpers for walking characters: one tells when a walk has ended, one feeds the walk
 * animation and one blends the hands onto a carried stack. The hand weight belongs to the caller,
 * who must keep it between calls for the blend to progress.
 */
#include "game/Scripts/Controllers/CharacterMotion.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

bool CharacterMotion::HasArrived(const engine::NavMeshAgent* agent) {
    if (!agent) return true;
    // The pending test comes first, so a walk just ordered is not taken for finished while its
    // path is being worked out.
    return !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance() &&
           (!agent->HasPath() || agent->Velocity() == engine::Vector3(0.0f, 0.0f, 0.0f));
}

void CharacterMotion::UpdateWalkingFlag(engine::Animator* animator, const engine::NavMeshAgent* agent) {
    if (!animator) return;
    const engine::Vector3 velocity = agent ? agent->Velocity() : engine::Vector3(0.0f, 0.0f, 0.0f);
    // Comparing the squared speed saves a root: 0.3 units per second gives 0.09 and counts as
    // standing.
    animator->SetBool("IsMoving", glm::dot(velocity, velocity) > 0.1f);
}

void CharacterMotion::ReachForStack(float& weight, engine::Animator* animator, const WobblingStack* stack,
                                    const engine::Transform* leftHandTarget, const engine::Transform* rightHandTarget) {
    float goal = engine::Math::Clamp01(stack ? static_cast<float>(stack->Height()) : 0.0f);
    // From empty hands the full reach takes 1 / 3.5, about 0.29 s, and letting go takes as long.
    weight = engine::Math::MoveTowards(weight, goal, 3.5f * engine::Time::DeltaTime());
    if (!animator) return;
    auto reach = [&](engine::AvatarIKGoal hand, const engine::Transform* target) {
        if (!target) return;
        animator->SetIKPositionWeight(hand, weight);
        animator->SetIKRotationWeight(hand, weight);
        animator->SetIKPosition(hand, target->Position());
        animator->SetIKRotation(hand, target->Rotation());
    };
    reach(engine::AvatarIKGoal::LeftHand, leftHandTarget);
    reach(engine::AvatarIKGoal::RightHand, rightHandTarget);
}

} // namespace Marblequay::Velvetorchid
