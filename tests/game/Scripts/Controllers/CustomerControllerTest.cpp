/*
 * Drives customers through a small scene built from JSON and checks what can be seen from outside:
 * positions, the door's turn, the bubble's text, the tray, the table and the animator. The fixture
 * loads a street, door, queue place and one-seat table before each test, and a test then spawns a
 * customer, gives it a queue place or a seat, and steps the world until a condition holds. The
 * long test follows one customer through the whole chain, where each stage starts from the state
 * the last one left. The shorter ones single out the door probe, the range of order sizes and the
 * timing of sitting down.
 */
#include "game/Scripts/Controllers/CustomerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/UI/OrderInfo.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/SceneJson.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// A street, a doorway with its door, the line's first place, a one-seat table and the interface
// with the food order bubble: one customer's whole road.
const std::string kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 14, -13], "rotation": [50, 0, 0]},
   "components": [{"type": "Camera"}]},
  {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
   "components": [{"type": "BoxCollider", "settings": {"size": [30, 0.1, 30]}}]},
  {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {"walkable": [{"ref": "floor", "component": "BoxCollider"}]}}]},
  {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
     {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 8}, {"templateObject": {"prefab": "prefabs/Trash.json"}, "size": 8},
     {"templateObject": {"prefab": "prefabs/Money.json"}, "size": 40}]}}]},
  {"name": "Doorway", "layer": "Entrance", "transform": {"position": [0, 0, -5]},
   "components": [{"type": "Door", "settings": {"doorTransform": {"ref": "hinge"}}},
                  {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [3, 2.4, 2], "center": [0, 1.2, 0]}}],
   "children": [{"id": "hinge", "name": "Hinge", "transform": {"position": [-1.5, 0, 0]}}]},
  {"id": "place", "name": "Place", "transform": {"position": [0, 0, 2]}},
  {"name": "Table", "transform": {"position": [5, 0, 4]},
   "components": [{"type": "Seating", "settings": {"seats": [{"ref": "seat"}], "tableTop": {"ref": "top"},
                    "trashPile": {"ref": "trash", "component": "ObjectPile"}, "tipMoneyPile": {"ref": "tips", "component": "MoneyPile"}}},
                  {"type": "BoxCollider", "settings": {"size": [1.4, 0.8, 1.4], "center": [0, 0.4, 0]}}],
   "children": [
     {"id": "seat", "name": "Seat", "transform": {"position": [-1.3, 0, 0], "rotation": [0, 90, 0]}},
     {"id": "top", "name": "Top", "transform": {"position": [0, 0.78, 0]}},
     {"id": "trash", "name": "Trash", "transform": {"position": [0, 0.78, 0]}, "components": [{"type": "ObjectPile", "settings": {"stackType": "Trash"}}]},
     {"id": "tips", "name": "Tips", "transform": {"position": [0, 0, -1.5]}, "components": [{"type": "MoneyPile"}]}]},)" +
    SceneJson::OrderBubbleCanvas("foodOrderInfo", "Bubble") + "]}";

// Each test gets its own world with the scene loaded and the table unlocked. The pointers are
// looked up in that scene and are not owned here, so they hold just as long as its objects do.
class CustomerControllerTest : public ::testing::Test {
protected:
    test::TestWorld world;
    Seating* table = nullptr;
    Transform* hinge = nullptr;
    OrderInfo* bubble = nullptr;
    Text* bubbleText = nullptr;

    void SetUp() override {
        Animator::Install();
        ASSERT_TRUE(world.LoadSceneFromString(kScene));
        table = World::Get().FindObjectOfType<Seating>(true);
        table->Unlock(false);
        hinge = World::Get().Find("Doorway")->transform().Find("Hinge");
        bubble = World::Get().FindObjectOfType<OrderInfo>(true);
        ASSERT_TRUE(table && hinge && bubble);
        bubbleText = bubble->gameObject().GetComponentInChildren<Text>(true);
        // One frame runs before the test body, so the scene has been stepped once when the first
        // customer appears.
        world.Step();
    }

    // The default start is 4 units outside the doorway at z -5, on the line x = 0 that leads
    // through it to the place at z 2.
    CustomerController& Spawn(const Vector3& at = {0, 0, -9}) {
        GameObject& go = Instantiate(SceneLoader::LoadPrefab("prefabs/Customer.json"), at, Math::Identity());
        return *go.GetComponent<CustomerController>();
    }
    // The hinge has no rotation in the scene, so its angle from identity tells how far the door
    // has swung, whichever way it turns. The slack of 1 lets a door that has all but closed count
    // as shut.
    bool DoorOpen() const { return Math::Angle(hinge->LocalRotation(), Math::Identity()) > 1.0f; }
    template <class F>
    int FramesUntil(F done, int limit = 3000) {
        // The default limit of 3000 frames is 50 s at 60 frames a second. Callers take a result
        // above 0 as success, so a condition that is never met fails the test instead of hanging
        // it.
        return world.FramesUntil(done, limit);
    }
    // Hands over one food item from the pool. It is placed one unit up and one unit along z from
    // the customer first, so its flight to the tray starts close by.
    void Serve(CustomerController& c) {
        GameObject* food = PoolManager::Instance()->SpawnObject(PoolManager::kFoodPool);
        food->transform().SetPosition(c.transform().Position() + Vector3(0, 1, 1));
        c.FillOrder(&food->transform());
    }
};

