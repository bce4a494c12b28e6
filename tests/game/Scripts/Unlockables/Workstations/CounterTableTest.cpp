#include "game/Scripts/Unlockables/Workstations/CounterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Waypoints.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/SceneJson.h"
#include "tests/game/Scripts/Unlockables/Workstations/LineFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The fixture's frames are an eighth of a second: 3.5 s are 28 of them, 1.5 s 12 and 0.375 s 3.

const char* const kNoTemplate = "Müşteri şablonu eklenmemiş!";
const char* const kBrokenTemplate = "Müşteri şablonu boş ya da CustomerController içermiyor!";

const std::string kGuest = R"({"prefab": "prefabs/CounterTableGuest.json"})";
const std::string kOneItemGuest = R"({"prefab": "prefabs/CounterTableOneItemGuest.json"})";
const std::string kWalker = R"({"prefab": "prefabs/CounterTableWalker.json"})";
const std::string kStatue = R"({"prefab": "prefabs/CounterTableStatue.json"})";

const Vector3 kSpawn(-12, 0, -8);
const Vector3 kExit(12, 0, -8);

Vector3 PlaceAt(int i) { return Vector3(-9.0f + 0.8f * static_cast<float>(i), 0.0f, -4.0f); }

// A table in a row along z = 8 with its seats in front and its trash pile on top. Its meals last
// long enough that no table empties again while a test runs.
std::string Table(const std::string& name, int seats, float x) {
    std::string list, children;
    for (int i = 0; i < seats; ++i) {
        const std::string id = name + "Seat" + std::to_string(i);
        list += std::string(i ? ", " : "") + R"({"ref": ")" + id + R"("})";
        children += R"({"id": ")" + id + R"(", "name": "Seat )" + std::to_string(i) + R"(", "transform": {"position": [)" +
                    std::to_string(0.7f * static_cast<float>(i) - 0.7f) + R"(, 0, -1]}},)";
    }
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           R"(, 0, 8]}, "components": [{"type": "Seating", "settings": {"baseEatTime": 100, "seats": [)" + list +
           R"(], "trashPile": {"ref": ")" + name + R"(Trash", "component": "ObjectPile"}}}], "children": [)" + children +
           R"({"id": ")" + name + R"(Trash", "name": "Trash", "transform": {"position": [0, 0.8, 0]},
             "components": [{"type": "ObjectPile", "settings": {"stackType": "Trash"}}]}]},)";
}

// The manager reads the profit level from the saved record of the scene it is loaded in.
const std::string kManager = R"({"name": "Manager", "components": [{"type": "RestaurantManager"}]},)";

struct Layout {
    int places = 10;
    std::string templates = "[" + kGuest + "]";
    std::string manager;         // kManager to read a saved profit level
    std::string tables;          // Table(...) entries, in list order
    bool navMesh = false;        // a floor to walk on, for templates with an agent
    std::string counterSettings; // more settings, each starting with a comma
};

// The counter at the origin with its working spot in front, its line along z = -4, the spawn and
// exit points far to the sides, its food stack and money pile apart, and the player far away.
std::string Scene(const Layout& l) {
    std::vector<Vector3> places;
    for (int i = 0; i < l.places; ++i) places.push_back(PlaceAt(i));
    std::string floor = !l.navMesh ? "" : R"(
      {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [40, 0.1, 40]}}]},
      {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {"walkable": [{"ref": "floor", "component": "BoxCollider"}]}}]},)";
    return R"({"objects": [)" + floor + SceneJson::FarPlayer() + R"(
      {"id": "spawn", "name": "Spawn", "transform": {"position": [-12, 0, -8], "rotation": [0, 90, 0]}},
      {"id": "exit", "name": "Exit", "transform": {"position": [12, 0, -8]}},
      {"id": "line", "name": "Line", "components": [{"type": "Waypoints"}], "children": [)" +
           SceneJson::Points("Place ", places) + R"(]},
      {"id": "food", "name": "Food Stack", "transform": {"position": [-2, 1, 1]},
       "components": [{"type": "ObjectStack", "settings": {"stackType": "Food"}}]},
      {"id": "money", "name": "Money Pile", "transform": {"position": [3, 0, 1]}, "components": [{"type": "MoneyPile"}]},)" +
           l.manager + l.tables + R"(
      {"name": "Counter", "components": [{"type": "CounterTable", "settings": {
          "spawnPoint": {"ref": "spawn"}, "despawnPoint": {"ref": "exit"},
          "queuePoints": {"ref": "line", "component": "Waypoints"}, "customerTemplates": )" +
           l.templates + R"(,
          "foodStack": {"ref": "food", "component": "ObjectStack"}, "moneyPile": {"ref": "money", "component": "MoneyPile"},
          "workingSpot": {"ref": "spot", "component": "WorkingSpot"}, "worker": {"ref": "worker"})" +
           l.counterSettings + R"(}}],
       "children": [
         {"id": "spot", "name": "Spot", "transform": {"position": [0, 0, 1.5]}, "components": [
           {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.5, 1, 1.5], "center": [0, 0.5, 0]}},
           {"type": "WorkingSpot"}]},
         {"id": "worker", "name": "Worker", "transform": {"position": [0, 0, -1]}}]}]})";
}

