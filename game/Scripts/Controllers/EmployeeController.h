#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Scripts/StackType.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class ObjectPile;
class ObjectStack;
class RestaurantManager;
class WobblingStack;

// A hired worker. Whenever it is idle it draws one of its three tasks at random: the tables' trash
// to the bin, food from a machine's pile to a food stack, or packages from the packing table's pile
// to the drive-thru window. A task with nothing to do gives up at once, so the next frame draws
// again.
class EmployeeController : public engine::Component {
public:
    // Walking speed and carry limit from the staff upgrades.
    void UpdateStats();
    // Per the shared arrival test.
    bool HasArrived() const;

    StackType CurrentActivity() const { return currentActivity; }
    int32_t Capacity() const { return capacity; }
    WobblingStack* Stack() const { return stack.Get(); }
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    float IKWeight() const { return IK_Weight; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAnimatorIK(int layer) override;

    static void Describe(engine::FieldSet<EmployeeController>& f);

private:
    void HandleActivity();
    // One task from start to end: choose, to the pile, take, to the target, put, rest.
    engine::Routine RunTask(StackType kind);
    // The task's source pile and (for the refills) its target stack; false when there is no work.
    bool Choose(StackType kind, ObjectPile*& source, ObjectStack*& target) const;
    // One put step: into the bin, or onto the target stack while it has room.
    void Put(StackType kind, ObjectStack* target);

    float baseSpeed = 2.5f;
    int32_t baseCapacity = 3;
    engine::Ref<WobblingStack> stack;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    float IK_Weight = 0.0f;
    int32_t capacity = 0;
    StackType currentActivity = StackType::None;
    engine::Ref<RestaurantManager> upgradeSource_;
};

} // namespace Marblequay::Velvetorchid
