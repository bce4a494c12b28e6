/*
 * Runs the drive-thru window in a small simulated world and checks it frame by frame. Scene builds
 * the whole scene as JSON from a Layout, Load puts it in the test world and looks up its parts,
 * and the tests then unlock the window to a level and step the world. Cars come on a spawn timer,
 * drive up the lane, and the one at the head orders; packages go out on a serve timer, money lands
 * on the pile, and a half-second send-off frees the head's place. A scene must be loaded before
 * any other helper is used, and the window must be unlocked before it makes cars.
 */
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/UI/OrderInfo.h"
#include "game/Scripts/Waypoints.h"
#include "tests/game/SceneJson.h"
#include "tests/game/Scripts/Unlockables/Workstations/LineFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The fixture's frames are an eighth of a second: 3.5 s are 28 of them, 1.5 s 12 and 0.5 s 4; with
// the lane's points 2.5 m apart and the spawn 5 m behind the last one, a 5 m/s car takes eight
// frames to the last point and four to each next one.

const char* const kNoTemplate = "The drive-thru window has no car template to make a car from.";
// Compared as a whole string with the logged warning, so a change of wording or of the template's
// name has to be made here too.
const char* const kStatueWarning = "The drive-thru car template 'Statue' has no CarController; no car is made.";

// The car constants are pieces of JSON, not paths: kCar and kStatue are single template entries
// that a test joins inside brackets, while kAllCars is already a whole array.
const std::string kCar = R"({"prefab": "prefabs/Car.json"})";
const std::string kAllCars = R"([{"prefab": "prefabs/Car.json"}, {"prefab": "prefabs/CarBlue.json"}, {"prefab": "prefabs/CarYellow.json"}])";
const std::string kStatue = R"({"prefab": ")" + test::TestWorld::TestDataPath("prefabs/DriveThruStatue.json") + R"("})";

// Repeats the Car Exit position written in Scene, and the two have to stay equal. A copy is needed
// because the send-off test moves the exit object itself.
const Vector3 kExit(4, 0, -10);

// The manager reads the profit level from the saved record of the scene it is loaded in.
const std::string kManager = R"({"name": "Manager", "components": [{"type": "RestaurantManager"}]},)";

// What a test may vary in the scene. The defaults give ten lane points, one car template and no
// manager. A test that changes the number of points gets a longer lane, with the last point still
// 5 m from the default spawn only for 10 or 14 points.
struct Layout {
    int points = 10;
    std::string templates = "[" + kCar + "]";
    std::string manager;                       // kManager to read a saved profit level
    Vector3 spawn{4, 0, 27.5f};                // 5 m behind the last point
    float spawnYaw = 180;                      // facing up the lane
};

// The window at the origin, its lane along x = 4 from the window back to z = 22.5, the exit behind
// the window, the package stack and money pile beside it, the player far away.
std::string Scene(const Layout& l) {
    // The manager text goes in front of the first object and brings its own trailing comma, so an
    // empty string leaves valid JSON. The ids declared here are what the ref entries of the Window
    // object look up, so an id has to be renamed in both places.
    return R"({"objects": [)" + l.manager + R"(
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
         {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 4},
         {"templateObject": {"prefab": "prefabs/Package.json"}, "size": 30},
         {"templateObject": {"prefab": "prefabs/Money.json"}, "size": 150}]}}]},)" +
           SceneJson::FarPlayer() + SceneJson::OrderBubbleCanvas("packageOrderInfo", "Package Bubble") + R"(,
      {"id": "spawn", "name": "Car Spawn", "transform": {"position": )" +
           SceneJson::Vec(l.spawn) + R"(, "rotation": [0, )" + std::to_string(l.spawnYaw) + R"(, 0]}},
      {"id": "exit", "name": "Car Exit", "transform": {"position": [4, 0, -10]}},
      {"id": "lane", "name": "Lane", "components": [{"type": "Waypoints"}], "children": [)" +
           SceneJson::Points("L", SceneJson::DriveThruLane(l.points)) + R"(]},
      {"id": "packages", "name": "Package Stack", "transform": {"position": [1, 1.2, 0]},
       "components": [{"type": "ObjectStack", "settings": {"stackType": "Package"}}]},
      {"id": "money", "name": "Money Pile", "transform": {"position": [-1.8, 0, 2.8]}, "components": [{"type": "MoneyPile"}]},
      {"name": "Window", "components": [{"type": "DriveThruCounter", "settings": {
          "spawnPoint": {"ref": "spawn"}, "despawnPoint": {"ref": "exit"},
          "queuePoints": {"ref": "lane", "component": "Waypoints"}, "carTemplates": )" +
           l.templates + R"(,
          "packageStack": {"ref": "packages", "component": "ObjectStack"}, "moneyPile": {"ref": "money", "component": "MoneyPile"},
          "workingSpot": {"ref": "spot", "component": "WorkingSpot"}, "worker": {"ref": "worker"}}}],
       "children": [
         {"id": "spot", "name": "Spot", "transform": {"position": [-1.7, 0, 0]}, "components": [
           {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.4, 1, 1.4], "center": [0, 0.5, 0]}},
           {"type": "WorkingSpot"}]},
         {"id": "worker", "name": "Worker", "transform": {"position": [-1, 0, 0]}}]}]})";
}