class CounterTableTest : public workstation_test::LineFixture<CustomerController> {
public:
    CounterTable* counter = nullptr;
    ObjectStack* food = nullptr;

    void SetUp() override { world.UseTestAssets(); }
    void Load(const Layout& layout = {}, const std::string& sceneName = "Test") {
        ASSERT_NO_FATAL_FAILURE(LoadScene(Scene(layout), sceneName));
        station = counter = World::Get().FindObjectOfType<CounterTable>(true);
        food = World::Get().Find("Food Stack")->GetComponent<ObjectStack>();
        money = World::Get().Find("Money Pile")->GetComponent<MoneyPile>();
        ASSERT_TRUE(counter && player && food && money);
    }
    // A saved record with that profit level, and the scene loaded under the record's name.
    void LoadWithProfit(int32_t profit, Layout layout = {}) {
        ASSERT_NO_FATAL_FAILURE(SaveProfit(profit));
        layout.manager = kManager;
        ASSERT_NO_FATAL_FAILURE(Load(layout, kSavedScene));
        ASSERT_EQ(RestaurantManager::Instance()->GetUpgradeLevel(Upgrade::Profit), profit);
    }
    const std::deque<Ref<CustomerController>>& Queue() const override { return counter->Customers(); }
    void AddFood(int n) {
        for (int i = 0; i < n; ++i) food->AddToStack(GameObject::Create("Burger"));
    }
    Vector3 Place(int i) const { return World::Get().Find("Line")->GetComponent<Waypoints>()->GetPoint(i)->Position(); }
    static Seating* TableNamed(const std::string& name) { return test::Named(name).GetComponent<Seating>(); }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }
};

// ---- stats ----

