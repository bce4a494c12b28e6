/*
 * Plays whole meals at a Seating table in small scenes built from JSON and checks in which frame
 * each thing happens. A test loads a scene, unlocks the table, makes guests with food on their
 * trays and seats them; then Watch steps the world and writes what changed into a Meal, whose
 * frames are compared with exact gaps or, for random pauses, with ranges. The order matters: a
 * saved profit level has to be written before the scene loads, and the table unlocked before
 * guests sit. The tip tests at the end use meals of 200 items to measure how often and how much
 * guests tip.
 */
#include "game/Scripts/Unlockables/Seating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Controllers/CustomerController.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Names both the scene and its save, so a profit level stored by SaveProfit is the one the manager
// reads in the scene that Load brings up.
constexpr const char* kSceneName = "Restaurant01";

// Waits of the meal in 1/60 s frames: a wait of s seconds resumes ceil(60 s) frames after it began.
constexpr int kShortestEatPause = 6;  // 0.1 s
constexpr int kLongestEatPause = 18;  // 0.3 s
constexpr int kTrashGap = 3;          // 0.05 s
const std::set<int> kLeaveGaps{30, 60, 90};

// A guest that walks nowhere (no agent), with a tray, and an animator nobody advances, so the
// triggers it is given stay readable.
constexpr const char* kGuest = R"({"name": "Guest", "components": [
  {"type": "Animator"},
  {"type": "CustomerController", "settings": {"stack": {"ref": "tray", "component": "WobblingStack"}}}],
  "children": [{"id": "tray", "name": "Tray", "transform": {"position": [0, 1.05, 0.5]},
                "components": [{"type": "WobblingStack"}]}]})";

// What a test can vary in the scene. The two settings strings are pasted behind the last setting
// of their component, so a non-empty one has to begin with a comma.
struct Layout {
    int seats = 2;
    bool unsetSeat = false;          // one more seat entry, left empty
    std::string tableSettings;       // appended to the Seating settings
    std::string managerSettings;     // appended to the RestaurantManager settings
    int foodPool = 8;
    int trashPool = 8;
    int moneyPool = 40;
};

std::string Scene(const Layout& l) {
    std::string seatRefs;
    std::string seatObjects;
    // Even seats go to one side and odd ones to the other, a pair to a row: seat 0 is at (-1.3, 0,
    // 0) with yaw 90, seat 1 at (1.3, 0, 0) with yaw -90, and seat 2, as 2 / 2 is 1, at (-1.3, 0,
    // 0.8).
    for (int i = 0; i < l.seats; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before each ref but the first, as the list may end here, while
        // seatObjects puts one after each object because the food point follows in the same array.
        seatRefs += std::string(i ? ", " : "") + R"({"ref": "seat)" + n + R"("})";
        // Round the table, each facing its middle.
        seatObjects += R"({"id": "seat)" + n + R"(", "name": "Seat )" + n + R"(", "transform": {"position": [)" +
                       std::to_string(i % 2 ? 1.3 : -1.3) + ", 0, " + std::to_string(0.8 * (i / 2)) +
                       R"(], "rotation": [0, )" + (i % 2 ? "-90" : "90") + R"(, 0]}},)";
    }
    if (l.unsetSeat) seatRefs += std::string(l.seats ? ", " : "") + "null";
    return R"({"objects": [
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {"startingMoney": 1000)" +
           l.managerSettings + R"(}}]},
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Food.json"}, "size": )" + std::to_string(l.foodPool) + R"(},
        {"templateObject": {"prefab": "prefabs/Trash.json"}, "size": )" + std::to_string(l.trashPool) + R"(},
        {"templateObject": {"prefab": "prefabs/Money.json"}, "size": )" + std::to_string(l.moneyPool) + R"(}]}}]},
      {"name": "Table", "transform": {"position": [2, 0, 3]}, "components": [{"type": "Seating", "settings": {
          "seats": [)" + seatRefs + R"(], "tableTop": {"ref": "top"},
          "trashPile": {"ref": "trash", "component": "ObjectPile"},
          "tipMoneyPile": {"ref": "tips", "component": "MoneyPile"})" + l.tableSettings + R"(}}],
       "children": [)" + seatObjects + R"(
         {"id": "top", "name": "Food Point", "transform": {"position": [0, 0.78, 0]}},
         {"id": "trash", "name": "Trash Pile", "transform": {"position": [0, 0.78, 0]},
          "components": [{"type": "ObjectPile", "settings": {"stackType": "Trash"}}]},
         {"id": "tips", "name": "Tips", "transform": {"position": [0, 0, -1.5]}, "components": [{"type": "MoneyPile"}]}]}]})";
}

