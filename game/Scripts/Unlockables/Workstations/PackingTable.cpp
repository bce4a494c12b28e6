/*
 * Moves food through two animated stages: HandlePacking takes an item off the stack and throws it
 * at the box, Landed counts it when the jump ends, and the fourth landing starts FinishPacking,
 * which closes the box and sends a package to the pile. packingProgress links the stages: it
 * counts landed items and picks the slot to aim at. What is needed after a tween or a wait is held
 * as a Ref and tested again, since it may be gone by then.
 */
#include "game/Scripts/Unlockables/Workstations/PackingTable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(PackingTable)

namespace {
constexpr float kJumpPower = 5.0f;
constexpr float kThrowTime = 0.3f;
constexpr float kCloseDelay = 0.1f;
constexpr float kPackageJumpTime = 0.5f;
} // namespace

void PackingTable::Describe(engine::FieldSet<PackingTable>& f) {
    f.Include<Workstation>()
        .Field("baseInterval", &PackingTable::baseInterval)
        .Field("baseStack", &PackingTable::baseStack)
        .Field("packageBox", &PackingTable::packageBox)
        .Field("foodStack", &PackingTable::foodStack)
        .Field("packagePile", &PackingTable::packagePile);
}

void PackingTable::UpdateStats() {
    Workstation::UpdateStats();
    // With a base interval of 1.5 and a base stack of 30, level 3 packs every 0.5 seconds, and the
    // food stack and the package pile are each limited to 45.
    packingInterval = IntervalAtLevel(baseInterval);
    const int32_t room = StackRoomAtLevel(baseStack);
    if (ObjectStack* stack = foodStack.Get()) stack->SetMaxStack(room);
    packingCapacity = room;
}

void PackingTable::Update() { HandlePacking(); }

void PackingTable::HandlePacking() {
    packingTimer += engine::Time::DeltaTime();
    if (packingTimer < packingInterval) return;
    ObjectPile* pile = packagePile.Get();
    // Returns without restarting the timer, so packing stays due and goes on in the first frame
    // that finds room on the pile.
    if (pile && pile->Count() >= packingCapacity) return;
    // Restarted before the checks below, so a missing worker, food or box costs a full interval
    // before the next try, and the warning is not logged on each frame.
    packingTimer = 0.0f;

    ObjectStack* stack = foodStack.Get();
    if (!HasWorker() || !stack || stack->Count() < 1) return;
    engine::Transform* box = packageBox.Get();
    // Four slots are needed because packingProgress runs from 0 to 3 as a child index. The test
    // comes before the item leaves the stack, so none is taken without a slot to fly to.
    if (!box || box->ChildCount() < maxFoodInPackage) {
        engine::Log::Warning("The packing table's box needs " + std::to_string(maxFoodInPackage) +
                             " slots; no food is packed.");
        return;
    }
    engine::Transform* item = stack->RemoveFromStack();
    // A stack that gives nothing back packs nothing.
    if (!item) return;
    const engine::Vector3 slot = box->GetChild(packingProgress)->Position();
    engine::Ref<PackingTable> self(this);
    engine::Ref<engine::Transform> thrown(item);
    engine::Tweens::Jump(*item, slot, kJumpPower, 1, kThrowTime).OnComplete([self, thrown] {
        if (self) self->Landed(thrown.Get());
    });
}

void PackingTable::Landed(engine::Transform* item) {
    // Counted first, so the slot just filled is packingProgress - 1: the first landing makes it 1
    // and shows child 0. The thrown item goes back to its pool, and the slot's own object takes
    // its place in the box.
    ++packingProgress;
    if (item) PoolManager::GiveBack(&item->gameObject());
    engine::Transform* box = packageBox.Get();
    if (box && packingProgress - 1 < box->ChildCount()) box->GetChild(packingProgress - 1)->gameObject().SetActive(true);
    if (packingProgress == maxFoodInPackage) {
        // Cleared before the coroutine starts, so the next throw aims at slot 0 again.
        packingProgress = 0;
        StartCoroutine(FinishPacking());
    }
}

engine::Routine PackingTable::FinishPacking() {
    co_await engine::WaitForSeconds(kCloseDelay);
    engine::Ref<engine::Transform> box = packageBox;
    if (!box) co_return;
    box->gameObject().SetActive(false);
    // The slots are hidden one by one so that the box is empty when it is shown again.
    for (engine::Transform* slot : box->Children()) slot->gameObject().SetActive(false);

    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* package = pools ? pools->SpawnObject(PoolManager::kPackagePool) : nullptr;
    if (!package) {
        // Nothing to send: the pool has said why. The box comes back empty.
        box->gameObject().SetActive(true);
        co_return;
    }
    package->transform().SetPosition(box->Position());
    engine::Ref<engine::GameObject> made(package);
    ObjectPile* pile = packagePile.Get();
    // The landing point is fixed before the jump. The pile and the package are both tested again
    // after it, as either may have gone in the meantime.
    const engine::Vector3 top = pile ? pile->PeakPoint() : box->Position();
    co_await engine::Tweens::Jump(package->transform(), top, kJumpPower, 1, kPackageJumpTime);
    if (ObjectPile* p = packagePile.Get(); p && made) p->AddObject(*made);
    if (box) box->gameObject().SetActive(true);
}

} // namespace Marblequay::Velvetorchid