TEST_F(CounterTableTest, StatsFollowTheLevelAtEachUnlock) {
    struct Case {
        int32_t level;
        float spawnInterval;
        float serveInterval;
        int32_t maxStack;
    };
    const Case cases[] = {
        {1, 3.5f, 1.5f, 35},  {2, 2.5f, 0.75f, 40},          {3, 1.5f, 0.5f, 45},
        {4, 0.5f, 0.375f, 50}, {5, -0.5f, 1.5f / 5.0f, 55}, {6, -1.5f, 0.25f, 60},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(counter->SpawnInterval(), 0.0f) << "nothing is computed before the first purchase";
    for (const Case& c : cases) {
        counter->Unlock(false);
        ASSERT_EQ(counter->UnlockLevel(), c.level);
        EXPECT_EQ(counter->SpawnInterval(), c.spawnInterval) << "level " << c.level;
        EXPECT_EQ(counter->ServeInterval(), c.serveInterval) << "level " << c.level;
        EXPECT_EQ(food->MaxStack(), c.maxStack) << "level " << c.level;
        EXPECT_EQ(counter->SellPrice(), 5) << "no manager reads as profit 0";
    }
}

TEST_F(CounterTableTest, SellPriceUsesTheProfitLevelReadAtTheUnlock) {
    struct Case {
        int32_t profit;
        int32_t basePrice;
        const char* rate;
        int32_t price;
    };
    // 5 x 1.25^P: 6.25, 7.81, 9.77, 12.2, 15.26; 2 x 1.25 = 2.5 rounds to the even 2. In single
    // precision 15 x 1.1 and 50 x 1.1^2 are exactly 16.5 and 60.5 (in double a hair above).
    const Case cases[] = {{0, 5, "1.25", 5}, {1, 5, "1.25", 6},  {2, 5, "1.25", 8},  {3, 5, "1.25", 10},
                          {4, 5, "1.25", 12}, {5, 5, "1.25", 15}, {1, 2, "1.25", 2},  {3, 2, "1.25", 4},
                          {1, 15, "1.1", 16}, {2, 50, "1.1", 60}, {1, 5, "1.7", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("profit " + std::to_string(c.profit) + ", base " + std::to_string(c.basePrice) + ", rate " + c.rate);
        Layout layout;
        layout.counterSettings = R"(, "basePrice": )" + std::to_string(c.basePrice) + R"(, "priceIncrementRate": )" + c.rate;
        ASSERT_NO_FATAL_FAILURE(LoadWithProfit(c.profit, layout));
        counter->Unlock(false);
        EXPECT_EQ(counter->SellPrice(), c.price);
    }
}

TEST_F(CounterTableTest, ProfitBoughtLaterChangesThePriceOnlyAtTheNextUnlock) {
    Layout layout;
    layout.manager = kManager;
    ASSERT_NO_FATAL_FAILURE(Load(layout, "Restaurant01"));
    StandOnSpot();
    UnlockTo(1);
    AddFood(10);
    RestaurantManager::Instance()->PurchaseUpgrade(Upgrade::Profit);
    RestaurantManager::Instance()->PurchaseUpgrade(Upgrade::Profit);
    ASSERT_EQ(RestaurantManager::Instance()->GetUpgradeLevel(Upgrade::Profit), 2);
    EXPECT_EQ(counter->SellPrice(), 5);

    ASSERT_GT(FramesUntil([&] { return Head() && Head()->HasOrder(); }), 0);
    const int32_t owed = Head()->OrderCount();
    ASSERT_GT(FramesUntil([&] { return Head()->OrderCount() < owed; }), 0);
    EXPECT_EQ(MoneyUnits(), 5) << "the old price until the counter is bought again";

    counter->Unlock(false);
    EXPECT_EQ(counter->SellPrice(), 8);
}

// ---- spawning ----

TEST_F(CounterTableTest, SpawnTimerByLevel) {
    struct Case {
        int32_t level;
        int frames; // between customers; the first comes that long after the first unlock
    };
    // From level 5 the interval is negative: a customer every frame.
    const Case cases[] = {{1, 28}, {2, 20}, {3, 12}, {4, 4}, {5, 1}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Layout layout;
        layout.places = 25;
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        world.Step(40);
        EXPECT_EQ(LineSize(), 0u) << "a hidden counter makes nobody";
        EXPECT_EQ(counter->SpawnTimer(), 0.0f);

        UnlockTo(c.level);
        for (size_t n = 1; n <= 4; ++n) {
            EXPECT_EQ(FramesUntilLineHas(n), c.frames) << "customer " << n;
            EXPECT_EQ(LineSize(), n) << "one customer at a time";
            EXPECT_EQ(counter->SpawnTimer(), 0.0f) << "reset when one comes";
        }
        EXPECT_EQ(FindObjectsOfType<CustomerController>().size(), 4u);
    }
}

TEST_F(CounterTableTest, ALongFrameMakesOneCustomerAndDropsTheSurplus) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(1);
    Application::SetFixedFrameTime(1.0f);
    // 4 s reach 3.5 s at the 4th frame; keeping the 0.5 s over would bring the next at the 3rd.
    EXPECT_EQ(FramesUntilLineHas(1), 4);
    EXPECT_EQ(counter->SpawnTimer(), 0.0f);
    EXPECT_EQ(FramesUntilLineHas(2), 4);
    Application::SetFixedFrameTime(10.0f);
    EXPECT_EQ(FramesUntilLineHas(3), 1);
    EXPECT_EQ(FramesUntilLineHas(4), 1) << "one customer per frame however long the frame";
    EXPECT_EQ(LineSize(), 4u);
}

TEST_F(CounterTableTest, CustomersStartAtTheSpawnPointAndKeepTheExitPointOfTheirCreation) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(4); // one every 4 frames
    ASSERT_EQ(FramesUntilLineHas(1), 4);
    CustomerController* first = At(0);
    EXPECT_TRUE(Near(first->transform().Position(), kSpawn));
    EXPECT_LT(Math::Angle(first->transform().Rotation(), Math::Euler(Vector3(0, 90, 0))), 0.01f);
    EXPECT_TRUE(Near(first->ExitPoint(), kExit));
    EXPECT_EQ(first->gameObject().Name(), "Guest(Clone)");

    Transform& spawn = World::Get().Find("Spawn")->transform();
    Transform& exit = World::Get().Find("Exit")->transform();
    spawn.SetPosition(Vector3(-6, 0, -10));
    spawn.SetRotation(Math::Euler(Vector3(0, 180, 0)));
    exit.SetPosition(Vector3(5, 0, -10));
    ASSERT_EQ(FramesUntilLineHas(2), 4);
    CustomerController* second = At(1);
    EXPECT_TRUE(Near(second->transform().Position(), Vector3(-6, 0, -10)));
    EXPECT_LT(Math::Angle(second->transform().Rotation(), Math::Euler(Vector3(0, 180, 0))), 0.01f);
    EXPECT_TRUE(Near(second->ExitPoint(), Vector3(5, 0, -10)));
    EXPECT_TRUE(Near(first->ExitPoint(), kExit)) << "moving the exit later does not move an earlier customer's";

    exit.SetPosition(Vector3(0, 0, -15));
    world.Step();
    EXPECT_TRUE(Near(second->ExitPoint(), Vector3(5, 0, -10)));
}

