/*
 * Keeps a worker hauling: whenever it is idle, Update draws a random kind of work and starts
 * RunTask, which picks a source and a target, walks, loads the tower, walks on and unloads.
 * currentActivity is the lock between the two; RunTask sets it first and clears it on each way
 * out, so a new task waits for the old one. Speed and capacity follow the upgrade levels, read at
 * the start and again on each OnUpgrade call.
 */
#include "game/Scripts/Controllers/EmployeeController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/routine/WaitForNextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CharacterMotion.h"
#include "game/Scripts/Core/RandomPick.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(EmployeeController)

namespace {
constexpr float kStepInterval = 0.03f; // between two items taken or put
constexpr float kPause = 0.5f;         // after taking, and after putting

// A component also counts as hidden when a parent of its object is inactive.
bool Shown(const engine::Component& c) { return c.gameObject().ActiveInHierarchy(); }
} // namespace

void EmployeeController::Describe(engine::FieldSet<EmployeeController>& f) {
    f.Field("baseSpeed", &EmployeeController::baseSpeed)
        .Field("baseCapacity", &EmployeeController::baseCapacity)
        .Field("stack", &EmployeeController::stack)
        .Field("leftHandTarget", &EmployeeController::leftHandTarget)
        .Field("rightHandTarget", &EmployeeController::rightHandTarget);
}

void EmployeeController::Awake() {
    animator = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
}

void EmployeeController::Start() {
    if (RestaurantManager* manager = RestaurantManager::Instance()) {
        manager->OnUpgrade.Add(this, &EmployeeController::UpdateStats);
        // Remembers the manager subscribed to, so OnDestroy unsubscribes from that very one,
        // whatever Instance returns by then.
        upgradeSource_ = manager;
    }
    // Needed even without a manager: it then applies the base speed and capacity with both levels
    // at 0.
    UpdateStats();
}

void EmployeeController::OnDestroy() {
    // The manager may outlive us (an employee removed mid-scene): it must not call a dead one.
    if (RestaurantManager* manager = upgradeSource_.Get()) manager->OnUpgrade.Remove(this, &EmployeeController::UpdateStats);
    upgradeSource_.Reset();
}

void EmployeeController::UpdateStats() {
    RestaurantManager* manager = RestaurantManager::Instance();
    const int32_t speedLevel = manager ? manager->GetUpgradeLevel(Upgrade::EmployeeSpeed) : 0;
    const int32_t capacityLevel = manager ? manager->GetUpgradeLevel(Upgrade::EmployeeCapacity) : 0;
    // Each level adds 0.1 to the speed and one item to the capacity, so level 3 means 0.3 faster;
    // capacity level 2 means two more items.
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetSpeed(baseSpeed + 0.1f * static_cast<float>(speedLevel));
    capacity = baseCapacity + capacityLevel;
}

bool EmployeeController::HasArrived() const { return CharacterMotion::HasArrived(agent.Get()); }

void EmployeeController::Update() {
    CharacterMotion::UpdateWalkingFlag(animator.Get(), agent.Get());
    HandleActivity();
}

void EmployeeController::OnAnimatorIK(int /*layer*/) {
    CharacterMotion::ReachForStack(IK_Weight, animator.Get(), stack.Get(), leftHandTarget.Get(), rightHandTarget.Get());
}

void EmployeeController::HandleActivity() {
    if (currentActivity != StackType::None) return;
    static constexpr StackType kTasks[] = {StackType::Trash, StackType::Food, StackType::Package};
    // A draw that finds no work sets the activity back to None, so a later frame simply draws
    // again.
    StartCoroutine(RunTask(kTasks[engine::Random::Range(0, 3)]));
}

