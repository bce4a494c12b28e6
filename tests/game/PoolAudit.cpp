/*
 * Finds pooled objects that have gone astray. It gathers whatever the piles, stacks, towers and
 * tables hold, then walks the children of the PoolManager's transform and sorts each into waiting,
 * accounted for or lost. The result has one line of text per problem, so an empty list means the
 * accounts balance.
 */
#include "tests/game/PoolAudit.h"

#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/WobblingStack.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

// Needs a live PoolManager, as Instance() is dereferenced unchecked.
std::vector<std::string> PoolAudit::LostItems() {
    std::set<const GameObject*> held;
    for (ObjectPile* pile : FindObjectsOfType<ObjectPile>(true))
        for (const auto& item : pile->Objects()) held.insert(item.Get());
    for (ObjectStack* stack : FindObjectsOfType<ObjectStack>(true))
        for (const auto& item : stack->Objects()) held.insert(item.Get());
    for (WobblingStack* tower : FindObjectsOfType<WobblingStack>(true))
        for (const auto& item : tower->Items()) held.insert(&item->gameObject());
    for (Seating* seating : FindObjectsOfType<Seating>(true))
        for (const auto& item : seating->Foods()) held.insert(&item->gameObject());
    PoolManager& pools = *PoolManager::Instance();
    std::map<std::string, int> waiting;
    std::vector<std::string> lost;
    for (Transform* copy : pools.transform().Children()) {
        GameObject& go = copy->gameObject();
        // An inactive copy counts as waiting and is tallied by its object name, so a copy has to
        // keep its pool's name.
        if (!go.ActiveSelf()) {
            ++waiting[go.Name()];
        } else if (!held.count(&go) && !Tweens::IsTweening(copy)) {
            Vector3 p = copy->Position();
            lost.push_back(go.Name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z));
        }
    }
    // A name without hidden copies reads as 0 here, which matches an empty pool.
    for (const char* name : {PoolManager::kFoodPool, PoolManager::kTrashPool, PoolManager::kMoneyPool})
        if (waiting[name] != pools.Available(name))
            lost.push_back(std::string(name) + ": " + std::to_string(waiting[name]) + " hidden copies, " +
                           std::to_string(pools.Available(name)) + " in the pool");
    return lost;
}
