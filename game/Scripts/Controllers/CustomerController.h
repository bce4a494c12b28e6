#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class Door;
class Seating;
class WobblingStack;

// A walk-in customer. The counter creates it, lines it up and serves it; a table seats it, feeds
// it and sends it away. The customer itself only walks, opens the doors it faces, orders when it
// is first in line, carries its food on its tray to its seat and leaves by its exit point, where it
// is gone.
class CustomerController : public engine::Component {
public:
    // Walk to this place in line; the first in line orders once it stands there.
    void UpdateQueue(engine::Transform* queuePoint, bool isFirst);
    // One served item onto the tray.
    void FillOrder(engine::Transform* food);
    // A table took the customer: off to this seat.
    void AssignSeat(engine::Transform* seat);
    void TriggerEat();
    // The meal is over: walk out.
    void FinishEating();

    bool HasOrder() const { return hasOrder_; }
    int32_t OrderCount() const { return orderCount_; }
    bool ReadyToEat() const { return readyToEat_; }
    const engine::Vector3& ExitPoint() const { return exitPoint_; }
    void SetExitPoint(const engine::Vector3& point) { exitPoint_ = point; }
    int32_t MaxOrder() const { return maxOrder; }
    WobblingStack* Stack() const { return stack.Get(); }
    float IKWeight() const { return IK_Weight; }
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    // Per the shared arrival test.
    bool HasArrived() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

    static void Describe(engine::FieldSet<CustomerController>& f);

private:
    engine::Routine CheckEntrance();
    engine::Routine PlaceOrder();
    engine::Routine WalkToSeat(engine::Ref<engine::Transform> seat);
    engine::Routine WalkToExit();
    void Trigger(const char* name);

    int32_t maxOrder = 5;
    engine::Ref<WobblingStack> stack;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;

    engine::Vector3 exitPoint_{0.0f, 0.0f, 0.0f};
    bool hasOrder_ = false;
    int32_t orderCount_ = 0;
    bool readyToEat_ = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    int entranceLayer = 0;
    float IK_Weight = 0.0f;
};

} // namespace Marblequay::Velvetorchid
