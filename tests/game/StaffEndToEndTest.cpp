/*
 * Plays the fully bought first restaurant over simulated time and checks what comes out of it:
 * food on the counter, money paid, trash kept low and no item lost. The fixture opens it with
 * three employees; one of its tests leaves the player standing, the other looks for cars and
 * carrying staff in a screenshot. The drive-through test opens a world of its own and steers the
 * player through stocking, packing and serving in that order, since a stage uses what the one
 * before it left. The waits are bounded, so a stalled restaurant ends in a failed check and not in
 * an endless loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/FigureLook.h"
#include "engine/anim/FigureRig.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Controllers/CarController.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/EmployeeController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"
#include "game/Scripts/Unlockables/Workstations/PackingTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/PoolAudit.h"
#include "tests/game/ScriptedShift.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StickWalker.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using restaurant01::ScriptedShift;

namespace {

// Everything of the first restaurant bought and three employees hired: the staff run it.
class StaffEndToEnd : public ::testing::Test {
protected:
    test::TestWorld world;
    CounterTable* counter = nullptr;
    DriveThruCounter* window = nullptr;
    PackingTable* packing = nullptr;
    PlayerController* player = nullptr;
    std::vector<Seating*> tables;
    // Optional because the walker needs the player's transform, which is there only after SetUp
    // has opened the scene.
    std::optional<test::StickWalker> stick;

    void SetUp() override {
        // A fatal failure inside Open returns from Open alone; the macro makes it end SetUp too,
        // before the lookups below.
        ASSERT_NO_FATAL_FAILURE(ScriptedShift::Open(world, 13, 3));
        counter = FindObjectOfType<CounterTable>();
        window = FindObjectOfType<DriveThruCounter>();
        packing = FindObjectOfType<PackingTable>();
        player = FindObjectOfType<PlayerController>();
        tables = FindObjectsOfType<Seating>();
        ASSERT_TRUE(counter && window && packing && player);
        ASSERT_EQ(tables.size(), 3u);
        ASSERT_EQ(FindObjectsOfType<EmployeeController>().size(), 3u);
        stick.emplace(world, player->transform());
    }
    int TrashOnTables() const {
        int n = 0;
        for (Seating* t : tables) n += t->TrashPile()->Count();
        return n;
    }
};

TEST_F(StaffEndToEnd, WithNobodyAtTheControlsTheStaffKeepTheRestaurantGoing) {
    int counterStocked = 0, maxTrash = 0;
    int64_t paidBefore = 0;
    std::vector<int64_t> paidPerMinute;
    // Samples once a second. counterStocked counts seconds, not items, and maxTrash keeps the
    // highest sum seen, so a pile-up in between is not hidden by tidy tables at the end.
    for (int second = 1; second <= 300; ++second) {
        world.StepSeconds(1.0f);
        counterStocked += counter->FoodCount() > 0 ? 1 : 0;
        maxTrash = std::max(maxTrash, TrashOnTables());
        if (second % 60 == 0) {
            // MoneyOn gives the whole amount lying on the pile, so the last reading is subtracted
            // to get one minute's income: readings of 200 and then 450 give 200 and 250. Nobody
            // steers the player to the pile, so the amount can be compared from minute to minute.
            int64_t paid = ScriptedShift::MoneyOn(*counter->GetMoneyPile());
            paidPerMinute.push_back(paid - paidBefore);
            paidBefore = paid;
        }
    }
    // This asks for more than half of the 300 samples, which leaves room for moments when the
    // counter is empty between deliveries.
    EXPECT_GT(counterStocked, 150) << "seconds of the five minutes with food on the counter";
    for (size_t m = 0; m < paidPerMinute.size(); ++m)
        EXPECT_GT(paidPerMinute[m], 0) << "minute " << m + 1 << ": customers are served and pay at the counter";
    EXPECT_LE(maxTrash, 30) << "the staff clear the tables";
    EXPECT_EQ(PoolAudit::LostItems(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
}

// The packing table and the window need somebody at them: the scripted player works both alone.
TEST(DriveThruEndToEnd, ThePlayerPacksFoodCarriesPackagesAndServesTheCars) {
    test::TestWorld world;
    ASSERT_NO_FATAL_FAILURE(ScriptedShift::Open(world, 13));
    auto* window = FindObjectOfType<DriveThruCounter>();
    auto* packing = FindObjectOfType<PackingTable>();
    auto* player = FindObjectOfType<PlayerController>();
    ASSERT_TRUE(window && packing && player);
    ScriptedShift shift(world);
    ASSERT_TRUE(shift.Ready());
    WobblingStack& tower = *player->Stack();
    test::StickWalker stick(world, player->transform());

    // Four towers of food onto the packing table, then the player stands at it until they are packed:
    // five packages, enough for any car's order.
    world.StepSeconds(8.0f); // the machines' piles fill
    for (int trip = 0; trip < 4; ++trip) {
        // Trips 0 and 2 go to x = -2 and trips 1 and 3 to x = -6, so a place emptied by one trip
        // has the whole next trip to fill up again.
        ASSERT_TRUE(stick.WalkRoute({{trip % 2 ? -6.0f : -2.0f, 4.4f}}));
        shift.WaitUntil([&] { return tower.Count() == player->Capacity(); }, 3);
        ASSERT_TRUE(stick.WalkRoute({{5, 0}, {6.9f, -1.2f}}));
        // Height also counts items still jumping onto the tower, so zero means that the load is
        // gone completely; Count could be zero with an item in the air.
        shift.WaitUntil([&] { return tower.Height() == 0; }, 3);
    }
    // The exact sum proves that no trip was cut short. The twenty items are four loads of five,
    // and at four items to a package they make the five packages expected below.
    ASSERT_EQ(packing->FoodStack()->Count(), 4 * player->Capacity());
    ASSERT_TRUE(stick.WalkRoute({{6.9f, 0.8f}, {9.3f, 0.8f}, {9.3f, -1.0f}}));
    ObjectPile& packages = *packing->PackagePile();
    shift.WaitUntil([&] { return packages.Count() == 5; }, 40);
    EXPECT_EQ(packages.Count(), 5) << "twenty items make five packages";
    EXPECT_EQ(packing->FoodStack()->Count(), 0);

    // The packages to the window; the player serves the cars waiting there.
    ASSERT_TRUE(stick.WalkRoute({{9.3f, -2.6f}, {8, -3.5f}}));
    shift.WaitUntil([&] { return packages.Count() == 0; }, 3);
    // The tower was emptied at the packing table, so it could take the kind of the packages; with
    // a food item left on it the kind would have stayed Food.
    EXPECT_EQ(tower.GetStackType(), StackType::Package);
    ASSERT_TRUE(stick.WalkRoute({{6.6f, -3.0f}, {6.6f, 1.5f}, {7.7f, 5.0f}}));
    ASSERT_FALSE(window->Cars().empty()) << "cars have lined up meanwhile";
    // The car is destroyed during the wait below. A Ref then tests false, while a plain pointer
    // would be left dangling.
    Ref<CarController> first = window->Cars().front();
    // Read before the wait, so that the difference holds just what is paid from here on.
    const int64_t before = ScriptedShift::MoneyOn(*window->GetMoneyPile());
    shift.WaitUntil([&] { return !first; }, 30);
    EXPECT_FALSE(first) << "the first car is served, drives off and is gone";
    const int64_t paid = ScriptedShift::MoneyOn(*window->GetMoneyPile()) - before;
    EXPECT_GT(paid, 0);
    // At a price of 15, three packages would add 45 and leave no remainder, while a package paid
    // in part would leave one.
    EXPECT_EQ(paid % window->SellPrice(), 0) << "whole packages are paid for";
    EXPECT_EQ(PoolAudit::LostItems(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

} // namespace

namespace {

// The lane full of cars and the staff carrying, on screen.
TEST_F(StaffEndToEnd, TheLaneOfCarsAndTheStaffCarryingOnScreenXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
    const char* keep = std::getenv("RESTAURANT_TEST_SHOT"); // to look at the picture afterwards
    std::string shot = keep ? keep : (std::filesystem::path(world.DataDir()) / "drive-thru.png").string();
    ASSERT_TRUE(stick->WalkRoute({{6.0f, 1.0f}}));
    // The limit is 60 * 60 frames, a minute at sixty frames a second; the sixth car ends the wait
    // early.
    for (int i = 0; i < 60 * 60 && window->Cars().size() < 6; ++i) world.Step();
    ASSERT_GE(window->Cars().size(), 6u);
    // Wait for staff carrying food or packages; they wear a colour nobody else does, to be found.
    auto carriers = [] {
        // Looks through the scene anew at each call. Trash is left out because the picture is
        // searched for the colours of food and packages.
        std::vector<EmployeeController*> busy;
        for (EmployeeController* e : FindObjectsOfType<EmployeeController>())
            if (e->Stack()->Count() >= 2 && e->Stack()->GetStackType() != StackType::Trash) busy.push_back(e);
        return busy;
    };
    for (int i = 0; i < 60 * 30 && carriers().empty(); ++i) world.Step();
    for (EmployeeController* e : carriers()) {
        FigureRig& rig = *e->GetComponent<FigureRig>();
        FigureLook look = rig.Look();
        // look is a local copy, so the new colours reach the figure only through SetLook.
        look.bodyColor = look.legColor = Color{1, 0, 1, 1};
        rig.SetLook(look);
    }
    test::WindowedRun run(960, 540, shot);
    ASSERT_TRUE(run.Open());
    world.Step(2);
    Camera& camera = *Camera::Main();
    // Screen points are taken after the last step and before the run is finished, so they match
    // the scene in the picture.
    std::vector<Vector3> cars, bodies, towers;
    for (const auto& car : window->Cars())
        if (car) cars.push_back(camera.WorldToScreenPoint(car->transform().Position() + Vector3(0, 0.65f, 0)));
    // The carriers are looked up again two frames later, so somebody who has just taken a second
    // item may be listed without the magenta; the shirt count below leaves them out. bodies and
    // towers are filled in pairs and share an index.
    for (EmployeeController* e : carriers()) {
        bodies.push_back(camera.WorldToScreenPoint(e->transform().Position() + Vector3(0, 0.9f, 0)));
        towers.push_back(camera.WorldToScreenPoint(e->Stack()->transform().Position() + Vector3(0, 0.3f, 0)));
    }
    ASSERT_TRUE(run.Finish());
    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(shot));
    // The cars' paint is saturated and not the grass's green; the road and walls are greys.
    auto paint = [](const unsigned char* p) {
        // The spread between the strongest and weakest channel measures saturation. (200, 40, 40)
        // has 160 and passes, a grey has about 0 and fails, and (90, 160, 60) has 100 but is
        // turned down as green.
        int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi - lo > 90 && !(p[1] > p[0] + 10 && p[1] > p[2]);
    };
    int painted = 0;
    for (const Vector3& c : cars)
        if (picture.Contains(c) && picture.CountAround(c, 12, paint) > 40) ++painted;
    // Food and packages are warm browns and golds; the staff's shirts the magenta they were given.
    auto warm = [](const unsigned char* p) { return p[0] > p[1] && p[1] > p[2] && p[0] - p[2] > 80; };
    // The colour given was (255, 0, 255); the limits still accept it when shading halves it to
    // about (127, 0, 127).
    auto magenta = [](const unsigned char* p) { return p[0] > 120 && p[2] > 120 && p[1] < 80; };
    int carrying = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (!picture.Contains(bodies[i])) continue;
        int shirt = picture.CountAround(bodies[i], 10, magenta), load = picture.CountAround(towers[i], 12, warm);
        // Both are needed: warm pixels alone could be food on a pile, and a shirt alone shows
        // nobody carrying.
        if (shirt > 15 && load > 15) ++carrying;
    }
    // At least six cars are in the lane; four are enough here, since some may be outside the
    // picture or covered.
    EXPECT_GE(painted, 4) << "cars on screen along the lane, of " << cars.size();
    EXPECT_GE(carrying, 1) << "staff carrying on screen, of " << bodies.size();
}

} // namespace