// Adds the window, its package stack, lane and order bubble to the shared line fixture. The
// pointers are plain ones into the loaded scene, and each Load sets them again, so a test that
// loads several times must not keep old ones.
class DriveThruCounterTest : public workstation_test::LineFixture<CarController> {
public:
    DriveThruCounter* window = nullptr;
    ObjectStack* packages = nullptr;
    Waypoints* lane = nullptr;
    OrderInfo* bubble = nullptr;
    Text* bubbleText = nullptr;

    // The assertions here return only from this function. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE, or a test would go on with null pointers.
    void Load(const Layout& layout = {}, const std::string& sceneName = "Test") {
        ASSERT_NO_FATAL_FAILURE(LoadScene(Scene(layout), sceneName));
        // The argument true lets the search find inactive objects too, which is needed because the
        // window stays hidden until its first purchase. The same pointer also goes into the base
        // fixture's station.
        station = window = World::Get().FindObjectOfType<DriveThruCounter>(true);
        packages = World::Get().Find("Package Stack")->GetComponent<ObjectStack>();
        money = World::Get().Find("Money Pile")->GetComponent<MoneyPile>();
        lane = World::Get().Find("Lane")->GetComponent<Waypoints>();
        bubble = World::Get().FindObjectOfType<OrderInfo>(true);
        ASSERT_TRUE(window && player && packages && money && lane && bubble);
        bubbleText = bubble->gameObject().GetComponentInChildren<Text>(true);
        ASSERT_TRUE(bubbleText);
    }
    // A saved record with that profit level, and the scene loaded under the record's name.
    void LoadWithProfit(int32_t profit, Layout layout = {}) {
        // The record has to be saved before the scene loads, since the manager reads it while
        // loading, and the scene has to carry the record's name. The layout is taken by value, so
        // adding the manager does not change the caller's copy.
        ASSERT_NO_FATAL_FAILURE(SaveProfit(profit));
        layout.manager = kManager;
        ASSERT_NO_FATAL_FAILURE(Load(layout, kSavedScene));
        ASSERT_EQ(RestaurantManager::Instance()->GetUpgradeLevel(Upgrade::Profit), profit);
    }
    // Gives the base fixture the window's own queue, so its line helpers see each change at once.
    const std::deque<Ref<CarController>>& Queue() const override { return window->Cars(); }
    void AddPackages(int n) {
        // Takes the packages from the pool, so it works only after Load; the pool in Scene is set
        // to 30.
        for (int i = 0; i < n; ++i) packages->AddToStack(*PoolManager::Instance()->SpawnObject(PoolManager::kPackagePool));
    }
    // A snapshot of the line for comparing identities after the queue has changed. It does not
    // keep cars alive: once a car has reached the exit, its pointer may be compared but not
    // followed.
    std::vector<CarController*> Line() const {
        std::vector<CarController*> line;
        for (const auto& car : window->Cars()) line.push_back(car.Get());
        return line;
    }
    Vector3 Point(int i) const { return lane->GetPoint(i)->Position(); }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-3f; }
};

// ---- stats ----