// What one meal did, in frames counted from the first frame watched (1); -1 for never.
struct Meal {
    std::vector<int> ready, eat, leave, gone; // per guest, in seat order
    std::vector<int> vanish;                  // each frame an item left the table
    // Runs parallel to vanish: tips[k] belongs to the item of vanish[k] and is 0 if that item
    // brought nothing.
    std::vector<int> tips;                    // money added in each of those frames
    std::vector<int> trash;                   // each frame a piece of trash landed
    int cleared = -1;                         // the table let its guests go
    int strayMoney = 0;                       // money added in frames nothing was eaten
};

// The pointers belong to the scene loaded last. Tests that load one scene per case get new ones
// from Load, so nothing taken from an earlier scene may be used after it.
class SeatingTest : public ::testing::Test {
public:
    test::TestWorld world;
    Seating* table = nullptr;
    PoolManager* pools = nullptr;
    Layout layout;

    void Load(const Layout& l = Layout{}) {
        layout = l;
        // A failed ASSERT only returns from this function, so callers wrap Load in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(world.LoadSceneFromString(Scene(l), kSceneName));
        table = World::Get().FindObjectOfType<Seating>(true);
        pools = PoolManager::Instance();
        ASSERT_TRUE(table && pools && RestaurantManager::Instance());
    }
    // Bought `level` times; one frame lets the table start.
    void Open(int level = 1) {
        for (int i = 0; i < level; ++i) table->Unlock(false);
        world.Step();
    }
    void SaveProfit(int32_t profit) {
        // The level is picked up when the scene is loaded, so this must run before Load. The 1000
        // matches the starting money of the scene.
        RestaurantData saved(kSceneName, 1000);
        saved.Profit = profit;
        ASSERT_TRUE(SaveSystem::SaveData(saved, kSceneName));
    }
    Transform* Food() {
        GameObject* item = pools->SpawnObject(PoolManager::kFoodPool);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A null from the pool marks the test as failed and is passed on.
        EXPECT_NE(item, nullptr);
        return item ? &item->transform() : nullptr;
    }
    void PutFood(int n) {
        for (int i = 0; i < n; ++i) table->AddFoodOnTable(Food());
    }
    // A guest holding `foods` items on its tray, all landed.
    CustomerController* Guest(int foods = 0) {
        GameObject& go = world.InstantiateFromString(kGuest);
        go.transform().SetPosition(Vector3(-4, 0, 0));
        auto* guest = go.GetComponent<CustomerController>();
        for (int i = 0; i < foods; ++i) guest->Stack()->AddToStack(Food(), StackType::Food);
        // Gives the items time to land before they are counted. The whole world runs on meanwhile,
        // so guests are made before any of them is seated.
        world.StepSeconds(0.4f);
        EXPECT_EQ(guest->Stack()->Count(), foods);
        return guest;
    }
    // Occupies and sends the guest to the seat it was given, as the counter does.
    Transform* Seat(CustomerController* guest) {
        Transform* seat = table->Occupy(guest);
        guest->AssignSeat(seat);
        return seat;
    }
    // The reference turns false once the guest is destroyed, so a trigger has to be read in a
    // frame in which the guest still exists.
    static bool Triggered(const Ref<Animator>& anim, const char* name) { return anim && anim->GetBool(name); }
    int Money() const { return table->TipMoneyPile()->Count() + table->TipMoneyPile()->HiddenMoney(); }