// Picks where to take from and where to bring it, and returns true only with a source in hand. For
// trash the target stays null even on success, because the bin is looked up later.
bool EmployeeController::Choose(StackType kind, ObjectPile*& source, ObjectStack*& target) const {
    source = nullptr;
    target = nullptr;
    RestaurantManager* manager = RestaurantManager::Instance();
    if (!manager) return false;
    switch (kind) {
    case StackType::Trash:
        // Without a bin there is nowhere to take trash: give up before anything is taken.
        if (!manager->TrashBin()) return false;
        source = RandomPick::Draw(manager->TrashPiles(), [](const ObjectPile& p) { return p.Count() > 0; });
        return source != nullptr;
    case StackType::Food:
        // The target is drawn before the source, so no food is picked up unless some visible stack
        // has room for it.
        target = RandomPick::Draw(manager->FoodStacks(), [](const ObjectStack& s) { return Shown(s) && s.Count() < s.MaxStack(); });
        if (!target) return false;
        source = RandomPick::Draw(manager->FoodPiles(), [](const ObjectPile& p) { return p.Count() > 0; });
        return source != nullptr;
    case StackType::Package:
        target = manager->PackageStack();
        source = manager->PackagePile();
        // There is one stack and one pile to consider, so they are checked rather than drawn; the
        // null tests must stand before Shown, which dereferences.
        return target && Shown(*target) && target->Count() < target->MaxStack() && source && Shown(*source) &&
               source->Count() > 0;
    case StackType::None: break;
    }
    return false;
}

void EmployeeController::Put(StackType kind, ObjectStack* target) {
    WobblingStack* tower = stack.Get();
    if (kind == StackType::Trash) {
        RestaurantManager* manager = RestaurantManager::Instance();
        // Trash hands the tower itself to the bin, unlike the other kinds, which move one item per
        // call.
        if (TrashBin* bin = manager ? manager->TrashBin() : nullptr) bin->ThrowToBin(tower);
        return;
    }
    // A full stack takes nothing now; the put loop tries again.
    if (!target || !tower || target->Count() >= target->MaxStack()) return;
    // The item leaves the tower only after the room was checked above, so it is not left without a
    // place.
    if (engine::Transform* item = tower->RemoveFromStack()) target->AddToStack(item->gameObject());
}

engine::Routine EmployeeController::RunTask(StackType kind) {
    currentActivity = kind;
    ObjectPile* from = nullptr;
    ObjectStack* to = nullptr;
    if (!Choose(kind, from, to)) {
        currentActivity = StackType::None;
        co_return;
    }
    // The raw pointers become Refs before the first wait, since pile and stack can be destroyed
    // while the task is suspended.
    engine::Ref<ObjectPile> source(from);
    engine::Ref<ObjectStack> target(to);

    // The source needs no test here: Choose returned true, and nothing has been awaited since.
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(source->transform().Position());
    for (;;) {
        // Arrival is tested before the pile's contents, so a worker who reaches a pile just
        // emptied goes on and loads nothing, instead of giving up.
        if (HasArrived()) break;
        if (!source || source->Count() == 0) {
            // Someone else took it all: stop here and look for other work.
            if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(transform().Position());
            currentActivity = StackType::None;
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }

    // Each condition is tested again after every wait, because others may empty the pile
    // meanwhile. With a capacity of 3, loading stops once the height is 3, and an upgrade during
    // loading counts at once.
    while (source && source->Count() > 0 && stack && stack->Height() < capacity) {
        source->RemoveAndStackObject(stack.Get());
        co_await engine::WaitForSeconds(kStepInterval);
    }
    co_await engine::WaitForSeconds(kPause);

    // The bin is read when the walk to it begins.
    engine::Transform* goal = nullptr;
    if (kind == StackType::Trash) {
        RestaurantManager* manager = RestaurantManager::Instance();
        if (TrashBin* bin = manager ? manager->TrashBin() : nullptr) goal = &bin->transform();
    } else if (target) {
        goal = &target->transform();
    }
    if (engine::NavMeshAgent* walker = agent.Get(); walker && goal) walker->SetDestination(goal->Position());
    // The destination was set just before, so this waits for the second walk; the arrival at the
    // pile no longer counts.
    co_await engine::WaitUntil([this] { return HasArrived(); });

    // The tower is unloaded before the activity is cleared, so the next task does not begin on top
    // of leftovers. With room for all, five items put one by one take 0.15 s.
    while (stack && stack->Count() > 0) {
        Put(kind, target.Get());
        co_await engine::WaitForSeconds(kStepInterval);
    }
    co_await engine::WaitForSeconds(kPause);
    // Cleared last, so the pause above still belongs to this task and Update starts nothing during
    // it.
    currentActivity = StackType::None;
}

} // namespace Marblequay::Velvetorchid