TEST_F(DriveThruCounterTest, StatsFollowTheLevelAtEachUnlock) {
    struct Case {
        int32_t level;
        float spawnInterval;
        float serveInterval;
        int32_t maxStack;
    };
    // The spawn interval is 4.5 minus the level, the serve interval 1.5 divided by the level, and
    // the stack limit 30 plus 5 per level. Level 5 is written as a division because 0.3 has no
    // exact float value, and the check below asks for exact equality.
    const Case cases[] = {
        {1, 3.5f, 1.5f, 35},   {2, 2.5f, 0.75f, 40},         {3, 1.5f, 0.5f, 45},
        {4, 0.5f, 0.375f, 50}, {5, -0.5f, 1.5f / 5.0f, 55}, {6, -1.5f, 0.25f, 60},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(window->SpawnInterval(), 0.0f) << "nothing is computed before the first purchase";
    // One scene serves all rows, each Unlock raising the level by one, so the rows have to stay in
    // order of level.
    for (const Case& c : cases) {
        window->Unlock(false);
        ASSERT_EQ(window->UnlockLevel(), c.level);
        EXPECT_EQ(window->SpawnInterval(), c.spawnInterval) << "level " << c.level;
        EXPECT_EQ(window->ServeInterval(), c.serveInterval) << "level " << c.level;
        EXPECT_EQ(packages->MaxStack(), c.maxStack) << "level " << c.level;
        EXPECT_EQ(window->SellPrice(), 15) << "no manager reads as profit 0";
    }
}

TEST_F(DriveThruCounterTest, PaymentPerPackageByProfitLevel) {
    // 15 x 1.25^P = 15, 18.75, 23.44, 29.30, 36.62, 45.78.
    const int32_t prices[] = {15, 19, 23, 29, 37, 46};
    for (int32_t profit = 0; profit <= 5; ++profit) {
        SCOPED_TRACE("profit " + std::to_string(profit));
        // The level is read at load time, so each profit level needs a scene of its own.
        ASSERT_NO_FATAL_FAILURE(LoadWithProfit(profit));
        // From level 2 nobody has to stand on the spot, which keeps the player out of this test.
        UnlockTo(2); // its own worker
        EXPECT_EQ(window->SellPrice(), prices[profit]);
        AddPackages(2);
        ASSERT_GT(FramesUntil([&] { return Head() && Head()->HasOrder(); }), 0);
        CarController* head = Head();
        const int32_t owed = head->OrderCount();
        ASSERT_GT(FramesUntil([&] { return head->OrderCount() < owed; }), 0);
        EXPECT_EQ(MoneyUnits(), prices[profit]) << "the whole price in the frame the package goes";
        // The size of the order is random here, so a second package is checked only if the car
        // asked for more than one.
        if (owed > 1) {
            ASSERT_GT(FramesUntil([&] { return head->OrderCount() < owed - 1; }), 0);
            EXPECT_EQ(MoneyUnits(), 2 * prices[profit]);
        }
        EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), 1000) << "on the pile until somebody collects it";
    }
}

// ---- cars ----

TEST_F(DriveThruCounterTest, SpawnTimerByLevel) {
    struct Case {
        int32_t level;
        int frames; // between cars; the first comes that long after the first purchase
    };
    // From level 5 the interval is negative: a car every frame.
    const Case cases[] = {{1, 28}, {2, 20}, {3, 12}, {4, 4}, {5, 1}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(Load());
        // Longer than the longest interval, 28 frames, so a timer that ran while the window is
        // hidden would show up as a car.
        world.Step(40);
        EXPECT_EQ(LineSize(), 0u) << "a hidden window makes no car";
        EXPECT_EQ(window->SpawnTimer(), 0.0f);

        UnlockTo(c.level);
        for (size_t n = 1; n <= 4; ++n) {
            EXPECT_EQ(FramesUntilLineHas(n), c.frames) << "car " << n;
            EXPECT_EQ(LineSize(), n) << "one car at a time";
            EXPECT_EQ(window->SpawnTimer(), 0.0f) << "reset when one comes";
        }
        // The stack is empty, so no car can be served and leave; the four counted in the line are
        // all there are.
        EXPECT_EQ(FindObjectsOfType<CarController>().size(), 4u);
    }
}