// ---- the line ----

TEST_F(CounterTableTest, LineCapIsTwentyOrTheNumberOfPlaces) {
    struct Case {
        int places;
        size_t line;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {19, 19}, {20, 20}, {21, 20}, {30, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.places) + " places");
        Layout layout;
        layout.places = c.places;
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        EXPECT_EQ(counter->LineCapacity(), static_cast<int32_t>(c.line));
        UnlockTo(5);
        world.Step(static_cast<int>(c.line));
        EXPECT_EQ(LineSize(), c.line) << "one per frame up to the cap";
        world.Step(30);
        EXPECT_EQ(LineSize(), c.line);
        EXPECT_EQ(FindObjectsOfType<CustomerController>().size(), c.line) << "nobody made beyond the line";
        // At the cap the timer keeps gathering time.
        const float gathered = counter->SpawnTimer();
        EXPECT_GT(gathered, 0.0f);
        world.Step(4);
        EXPECT_EQ(counter->SpawnTimer(), gathered + 4 * kFrame);
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    }
}

TEST_F(CounterTableTest, AFullLineWaitsAndTheNextComesTheFrameAfterTheHeadIsSeated) {
    Layout layout;
    layout.places = 12;
    layout.tables = Table("Table", 4, 0);
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    StandOnSpot();
    UnlockTo(1);
    AddFood(10);
    ASSERT_GT(FramesUntil([&] { return LineSize() == 12; }, 28 * 12), 0);
    CustomerController* head = Head();
    ASSERT_EQ(head->OrderCount(), 0) << "served long ago, waiting for a table";
    world.Step(40);
    EXPECT_EQ(LineSize(), 12u);
    // A table now: the head goes at the next serve tick, long after the spawn timer passed 3.5 s.
    TableNamed("Table")->Unlock(false);
    ASSERT_GT(FramesUntil([&] { return Head() != head; }, 2000), 0);
    EXPECT_EQ(LineSize(), 11u);
    EXPECT_GT(counter->SpawnTimer(), 3.5f);
    world.Step();
    EXPECT_EQ(LineSize(), 12u) << "the place freed is taken in the next frame";
    EXPECT_EQ(counter->SpawnTimer(), 0.0f);
}

TEST_F(CounterTableTest, TheTwentyFirstComesTheFrameAfterTheHeadIsSeatedAndGoesToPlaceNineteen) {
    Layout layout;
    layout.places = 25;
    layout.templates = "[" + kWalker + "]";
    layout.navMesh = true;
    layout.tables = Table("Table", 4, 0);
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    TableNamed("Table")->Unlock(false);
    UnlockTo(5);
    world.Step(20);
    ASSERT_EQ(LineSize(), 20u);
    world.Step(20);
    ASSERT_EQ(LineSize(), 20u);
    std::vector<CustomerController*> line;
    for (size_t i = 0; i < 20; ++i) line.push_back(At(i));
    ASSERT_GT(FramesUntil([&] { return line[0]->HasOrder(); }), 0);

    AddFood(5);
    ASSERT_GT(FramesUntil([&] { return Head() != line[0]; }), 0);
    ASSERT_EQ(LineSize(), 19u);
    EXPECT_EQ(line[0]->OrderCount(), 0);
    const auto& seated = TableNamed("Table")->Customers();
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0].Get(), line[0]);
    for (size_t i = 0; i < 19; ++i) {
        ASSERT_EQ(At(i), line[i + 1]);
        EXPECT_TRUE(Near(At(i)->Agent()->Destination(), Place(static_cast<int>(i)))) << "customer " << i + 1;
    }

    world.Step();
    ASSERT_EQ(LineSize(), 20u);
    CustomerController* newcomer = At(19);
    EXPECT_EQ(std::find(line.begin(), line.end(), newcomer), line.end());
    EXPECT_TRUE(Near(newcomer->Agent()->Destination(), Place(19)));
    EXPECT_EQ(FindObjectsOfType<CustomerController>().size(), 21u);
    world.Step(10);
    EXPECT_EQ(LineSize(), 20u) << "the places past 20 are never used";
}