    // Steps until the table has let its guests go and they are gone, recording every change.
    // `before(frame)` runs ahead of each frame.
    Meal Watch(const std::vector<CustomerController*>& guests, int limit = 60 * 60,
               const std::function<void(int)>& before = {}) {
        Meal m;
        const size_t n = guests.size();
        // Guests are destroyed while they are being watched. A Ref turns false then, where the raw
        // pointers would be left dangling.
        std::vector<Ref<CustomerController>> who(guests.begin(), guests.end());
        std::vector<Ref<Animator>> anims;
        for (CustomerController* g : guests) anims.emplace_back(g->GetComponent<Animator>());
        m.ready.assign(n, -1);
        m.eat.assign(n, -1);
        m.leave.assign(n, -1);
        m.gone.assign(n, -1);
        for (size_t i = 0; i < n; ++i)
            if (who[i]->ReadyToEat()) m.ready[i] = 0;
        size_t foods = table->Foods().size();
        int trash = table->TrashPile()->Count();
        int money = Money();
        // If the meal does not finish, the loop ends at the limit, 60 s by default, and the frames
        // not reached stay at -1, so checks on them fail instead of the test hanging.
        for (int frame = 1; frame <= limit; ++frame) {
            if (before) before(frame);
            world.Step();
            for (size_t i = 0; i < n; ++i) {
                if (m.ready[i] < 0 && who[i] && who[i]->ReadyToEat()) m.ready[i] = frame;
                if (m.eat[i] < 0 && Triggered(anims[i], "Eat")) m.eat[i] = frame;
                if (m.leave[i] < 0 && Triggered(anims[i], "Leave")) m.leave[i] = frame;
                if (m.gone[i] < 0 && !who[i]) m.gone[i] = frame;
            }
            const size_t nowFoods = table->Foods().size();
            const int gained = Money() - money;
            money += gained;
            // A tip is matched to an item by its frame: money that arrives in the frame in which
            // the food count drops belongs to that item, and money from other frames goes to
            // strayMoney.
            if (nowFoods < foods) {
                EXPECT_EQ(foods - nowFoods, 1u) << "two items eaten in frame " << frame;
                m.vanish.push_back(frame);
                m.tips.push_back(gained);
            } else {
                m.strayMoney += gained;
            }
            foods = nowFoods;
            for (int now = table->TrashPile()->Count(); trash < now; ++trash) m.trash.push_back(frame);
            // The guests must have been given seats before the watch starts, otherwise an empty
            // customer list would be taken for a finished meal in frame 1.
            if (m.cleared < 0 && table->Customers().empty()) m.cleared = frame;
            if (m.cleared >= 0 && std::all_of(m.gone.begin(), m.gone.end(), [](int f) { return f >= 0; })) break;
        }
        return m;
    }
};