TEST_F(DriveThruCounterTest, ACarComesFromARandomTemplateAtTheSpawnPointAndJoinsTheBackOfTheLine) {
    Layout layout;
    layout.templates = kAllCars;
    layout.spawn = Vector3(4, 0, 22.5f); // on the last point: the first move is of no length
    // Differs from the 180 degrees of the lane's direction, so the rotation checked below can only
    // come from the spawn point.
    layout.spawnYaw = 150;
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    UnlockTo(5); // a car a frame
    std::set<std::string> names;
    for (size_t n = 1; n <= 10; ++n) {
        world.Step();
        ASSERT_EQ(LineSize(), n);
        CarController* car = window->Cars().back().Get();
        EXPECT_TRUE(Near(car->transform().Position(), layout.spawn)) << "car " << n;
        EXPECT_LT(Math::Angle(car->transform().Rotation(), Math::Euler(0, 150, 0)), 1e-3f) << "car " << n;
        EXPECT_EQ(car->QueueNumber(), static_cast<int32_t>(n - 1));
        EXPECT_EQ(car->Lane(), lane->GetPoints());
        for (size_t i = 0; i + 1 < n; ++i) EXPECT_NE(At(i), car) << "appended";
        names.insert(car->gameObject().Name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Car(Clone)", "Car Blue(Clone)", "Car Yellow(Clone)"}));
}

TEST_F(DriveThruCounterTest, AtMostTenCarsAndTheSpawnTimerRunsOnWhileTheLineIsFull) {
    Layout layout;
    // More points than the ten cars allowed, so it is the limit on cars that stops the line and
    // not the length of the lane.
    layout.points = 14;
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    UnlockTo(5);
    world.Step(10);
    ASSERT_EQ(LineSize(), 10u);
    world.Step(30);
    EXPECT_EQ(LineSize(), 10u);
    EXPECT_EQ(FindObjectsOfType<CarController>().size(), 10u) << "nobody made beyond the line";
    const float gathered = window->SpawnTimer();
    // The tenth car reset the timer in frame 10, and 30 more frames add 30 x 0.125 = 3.75 s. An
    // eighth is exact in binary, so sums of frames can be compared without a tolerance.
    EXPECT_EQ(gathered, 30 * kFrame);
    world.Step(4);
    EXPECT_EQ(window->SpawnTimer(), gathered + 4 * kFrame);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});

    // The first car has 8 + 13 x 4 = 60 frames to drive and 44 have passed, so everyone is in
    // place well before the end. Each car stops at the point of its own place, leaving the four
    // points at the back empty.
    world.Step(80);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(Near(At(i)->transform().Position(), Point(static_cast<int>(i)))) << "car " << i;
        EXPECT_EQ(At(i)->HasOrder(), i == 0) << "car " << i;
    }
}

TEST_F(DriveThruCounterTest, AFullLineMovesUpOnePlaceAndTheNextCarTakesTheLastPlace) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(5);
    // Ample time for the first car's 44 frames of driving, with the other nine stopped behind it.
    world.Step(100);
    ASSERT_EQ(LineSize(), 10u);
    const std::vector<CarController*> line = Line();
    ASSERT_TRUE(line[0]->HasOrder());
    // Exactly one order's worth: with nothing left on the stack the next head cannot be served, so
    // the line moves up only once in this test.
    AddPackages(line[0]->OrderCount()); // none for the next head

    ASSERT_GT(FramesUntil([&] { return Head() != line[0]; }), 0);
    ASSERT_EQ(LineSize(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_EQ(At(i), line[i + 1]);
        EXPECT_EQ(At(i)->QueueNumber(), static_cast<int32_t>(i));
        EXPECT_EQ(At(i)->CurrentWaypointIndex(), static_cast<int32_t>(i));
        EXPECT_TRUE(Tweens::IsTweening(&At(i)->transform())) << "car " << i + 1 << " moves up";
    }
    // At level 5 there is no interval left to wait for, so the next frame's attempt fills the gap.
    world.Step();
    ASSERT_EQ(LineSize(), 10u) << "the place freed is taken in the next frame";
    EXPECT_EQ(At(9)->QueueNumber(), 9);
    EXPECT_EQ(std::find(line.begin(), line.end(), At(9)), line.end());

    // Covers both the old head's 16 frames to the exit and the new car's 44 frames to the last
    // place and beyond.
    world.Step(60);
    EXPECT_EQ(FindObjectsOfType<CarController>().size(), 10u) << "the old head is gone";
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(Near(At(i)->transform().Position(), Point(static_cast<int>(i)))) << "car " << i;
        EXPECT_EQ(At(i)->HasOrder(), i == 0) << "only the new head orders";
    }
}

