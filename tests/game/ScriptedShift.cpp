/*
 * Works Restaurant01 along fixed routes and records what happens there. Open writes a save record
 * and loads the scene from it; the constructor then finds the pieces, and Ready must hold before
 * the shift is stepped. Walk, Wait and WaitUntil all advance through Step, so its flags and totals
 * cover every frame of a round of Work.
 */
#include "tests/game/ScriptedShift.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace restaurant01 {

void ScriptedShift::Open(test::TestWorld& world, int32_t unlockCount, int32_t employees) {
    Animator::Install();
    RestaurantData saved("Restaurant01", 1000);
    saved.UnlockCount = unlockCount;
    saved.EmployeeAmount = employees;
    // The record has to be on file before the scene loads. Either assertion leaves only this
    // method, so callers must check for a fatal failure themselves.
    ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    world.Step();
}

int64_t ScriptedShift::MoneyOn(const MoneyPile& pile) { return pile.Count() + pile.HiddenMoney(); }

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
    // The net change, spending included: 50 to 80 and then 60 leaves 10.
    collected += manager.GetMoney() - before;
    for (CustomerController* c : FindObjectsOfType<CustomerController>())
        if (known_.insert(c).second) seen.emplace_back(c);
    for (const auto& c : seen) {
        if (!c) continue;
        AnimatorState state = c->GetComponent<Animator>()->CurrentState();
        someoneSat |= c->ReadyToEat() && state == AnimatorState::Sit;
        someoneAte |= state == AnimatorState::Eat;
    }
    // The flags only ever turn on, so a single frame is enough to record an event. The door counts
    // as open beyond 30 degrees from its unrotated position.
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
    // Nothing tells the caller whether the condition was met or time ran out, which is why Work
    // looks at the tower again before counting trash.
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until && !done();) Step();
}

bool ScriptedShift::Walk(std::initializer_list<Point> route) {
    test::StickWalker stick(world_, player->transform(), [this] { Step(); });
    ::testing::AssertionResult walked = stick.WalkThrough(route);
    if (!walked) ADD_FAILURE() << walked.message();
    return static_cast<bool>(walked);
}

void ScriptedShift::Work() {
    WobblingStack& tower = *player->Stack();
    // Trash comes first, then stocking, then serving. With 5 on the counter and 3 on the pile the
    // player fetches food; with 6 on the counter it stays put for three seconds.
    if (table->TrashPile()->Count() > 0) {
        if (!Walk({{2.6f, 7}, {2.6f, 1}, {-3, -4.3f}, {-5, -3.6f}})) return;
        WaitUntil([&] { return table->TrashPile()->Count() == 0; }, 3);
        // Read before the walk to the bin, because the tower is empty by the time the trash is
        // counted.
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
        // Customers who came in during the wait have no earlier position to compare, and those who
        // have arrived are expected to stand still.
        if (it == before.end() || c->HasArrived()) continue;
        Vector3 p = c->transform().Position();
        if (glm::length(p - it->second) < 0.05f) stuck.push_back(std::to_string(p.x) + ", " + std::to_string(p.z));
    }
    return stuck;
}

} // namespace restaurant01
