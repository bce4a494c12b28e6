#include "tests/game/ScriptedShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace restaurant01 {

ScriptedShift::ScriptedShift(test::TestWorld& world) : world_(world) {
    player = FindObjectOfType<PlayerController>();
    counter = FindObjectOfType<CounterTable>();
    if (GameObject* t = World::Get().Find("Table 1")) table = t->GetComponent<Seating>();
    if (GameObject* p = World::Get().Find("Food Pile")) foodPile = p->GetComponent<ObjectPile>();
    if (GameObject* d = World::Get().Find("Door")) hinge = d->transform().Find("Hinge");
}

void ScriptedShift::Step() {
    RestaurantManager& manager = *RestaurantManager::Instance();
    int64_t before = manager.GetMoney();
    world_.Step();
    collected += manager.GetMoney() - before;
    for (CustomerController* c : FindObjectsOfType<CustomerController>())
        if (known_.insert(c).second) seen.emplace_back(c);
    for (const auto& c : seen) {
        if (!c) continue;
        AnimatorState state = c->GetComponent<Animator>()->CurrentState();
        someoneSat |= c->ReadyToEat() && state == AnimatorState::Sit;
        someoneAte |= state == AnimatorState::Eat;
    }
    doorOpened |= Math::Angle(hinge->LocalRotation(), Math::Identity()) > 30.0f;
    tableFed |= !table->Foods().empty();
    tipLeft |= table->TipMoneyPile()->Count() > 0;
    trashLeft |= table->TrashPile()->Count() > 0;
    paidAtCounter |= counter->GetMoneyPile()->Count() > 0;
}

void ScriptedShift::Wait(float seconds) {
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until;) Step();
}

void ScriptedShift::WaitUntil(const std::function<bool()>& done, float seconds) {
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until && !done();) Step();
}

bool ScriptedShift::Walk(std::initializer_list<Point> route) {
    bool reached = true;
    for (Point p : route) {
        for (float until = Time::GameTime() + 15.0f; Time::GameTime() < until;) {
            Vector3 at = player->transform().Position();
            Vector3 to(p.x - at.x, 0, p.z - at.z);
            if (glm::length(to) < 0.15f) break;
            // The stick is read relative to the camera's heading.
            float yaw = Camera::Main()->transform().EulerAngles().y;
            Vector3 stick = Math::Euler(0, -yaw, 0) * glm::normalize(to);
            world_.input().SetAxis("Horizontal", stick.x);
            world_.input().SetAxis("Vertical", stick.z);
            Step();
        }
        Vector3 at = player->transform().Position();
        if (std::hypot(p.x - at.x, p.z - at.z) >= 0.3f) {
            ADD_FAILURE() << "the walk to " << p.x << ", " << p.z << " got stuck at " << at.x << ", " << at.z;
            reached = false;
            break;
        }
    }
    world_.input().SetAxis("Horizontal", 0);
    world_.input().SetAxis("Vertical", 0);
    return reached;
}

void ScriptedShift::Work() {
    WobblingStack& tower = *player->Stack();
    if (table->TrashPile()->Count() > 0) {
        if (!Walk({{2.6f, 7}, {2.6f, 1}, {-3, -4.3f}, {-5, -3.6f}})) return;
        WaitUntil([&] { return table->TrashPile()->Count() == 0; }, 3);
        int carried = tower.GetStackType() == StackType::Trash ? tower.Count() : 0;
        if (!Walk({{-3, -4.3f}, {6.4f, -6}})) return;
        WaitUntil([&] { return tower.Height() == 0; }, 3);
        if (tower.Height() == 0) trashBinned += carried;
        if (!Walk({{6, 2.6f}})) return;
        Wait(1.5f);
        Walk({{2.6f, 4}, {2.6f, 7}, {4, 7}});
    } else if (counter->FoodCount() < 6 && foodPile->Count() >= 3) {
        if (!Walk({{2.6f, 7}, {2.6f, 4.6f}, {-6, 4.4f}})) return;
        WaitUntil([&] { return tower.Count() >= player->Capacity() || foodPile->Count() == 0; }, 3);
        if (!Walk({{2.6f, 4.8f}})) return;
        WaitUntil([&] { return tower.Height() == 0; }, 3);
        Walk({{2.6f, 7}, {4, 7}});
    } else {
        Wait(3);
    }
}

std::vector<std::string> ScriptedShift::StuckCustomers() {
    std::map<const CustomerController*, Vector3> before;
    for (CustomerController* c : FindObjectsOfType<CustomerController>()) before[c] = c->transform().Position();
    Wait(3);
    std::vector<std::string> stuck;
    for (CustomerController* c : FindObjectsOfType<CustomerController>()) {
        auto it = before.find(c);
        if (it == before.end() || c->HasArrived()) continue;
        Vector3 p = c->transform().Position();
        if (glm::length(p - it->second) < 0.05f) stuck.push_back(std::to_string(p.x) + ", " + std::to_string(p.z));
    }
    return stuck;
}

std::vector<std::string> ScriptedShift::LostItems() {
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
        if (!go.ActiveSelf()) {
            ++waiting[go.Name()];
        } else if (!held.count(&go) && !Tweens::IsTweening(copy)) {
            Vector3 p = copy->Position();
            lost.push_back(go.Name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z));
        }
    }
    for (const char* name : {PoolManager::kFoodPool, PoolManager::kTrashPool, PoolManager::kMoneyPool})
        if (waiting[name] != pools.Available(name))
            lost.push_back(std::string(name) + ": " + std::to_string(waiting[name]) + " hidden copies, " +
                           std::to_string(pools.Available(name)) + " in the pool");
    return lost;
}

} // namespace restaurant01
