#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tests/support/StickWalker.h"

namespace engine {
class Transform;
namespace test {
class TestWorld;
}
} // namespace engine

namespace Marblequay::Velvetorchid {
class CounterTable;
class CustomerController;
class MoneyPile;
class ObjectPile;
class PlayerController;
class Seating;
} // namespace Marblequay::Velvetorchid

namespace restaurant01 {

// The first restaurant's player, worked by the scripted stick the way a newcomer plays once the
// burger machine, the counter and the first table are bought: food from the machine's pile to the
// counter, standing at the counter's working spot, the table's trash to the bin, the counter's money
// collected. Every frame goes through Step, which watches what the customers and the table do.
class ScriptedShift {
public:
    using Point = engine::test::StickWalker::Point;

    // Loads Restaurant01 from a record with its first `unlockCount` pieces bought and `employees`
    // hired, and runs its first frame.
    static void Open(engine::test::TestWorld& world, int32_t unlockCount, int32_t employees = 0);
    // The money on a pile: the bundles shown and the units counted unseen.
    static int64_t MoneyOn(const Marblequay::Velvetorchid::MoneyPile& pile);

    // Finds the player and the pieces in the loaded Restaurant01.
    explicit ScriptedShift(engine::test::TestWorld& world);
    bool Ready() const { return player && counter && table && foodPile && hinge; }

    void Step();
    void Wait(float seconds);
    void WaitUntil(const std::function<bool()>& done, float seconds);
    // Walks through the points without stopping; false (with a test failure) when one is not reached.
    bool Walk(std::initializer_list<Point> route);
    // One round of work: whichever of clearing the table, stocking the counter or standing at the
    // working spot is due.
    void Work();

    // Customers with somewhere to go that have not moved for three seconds.
    std::vector<std::string> StuckCustomers();

    Marblequay::Velvetorchid::PlayerController* player = nullptr;
    Marblequay::Velvetorchid::CounterTable* counter = nullptr;
    Marblequay::Velvetorchid::Seating* table = nullptr;
    Marblequay::Velvetorchid::ObjectPile* foodPile = nullptr;
    engine::Transform* hinge = nullptr;

    // What the shift has seen.
    std::vector<engine::Ref<Marblequay::Velvetorchid::CustomerController>> seen;
    bool doorOpened = false, someoneSat = false, someoneAte = false, tableFed = false;
    bool tipLeft = false, trashLeft = false, paidAtCounter = false;
    int trashBinned = 0;
    int64_t collected = 0;

private:
    engine::test::TestWorld& world_;
    std::set<const Marblequay::Velvetorchid::CustomerController*> known_;
};

} // namespace restaurant01
