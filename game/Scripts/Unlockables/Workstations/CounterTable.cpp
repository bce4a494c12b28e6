/*
 * Runs the walk-in line once per frame: the spawn step may append a customer at the back of the
 * deque, then the serving step may take the front one off and seat it. A customer's position in
 * the deque is its queue point index, so a removal at the front is followed by sending new places
 * to those behind. The front customer leaves the deque only when its order is complete and a table
 * has taken it, so a lack of tables holds up the line.
 */
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Core/RandomPick.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Waypoints.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(CounterTable)

namespace {
const char* const kNoTemplate = "Müşteri şablonu eklenmemiş!";
const char* const kBrokenTemplate = "Müşteri şablonu boş ya da CustomerController içermiyor!";
} // namespace

void CounterTable::Describe(engine::FieldSet<CounterTable>& f) {
    f.Include<ServingCounter>()
        .Field("customerTemplates", &CounterTable::customerTemplates)
        .Field("foodStack", &CounterTable::servedStack);
}

engine::Vector3 CounterTable::FoodPoint() const {
    return servedStack ? servedStack->transform().Position() : transform().Position();
}
int32_t CounterTable::FoodCount() const { return servedStack ? servedStack->Count() : 0; }

// With 12 queue points the line holds 12, with 25 it holds 20. Without queue points the capacity
// is 0 and SpawnDue refuses every arrival.
int32_t CounterTable::LineCapacity() const {
    const Waypoints* places = QueuePoints();
    const int32_t count = places ? places->PointCount() : 0;
    return count < maxCustomers ? count : maxCustomers;
}

void CounterTable::Start() {
    seatings.clear();
    // The list is filled only here, so whether a table is active is tested at each search instead.
    for (Seating* seating : engine::FindObjectsOfType<Seating>(true)) seatings.emplace_back(seating);
}

void CounterTable::Update() {
    HandleCustomerSpawn();
    HandleFoodServing();
}

CustomerController* CounterTable::firstCustomer() const { return customers.front().Get(); }

void CounterTable::HandleCustomerSpawn() {
    // SpawnDue has already restarted the timer when it returns true, so a failed attempt below
    // waits for the next due spawn instead of warning on each frame.
    if (!SpawnDue(static_cast<int32_t>(customers.size()), LineCapacity())) return;

    if (customerTemplates.empty()) {
        engine::Log::Warning(kNoTemplate);
        return;
    }
    const engine::Prefab& chosen = customerTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(customerTemplates.size())))];
    if (!chosen) {
        engine::Log::Warning(kBrokenTemplate);
        return;
    }
    const engine::Vector3 at = SpawnPosition();
    engine::GameObject& made = engine::Instantiate(chosen, at, SpawnRotation());
    CustomerController* customer = made.GetComponent<CustomerController>();
    if (!customer) {
        // An object without the controller cannot join the line, so it is removed again rather
        // than left standing at the spawn point.
        engine::Destroy(&made);
        engine::Log::Warning(kBrokenTemplate);
        return;
    }
    engine::Transform* exit = DespawnPoint();
    customer->SetExitPoint(exit ? exit->Position() : at);
    customers.emplace_back(customer);
    // The customer is already in the deque, so the last index is size minus one: the third arrival
    // gets index 2.
    AssignQueuePoint(*customer, static_cast<int32_t>(customers.size()) - 1);
}

void CounterTable::AssignQueuePoint(CustomerController& customer, int32_t index) {
    Waypoints* places = QueuePoints();
    customer.UpdateQueue(places ? places->GetPoint(index) : nullptr, index == 0);
}

void CounterTable::HandleFoodServing() {
    engine::Transform* seat = nullptr;
    // The order of the two tests matters, because CheckAvailableSeating also occupies the seat it
    // finds. It may run only once the order is complete.
    if (ServeFirstInLine(customers) && CheckAvailableSeating(seat)) {
        // Read before the pop, since firstCustomer() looks at the front of the deque.
        // ServeFirstInLine has already ruled out an empty line and a null head.
        CustomerController* head = firstCustomer();
        customers.pop_front();
        head->AssignSeat(seat);
        UpdateQueuePositions();
    }
}

// Fills a partly used table before opening a free one. On success the seat is already occupied in
// the name of the first customer, so the call must come while that customer is still in the line.
bool CounterTable::CheckAvailableSeating(engine::Transform*& seat) {
    seat = nullptr;
    Seating* chosen = nullptr;
    for (const auto& seating : seatings)
        if (seating && seating->gameObject().ActiveInHierarchy() && seating->IsSemiFull()) {
            chosen = seating.Get();
            break;
        }
    // Else one of the free tables at random.
    if (!chosen)
        chosen = RandomPick::Draw(seatings, [](const Seating& s) { return s.gameObject().ActiveInHierarchy() && s.IsEmpty(); });
    if (!chosen) return false;
    seat = chosen->Occupy(firstCustomer());
    return true;
}

void CounterTable::UpdateQueuePositions() {
    int32_t index = 0;
    for (const auto& customer : customers) {
        if (CustomerController* c = customer.Get()) AssignQueuePoint(*c, index);
        // The index also advances past an entry whose customer is gone, which keeps places equal
        // to deque positions.
        ++index;
    }
}

} // namespace Marblequay::Velvetorchid
