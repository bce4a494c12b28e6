#pragma once

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
} // namespace engine

namespace Marblequay::Velvetorchid {

class WobblingStack;

// What the player, the employees and the walk-in customers do alike.
class CharacterMotion {
public:
    // An agent has arrived when no path is pending, it is within its stopping distance, and it
    // either has no path or stands exactly still. Without an agent there is nowhere to walk.
    static bool HasArrived(const engine::NavMeshAgent* agent);
    // The animator's "IsMoving": faster than about 0.32 units per second.
    static void UpdateWalkingFlag(engine::Animator* animator, const engine::NavMeshAgent* agent);
    // The hands rise toward the carried tower while anything is on it or flying in, at most 3.5
    // per second: `weight` moves toward the tower's height clamped to 0..1, and each hand that has
    // a target reaches for its position and rotation with that weight.
    static void ReachForStack(float& weight, engine::Animator* animator, const WobblingStack* stack,
                              const engine::Transform* leftHandTarget, const engine::Transform* rightHandTarget);
};

} // namespace Marblequay::Velvetorchid