TEST_F(CounterTableTest, TheLineMovesUpWhenTheFirstLeavesAndOnlyTheNewHeadOrders) {
    Layout layout;
    layout.places = 4;
    layout.templates = "[" + kWalker + "]";
    layout.navMesh = true;
    layout.tables = Table("Table", 4, 0);
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    Seating* table = TableNamed("Table");
    table->Unlock(false);
    UnlockTo(2);
    ASSERT_GT(FramesUntil([&] { return LineSize() == 4; }), 0);
    std::vector<CustomerController*> line;
    for (size_t i = 0; i < 4; ++i) line.push_back(At(i));
    ASSERT_GT(FramesUntil([&] {
        return std::all_of(line.begin(), line.end(), [](CustomerController* c) { return c->HasArrived(); });
    }), 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(line[i]->Agent()->Destination(), Place(static_cast<int>(i)))) << "customer " << i;
        EXPECT_LT(glm::length(line[i]->transform().Position() - Place(static_cast<int>(i))), 0.05f) << "customer " << i;
        EXPECT_EQ(line[i]->HasOrder(), i == 0) << "customer " << i;
    }

    AddFood(line[0]->OrderCount()); // none for the next head, which so stays first
    ASSERT_GT(FramesUntil([&] { return Head() != line[0]; }), 0);
    // All in the frame the first left.
    ASSERT_EQ(LineSize(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(At(i), line[i + 1]);
        EXPECT_TRUE(Near(At(i)->Agent()->Destination(), Place(static_cast<int>(i)))) << "customer " << i + 1;
    }
    EXPECT_FALSE(line[1]->HasOrder()) << "the new head orders once it stands at the first place";
    ASSERT_EQ(table->Customers().size(), 1u);
    EXPECT_EQ(table->Customers()[0].Get(), line[0]);

    // Walking one place up; the others never order, and no serve time passes before the order.
    const int walked = FramesUntil([&] {
        EXPECT_EQ(counter->ServeTimer(), 0.0f);
        EXPECT_FALSE(line[2]->HasOrder());
        EXPECT_FALSE(line[3]->HasOrder());
        for (size_t i = 3; i < LineSize(); ++i) EXPECT_FALSE(At(i)->HasOrder());
        return line[1]->HasOrder();
    });
    ASSERT_GT(walked, 1);
    EXPECT_LT(glm::length(line[1]->transform().Position() - Place(0)), 0.05f);
    world.Step(16);
    EXPECT_FALSE(line[2]->HasOrder());
    EXPECT_FALSE(line[3]->HasOrder());
    ASSERT_EQ(LineSize(), 4u) << "the free place at the back was taken";
    EXPECT_TRUE(Near(At(3)->Agent()->Destination(), Place(3)));
    EXPECT_FALSE(At(3)->HasOrder());
}

// ---- serving ----

TEST_F(CounterTableTest, NothingIsServedAtLevelOneUntilThePlayerStandsOnTheSpot) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(1);
    AddFood(10);
    ASSERT_EQ(FramesUntilLineHas(1), 28);
    CustomerController* head = Head();
    EXPECT_FALSE(head->HasOrder());
    world.Step();
    ASSERT_TRUE(head->HasOrder()) << "the head orders in the frame after it is made";
    const int32_t owed = head->OrderCount();
    ASSERT_GE(owed, 1);

    world.Step(12 * 5);
    EXPECT_EQ(head->OrderCount(), owed);
    EXPECT_EQ(food->Count(), 10);
    EXPECT_EQ(MoneyUnits(), 0);
    EXPECT_EQ(LineSize(), 3u) << "customers keep coming";
    EXPECT_FALSE(At(1)->HasOrder());

    StandOnSpot();
    const int frames = FramesUntil([&] { return head->OrderCount() < owed; });
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, 12) << "at the next tick of the serve timer";
    EXPECT_EQ(head->OrderCount(), owed - 1);
    EXPECT_EQ(food->Count(), 9);
    EXPECT_EQ(MoneyUnits(), 5);
    EXPECT_EQ(head->Stack()->Height(), 1) << "the item went onto the tray";

    WalkAway();
    world.Step(12 * 3);
    EXPECT_EQ(food->Count(), 9);
    EXPECT_EQ(MoneyUnits(), 5);
}