// ---- serving ----

TEST_F(DriveThruCounterTest, ServingWaitsForTheOrderAndNeedsAWorkerAndAPackage) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Seeded after the load, so that random draws made while loading cannot shift the order. A new
    // draw made before the first order would change its size, which the check for 3 further down
    // would catch.
    Random::InitState(9); // a first order of 3: the car stays through the test
    UnlockTo(1);
    AddPackages(6);
    ASSERT_EQ(FramesUntilLineHas(1), 28);
    CarController* head = Head();
    // Driving in: 43 more frames to the window, no serve time meanwhile.
    for (int f = 1; f < 43; ++f) {
        world.Step();
        ASSERT_FALSE(head->HasOrder()) << "frame " << f;
        ASSERT_EQ(window->ServeTimer(), 0.0f) << "frame " << f;
    }
    world.Step();
    ASSERT_TRUE(head->HasOrder());
    EXPECT_EQ(window->ServeTimer(), 0.0f) << "nor in the frame it orders";
    const int32_t owed = head->OrderCount();
    ASSERT_EQ(owed, 3);

    // Nobody at the window: each interval passes unused.
    for (int f = 1; f <= 30; ++f) {
        world.Step();
        // The timer returns to 0 at frames 12 and 24 even though nothing is served. At frame 30 it
        // stands at 6 frames, so a worker arriving now waits only the other 6, not a full
        // interval.
        ASSERT_EQ(window->ServeTimer(), (f % 12) * kFrame) << "frame " << f;
    }
    EXPECT_EQ(head->OrderCount(), owed);
    EXPECT_EQ(packages->Count(), 6);
    EXPECT_EQ(MoneyUnits(), 0);

    // From frame 31 on the spot: served at the tick of frame 36.
    StandOnSpot();
    EXPECT_EQ(FramesUntil([&] { return head->OrderCount() < owed; }), 6);
    EXPECT_EQ(packages->Count(), 5);
    EXPECT_EQ(MoneyUnits(), 15);

    WalkAway();
    // Three full intervals with packages on the stack and two still owed: the worker is the only
    // thing missing.
    world.Step(12 * 3);
    EXPECT_EQ(head->OrderCount(), owed - 1);
    EXPECT_EQ(MoneyUnits(), 15);
}

TEST_F(DriveThruCounterTest, AStackThatGivesNothingBackServesNothingAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(2); // a car every 20 frames, a package every 6
    ASSERT_GT(FramesUntil([&] { return Head() && Head()->HasOrder(); }), 0);
    CarController* head = Head();
    const int32_t owed = head->OrderCount();
    // Two serve intervals with a worker but an empty stack.
    world.Step(12);
    EXPECT_EQ(head->OrderCount(), owed) << "no package, nothing served";

    // A package destroyed on the stack: counted, but nothing comes back from it.
    GameObject& ghost = GameObject::Create("Ghost");
    // Stacked first and destroyed afterwards, so the stack keeps an entry whose object is gone.
    // The count still says 1, which is why the count alone does not prove that there is something
    // to hand over.
    packages->AddToStack(ghost);
    Destroy(&ghost);
    world.Step();
    ASSERT_EQ(packages->Count(), 1);
    // The serve tick takes the dead entry off the stack, but the order, the money and the send-off
    // stay as they were.
    ASSERT_GT(FramesUntil([&] { return packages->Count() == 0; }, 6), 0);
    EXPECT_EQ(head->OrderCount(), owed);
    EXPECT_EQ(MoneyUnits(), 0);
    EXPECT_EQ(window->ServeTimer(), 0.0f);
    EXPECT_FALSE(window->IsFinishingService());

    AddPackages(1);
    // A full six frames again, because the tick that got nothing also used up its interval.
    EXPECT_EQ(FramesUntil([&] { return head->OrderCount() < owed; }), 6);
    EXPECT_EQ(MoneyUnits(), 15);
}