TEST_F(CustomerControllerTest, OneCustomersRoadFromTheStreetToTheExit) {
    CustomerController& c = Spawn();
    // The customer is destroyed at the end of this test. The Ref can still be asked then, while
    // the plain reference must no longer be used.
    Ref<CustomerController> alive(&c);
    c.SetExitPoint({0, 0, -11});
    GameObject* place = World::Get().Find("Place");
    // The second argument marks the customer as first in line, which is what lets it order once it
    // arrives.
    c.UpdateQueue(place ? &place->transform() : nullptr, true);
    Animator& anim = *c.GetComponent<Animator>();

    // In through the door: it opens as the customer comes up to it and shuts a second later.
    ASSERT_GT(FramesUntil([&] { return DoorOpen(); }), 0);
    // The doorway's trigger is 2 deep around z -5, so its outer face lies at z -6. A customer
    // still below -5.9 has at most just touched it, which shows that the door opens ahead of the
    // customer.
    EXPECT_LT(c.transform().Position().z, -5.9f) << "opened from outside the doorway";
    EXPECT_TRUE(anim.GetBool("IsMoving"));
    // 55 frames are about 0.92 s, a lower bound just short of the second the door stays open.
    ASSERT_GT(FramesUntil([&] { return !DoorOpen(); }), 55) << "shut about a second later";
    EXPECT_FALSE(c.HasOrder()) << "no order before the first place is reached";

    // At the place: the order, between 1 and 5, in the bubble above the customer.
    ASSERT_GT(FramesUntil([&] { return c.HasOrder(); }), 0);
    EXPECT_LT(glm::length(c.transform().Position() - Vector3(0, 0, 2)), 0.05f);
    const int32_t ordered = c.OrderCount();
    ASSERT_GE(ordered, 1);
    ASSERT_LE(ordered, 5);
    EXPECT_EQ(bubble->Displayer(), &c.transform());
    EXPECT_EQ(bubbleText->GetText(), std::to_string(ordered));
    // The animator's flag may trail the arrival, so two frames pass before it is read.
    world.Step(2);
    EXPECT_FALSE(anim.GetBool("IsMoving"));

    // Served item by item onto the tray; the bubble counts down, then asks for a seat.
    for (int32_t left = ordered - 1; left >= 0; --left) {
        // The count drops as soon as the item is handed over, not when it lands. An order of 3
        // reads 2, then 1, then the request for a seat.
        Serve(c);
        EXPECT_EQ(c.OrderCount(), left);
        EXPECT_EQ(bubbleText->GetText(), left > 0 ? std::to_string(left) : std::string("NO SEAT!"));
    }
    EXPECT_EQ(c.Stack()->Height(), ordered);
    // Height already includes items still in flight, as the check above needs no wait. Count is
    // read after 0.35 s, when the last item has landed.
    world.StepSeconds(0.35f);
    EXPECT_EQ(c.Stack()->Count(), ordered) << "landed on the tray";

    // A seat: the bubble goes, the walk starts 0.3 s later, and the food goes onto the table.
    Transform* seat = table->Occupy(&c);
    // The seat comes from the table's own Occupy, so the table already lists this customer as a
    // guest when the walk begins.
    c.AssignSeat(seat);
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    // 0.25 s ends shortly before the 0.3 s wait does, so the customer must still be at the queue
    // place.
    world.StepSeconds(0.25f);
    EXPECT_LT(glm::length(c.transform().Position() - Vector3(0, 0, 2)), 0.05f) << "waits for its food to land";
    ASSERT_GT(FramesUntil([&] { return c.ReadyToEat(); }), 0);
    EXPECT_LT(glm::length(c.transform().Position() - seat->Position()), 0.05f);
    // The seat stands at x -1.3 from the table's centre and is turned by 90 degrees, so its
    // forward points along x towards the table.
    EXPECT_LT(Math::Angle(c.transform().Forward(), seat->Forward()), 0.11f) << "faces the table";
    EXPECT_EQ(static_cast<int32_t>(table->Foods().size()), ordered);
    EXPECT_EQ(c.Stack()->Height(), 0);
    world.Step();
    EXPECT_EQ(anim.CurrentState(), AnimatorState::Sit);

    // The one-seat table eats at once, then sends the customer out through the door.
    ASSERT_GT(FramesUntil([&] { return anim.CurrentState() == AnimatorState::Eat; }), 0);
    ASSERT_GT(FramesUntil([&] { return table->Customers().empty(); }), 0);
    EXPECT_TRUE(table->Foods().empty());
    // Each eaten item leaves one piece of trash, so an order of 3 leaves 3.
    EXPECT_EQ(table->TrashPile()->Count(), ordered);
    ASSERT_GT(FramesUntil([&] { return DoorOpen(); }), 0) << "the door opens on the way out";
    ASSERT_GT(FramesUntil([&] { return !alive; }), 0) << "gone at the exit";
    // The exit at z -11 is 5 units beyond the trigger's outer face, a longer walk than the door's
    // open time.
    EXPECT_FALSE(DoorOpen()) << "the exit lies far enough out that the door shut behind it";
}

