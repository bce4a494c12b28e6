#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/FigureLook.h"
#include "engine/anim/FigureRig.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/PoolAudit.h"
#include "tests/game/ScriptedShift.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The first restaurant with its burger machine, counter and first table bought, worked by the
// scripted player; everything else happens by itself.
class CustomersEndToEnd : public ::testing::Test {
protected:
    test::TestWorld world;
    std::unique_ptr<restaurant01::ScriptedShift> shift;
    CounterTable* counter = nullptr;
    Seating* table = nullptr;

    void SetUp() override {
        // The burger machine, the counter and table 1.
        ASSERT_NO_FATAL_FAILURE(restaurant01::ScriptedShift::Open(world, 3));
        shift = std::make_unique<restaurant01::ScriptedShift>(world);
        ASSERT_TRUE(shift->Ready());
        counter = shift->counter;
        table = shift->table;
    }
};

TEST_F(CustomersEndToEnd, CustomersComeInAreServedEatAndLeaveWhileThePlayerWorks) {
    restaurant01::ScriptedShift& s = *shift;
    s.Wait(9.5f); // the machine's first pile
    while (Time::GameTime() < 180.0f && !HasFailure()) s.Work();
    ASSERT_FALSE(HasFailure());

    int gone = 0;
    for (const auto& c : s.seen) gone += c ? 0 : 1;
    EXPECT_GE(s.seen.size(), 20u) << "customers keep coming";
    EXPECT_TRUE(s.doorOpened) << "customers open the door";
    EXPECT_TRUE(s.paidAtCounter);
    EXPECT_TRUE(s.tableFed);
    EXPECT_TRUE(s.someoneSat);
    EXPECT_TRUE(s.someoneAte);
    EXPECT_TRUE(s.tipLeft);
    EXPECT_TRUE(s.trashLeft);
    EXPECT_GT(s.trashBinned, 0);
    EXPECT_GE(gone, 4) << "customers walk out and are gone at the exit";
    EXPECT_GT(s.collected, 100) << "the counter's money and the tips reach the total";
    EXPECT_EQ(s.StuckCustomers(), std::vector<std::string>{});
    EXPECT_EQ(PoolAudit::LostItems(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});

    // Nobody works any more: the line fills up, the last meal ends, and the last customers leave.
    // Once nobody moves, every door a customer opened is shut again.
    s.WaitUntil([&] {
        for (CustomerController* c : FindObjectsOfType<CustomerController>())
            if (!c->HasArrived() || table->Customers().size() > 0) return false;
        return counter->Customers().size() == static_cast<size_t>(counter->LineCapacity());
    }, 240);
    s.Wait(2);
    EXPECT_EQ(FindObjectsOfType<CustomerController>().size(), static_cast<size_t>(counter->LineCapacity()))
        << "only the line is left";
    EXPECT_FALSE(Tweens::IsTweening(s.hinge));
    EXPECT_LT(Math::Angle(s.hinge->LocalRotation(), Math::Identity()), 0.01f) << "the door is shut";
}

// The line at the counter and a seated table, on screen.
TEST_F(CustomersEndToEnd, TheLineAndASeatedTableOnScreenXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
    const char* keep = std::getenv("RESTAURANT_TEST_SHOT"); // to look at the picture afterwards
    std::string shot = keep ? keep : (std::filesystem::path(world.DataDir()) / "customers.png").string();
    restaurant01::ScriptedShift& s = *shift;
    s.Wait(9.5f);
    while (Time::GameTime() < 120.0f && !(table->Customers().size() == 2 && counter->Customers().size() >= 5)) s.Work();
    ASSERT_EQ(table->Customers().size(), 2u);
    s.WaitUntil([&] { return table->Customers()[1]->ReadyToEat(); }, 30);
    ASSERT_TRUE(table->Customers()[1]->ReadyToEat());
    s.Wait(1.0f);

    // Dressed in a colour nothing else in the restaurant wears, so their pixels can be told apart.
    auto dress = [](CustomerController& c) {
        FigureRig& rig = *c.GetComponent<Animator>()->Avatar();
        FigureLook look = rig.Look();
        look.bodyColor = look.legColor = Color{1, 0, 1, 1};
        rig.SetLook(look);
    };
    CustomerController& seated = *table->Customers()[0];
    CustomerController& queued = *counter->Customers()[2];
    dress(seated);
    dress(queued);

    test::WindowedRun window(960, 540, shot);
    ASSERT_TRUE(window.Open());
    // Look from the middle of the room, where the line and the table both are in view.
    s.Walk({{2.6f, 1}, {0, -1}});
    s.Wait(1.0f);
    Camera& camera = *Camera::Main();
    Vector3 seat = camera.WorldToScreenPoint(seated.transform().Position() + Vector3(0, 0.7f, 0));
    Vector3 line = camera.WorldToScreenPoint(queued.transform().Position() + Vector3(0, 1.0f, 0));
    ASSERT_TRUE(window.Finish());

    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(shot));
    auto magenta = [](const unsigned char* p) { return p[0] > 120 && p[2] > 120 && p[1] < 80; };
    int atTable = picture.CountAround(seat, 20, magenta), inLine = picture.CountAround(line, 20, magenta);
    EXPECT_GT(atTable, 30) << "the seated customer at " << seat.x << ", " << seat.y;
    EXPECT_GT(inLine, 30) << "the customer in line at " << line.x << ", " << line.y;
}

} // namespace