// The window's numbers at level 1 with the defaults and profit 0, worked by the player.
TEST_F(DriveThruCounterTest, WorkedExampleAnOrderOfThreeAtLevelOne) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Random::InitState(9); // a first order of 3
    // At level 1 the window has no worker of its own, so the player has to serve from the start.
    StandOnSpot();
    UnlockTo(1);
    AddPackages(10);
    ASSERT_EQ(FramesUntilLineHas(1), 28);
    CarController* head = Head();
    // Turns false once the car is destroyed, which lets the end of the test watch for that without
    // following a dangling pointer.
    Ref<CarController> headAlive(head);
    ASSERT_EQ(FramesUntil([&] { return head->HasOrder(); }), 43) << "at the window at frame 71";
    ASSERT_EQ(head->OrderCount(), 3) << "the seed was chosen for an order of 3";
    EXPECT_EQ(bubbleText->GetText(), "3");
    EXPECT_EQ(bubble->Displayer(), &head->transform());

    // Frames 83, 95 and 107: a package and 15 units each; the bubble counts down and goes.
    const char* const shown[] = {"2", "1", nullptr};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("package " + std::to_string(n));
        EXPECT_EQ(FramesUntil([&] { return head->OrderCount() == 3 - n; }), 12);
        EXPECT_EQ(MoneyUnits(), 15 * n);
        EXPECT_EQ(packages->Count(), 10 - n);
        EXPECT_EQ(bubble->gameObject().ActiveSelf(), shown[n - 1] != nullptr);
        if (shown[n - 1]) {
            EXPECT_EQ(bubbleText->GetText(), shown[n - 1]);
        }
    }
    EXPECT_TRUE(window->IsFinishingService()) << "the send-off starts with the last package";
    ASSERT_EQ(LineSize(), 3u) << "cars came at 56 and 84";
    CarController* second = At(1);
    CarController* third = At(2);
    EXPECT_EQ(second->QueueNumber(), 1);
    EXPECT_EQ(third->QueueNumber(), 2);

    // Half a second later, frame 111: the head drives off and the others move up together.
    world.Step(3);
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(third->QueueNumber(), 2);
    world.Step();
    ASSERT_EQ(Line(), (std::vector<CarController*>{second, third}));
    EXPECT_EQ(second->QueueNumber(), 0);
    EXPECT_EQ(second->CurrentWaypointIndex(), 0);
    EXPECT_EQ(third->QueueNumber(), 1);
    EXPECT_EQ(third->CurrentWaypointIndex(), 1);
    EXPECT_TRUE(Tweens::IsTweening(&second->transform()));
    EXPECT_TRUE(Tweens::IsTweening(&head->transform())) << "off to the exit";
    // No time is carried over to the next customer, whose first package takes a full interval from
    // its order.
    EXPECT_EQ(window->ServeTimer(), 0.0f);
    EXPECT_FALSE(window->IsFinishingService());
    EXPECT_EQ(MoneyUnits(), 45);

    // The second car, waiting at place 1 since frame 95, is at the window four frames on and orders.
    EXPECT_EQ(FramesUntil([&] { return second->HasOrder(); }), 4);
    EXPECT_TRUE(Near(second->transform().Position(), Point(0)));
    EXPECT_FALSE(third->HasOrder());
    // The first, 10 m from the exit at 5 m/s, is gone 16 frames after it set off.
    EXPECT_EQ(FramesUntil([&] { return !headAlive; }), 12);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

