/*
 * Plays a customer's visit as separate coroutines, each begun by the call for its stage: queueing
 * leads to ordering, a seat to the walk and unloading, the end of the meal to the walk out. They
 * steer one shared nav agent, so each stage sets its destination before it waits for arrival.
 * Progress shows outside through hasOrder_, orderCount_ and readyToEat_. Opening doors runs beside
 * the walking, once from Start and once more on the way out.
 */
#include "game/Scripts/Controllers/CustomerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/routine/WaitForNextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "game/Scripts/Controllers/CharacterMotion.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(CustomerController)

namespace {
constexpr float kProbeHeight = 1.0f;
constexpr float kProbeLength = 0.5f;
constexpr float kDoorOpenTime = 1.0f;
constexpr float kSeatDelay = 0.3f;
constexpr float kTurnSpeed = 270.0f;
constexpr float kFacedWithin = 0.1f;
constexpr float kUnloadInterval = 0.05f;
} // namespace

void CustomerController::Describe(engine::FieldSet<CustomerController>& f) {
    f.Field("maxOrder", &CustomerController::maxOrder)
        .Field("stack", &CustomerController::stack)
        .Field("leftHandTarget", &CustomerController::leftHandTarget)
        .Field("rightHandTarget", &CustomerController::rightHandTarget);
}

void CustomerController::Awake() {
    animator = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
    // The door probe meets only colliders on this layer.
    entranceLayer = engine::Layers::GetMask({"Entrance"});
}

void CustomerController::Start() { StartCoroutine(CheckEntrance()); }

void CustomerController::Update() { CharacterMotion::UpdateWalkingFlag(animator.Get(), agent.Get()); }

void CustomerController::OnAnimatorIK(int /*layer*/) {
    CharacterMotion::ReachForStack(IK_Weight, animator.Get(), stack.Get(), leftHandTarget.Get(), rightHandTarget.Get());
}

bool CustomerController::HasArrived() const { return CharacterMotion::HasArrived(agent.Get()); }

void CustomerController::Trigger(const char* name) {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void CustomerController::UpdateQueue(engine::Transform* queuePoint, bool isFirst) {
    // The destination is set before PlaceOrder starts, so its wait is about this walk and not the
    // one before.
    if (engine::NavMeshAgent* walker = agent.Get(); walker && queuePoint) walker->SetDestination(queuePoint->Position());
    if (isFirst) StartCoroutine(PlaceOrder());
}

void CustomerController::FillOrder(engine::Transform* food) {
    --orderCount_;
    if (WobblingStack* tray = stack.Get()) tray->AddToStack(food, StackType::Food);
    // The label is still shown at a count of 0; AssignSeat is what hides it.
    if (UIManager* ui = UIManager::Instance()) ui->ShowFoodOrderInfo(&transform(), orderCount_);
}

void CustomerController::AssignSeat(engine::Transform* seat) {
    if (UIManager* ui = UIManager::Instance()) ui->HideFoodOrderInfo();
    StartCoroutine(WalkToSeat(seat));
}

void CustomerController::TriggerEat() { Trigger("Eat"); }

void CustomerController::FinishEating() {
    // This must come before WalkToExit: the customer is still standing at its seat, and a wait on
    // that old arrival would destroy it on the spot.
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(exitPoint_);
    Trigger("Leave");
    StartCoroutine(WalkToExit());
}

engine::Routine CustomerController::CheckEntrance() {
    for (;;) {
        engine::RaycastHit hit;
        // The ray starts 1 unit above the customer's position and reaches 0.5 units ahead, so a
        // door opens only when the customer is close and facing it.
        const engine::Vector3 origin = transform().Position() + engine::Vector3(0.0f, kProbeHeight, 0.0f);
        if (engine::Physics::Raycast(origin, transform().Forward(), hit, kProbeLength, entranceLayer, true)) {
            // Held as Refs because a door may be destroyed during the wait below; each is tested
            // again before it is closed.
            std::vector<engine::Ref<Door>> doors;
            for (Door* door : hit.collider->gameObject().GetComponentsInChildren<Door>()) doors.emplace_back(door);
            for (auto& door : doors) door->OpenDoor(transform());
            co_await engine::WaitForSeconds(kDoorOpenTime);
            for (auto& door : doors)
                if (door) door->CloseDoor();
            // One entrance ends the probing, which is why WalkToExit starts it afresh.
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine CustomerController::PlaceOrder() {
    co_await engine::WaitUntil([this] { return HasArrived(); });
    // The upper bound is exclusive, hence the + 1: a maxOrder of 5 gives 1 to 5 items.
    orderCount_ = engine::Random::Range(1, maxOrder + 1);
    hasOrder_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->ShowFoodOrderInfo(&transform(), orderCount_);
}

engine::Routine CustomerController::WalkToSeat(engine::Ref<engine::Transform> seat) {
    co_await engine::WaitForSeconds(kSeatDelay);
    // The seat may vanish during any wait, so it is tested again after each one before it is used.
    if (!seat) co_return;
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(seat->Position());
    co_await engine::WaitUntil([this] { return HasArrived(); });

    // Turns in place at 270 degrees per second, so a half turn takes about 0.67 s, and stops once
    // the two headings are within 0.1 degrees.
    while (seat && engine::Math::Angle(transform().Forward(), seat->Forward()) > kFacedWithin) {
        transform().SetRotation(
            engine::Math::RotateTowards(transform().Rotation(), seat->Rotation(), kTurnSpeed * engine::Time::DeltaTime()));
        co_await engine::WaitForNextFrame{};
    }
    if (!seat) co_return;

    engine::Ref<Seating> seating = seat->gameObject().GetComponentInParent<Seating>();
    // Tray and table are tested anew for each item, as either may go during the wait; four items
    // take 0.2 s.
    while (stack && stack->Count() > 0 && seating) {
        seating->AddFoodOnTable(stack->RemoveFromStack());
        co_await engine::WaitForSeconds(kUnloadInterval);
    }
    // Set only after the unloading loop, so whoever reads ReadyToEat does not find the customer
    // still putting food down.
    readyToEat_ = true;
    Trigger("Sit");
}

engine::Routine CustomerController::WalkToExit() {
    // Runs alongside the wait below, so the door opens while the customer is still walking.
    StartCoroutine(CheckEntrance());
    co_await engine::WaitUntil([this] { return HasArrived(); });
    engine::Destroy(&gameObject());
}

} // namespace Marblequay::Velvetorchid
