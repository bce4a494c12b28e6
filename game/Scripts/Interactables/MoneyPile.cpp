/*
 * Keeps money as visible pooled bundles plus a hidden count, and pays both into the restaurant's
 * total while the player stands here. The coroutine CollectMoney starts on entry, or from AddMoney
 * when no run is going; it pays the hidden units at once and then the bundles step by step. The
 * timed Update of the base class calls Drop, which here only shows a flying bundle and plays a
 * sound.
 */
#include "game/Scripts/Interactables/MoneyPile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/WaitForNextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(MoneyPile)

namespace {

engine::GameObject* BorrowBundle() {
    PoolManager* pools = PoolManager::Instance();
    return pools ? pools->SpawnObject(PoolManager::kMoneyPool) : nullptr;
}

} // namespace

void MoneyPile::Describe(engine::FieldSet<MoneyPile>& f) {
    f.Include<ObjectPile>().Field("maxPile", &MoneyPile::maxPile).Field("collectMultiplier", &MoneyPile::collectMultiplier);
}

void MoneyPile::AddMoney() {
    engine::GameObject* bundle = Count() < maxPile ? BorrowBundle() : nullptr;
    if (bundle)
        AddObject(*bundle);
    else
        // No room to show it, or no bundle to show: the unit is kept unseen, never lost.
        ++hiddenMoney;
    // A player already standing here triggers no new entry, so the addition itself has to start
    // the run.
    if (!isCollectingMoney && Player()) StartCoroutine(CollectMoney());
}

void MoneyPile::AddMoney(int32_t units) {
    for (int32_t i = 0; i < units; ++i) AddMoney();
}

void MoneyPile::OnPlayerEnter() {
    ObjectPile::OnPlayerEnter();
    StartCoroutine(CollectMoney());
}

engine::Routine MoneyPile::CollectMoney() {
    isCollectingMoney = true;
    if (RestaurantManager* manager = RestaurantManager::Instance()) {
        // Hidden units are read once per run, so one added during a run waits for the next.
        // Without a manager they stay counted.
        manager->AdjustMoney(hiddenMoney);
        hiddenMoney = 0;
    }
    for (;;) {
        // Tested again after every wait, as the player may have left meanwhile. Clearing the flag
        // lets a later AddMoney start a new run.
        if (!Player() || Count() == 0) {
            isCollectingMoney = false;
            co_return;
        }
        // The rate is read again after every bundle, so a large pile slows down once below 9.
        for (int32_t taken = 0; taken < CollectRate() && Count() > 0; ++taken) {
            PoolManager::GiveBack(PopTop());
            if (RestaurantManager* manager = RestaurantManager::Instance()) manager->AdjustMoney(1);
        }
        // With the default multiplier of 2, a pile of 10 drops to 8 in one step; from there one
        // bundle goes per wait of 0.03 seconds.
        if (CollectRate() > 1)
            co_await engine::WaitForNextFrame{};
        else
            co_await engine::WaitForSeconds(0.03f);
    }
}

void MoneyPile::Drop() {
    if (!isCollectingMoney) return;
    PlayerController* player = Player();
    if (!player || objects.empty()) return;
    // The flying bundle is an extra one from the pool; the pile's top only lends its position, so
    // the count stays untouched.
    if (engine::GameObject* bundle = BorrowBundle()) {
        if (engine::GameObject* top = objects.back().Get()) bundle->transform().SetPosition(top->transform().Position());
        // Held as a Ref because the callback runs half a second later, when the object may be
        // gone.
        engine::Ref<engine::GameObject> flying(bundle);
        engine::Vector3 end = player->transform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f);
        engine::Tweens::Jump(bundle->transform(), end, 3.0f, 1, 0.5f).OnComplete([flying] { PoolManager::GiveBack(flying.Get()); });
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(AudioID::Money, false);
}

} // namespace Marblequay::Velvetorchid