TEST_F(DriveThruCounterTest, TheSendOffTakesTheHeadOutOnceAndOnlyTheNewHeadOrders) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // The first car comes at frame 4 and orders 43 frames later, at 47; the tenth comes at frame
    // 40, so the line is full by then. A serve interval of 3 frames is shorter than the 4 frames
    // of the send-off, which is what puts a tick inside it.
    UnlockTo(4); // a car every 4 frames; a package every 3
    ASSERT_GT(FramesUntil([&] { return Head() && Head()->HasOrder(); }), 0);
    ASSERT_EQ(LineSize(), 10u);
    const std::vector<CarController*> line = Line();
    Ref<CarController> first(line[0]);
    // Three packages too many, so a tick during the send-off has something it could wrongly hand
    // over.
    AddPackages(line[0]->OrderCount() + 3);
    ASSERT_GT(FramesUntil([&] { return line[0]->OrderCount() == 0; }), 0);
    ASSERT_TRUE(window->IsFinishingService());

    // A serve tick falls inside the half second: nothing to serve, and no second send-off.
    for (int f = 1; f < 4; ++f) {
        world.Step();
        ASSERT_EQ(Head(), line[0]) << "frame " << f;
    }
    world.Step();
    ASSERT_EQ(LineSize(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(At(i), line[i + 1]);
    World::Get().Find("Car Exit")->transform().SetPosition(Vector3(40, 0, 0)); // read at the send-off only

    // A second send-off started by that tick would end within these four frames and take the new
    // head out as well.
    world.Step(4);
    EXPECT_EQ(Head(), line[1]) << "one car out per send-off";
    EXPECT_EQ(packages->Count(), 3);
    ASSERT_GT(FramesUntil([&] { return line[1]->HasOrder(); }), 0);
    EXPECT_TRUE(Near(line[1]->transform().Position(), Point(0)));
    // The position has to be noted while the car still exists. A car covers 5 x 0.125 = 0.625 m in
    // a frame, so its last seen position lies within the 1 m allowed below, while the moved exit
    // is far outside it.
    Vector3 lastSeen = first ? first->transform().Position() : Vector3(0);
    ASSERT_GT(FramesUntil([&] {
        if (first) lastSeen = first->transform().Position();
        return !first;
    }), 0);
    EXPECT_LT(glm::length(lastSeen - kExit), 1.0f) << "it ended at the exit it was sent to";

    world.Step(40);
    ASSERT_EQ(LineSize(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(At(i)->QueueNumber(), static_cast<int32_t>(i));
        EXPECT_EQ(At(i)->HasOrder(), i == 0) << "car " << i;
    }
}

// ---- templates ----

TEST_F(DriveThruCounterTest, WithoutAUsableTemplateEachAttemptWarnsAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::string templates;
        const char* warning;
    };
    const Case cases[] = {
        {"no templates", "[]", kNoTemplate},
        {"an empty template", "[null]", kNoTemplate},
        {"no CarController", "[" + kStatue + "]", kStatueWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        layout.templates = c.templates;
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        // One frame before the objects are counted, so that whatever the scene sets up at its
        // start is part of the baseline.
        world.Step();
        const size_t objects = World::Get().ObjectCount();
        UnlockTo(4); // an attempt every 4 frames
        world.Step(4 * 3);
        // Twelve frames hold attempts at 4, 8 and 12. If a failed attempt left the timer running,
        // each frame from the fourth on would warn, giving 9 warnings instead of 3.
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(3, c.warning));
        EXPECT_EQ(window->SpawnTimer(), 0.0f) << "reset at each attempt";
        EXPECT_EQ(LineSize(), 0u);
        EXPECT_EQ(test::CountNamed("Statue(Clone)"), 0);
        EXPECT_EQ(test::CountNamed("Plinth"), 0);
        // The total also catches leftovers under names the two checks above do not look for.
        EXPECT_EQ(World::Get().ObjectCount(), objects);
    }
}

TEST_F(DriveThruCounterTest, AmongMixedTemplatesTheGoodOnesStillComeAndTheBadOnesOnlyWarn) {
    Layout layout;
    layout.templates = "[" + kCar + ", null, " + kStatue + "]";
    ASSERT_NO_FATAL_FAILURE(Load(layout));
    UnlockTo(5); // an attempt every frame while the line has room
    // Below the limit of ten, so even if each pick were a good one the line would not fill up and
    // skip an attempt.
    const int attempts = 9;
    world.Step(attempts);
    const std::vector<std::string> warnings = world.log().Warnings();
    for (const std::string& line : warnings) EXPECT_TRUE(line == kNoTemplate || line == kStatueWarning) << line;
    // The template is picked at random, so the split between cars and warnings may vary; only the
    // sum is fixed.
    EXPECT_EQ(LineSize() + warnings.size(), static_cast<size_t>(attempts)) << "each attempt makes one car or one warning";
    EXPECT_GT(LineSize(), 0u);
    EXPECT_GT(warnings.size(), 0u);
    world.Step();
    EXPECT_EQ(test::CountNamed("Statue(Clone)"), 0);
    // A failed attempt must not use up a place number, or the cars behind it would stop one point
    // too far back.
    for (size_t i = 0; i < LineSize(); ++i) {
        ASSERT_TRUE(At(i));
        EXPECT_EQ(At(i)->QueueNumber(), static_cast<int32_t>(i)) << "places count the cars only";
    }
}

} // namespace
