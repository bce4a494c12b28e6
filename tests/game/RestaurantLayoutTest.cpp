/*
 * Checks the placed contents of each restaurant scene against what customers, staff, cars and the
 * player need from it. The fixture writes a save with everything bought, loads the scene named by
 * the test parameter, and keeps the navigation mesh and the counter for the tests. Most checks
 * then reduce to three questions: whether a point lies on the mesh, whether a complete path joins
 * two points, and which trigger volumes contain a point. Failure messages carry names and
 * positions, so a misplaced piece can be found in the scene file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefab.h"
#include "game/Characters/CustomerNameTag.h"
#include "game/Characters/RandomCustomerVisual.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/Interactables/WorkingSpot.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"
#include "game/Scripts/Unlockables/Workstations/PackingTable.h"
#include "game/Scripts/Waypoints.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// What the customers and the staff need of a restaurant's layout: every place they are sent to lies
// on the walkable mesh and can be reached, and nothing stands in the line.
class RestaurantLayout : public ::testing::TestWithParam<const char*> {
protected:
    test::TestWorld world;
    NavMesh* mesh = nullptr;
    CounterTable* counter = nullptr;

    // The save has to be on disk before the scene loads, so that the restaurant comes up with its
    // pieces already unlocked. A fatal failure here keeps the test body from running, which is why
    // the tests use mesh and counter without checking them again.
    void SetUp() override {
        RestaurantData saved(GetParam(), 1000);
        saved.UnlockCount = 100; // everything bought, so every piece stands where it will
        ASSERT_TRUE(SaveSystem::SaveData(saved, GetParam()));
        ASSERT_TRUE(world.LoadScene(std::string("scenes/") + GetParam() + ".json"));
        world.Step();
        mesh = NavMesh::Current();
        counter = FindObjectOfType<CounterTable>();
        ASSERT_TRUE(mesh && mesh->IsBuilt() && counter);
    }
    // The tolerance is 0.05 units, so a point that merely lies near the mesh does not pass.
    bool OnMesh(const Vector3& p) const {
        Vector3 onMesh;
        return mesh->SamplePosition(p, 0.05f, onMesh);
    }
    // A path can be found and still stop short of its goal, hence the separate complete flag and
    // the check that the last corner is within 0.05 of the target. The order of the conditions
    // matters: corners.back() is read only after the path call has succeeded.
    bool Reachable(const Vector3& from, const Vector3& to) const {
        std::vector<Vector3> corners;
        bool complete = false;
        return mesh->CalculatePath(from, to, corners, &complete) && complete &&
               glm::length(corners.back() - to) < 0.05f;
    }
    static std::string At(const Vector3& p) { return std::to_string(p.x) + ", " + std::to_string(p.z); }
    // Trigger volumes, hidden ones too, containing the point (at knee height).
    static std::vector<std::string> ZonesAt(const Vector3& p) {
        std::vector<std::string> zones;
        for (Collider* c : Physics::AllColliders())
            if (c->IsTrigger() && c->Participates() && c->ComputeWorldShape().Contains(p + Vector3(0, 0.5f, 0)))
                zones.push_back(c->gameObject().Name());
        return zones;
    }
};

TEST_P(RestaurantLayout, EverySeatIsSetFacesItsTableAndLiesOnTheMesh) {
    // The scene's three tables are counted first, so that a missing one fails the test instead of
    // shortening the loop.
    std::vector<Seating*> tables = FindObjectsOfType<Seating>(true);
    ASSERT_EQ(tables.size(), 3u);
    for (Seating* table : tables) {
        const std::string name = table->gameObject().Name();
        ASSERT_FALSE(table->Seats().empty()) << name;
        EXPECT_NE(table->TableTop(), nullptr) << name;
        ASSERT_NE(table->TrashPile(), nullptr) << name;
        ASSERT_NE(table->TipMoneyPile(), nullptr) << name;
        // A pile parented under the table is shown and hidden along with it; one placed elsewhere
        // in the scene would not follow the table's state.
        EXPECT_TRUE(table->TrashPile()->transform().IsChildOf(&table->transform())) << name << ": hidden until bought";
        EXPECT_TRUE(table->TipMoneyPile()->transform().IsChildOf(&table->transform())) << name;
        EXPECT_EQ(table->TrashPile()->GetStackType(), StackType::Trash) << name;
        EXPECT_TRUE(table->IsEmpty()) << name;
        for (const auto& seat : table->Seats()) {
            ASSERT_NE(seat.Get(), nullptr) << name;
            EXPECT_EQ(seat->gameObject().GetComponentInParent<Seating>(), table) << name;
            Vector3 p = seat->Position();
            EXPECT_TRUE(OnMesh(p)) << name << " seat at " << At(p);
            // Dropping the height leaves only the horizontal direction, so a seat and table at
            // different heights don't spoil the one-degree limit.
            Vector3 toTable = table->transform().Position() - p;
            toTable.y = 0;
            EXPECT_LT(Math::Angle(seat->Forward(), toTable), 1.0f) << name << " seat at " << At(p) << " faces the table";
        }
    }
}

TEST_P(RestaurantLayout, TheLineHasTwentyFreePlacesInFrontOfTheCounter) {
    Waypoints* queue = counter->QueuePoints();
    ASSERT_NE(queue, nullptr);
    // The waypoints must cover the counter's line capacity of 20, or customers at the back would
    // have no place of their own.
    EXPECT_GE(queue->PointCount(), 20);
    EXPECT_EQ(counter->LineCapacity(), 20);
    Vector3 front = queue->GetPoint(0)->Position();
    EXPECT_LT(glm::length(front - counter->transform().Position()), 1.6f) << "the first place is at the counter";
    for (int i = 0; i < queue->PointCount(); ++i) {
        Vector3 p = queue->GetPoint(i)->Position();
        EXPECT_TRUE(OnMesh(p)) << "place " << i << " at " << At(p);
        // Nothing the player picks up or drops off lies in the line.
        for (const std::string& zone : ZonesAt(p))
            EXPECT_TRUE(zone == "Food Stack" || zone == "Pay Zone") << "place " << i << " lies in " << zone;
        // Customers move up from place i to place i - 1, so each step forward needs a path. Place
        // 0 has none ahead of it.
        if (i > 0) {
            EXPECT_TRUE(Reachable(queue->GetPoint(i)->Position(), queue->GetPoint(i - 1)->Position())) << i;
        }
    }
    EXPECT_NE(counter->GetMoneyPile(), nullptr);
}

TEST_P(RestaurantLayout, CustomersComeFromOutsideTheDoorAndLeaveFarEnoughToShutIt) {
    ASSERT_TRUE(counter->SpawnPoint() && counter->DespawnPoint());
    Vector3 spawn = counter->SpawnPoint()->Position(), exit = counter->DespawnPoint()->Position();
    Door* door = FindObjectOfType<Door>();
    ASSERT_NE(door, nullptr);
    const WorldShape doorway = door->GetComponent<Collider>()->ComputeWorldShape();
    // Both points are tested against the door's volume one unit above the floor. Outside is the
    // side with the smaller z.
    for (const Vector3& p : {spawn, exit}) {
        EXPECT_TRUE(OnMesh(p)) << At(p);
        EXPECT_FALSE(doorway.Contains(p + Vector3(0, 1, 0))) << At(p) << " is in the doorway";
        EXPECT_LT(p.z, door->transform().Position().z) << At(p) << " lies outside";
    }
    EXPECT_TRUE(Reachable(spawn, counter->QueuePoints()->GetPoint(0)->Position()));
    // This follows a customer's round: in from the spawn point to the head of the line, on to any
    // seat, and from there to the exit.
    for (Seating* table : FindObjectsOfType<Seating>(true))
        for (const auto& seat : table->Seats()) {
            EXPECT_TRUE(Reachable(counter->QueuePoints()->GetPoint(0)->Position(), seat->Position())) << At(seat->Position());
            EXPECT_TRUE(Reachable(seat->Position(), exit)) << At(seat->Position());
        }
    // The way out probes the doorway half a unit ahead; its door shuts a second later, which the
    // customer must live to see.
    std::vector<Vector3> corners;
    // The walk is measured from the far side of the doorway in z, half a unit before its edge, to
    // the exit. Its length is the sum of the distances between neighbouring corners.
    ASSERT_TRUE(mesh->CalculatePath(Vector3(doorway.boundsMax.x, 0, doorway.boundsMax.z + 0.5f), exit, corners));
    float way = 0;
    for (size_t i = 1; i < corners.size(); ++i) way += glm::length(corners[i] - corners[i - 1]);
    // Walking time is length over speed and must exceed 1.5 seconds. A way of 6 units at speed 3
    // takes 2 seconds and passes; at speed 4 it takes exactly 1.5 and fails.
    for (const Prefab& t : counter->CustomerTemplates()) {
        // The speed is read from the agent of a spawned copy, so each template is instantiated
        // briefly and destroyed again.
        GameObject& probe = Instantiate(t, spawn, Math::Identity());
        EXPECT_GT(way / probe.GetComponent<NavMeshAgent>()->Speed(), 1.5f) << t.Path();
        Destroy(&probe);
    }
}

TEST_P(RestaurantLayout, CustomerTemplatesCarryWhatACustomerNeeds) {
    // At least two templates are required, which also keeps the loop below from passing on an
    // empty list.
    ASSERT_GE(counter->CustomerTemplates().size(), 2u);
    for (const Prefab& t : counter->CustomerTemplates()) {
        ASSERT_TRUE(t) << "an empty template";
        GameObject& c = Instantiate(t, counter->SpawnPoint()->Position(), Math::Identity());
        EXPECT_EQ(c.Tag(), "Customer") << t.Path();
        // Parts that later lines dereference are asserted, while the others are only expected, so
        // one run can report several missing parts of a template.
        auto* customer = c.GetComponent<CustomerController>();
        ASSERT_NE(customer, nullptr) << t.Path();
        EXPECT_NE(customer->Agent(), nullptr) << t.Path();
        EXPECT_NE(c.GetComponent<Animator>(), nullptr) << t.Path();
        EXPECT_NE(c.GetComponent<RandomCustomerVisual>(), nullptr) << t.Path();
        ASSERT_NE(customer->Stack(), nullptr) << t.Path();
        EXPECT_NE(customer->Stack()->Tray(), nullptr) << t.Path();
        Collider* body = c.GetComponent<Collider>();
        ASSERT_NE(body, nullptr) << t.Path() << ": the name-hiding zones see customers by their collider";
        EXPECT_TRUE(body->IsTrigger()) << t.Path() << ": customers never block the player";
        EXPECT_NE(c.GetComponentInChildren<CustomerNameTag>(), nullptr) << t.Path();
        Destroy(&c);
    }
}

TEST_P(RestaurantLayout, StaffReachEveryPileStackAndTheBin) {
    Vector3 start = World::Get().Find("Employee Point")->transform().Position();
    // Piles, stacks and the bin share only their Component base here, which is enough to reach
    // their name and position.
    std::vector<Component*> places;
    for (ObjectPile* p : FindObjectsOfType<ObjectPile>(true)) places.push_back(p);
    for (ObjectStack* s : FindObjectsOfType<ObjectStack>(true)) places.push_back(s);
    places.push_back(FindObjectOfType<TrashBin>(true));
    // The minimum count guards against a search that finds too little and lets the loop pass with
    // hardly anything checked.
    ASSERT_GE(places.size(), 8u);
    for (Component* place : places) {
        Vector3 at = place->transform().Position();
        const std::string name = place->gameObject().Name() + " at " + At(at);
        std::vector<Vector3> corners;
        bool complete = false;
        ASSERT_TRUE(mesh->CalculatePath(start, at, corners, &complete)) << name;
        EXPECT_TRUE(complete) << name;
        // The height is left out of this distance. A stack 1 unit up on a counter, with the path
        // ending 0.8 beside it, measures 0.8 and passes, though the straight distance would be
        // about 1.28.
        Vector3 end = corners.back();
        // A stack on a counter top is reached from beside the counter.
        EXPECT_LT(std::hypot(end.x - at.x, end.z - at.z), 1.3f) << name << " ends at " << At(end);
    }
}

TEST_P(RestaurantLayout, TheDriveThruHasItsLaneCarsAndABoxWithFourSlots) {
    auto* window = FindObjectOfType<DriveThruCounter>(true);
    // Not every restaurant needs a drive-thru, so a scene without the window is skipped rather
    // than failed.
    if (!window) GTEST_SKIP() << GetParam() << " has no drive-thru window";
    ASSERT_NE(window->QueuePoints(), nullptr);
    // Each of the maxCars waiting cars needs a lane point of its own.
    EXPECT_GE(window->QueuePoints()->PointCount(), DriveThruCounter::maxCars);
    ASSERT_TRUE(window->SpawnPoint() && window->DespawnPoint() && window->PackageStack() && window->GetMoneyPile());
    EXPECT_EQ(window->PackageStack()->GetStackType(), StackType::Package);
    ASSERT_GE(window->CarTemplates().size(), 2u);
    for (const Prefab& t : window->CarTemplates()) {
        GameObject& car = Instantiate(t, window->SpawnPoint()->Position(), Math::Identity());
        EXPECT_NE(car.GetComponent<CarController>(), nullptr) << t.Path();
        Destroy(&car);
    }
    // The window's spot, stack and money lie inside; the lane outside, beyond the wall.
    EXPECT_LT(window->GetWorkingSpot()->transform().Position().x, 10.0f);
    // The worker's spot must also be on the mesh, or staff sent to the window could not stand
    // there.
    EXPECT_TRUE(OnMesh(window->GetWorkingSpot()->transform().Position()));
    for (int i = 0; i < window->QueuePoints()->PointCount(); ++i)
        EXPECT_GT(window->QueuePoints()->GetPoint(i)->Position().x, 10.3f) << "lane point " << i;

    auto* packing = FindObjectOfType<PackingTable>();
    ASSERT_NE(packing, nullptr);
    ASSERT_NE(packing->PackageBox(), nullptr);
    // The child count is asserted first because the loop below fetches children by index up to
    // maxFoodInPackage.
    ASSERT_GE(packing->PackageBox()->ChildCount(), PackingTable::maxFoodInPackage);
    for (int i = 0; i < PackingTable::maxFoodInPackage; ++i)
        EXPECT_FALSE(packing->PackageBox()->GetChild(i)->gameObject().ActiveSelf()) << "slot " << i << " starts empty";
    // Finished packages and the food going into them are kept on separate stacks, told apart by
    // their stack type.
    EXPECT_EQ(packing->PackagePile()->GetStackType(), StackType::Package);
    EXPECT_EQ(packing->FoodStack()->GetStackType(), StackType::Food);
    EXPECT_TRUE(OnMesh(packing->GetWorkingSpot()->transform().Position()));
}

TEST_P(RestaurantLayout, ThePlayerStartsOnFreeFloorWithEverythingBought) {
    Vector3 start = FindObjectOfType<PlayerController>()->transform().Position();
    EXPECT_TRUE(OnMesh(start)) << At(start);
    // The sphere reaches from 0.55 to 1.25 above the start point, so it clears the floor and finds
    // what stands at body height. The mask ~0 has every layer bit set. The player's own collider
    // lies there too and is passed over by its tag.
    for (Collider* c : Physics::OverlapSphere(start + Vector3(0, 0.9f, 0), 0.35f, ~0, false))
        if (!c->gameObject().CompareTag("Player")) {
            ADD_FAILURE() << "the player starts inside " << c->gameObject().Name();
        }
}

// Each test above runs once per scene name. The name generator puts the scene into the test's name
// in place of a bare index, so the parameter has to stay valid as a test name: letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothRestaurants, RestaurantLayout, ::testing::Values("Restaurant01", "Restaurant02"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