TEST_F(CounterTableTest, ServingNeedsFoodAndAnItemTheStackGivesBack) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(2); // the counter's own worker; a customer every 20 frames, an item every 6
    for (int i = 0; i < 20; ++i) {
        world.Step();
        ASSERT_EQ(counter->ServeTimer(), 0.0f) << "no serve time while the line is empty";
    }
    ASSERT_EQ(LineSize(), 1u);
    CustomerController* head = Head();
    world.Step();
    ASSERT_TRUE(head->HasOrder());
    EXPECT_EQ(counter->ServeTimer(), 0.0f) << "nor in the frame the head orders";
    world.Step();
    EXPECT_EQ(counter->ServeTimer(), kFrame);
    const int32_t owed = head->OrderCount();

    world.Step(30);
    EXPECT_EQ(head->OrderCount(), owed) << "nothing to serve";
    EXPECT_EQ(MoneyUnits(), 0);
    EXPECT_LT(counter->ServeTimer(), 0.75f);

    // An item destroyed on the stack: counted, but nothing comes back from it.
    GameObject& ghost = GameObject::Create("Ghost");
    food->AddToStack(ghost);
    Destroy(&ghost);
    world.Step();
    ASSERT_EQ(food->Count(), 1);
    ASSERT_GT(FramesUntil([&] { return food->Count() == 0; }, 6), 0);
    EXPECT_EQ(head->OrderCount(), owed) << "no item, no fill";
    EXPECT_EQ(MoneyUnits(), 0) << "and no money";
    EXPECT_EQ(counter->ServeTimer(), 0.0f);

    AddFood(owed + 3);
    const int first = FramesUntil([&] { return head->OrderCount() < owed; });
    EXPECT_EQ(first, 6);
    EXPECT_EQ(MoneyUnits(), 5);
    for (int32_t left = owed - 1; left > 0; --left) EXPECT_EQ(FramesUntil([&] { return head->OrderCount() < left; }), 6);
    EXPECT_EQ(MoneyUnits(), 5 * owed);

    // Served in full with no table to go to: it stays first and nothing more is taken.
    world.Step(6 * 5);
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(head->OrderCount(), 0);
    EXPECT_EQ(food->Count(), 3);
    EXPECT_EQ(MoneyUnits(), 5 * owed);
}

TEST_F(CounterTableTest, PaymentPerItemByProfitLevel) {
    const int32_t prices[] = {5, 6, 8, 10, 12, 15};
    for (int32_t profit = 0; profit <= 5; ++profit) {
        SCOPED_TRACE("profit " + std::to_string(profit));
        ASSERT_NO_FATAL_FAILURE(LoadWithProfit(profit));
        UnlockTo(2);
        AddFood(10);
        ASSERT_GT(FramesUntil([&] { return Head() && Head()->HasOrder(); }), 0);
        CustomerController* head = Head();
        const int32_t owed = head->OrderCount();
        for (int32_t served = 1; served <= owed; ++served) {
            ASSERT_GT(FramesUntil([&] { return head->OrderCount() == owed - served; }), 0);
            EXPECT_EQ(MoneyUnits(), served * prices[profit]) << "all of an item's price in the frame it is served";
        }
        world.Step(20);
        EXPECT_EQ(MoneyUnits(), owed * prices[profit]);
        EXPECT_EQ(money->HiddenMoney(), owed * prices[profit]) << "single units, kept unseen without money bundles";
        EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), 1000) << "on the pile until somebody collects it";
    }
}

