#include "game/Scripts/Unlockables/Workstations/CounterTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/ServiceRates.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(CounterTable)

namespace {
const char* const kNoTemplate = "Müşteri şablonu eklenmemiş!";
const char* const kBrokenTemplate = "Müşteri şablonu boş ya da CustomerController içermiyor!";
} // namespace

void CounterTable::Describe(engine::FieldSet<CounterTable>& f) {
    f.Include<Workstation>()
        .Field("baseInterval", &CounterTable::baseInterval)
        .Field("basePrice", &CounterTable::basePrice)
        .Field("priceIncrementRate", &CounterTable::priceIncrementRate)
        .Field("baseStack", &CounterTable::baseStack)
        .Field("spawnPoint", &CounterTable::spawnPoint)
        .Field("despawnPoint", &CounterTable::despawnPoint)
        .Field("queuePoints", &CounterTable::queuePoints)
        .Field("customerTemplates", &CounterTable::customerTemplates)
        .Field("foodStack", &CounterTable::foodStack)
        .Field("moneyPile", &CounterTable::moneyPile);
}

engine::Vector3 CounterTable::FoodPoint() const { return foodStack ? foodStack->transform().Position() : transform().Position(); }
int32_t CounterTable::FoodCount() const { return foodStack ? foodStack->Count() : 0; }
engine::Vector3 CounterTable::MoneyPoint() const { return moneyPile ? moneyPile->transform().Position() : transform().Position(); }

int32_t CounterTable::LineCapacity() const {
    const int32_t places = queuePoints ? queuePoints->PointCount() : 0;
    return places < maxCustomers ? places : maxCustomers;
}

void CounterTable::UpdateStats() {
    Workstation::UpdateStats();
    const ServiceRates rates = ServiceRates::At(UnlockLevel(), baseInterval, basePrice, priceIncrementRate, baseStack);
    spawnInterval = rates.spawnInterval;
    serveInterval = rates.serveInterval;
    if (ObjectStack* stack = foodStack.Get()) stack->SetMaxStack(rates.stackRoom);
    sellPrice = rates.sellPrice;
}

void CounterTable::Start() {
    seatings.clear();
    for (Seating* seating : engine::FindObjectsOfType<Seating>(true)) seatings.emplace_back(seating);
}

void CounterTable::Update() {
    HandleCustomerSpawn();
    HandleFoodServing();
}

CustomerController* CounterTable::firstCustomer() const { return customers.front().Get(); }

void CounterTable::HandleCustomerSpawn() {
    spawnTimer += engine::Time::DeltaTime();
    if (spawnTimer < spawnInterval) return;
    if (static_cast<int32_t>(customers.size()) >= LineCapacity()) return;
    spawnTimer = 0.0f;

    if (customerTemplates.empty()) {
        engine::Log::Warning(kNoTemplate);
        return;
    }
    const engine::Prefab& chosen = customerTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(customerTemplates.size())))];
    if (!chosen) {
        engine::Log::Warning(kBrokenTemplate);
        return;
    }
    const engine::Vector3 at = spawnPoint ? spawnPoint->Position() : transform().Position();
    const engine::Quaternion facing = spawnPoint ? spawnPoint->Rotation() : transform().Rotation();
    engine::GameObject& made = engine::Instantiate(chosen, at, facing);
    CustomerController* customer = made.GetComponent<CustomerController>();
    if (!customer) {
        engine::Destroy(&made);
        engine::Log::Warning(kBrokenTemplate);
        return;
    }
    customer->SetExitPoint(despawnPoint ? despawnPoint->Position() : at);
    customers.emplace_back(customer);
    AssignQueuePoint(*customer, static_cast<int32_t>(customers.size()) - 1);
}

void CounterTable::AssignQueuePoint(CustomerController& customer, int32_t index) {
    customer.UpdateQueue(queuePoints ? queuePoints->GetPoint(index) : nullptr, index == 0);
}

void CounterTable::HandleFoodServing() {
    if (customers.empty()) return;
    CustomerController* head = firstCustomer();
    if (!head || !head->HasOrder()) return;
    serveTimer += engine::Time::DeltaTime();
    if (serveTimer < serveInterval) return;
    serveTimer = 0.0f;

    ObjectStack* stack = foodStack.Get();
    if (HasWorker() && stack && stack->Count() >= 1 && head->OrderCount() >= 1) {
        // No money without food: a stack that gives nothing back serves nothing.
        if (engine::Transform* item = stack->RemoveFromStack()) {
            head->FillOrder(item);
            CollectPayment();
        }
    }

    engine::Transform* seat = nullptr;
    if (head->OrderCount() == 0 && CheckAvailableSeating(seat)) {
        customers.pop_front();
        head->AssignSeat(seat);
        UpdateQueuePositions();
    }
}

void CounterTable::CollectPayment() {
    MoneyPile* pile = moneyPile.Get();
    if (!pile) return;
    for (int32_t i = 0; i < sellPrice; ++i) pile->AddMoney();
}

bool CounterTable::CheckAvailableSeating(engine::Transform*& seat) {
    seat = nullptr;
    Seating* chosen = nullptr;
    for (const auto& seating : seatings)
        if (seating && seating->gameObject().ActiveInHierarchy() && seating->IsSemiFull()) {
            chosen = seating.Get();
            break;
        }
    if (!chosen) {
        // One of the free tables at random, counted then picked, so nothing is allocated.
        auto isFree = [](const engine::Ref<Seating>& s) { return s && s->gameObject().ActiveInHierarchy() && s->IsEmpty(); };
        int free = 0;
        for (const auto& seating : seatings) free += isFree(seating) ? 1 : 0;
        if (free == 0) return false;
        int pick = engine::Random::Range(0, free);
        for (const auto& seating : seatings)
            if (isFree(seating) && pick-- == 0) {
                chosen = seating.Get();
                break;
            }
    }
    seat = chosen->Occupy(firstCustomer());
    return true;
}

void CounterTable::UpdateQueuePositions() {
    int32_t index = 0;
    for (const auto& customer : customers) {
        if (CustomerController* c = customer.Get()) AssignQueuePoint(*c, index);
        ++index;
    }
}

} // namespace Marblequay::Velvetorchid