// Loads a scene of its own and finds its objects by name, so none of the pointers set in SetUp are
// used. Plain Door spans x -1.5 to 1.5 across the walk but lacks the Entrance layer. Side Door has
// the layer but spans x 2.5 to 3.5, clear of the walk at x = 0.
TEST_F(CustomerControllerTest, TheProbeSeesOnlyEntrancesStraightAhead) {
    // A doorway on another layer, and one beside the walk: neither opens.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [30, 0.1, 30]}}]},
      {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {"walkable": [{"ref": "floor", "component": "BoxCollider"}]}}]},
      {"name": "Plain Door", "transform": {"position": [0, 0, -5]},
       "components": [{"type": "Door", "settings": {"doorTransform": {"ref": "h1"}}},
                      {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [3, 2.4, 2], "center": [0, 1.2, 0]}}],
       "children": [{"id": "h1", "name": "Hinge"}]},
      {"name": "Side Door", "layer": "Entrance", "transform": {"position": [3, 0, -5]},
       "components": [{"type": "Door", "settings": {"doorTransform": {"ref": "h2"}}},
                      {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1, 2.4, 2], "center": [0, 1.2, 0]}}],
       "children": [{"id": "h2", "name": "Hinge"}]},
      {"id": "place", "name": "Place", "transform": {"position": [0, 0, 2]}}
    ]})"));
    world.Step();
    CustomerController& c = Spawn();
    c.UpdateQueue(&World::Get().Find("Place")->transform(), false);
    // The place at z 2 lies past both doors at z -5, so on arrival the customer has gone by each
    // of them.
    ASSERT_GT(FramesUntil([&] { return c.HasArrived(); }), 0);
    for (const char* name : {"Plain Door", "Side Door"})
        EXPECT_EQ(World::Get().Find(name)->transform().Find("Hinge")->LocalRotation(), Math::Identity()) << name;
    EXPECT_FALSE(c.HasOrder()) << "not first in line: no order";
}

TEST_F(CustomerControllerTest, OrdersRangeFromOneToTheMostAnOrderAsks) {
    for (int32_t most : {1, 5}) {
        // Indexed by order size, hence one slot more than the largest order. Slot 0 stays unused
        // because an order is at least 1.
        std::vector<int> seen(static_cast<size_t>(most) + 1, 0);
        // If sizes are equally likely, 60 draws miss a given one of five with a chance of 0.8 to
        // the power 60, about 1.5 in a million. A largest order of 1 also shows that the upper
        // bound is included.
        for (int i = 0; i < 60; ++i) {
            GameObject& go = world.InstantiateFromString(
                R"({"name": "Guest", "components": [{"type": "CustomerController", "settings": {"maxOrder": )" +
                std::to_string(most) + "}}]}");
            auto* c = go.GetComponent<CustomerController>();
            c->UpdateQueue(nullptr, true); // no agent: it stands where it is, and has arrived
            world.Step();
            ASSERT_TRUE(c->HasOrder());
            ASSERT_GE(c->OrderCount(), 1);
            ASSERT_LE(c->OrderCount(), most);
            ++seen[static_cast<size_t>(c->OrderCount())];
            Destroy(&go);
        }
        // The asserts above keep sizes inside the range, and this loop shows that the whole range
        // is reached, both ends included.
        for (int32_t n = 1; n <= most; ++n) EXPECT_GT(seen[static_cast<size_t>(n)], 0) << n << " of " << most;
    }
}

TEST_F(CustomerControllerTest, AnEmptyTrayAtTheSeatSitsDownAtOnce) {
    GameObject& go = world.InstantiateFromString(R"({"name": "Guest", "components": [{"type": "Animator"}, {"type": "CustomerController"}]})");
    auto* c = go.GetComponent<CustomerController>();
    Transform* seat = table->Occupy(c);
    // Turned to the seat's rotation beforehand, so no frames go into turning and the count below
    // holds the wait and the arrival alone.
    go.transform().SetRotation(seat->Rotation());
    c->AssignSeat(seat);
    int frames = FramesUntil([&] { return c->ReadyToEat(); });
    // 0.3 s is 18 frames at 60 a second, and the arrival test adds one. The exact comparison means
    // that a single extra frame on this path fails the test.
    EXPECT_EQ(frames, 19) << "0.3 s, a frame for the arrival test, and seated in that frame: it faces the table already";
}

} // namespace