// The counter's numbers at level 1 with the defaults and profit 0, worked by the player.
TEST_F(CounterTableTest, WorkedExampleAnOrderOfThreeAtLevelOne) {
    Layout layout;
    layout.tables = Table("Table", 4, 0);
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    Random::InitState(2); // a first order of 3
    Seating* table = TableNamed("Table");
    table->Unlock(false);
    StandOnSpot();
    UnlockTo(1);
    AddFood(10);
    EXPECT_EQ(counter->SpawnInterval(), 3.5f);
    EXPECT_EQ(counter->ServeInterval(), 1.5f);
    EXPECT_EQ(counter->SellPrice(), 5);

    ASSERT_EQ(FramesUntilLineHas(1), 28);
    CustomerController* head = Head();
    world.Step();
    ASSERT_TRUE(head->HasOrder());
    ASSERT_EQ(head->OrderCount(), 3) << "the seed was chosen for an order of 3";

    // 1.5 s after the order, then 1.5 s apart: 5 units each; the last item and the seat together.
    for (int32_t left = 2; left >= 0; --left) {
        EXPECT_EQ(FramesUntil([&] { return head->OrderCount() == left; }), 12) << left << " left";
        EXPECT_EQ(MoneyUnits(), 5 * (3 - left));
        EXPECT_EQ(Head() == head, left > 0);
    }
    ASSERT_EQ(table->Customers().size(), 1u);
    EXPECT_EQ(table->Customers()[0].Get(), head);

    // The second customer came at 7 s, second in line; it orders once it is first.
    ASSERT_EQ(LineSize(), 1u);
    CustomerController* next = Head();
    EXPECT_FALSE(next->HasOrder());
    world.Step();
    ASSERT_TRUE(next->HasOrder());
    const int32_t owed = next->OrderCount();
    EXPECT_EQ(FramesUntil([&] { return next->OrderCount() < owed; }), 12) << "a full serve interval after its order";
    EXPECT_EQ(MoneyUnits(), 20);
    EXPECT_EQ(FramesUntilLineHas(2), 84 - 78) << "the third customer keeps the 3.5 s rhythm";
}

// ---- tables ----

TEST_F(CounterTableTest, SeatsGoToSemiFullTablesFirstInListOrderAndNeverToHiddenOrTrashedOnes) {
    Layout layout;
    layout.places = 10;
    layout.templates = "[" + kOneItemGuest + "]";
    layout.tables = Table("Hidden", 3, -9) + Table("Trashed", 3, -4.5f) + Table("Empty", 2, 0) + Table("SemiA", 3, 4.5f) +
                    Table("SemiB", 2, 9);
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    Seating* hidden = TableNamed("Hidden");
    Seating* trashed = TableNamed("Trashed");
    Seating* empty = TableNamed("Empty");
    Seating* semiA = TableNamed("SemiA");
    Seating* semiB = TableNamed("SemiB");
    for (Seating* t : {trashed, empty, semiA, semiB}) t->Unlock(false);
    for (Seating* t : {hidden, semiA, semiB}) t->Occupy(nullptr);
    trashed->TrashPile()->AddObject(GameObject::Create("Wrapper"));
    ASSERT_TRUE(hidden->IsSemiFull());
    ASSERT_FALSE(trashed->IsEmpty());

    UnlockTo(5);
    AddFood(20);
    world.Step();
    EXPECT_EQ(counter->Seatings(), (std::vector<Ref<Seating>>{hidden, trashed, empty, semiA, semiB}))
        << "every table in the scene, hidden ones included";

    Seating* const expected[] = {semiA, semiA, semiB, empty, empty};
    for (Seating* table : expected) {
        SCOPED_TRACE(table->gameObject().Name());
        CustomerController* head = Head();
        ASSERT_GT(FramesUntil([&] { return Head() != head; }, 40), 0);
        const auto& seated = table->Customers();
        EXPECT_NE(std::find(seated.begin(), seated.end(), Ref<CustomerController>(head)), seated.end());
    }
    EXPECT_EQ(semiA->Customers().size(), 3u);
    EXPECT_EQ(semiB->Customers().size(), 2u);
    EXPECT_EQ(empty->Customers().size(), 2u);

    // No table left: the head waits, served, at the counter. A table made now is not the counter's.
    CustomerController* head = Head();
    ASSERT_GT(FramesUntil([&] { return head->OrderCount() == 0; }, 40), 0);
    GameObject& late = world.InstantiateFromString(
        R"({"name": "Late", "components": [{"type": "Seating", "settings": {"seats": [{"ref": "s"}]}}],
            "children": [{"id": "s", "name": "Seat"}]})");
    late.GetComponent<Seating>()->Unlock(false);
    ASSERT_TRUE(late.GetComponent<Seating>()->IsEmpty());
    world.Step(40);
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(hidden->Customers().size(), 1u);
    EXPECT_EQ(trashed->Customers().size(), 0u);
    EXPECT_EQ(late.GetComponent<Seating>()->Customers().size(), 0u);

    // The trash picked up: the table takes customers again.
    WobblingStack& hands = world.Spawn<WobblingStack>("Hands");
    trashed->TrashPile()->RemoveAndStackObject(&hands);
    ASSERT_TRUE(trashed->IsEmpty());
    ASSERT_GT(FramesUntil([&] { return Head() != head; }, 40), 0);
    ASSERT_EQ(trashed->Customers().size(), 1u);
    EXPECT_EQ(trashed->Customers()[0].Get(), head);
    EXPECT_EQ(hidden->Customers().size(), 1u);
}

