/*
 * Runs a table from the first guest to the last one leaving. Occupy fills the seats in order and
 * starts BeginEating at the last one; that coroutine waits until everyone is ready, turns the
 * stacked food into trash and tips over time, then releases the guests. The customers and foods
 * lists are shared between outside calls and the coroutine, and IsEmpty and IsSemiFull read
 * customers to tell whether the table can take guests.
 */
#include "game/Scripts/Unlockables/Seating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(Seating)

void Seating::Describe(engine::FieldSet<Seating>& f) {
    f.Include<Unlockable>()
        .Field("baseEatTime", &Seating::baseEatTime)
        .Field("baseTipChance", &Seating::baseTipChance)
        .Field("seats", &Seating::seats)
        .Field("tableTop", &Seating::tableTop)
        .Field("trashPile", &Seating::trashPile)
        .Field("tipMoneyPile", &Seating::tipMoneyPile);
}

void Seating::UpdateStats() {
    Unlockable::UpdateStats();
    // Level 1 gives k = 0, so the base chance stands. With base 5 and four seats, level 2 gives (5
    // - 1) * 4 = 16 seconds for the whole meal, and a base tip chance of 0.4 becomes 0.5.
    const float k = static_cast<float>(UnlockLevel() - 1);
    eatTime = (baseEatTime - k) * static_cast<float>(seats.size());
    tipChance = baseTipChance + 0.1f * k;
    RestaurantManager* manager = RestaurantManager::Instance();
    tipLevel = manager ? manager->GetUpgradeLevel(Upgrade::Profit) : 0;
}

void Seating::Start() {
    if (RestaurantManager* manager = RestaurantManager::Instance()) foodStackOffset = manager->GetStackOffset(StackType::Food);
}

bool Seating::SeatsReady() const {
    // With no seats the loop below would pass, and IsEmpty would offer a table nobody can sit at.
    if (seats.empty()) return false;
    for (const auto& seat : seats)
        if (!seat) return false;
    return true;
}

bool Seating::HasTrash() const {
    const ObjectPile* pile = trashPile.Get();
    return pile && pile->Count() > 0;
}

bool Seating::IsSemiFull() const {
    const size_t taken = customers.size();
    return SeatsReady() && !HasTrash() && taken > 0 && taken < seats.size();
}

bool Seating::IsEmpty() const { return SeatsReady() && !HasTrash() && customers.empty(); }

engine::Transform* Seating::Occupy(CustomerController* customer) {
    customers.emplace_back(customer);
    const size_t taken = customers.size();
    // Equality, not at-least, so a customer beyond the last seat cannot start a second meal.
    if (taken == seats.size()) StartCoroutine(BeginEating());
    return taken <= seats.size() ? seats[taken - 1].Get() : nullptr;
}

void Seating::AddFoodOnTable(engine::Transform* food) {
    if (!food) return;
    foods.emplace_back(food);
    engine::Vector3 base = tableTop ? tableTop->Position() : transform().Position();
    // Height counts the items beneath: the third one sits 2 * foodStackOffset above the base.
    food->SetPosition(base + engine::Vector3(0.0f, foodStackOffset * static_cast<float>(foods.size() - 1), 0.0f));
    food->SetRotation(engine::Math::Identity());
}

engine::Routine Seating::BeginEating() {
    co_await engine::WaitUntil([this] {
        // A customer who is gone counts as ready; otherwise the table would wait forever.
        for (const auto& customer : customers)
            if (customer && !customer->ReadyToEat()) return false;
        return true;
    });

    // Indexed because the list may grow while the coroutine is suspended, which would invalidate
    // iterators.
    for (size_t i = 0; i < customers.size(); ++i) {
        if (CustomerController* customer = customers[i].Get()) customer->TriggerEat();
        co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.3f));
    }

    int32_t trashCount = 0;
    // Only a table with food on it has a meal to divide into bites.
    if (!foods.empty()) {
        // Fixed before the first bite: 16 seconds over 8 items is one every 2 seconds, and food
        // added meanwhile lengthens the meal.
        const float interval = eatTime / static_cast<float>(foods.size());
        while (!foods.empty()) {
            co_await engine::WaitForSeconds(interval);
            engine::Ref<engine::Transform> top = foods.back();
            foods.pop_back();
            if (top) PoolManager::GiveBack(&top->gameObject());
            ++trashCount;
            LeaveTip();
        }
    }

    // Trash is laid before the guests are released, so HasTrash can already block the table when
    // the customer list is cleared.
    while (trashCount > 0) {
        PoolManager* pools = PoolManager::Instance();
        if (ObjectPile* pile = trashPile.Get(); pile && pools) pile->AddObject(pools->SpawnObject(PoolManager::kTrashPool));
        --trashCount;
        co_await engine::WaitForSeconds(0.05f);
    }

    for (size_t i = 0; i < customers.size(); ++i) {
        if (CustomerController* customer = customers[i].Get()) customer->FinishEating();
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(1, 4)) * 0.5f);
    }
    customers.clear();
}

void Seating::LeaveTip() {
    if (engine::Random::Value() >= tipChance) return;
    const int32_t units = engine::Random::Range(2, tipLevel + 5);
    if (MoneyPile* pile = tipMoneyPile.Get()) pile->AddMoney(units);
}

} // namespace Marblequay::Velvetorchid