std::vector<int> Gaps(const std::vector<int>& frames) {
    // Holds the distances between neighbouring frames: {10, 160, 310} gives {150, 150}. Fewer than
    // two frames give an empty list, and a loop over the result then checks nothing.
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

// The expected values follow two rules. The eating time is the base, 5 s by default, less 1 s for
// each level above the first, times the seats: two seats at level 3 give (5 - 2) * 2 = 6 s. The
// tip chance starts at its base, 0.4 by default, and grows by 0.1 a level whatever the number of
// seats.
TEST_F(SeatingTest, StatsFollowTheLevelAndTheSeats) {
    struct Case {
        int seats;
        std::string settings;
        std::vector<float> eatTime, tipChance; // at levels 1, 2, ...
    };
    const Case cases[] = {
        {2, "", {10, 8, 6, 4}, {0.4f, 0.5f, 0.6f, 0.7f}},
        {1, "", {5, 4}, {0.4f, 0.5f}},
        {3, R"(, "baseEatTime": 6, "baseTipChance": 0.25)", {18, 15, 12}, {0.25f, 0.35f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        Layout l;
        l.seats = c.seats;
        l.tableSettings = c.settings;
        ASSERT_NO_FATAL_FAILURE(Load(l));
        for (size_t i = 0; i < c.eatTime.size(); ++i) {
            table->Unlock(false);
            ASSERT_EQ(table->UnlockLevel(), static_cast<int32_t>(i + 1));
            EXPECT_FLOAT_EQ(table->EatTime(), c.eatTime[i]) << "level " << i + 1;
            EXPECT_FLOAT_EQ(table->TipChance(), c.tipChance[i]) << "level " << i + 1;
            EXPECT_EQ(table->TipLevel(), 0);
        }
    }
}

TEST_F(SeatingTest, TheProfitLevelIsTakenAtEachUnlockOnly) {
    ASSERT_NO_FATAL_FAILURE(SaveProfit(1));
    ASSERT_NO_FATAL_FAILURE(Load());
    RestaurantManager& manager = *RestaurantManager::Instance();
    Open();
    EXPECT_EQ(table->TipLevel(), 1);
    manager.PurchaseUpgrade(Upgrade::Profit);
    ASSERT_EQ(manager.GetUpgradeLevel(Upgrade::Profit), 2);
    EXPECT_EQ(table->TipLevel(), 1) << "bought after the unlock";
    table->Unlock(false);
    EXPECT_EQ(table->TipLevel(), 2);
}

// Semi-full means at least one guest, at least one free seat and no trash; empty means no guest
// and no trash. A full table is neither, so with one seat semi-full cannot occur. Both are also
// false if the table has no seats or if one of them is unset or destroyed, even when another seat
// is free.
TEST_F(SeatingTest, SemiFullAndEmptyFollowGuestsTrashAndSeats) {
    struct Case {
        const char* what;
        int seats;
        bool unsetSeat;
        bool destroySeat; // the last seat's object is destroyed
        int guests;
        bool trash;
        bool semiFull, empty;
    };
    const Case cases[] = {
        {"free table", 2, false, false, 0, false, false, true},
        {"one of two taken", 2, false, false, 1, false, true, false},
        {"both taken", 2, false, false, 2, false, false, false},
        {"two of three taken", 3, false, false, 2, false, true, false},
        {"free one-seat table", 1, false, false, 0, false, false, true},
        {"one-seat table taken", 1, false, false, 1, false, false, false},
        {"trash on a free table", 2, false, false, 0, true, false, false},
        {"trash, one of two taken", 2, false, false, 1, true, false, false},
        {"no seats", 0, false, false, 0, false, false, false},
        {"an unset seat", 1, true, false, 0, false, false, false},
        {"an unset seat, one taken", 1, true, false, 1, false, false, false},
        {"a seat destroyed", 2, false, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        l.seats = c.seats;
        l.unsetSeat = c.unsetSeat;
        ASSERT_NO_FATAL_FAILURE(Load(l));
        Open();
        if (c.destroySeat) {
            Destroy(&table->Seats().back()->gameObject());
            world.Step();
        }
        for (int i = 0; i < c.guests; ++i) table->Occupy(&world.Spawn<CustomerController>("Waiting Guest"));
        if (c.trash) table->TrashPile()->AddObject(pools->SpawnObject(PoolManager::kTrashPool));
        world.Step();
        EXPECT_EQ(table->IsSemiFull(), c.semiFull);
        EXPECT_EQ(table->IsEmpty(), c.empty);
    }
}

TEST_F(SeatingTest, GuestsGetTheSeatsInOrderAndOnlyTheLastSeatStartsTheMeal) {
    for (int seats = 1; seats <= 3; ++seats) {
        SCOPED_TRACE(seats);
        Layout l;
        l.seats = seats;
        ASSERT_NO_FATAL_FAILURE(Load(l));
        Open();
        // Each brings an item, so the meal outlasts the checks.
        std::vector<Ref<CustomerController>> guests;
        for (int i = 0; i < seats; ++i) guests.emplace_back(Guest(1));
        for (int i = 0; i < seats; ++i) {
            EXPECT_EQ(Seat(guests[i].Get()), table->Seats()[static_cast<size_t>(i)].Get()) << "guest " << i;
            // Long enough for a guest to get ready and, after the last one, for up to two pauses
            // of at most 0.3 s between the Eat triggers. Short enough that nobody has finished, as
            // each item takes 5 s here.
            world.StepSeconds(1.5f);
            for (int j = 0; j <= i; ++j) {
                ASSERT_TRUE(guests[j]) << "guest " << j;
                EXPECT_TRUE(guests[j]->ReadyToEat());
                EXPECT_EQ(guests[j]->GetComponent<Animator>()->GetBool("Eat"), i == seats - 1)
                    << "guest " << j << " after " << i + 1 << " seated";
            }
        }
        ASSERT_EQ(table->Customers().size(), static_cast<size_t>(seats));
        for (int i = 0; i < seats; ++i) EXPECT_EQ(table->Customers()[i].Get(), guests[i].Get());
    }
}

TEST_F(SeatingTest, AnExtraGuestGetsNoSeat) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Open();
    table->Occupy(&world.Spawn<CustomerController>("A"));
    table->Occupy(&world.Spawn<CustomerController>("B"));
    EXPECT_EQ(table->Occupy(&world.Spawn<CustomerController>("C")), nullptr);
}

TEST_F(SeatingTest, FoodStacksInOneUprightColumnOnTheTableTop) {
    struct Case {
        std::string managerSettings;
        float offset;
    };
    const Case cases[] = {{"", 0.35f}, {R"(, "foodOffset": 0.5)", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Layout l;
        l.managerSettings = c.managerSettings;
        ASSERT_NO_FATAL_FAILURE(Load(l));
        Open();
        const Vector3 top = table->TableTop()->Position();
        ASSERT_TRUE(Math::Approximately(top, Vector3(2, 0.78f, 3)));
        std::vector<Transform*> items;
        for (int i = 0; i < 3; ++i) {
            Transform* item = Food();
            // The item starts far away and tilted, so the checks below hold only if the table sets
            // both its position and its rotation.
            item->SetPosition(Vector3(9, 4, -7));
            item->SetRotation(Math::Euler(30, 45, 10));
            table->AddFoodOnTable(item);
            items.push_back(item);
            // Item i lies i offsets above the table top: with an offset of 0.5 the heights are
            // 0.78, 1.28 and 1.78.
            EXPECT_TRUE(Math::Approximately(item->Position(), top + Vector3(0, c.offset * static_cast<float>(i), 0)))
                << "item " << i;
            EXPECT_LT(Math::Angle(item->Rotation(), Math::Identity()), 1e-3f) << "item " << i;
        }
        ASSERT_EQ(table->Foods().size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(table->Foods()[i].Get(), items[i]) << "bottom first";
    }
}

// Frames of the meal that follow from the eating time and the food, whatever the random pauses.
void ExpectMealTiming(const Meal& m, size_t guests, size_t foods, int intervalFrames) {
    ASSERT_EQ(m.eat.size(), guests);
    // The meal waits for the slowest guest. A 0 here would mean that all were ready before the
    // watch began, which leaves no known start to measure from.
    const int lastReady = *std::max_element(m.ready.begin(), m.ready.end());
    ASSERT_GT(lastReady, 0);
    EXPECT_GE(m.eat[0], lastReady) << "nobody eats before everybody sits";
    EXPECT_LE(m.eat[0], lastReady + 1) << "the table looks once a frame";
    for (size_t i = 1; i < guests; ++i) {
        EXPECT_GE(m.eat[i] - m.eat[i - 1], kShortestEatPause) << "guest " << i;
        EXPECT_LE(m.eat[i] - m.eat[i - 1], kLongestEatPause) << "guest " << i;
    }
    ASSERT_EQ(m.vanish.size(), foods);
    // One more random pause follows the last guest's Eat, and then the first item takes its full
    // interval: at 150 frames per item it vanishes 156 to 168 frames later. No pause lies between
    // the items after it, so their gaps must match exactly.
    EXPECT_GE(m.vanish[0] - m.eat.back(), kShortestEatPause + intervalFrames);
    EXPECT_LE(m.vanish[0] - m.eat.back(), kLongestEatPause + intervalFrames);
    for (int gap : Gaps(m.vanish)) EXPECT_EQ(gap, intervalFrames);

    ASSERT_EQ(m.trash.size(), foods) << "one piece of trash per item";
    EXPECT_EQ(m.trash[0], m.vanish.back()) << "the first trash lands with the last bite";
    for (int gap : Gaps(m.trash)) EXPECT_EQ(gap, kTrashGap);

    EXPECT_EQ(m.leave[0] - m.trash.back(), kTrashGap);
    for (size_t i = 0; i < guests; ++i) {
        // The guests have no agent to walk with, so they reach the exit at once and are gone a
        // frame later.
        EXPECT_EQ(m.gone[i], m.leave[i] + 1) << "guest " << i << " is gone when it arrives at the exit";
        if (i) {
            EXPECT_TRUE(kLeaveGaps.count(m.leave[i] - m.leave[i - 1])) << m.leave[i] - m.leave[i - 1];
        }
    }
    // The wait after a leaving guest applies to the last one too, so the table is freed 30, 60 or
    // 90 frames after that guest set off.
    EXPECT_TRUE(kLeaveGaps.count(m.cleared - m.leave.back())) << m.cleared - m.leave.back();
}

TEST_F(SeatingTest, OneGuestEatsItsItemsAtEqualIntervalsThenLeavesItsTrash) {
    Layout l;
    l.seats = 1;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    Open();
    CustomerController* guest = Guest(2);
    Seat(guest);
    const Meal m = Watch({guest});
    // 5 s over 2 items.
    ExpectMealTiming(m, 1, 2, 150);
    EXPECT_EQ(pools->Available(PoolManager::kFoodPool), layout.foodPool) << "eaten items go back";
}

TEST_F(SeatingTest, TwoGuestsWaitForEachOtherAndShareTheEatingTime) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Open();
    CustomerController* first = Guest(2);
    CustomerController* second = Guest(1);
    Seat(first);
    // Reserves the seat without sending the guest there, so the table is full but the meal cannot
    // start yet.
    Transform* secondSeat = table->Occupy(second);
    // The second guest only walks to its seat a second later.
    const Meal m = Watch({first, second}, 60 * 60, [&](int frame) {
        if (frame == 60) second->AssignSeat(secondSeat);
    });
    ASSERT_GT(m.ready[1], 60);
    EXPECT_LT(m.ready[0], m.ready[1] - 40);
    // 10 s over 3 items: one every 10/3 s, the last 10 s after the pauses end.
    ExpectMealTiming(m, 2, 3, 200);
    // Three intervals of 200 frames make 600, the whole eating time, so the first item takes its
    // share like the others.
    EXPECT_GE(m.vanish.back() - m.eat.back(), kShortestEatPause + 600);
    EXPECT_LE(m.vanish.back() - m.eat.back(), kLongestEatPause + 600);
}

TEST_F(SeatingTest, TheMealIsShortenedByTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Open(3);
    CustomerController* first = Guest(1);
    CustomerController* second = Guest(1);
    Seat(first);
    Seat(second);
    // (5 - 2) s a seat, 6 s over 2 items.
    ExpectMealTiming(Watch({first, second}), 2, 2, 180);
}

TEST_F(SeatingTest, EachEatenItemLeavesOnePieceOfTrashThatKeepsTheTableBusy) {
    for (int foods : {1, 4}) {
        SCOPED_TRACE(foods);
        ASSERT_NO_FATAL_FAILURE(Load());
        Open();
        // Integer halves split the items: 1 gives 1 and 0, 4 gives 2 and 2, so the first round
        // also covers a guest without food beside one who has some.
        CustomerController* first = Guest(foods - foods / 2);
        CustomerController* second = Guest(foods / 2);
        Seat(first);
        Seat(second);
        const Meal m = Watch({first, second});
        ASSERT_EQ(m.vanish.size(), static_cast<size_t>(foods));
        ObjectPile* trash = table->TrashPile();
        ASSERT_EQ(trash->Count(), foods);
        for (const auto& item : trash->Objects()) {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->Name(), "Trash");
            EXPECT_TRUE(item->ActiveInHierarchy());
        }
        EXPECT_EQ(pools->Available(PoolManager::kTrashPool), layout.trashPool - foods) << "borrowed from the pool";
        EXPECT_EQ(pools->Available(PoolManager::kFoodPool), layout.foodPool);
        EXPECT_TRUE(table->Foods().empty());
        EXPECT_TRUE(table->Customers().empty());
        EXPECT_FALSE(table->IsEmpty()) << "nobody sits at a table with trash";
        EXPECT_FALSE(table->IsSemiFull());

        WobblingStack& hands = world.Spawn<WobblingStack>("Hands");
        // Carries the pile away piece by piece. Once the last piece is gone the table counts as
        // empty again, without another step or unlock.
        for (int i = 0; i < foods; ++i) trash->RemoveAndStackObject(&hands);
        EXPECT_TRUE(table->IsEmpty());
    }
}

TEST_F(SeatingTest, AMealWithNoFoodStillEndsAndEverybodyLeaves) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Open();
    CustomerController* first = Guest();
    CustomerController* second = Guest();
    Seat(first);
    Seat(second);
    world.log().Clear();
    const Meal m = Watch({first, second});
    EXPECT_TRUE(m.vanish.empty());
    EXPECT_TRUE(m.trash.empty());
    EXPECT_EQ(m.strayMoney, 0) << "no tip without food";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GT(m.eat[i], 0) << "guest " << i;
        EXPECT_GT(m.leave[i], m.eat[i]) << "guest " << i;
        EXPECT_EQ(m.gone[i], m.leave[i] + 1) << "guest " << i;
    }
    // With no items there is no eating interval and no trash gap, so the first guest leaves
    // directly after the pause that follows the second guest's Eat.
    EXPECT_GE(m.leave[0] - m.eat[1], kShortestEatPause) << "leaving follows the last pause";
    EXPECT_LE(m.leave[0] - m.eat[1], kLongestEatPause);
    EXPECT_TRUE(kLeaveGaps.count(m.leave[1] - m.leave[0]));
    EXPECT_GT(m.cleared, m.leave[1]);
    EXPECT_TRUE(table->IsEmpty());
    EXPECT_EQ(pools->Available(PoolManager::kTrashPool), layout.trashPool);
    EXPECT_TRUE(world.log().Warnings().empty());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(SeatingTest, GuestsLeaveOneByOneHalfASecondToASecondAndAHalfApart) {
    Layout l;
    l.seats = 3;
    l.trashPool = 20;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    Open();
    std::set<int> seen;
    // All five meals use the same table and nobody clears the trash, so 5 * 3 = 15 pieces pile up,
    // which the pool of 20 covers. Occupy still hands out seats with trash on the table.
    for (int meal = 0; meal < 5; ++meal) {
        SCOPED_TRACE(meal);
        std::vector<CustomerController*> guests{Guest(1), Guest(1), Guest(1)};
        for (CustomerController* g : guests) Seat(g);
        const Meal m = Watch(guests);
        ASSERT_EQ(m.trash.size(), 3u);
        EXPECT_EQ(m.leave[0] - m.trash.back(), kTrashGap) << "the first guest leaves after the trash";
        std::vector<int> gaps = Gaps(m.leave);
        // Adds the wait between the last guest and the freeing of the table, which makes three
        // gaps a meal and 15 in all to find the three values in.
        gaps.push_back(m.cleared - m.leave.back());
        for (int gap : gaps) {
            EXPECT_TRUE(kLeaveGaps.count(gap)) << gap;
            seen.insert(gap);
        }
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.gone[i], m.leave[i] + 1) << "guest " << i;
    }
    EXPECT_EQ(seen, kLeaveGaps) << "every one of 0.5, 1 and 1.5 s turns up";
}

// Tips of one long meal at a one-seat table: the money added with each item eaten.
class SeatingTipsTest : public SeatingTest {
public:
    // Enough items to measure a chance: at 0.4 the share of tipped items has a standard deviation
    // of about 0.035, well inside the tolerance of 0.1 in ExpectTips.
    static constexpr int kItems = 200;

    void LoadLong(int32_t profit) {
        ASSERT_NO_FATAL_FAILURE(SaveProfit(profit));
        Layout l;
        l.seats = 1;
        l.foodPool = kItems;
        // Room for the trash of two meals, as a test may play a second one before anybody clears
        // the first. The food pool needs no such reserve, because eaten items go back.
        l.trashPool = 2 * kItems;
        l.moneyPool = 130;
        ASSERT_NO_FATAL_FAILURE(Load(l));
    }
    Meal LongMeal() {
        // The food is put down first and the guest brings none. At level 1 an item takes 5 / 200 =
        // 0.025 s, which is 2 frames; at level 4 it takes 0.01 s, still a whole frame, so Watch
        // sees the items vanish one at a time.
        PutFood(kItems);
        CustomerController* guest = Guest();
        Seat(guest);
        return Watch({guest});
    }
    // Every tip within 2..maxTip, each amount of it seen, and tips about as often as the chance.
    static void ExpectTips(const Meal& m, float chance, int maxTip) {
        ASSERT_EQ(m.tips.size(), static_cast<size_t>(kItems));
        EXPECT_EQ(m.strayMoney, 0);
        std::set<int> amounts;
        int tipped = 0;
        for (int tip : m.tips) {
            if (tip == 0) continue;
            ++tipped;
            amounts.insert(tip);
            EXPECT_GE(tip, 2);
            EXPECT_LE(tip, maxTip);
        }
        // The set has to match exactly, so a range that is too narrow fails as well as one that is
        // too wide: for a maxTip of 4 the amounts seen must be 2, 3 and 4.
        std::set<int> all;
        for (int a = 2; a <= maxTip; ++a) all.insert(a);
        EXPECT_EQ(amounts, all);
        EXPECT_NEAR(static_cast<float>(tipped) / kItems, chance, 0.1f);
    }
};

TEST_F(SeatingTipsTest, ChanceFollowsTheTableLevelAndAmountTheProfitLevel) {
    struct Case {
        int32_t profit;
        int level;
        float chance;
        int maxTip;
    };
    // Level and profit vary separately to show that neither affects the other's figure: the chance
    // is 0.4 plus 0.1 per level above the first, and the highest tip is 4 plus the profit level.
    const Case cases[] = {{0, 1, 0.4f, 4}, {0, 3, 0.6f, 4}, {2, 1, 0.4f, 6}, {1, 4, 0.7f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("profit " + std::to_string(c.profit) + ", level " + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(LoadLong(c.profit));
        Open(c.level);
        ASSERT_EQ(table->TipLevel(), c.profit);
        // Taken before the food is put down, so money that came in before Watch took its own
        // starting value would break the sum below.
        const int before = Money();
        const Meal m = LongMeal();
        ExpectTips(m, c.chance, c.maxTip);
        int total = 0;
        for (int tip : m.tips) total += tip;
        EXPECT_EQ(Money() - before, total);
    }
}

TEST_F(SeatingTipsTest, AProfitBoughtAfterTheUnlockWaitsForTheNextUnlock) {
    ASSERT_NO_FATAL_FAILURE(LoadLong(0));
    Open();
    RestaurantManager& manager = *RestaurantManager::Instance();
    manager.PurchaseUpgrade(Upgrade::Profit);
    manager.PurchaseUpgrade(Upgrade::Profit);
    ASSERT_EQ(manager.GetUpgradeLevel(Upgrade::Profit), 2);
    {
        SCOPED_TRACE("bought after the unlock");
        ExpectTips(LongMeal(), 0.4f, 4);
    }
    // Raises the table level as well, so both figures change: the chance from 0.4 to 0.5 and the
    // highest tip from 4 to 6.
    table->Unlock(false);
    {
        SCOPED_TRACE("unlocked again");
        ExpectTips(LongMeal(), 0.5f, 6);
    }
}

} // namespace