TEST_F(CounterTableTest, AFreeTableIsPickedAtRandomAmongTheShownEmptyOnes) {
    Layout layout;
    layout.templates = "[" + kOneItemGuest + "]";
    layout.tables = Table("Hidden", 2, -9) + Table("E1", 2, -4.5f) + Table("Trashed", 2, 0) + Table("E2", 2, 4.5f) +
                    Table("E3", 2, 9);
    std::map<std::string, int> picks;
    const int trials = 90;
    for (int seed = 1; seed <= trials; ++seed) {
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        Random::InitState(static_cast<uint32_t>(seed));
        for (const char* name : {"E1", "Trashed", "E2", "E3"}) TableNamed(name)->Unlock(false);
        TableNamed("Trashed")->TrashPile()->AddObject(GameObject::Create("Wrapper"));
        UnlockTo(5);
        AddFood(1);
        CustomerController* head = nullptr;
        ASSERT_GT(FramesUntil([&] {
            if (!head) head = Head();
            return head && Head() != head;
        }, 40), 0);
        for (Seating* table : FindObjectsOfType<Seating>(true))
            if (!table->Customers().empty()) ++picks[table->gameObject().Name()];
    }
    EXPECT_EQ(picks["E1"] + picks["E2"] + picks["E3"], trials);
    for (const char* name : {"E1", "E2", "E3"}) {
        EXPECT_GE(picks[name], 15) << name;
        EXPECT_LE(picks[name], 45) << name;
    }
    EXPECT_EQ(picks.count("Hidden"), 0u);
    EXPECT_EQ(picks.count("Trashed"), 0u);
}

// ---- templates ----

TEST_F(CounterTableTest, WithoutTemplatesItWarnsOncePerSpawnInterval) {
    Layout layout;
    layout.templates = "[]";
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    UnlockTo(1);
    world.Step(28 * 3);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(3, kNoTemplate));
    EXPECT_EQ(counter->SpawnTimer(), 0.0f);
    world.Step(27);
    EXPECT_EQ(world.log().Warnings().size(), 3u);
    world.Step();
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(4, kNoTemplate));
    EXPECT_EQ(LineSize(), 0u);
    EXPECT_TRUE(FindObjectsOfType<CustomerController>().empty());
}

TEST_F(CounterTableTest, ABrokenTemplateWarnsPerAttemptAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::string templates;
    };
    const Case cases[] = {{"empty", "[null]"}, {"no CustomerController", "[" + kStatue + "]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        layout.templates = c.templates;
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        world.Step();
        const size_t objects = World::Get().ObjectCount();
        UnlockTo(4); // an attempt every 4 frames
        world.Step(4 * 3);
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(3, kBrokenTemplate));
        EXPECT_EQ(counter->SpawnTimer(), 0.0f);
        EXPECT_EQ(LineSize(), 0u);
        EXPECT_EQ(test::CountNamed("Statue(Clone)"), 0);
        EXPECT_EQ(test::CountNamed("Plinth"), 0);
        EXPECT_EQ(World::Get().ObjectCount(), objects);
    }
}

TEST_F(CounterTableTest, AmongMixedTemplatesTheGoodOnesStillComeAndTheBadOnesOnlyWarn) {
    Layout layout;
    layout.places = 20;
    layout.templates = "[" + kGuest + ", null, " + kStatue + "]";
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    UnlockTo(5); // an attempt every frame while the line has room
    const int attempts = 15;
    world.Step(attempts);
    const std::vector<std::string> warnings = world.log().Warnings();
    for (const std::string& line : warnings) EXPECT_EQ(line, kBrokenTemplate);
    EXPECT_EQ(LineSize() + warnings.size(), static_cast<size_t>(attempts)) << "each attempt makes one customer or one warning";
    EXPECT_GT(LineSize(), 0u);
    EXPECT_GT(warnings.size(), 0u);
    EXPECT_EQ(test::CountNamed("Statue(Clone)"), 0);
    EXPECT_EQ(test::CountNamed("Guest(Clone)"), static_cast<int>(LineSize()));
    for (const auto& c : counter->Customers()) ASSERT_TRUE(c);
}

} // namespace
