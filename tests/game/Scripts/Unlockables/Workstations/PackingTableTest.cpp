/*
 * Runs PackingTable in a small scene: it buys levels and counts the frames until food leaves the
 * stack, lands in the box's slots and comes out as a package on the pile. Load builds a fresh
 * scene from a Layout and fills the fixture's pointers, so it has to come before the other
 * helpers, and a test that loads in a loop starts each case from nothing. Packing then needs food
 * on the stack and somebody at work: the player on the spot at level 1, the table's own worker
 * from level 2 on.
 */
#include "game/Scripts/Unlockables/Workstations/PackingTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/SceneJson.h"
#include "tests/game/Scripts/Unlockables/Workstations/WorkstationFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The fixture's frames are an eighth of a second: 1.5 s are 12 of them, 0.75 s 6 and 0.5 s 4; a
// 0.3 s throw lands in its third frame, the 0.1 s pause before closing the box is one frame and the
// 0.5 s jump of a package four.

const char* const kNoSlots = "The packing table's box needs 4 slots; no food is packed.";
// Both texts are compared with whole lines of the log, so they have to match the game's wording to
// the letter.
const char* const kNoPackagePool = "Pool with name Package doesn't exist!";

// Forty packages cover the fullest pile a test lays out, 39, and twenty food items cover the
// largest batch, 12.
const std::string kAllPools = R"([{"templateObject": {"prefab": "prefabs/Food.json"}, "size": 20},
    {"templateObject": {"prefab": "prefabs/Package.json"}, "size": 40},
    {"templateObject": {"prefab": "prefabs/Money.json"}, "size": 10}])";
// Without a Package pool a finished box finds nothing to borrow, while food still comes from its
// own pool.
const std::string kNoPackages = R"([{"templateObject": {"prefab": "prefabs/Food.json"}, "size": 20},
    {"templateObject": {"prefab": "prefabs/Money.json"}, "size": 10}])";

// What a test may vary; the defaults give a table that can pack. Clearing `box` drops only the
// station's reference: the Box object itself stays in the scene.
struct Layout {
    int slots = 4;
    bool box = true;
    std::string pools = kAllPools; // empty: no pool service at all
};

// Puts the scene's JSON together. The pools part brings its own trailing comma, so leaving it out
// still gives a valid list of objects.
std::string Scene(const Layout& l) {
    std::string slots;
    // The slots start hidden on a two by two grid: odd or even i picks the side in x, i < 2 the
    // side in z. Slot 0 is at (-0.13, 0.12, -0.13), slot 1 at (0.13, 0.12, -0.13) and slot 2 at
    // (-0.13, 0.12, 0.13), all relative to the box.
    for (int i = 0; i < l.slots; ++i)
        slots += std::string(i ? "," : "") + R"({"name": "Slot )" + std::to_string(i) + R"(", "active": false, "transform": {"position": [)" +
                 std::to_string(i % 2 ? 0.13f : -0.13f) + ", 0.12, " + std::to_string(i < 2 ? -0.13f : 0.13f) + "]}}";
    const std::string pools =
        l.pools.empty() ? "" : R"({"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": )" + l.pools + "}}]},";
    return R"({"objects": [)" + pools + SceneJson::FarPlayer() + R"(
      {"id": "food", "name": "Food Stack", "transform": {"position": [-2, 1, 0]},
       "components": [{"type": "ObjectStack", "settings": {"stackType": "Food"}}]},
      {"id": "pile", "name": "Package Pile", "transform": {"position": [3, 0, -3]},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Package"}}]},
      {"name": "Packing Table", "transform": {"position": [1, 0, 2]}, "components": [{"type": "PackingTable", "settings": {)" +
           (l.box ? R"("packageBox": {"ref": "box"}, )" : "") + R"(
          "foodStack": {"ref": "food", "component": "ObjectStack"}, "packagePile": {"ref": "pile", "component": "ObjectPile"},
          "workingSpot": {"ref": "spot", "component": "WorkingSpot"}, "worker": {"ref": "worker"}}}],
       "children": [
         {"id": "box", "name": "Box", "transform": {"position": [0, 1.15, 0.45]}, "children": [)" +
           slots + R"(]},
         {"id": "spot", "name": "Spot", "transform": {"position": [1.5, 0, 0]}, "components": [
           {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.2, 1, 1.2], "center": [0, 0.5, 0]}},
           {"type": "WorkingSpot"}]},
         {"id": "worker", "name": "Worker", "transform": {"position": [1.2, 0, 0]}}]}]})";
}

// The pointers belong to the scene loaded last, and each Load replaces them.
class PackingTableTest : public workstation_test::WorkstationFixture {
public:
    PackingTable* table = nullptr;
    ObjectStack* food = nullptr;
    ObjectPile* pile = nullptr;
    Transform* box = nullptr;

    // Sets `station` along with `table`, because UnlockTo and StandOnSpot work through it. An
    // ASSERT in here only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Load(const Layout& layout = {}) {
        ASSERT_NO_FATAL_FAILURE(LoadScene(Scene(layout)));
        station = table = World::Get().FindObjectOfType<PackingTable>(true);
        food = World::Get().Find("Food Stack")->GetComponent<ObjectStack>();
        pile = World::Get().Find("Package Pile")->GetComponent<ObjectPile>();
        ASSERT_TRUE(table && player && food && pile);
        // Looked up by name among the table's children, not through the station's setting, so it
        // is found even in the layout that leaves the reference out.
        box = table->transform().Find("Box");
        ASSERT_TRUE(box);
        world.Step(); // the scene's first frame, before anything is bought
    }
    // Null in a layout without pools. AddFood allows for that; FillPile and FlyingPackages need
    // the service.
    static PoolManager* Pools() { return PoolManager::Instance(); }
    void AddFood(int n) {
        for (int i = 0; i < n; ++i) {
            // With no pool service the item is a plain new object, so the table can still be fed
            // in that case.
            GameObject* item = Pools() ? Pools()->SpawnObject(PoolManager::kFoodPool) : &GameObject::Create("Food");
            ASSERT_TRUE(item);
            food->AddToStack(*item);
        }
    }
    // Puts packages straight on the pile, past the table, to set up how full it is.
    void FillPile(int n) {
        for (int i = 0; i < n; ++i) pile->AddObject(Pools()->SpawnObject(PoolManager::kPackagePool));
    }
    // The slots that show themselves (the box may be hidden around them).
    std::vector<bool> SlotsShown() const {
        std::vector<bool> shown;
        for (Transform* slot : box->Children()) shown.push_back(slot->gameObject().ActiveSelf());
        return shown;
    }
    // Packages lent by the pool and not on the pile: the ones in the air.
    std::vector<GameObject*> FlyingPackages() const {
        std::vector<GameObject*> flying;
        // Relies on lent copies staying children of the pool's object; the name and the active
        // flag pick out the packages in use, and the pile's own list then rules out those already
        // delivered.
        for (Transform* copy : Pools()->transform().Children()) {
            GameObject& go = copy->gameObject();
            if (go.Name() != "Package" || !go.ActiveSelf()) continue;
            bool piled = false;
            for (const auto& p : pile->Objects()) piled = piled || p.Get() == &go;
            if (!piled) flying.push_back(&go);
        }
        return flying;
    }
    // Frames until the food stack is one item shorter.
    int FramesUntilThrow() {
        // Watches the count alone, so an item that leaves the stack without yielding an object
        // counts too. The result is -1 if the count never drops within the default 400 frames.
        const int32_t before = food->Count();
        return FramesUntil([&] { return food->Count() < before; });
    }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }
};

// ---- stats ----

TEST_F(PackingTableTest, IntervalAndStackLimitFollowTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(table->PackingInterval(), 0.0f) << "nothing is computed before the first purchase";
    // 1.5 s divided by the level: 1.5 / 4 = 0.375 at level 4. The room grows by 5 a level from 35
    // at level 1 to 60 at level 6.
    const float intervals[] = {1.5f, 0.75f, 0.5f, 0.375f, 0.3f, 0.25f};
    for (int32_t level = 1; level <= 6; ++level) {
        table->Unlock(false);
        ASSERT_EQ(table->UnlockLevel(), level);
        EXPECT_EQ(table->PackingInterval(), intervals[level - 1]) << "level " << level;
        EXPECT_EQ(food->MaxStack(), 30 + 5 * level) << "level " << level;
        EXPECT_EQ(table->PackingCapacity(), 30 + 5 * level) << "level " << level;
    }
}

TEST_F(PackingTableTest, OneItemPerPackingIntervalByLevel) {
    struct Case {
        int32_t level;
        int frames; // between throws; the first comes that long after the purchase
    };
    // Interval over frame time: 0.375 / 0.125 = 3 at level 4 and 0.25 / 0.125 = 2 at level 6.
    // Level 5 is left out, as its 0.3 s is no whole number of frames.
    const Case cases[] = {{1, 12}, {2, 6}, {3, 4}, {4, 3}, {6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(Load());
        AddFood(10);
        StandOnSpot();
        // Longer than the 12 frames of a first interval: if the timer ran before the purchase, the
        // first throw below would come too early.
        world.Step(20);
        EXPECT_EQ(food->Count(), 10) << "a hidden table packs nothing";
        EXPECT_EQ(table->PackingTimer(), 0.0f);

        UnlockTo(c.level);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(FramesUntilThrow(), c.frames) << "item " << n;
            EXPECT_EQ(food->Count(), 10 - n) << "one item at a time";
            EXPECT_EQ(table->PackingTimer(), 0.0f) << "reset at each throw";
        }
    }
}

// ---- packing ----

TEST_F(PackingTableTest, FourItemsMakeAPackageWithTheSlotsShownOneByOne) {
    ASSERT_NO_FATAL_FAILURE(Load());
    AddFood(8);
    world.Step(3); // the items have hopped onto the stack
    StandOnSpot();
    UnlockTo(1);
    // Read once the stack is filled, so the differences below come from packing alone.
    const int32_t foodInPool = Pools()->Available(PoolManager::kFoodPool);
    const int32_t packagesInPool = Pools()->Available(PoolManager::kPackagePool);

    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Taken before the throw, because the top item is the last in the list and leaves it when
        // thrown.
        Transform* item = &food->Objects().back()->transform();
        // The two steps at the end of each round are part of the next interval: 2 + 10 = 12
        // frames. The timer therefore runs on while an item is in the air.
        EXPECT_EQ(FramesUntilThrow(), slot == 0 ? 12 : 10) << "1.5 s apart; 10 frames after the last landing";
        EXPECT_TRUE(Tweens::IsTweening(item)) << "the top item is in the air";
        EXPECT_TRUE(item->gameObject().ActiveSelf());
        world.Step();
        // Two frames are 0.25 s of the 0.3 s throw; the third makes 0.375 s and ends it.
        EXPECT_EQ(table->PackingProgress(), slot) << "not landed in its second frame";
        world.Step();
        EXPECT_FALSE(Tweens::IsTweening(item)) << "landed in its third frame";
        EXPECT_TRUE(Near(item->Position(), box->GetChild(slot)->Position())) << "in its slot";
        EXPECT_FALSE(item->gameObject().ActiveSelf()) << "back in the pool";
        EXPECT_EQ(Pools()->Available(PoolManager::kFoodPool), foodInPool + slot + 1);
        std::vector<bool> shown(4, false);
        for (int i = 0; i <= slot; ++i) shown[static_cast<size_t>(i)] = true;
        EXPECT_EQ(SlotsShown(), shown);
        // Progress is back to 0 as soon as the fourth item lands, while the four slots stay shown
        // until the box closes.
        EXPECT_EQ(table->PackingProgress(), slot == 3 ? 0 : slot + 1);
        EXPECT_TRUE(box->gameObject().ActiveSelf());
    }
    EXPECT_TRUE(FlyingPackages().empty()) << "the box closes a moment after its last item";
    EXPECT_EQ(Pools()->Available(PoolManager::kPackagePool), packagesInPool);

    // 0.1 s later: the box and its slots hide, and a package takes its place.
    world.Step();
    EXPECT_FALSE(box->gameObject().ActiveSelf());
    EXPECT_EQ(SlotsShown(), std::vector<bool>(4, false));
    ASSERT_EQ(FlyingPackages().size(), 1u);
    GameObject* package = FlyingPackages()[0];
    EXPECT_TRUE(Near(package->transform().Position(), box->Position()));
    EXPECT_EQ(Pools()->Available(PoolManager::kPackagePool), packagesInPool - 1);

    // It jumps for half a second, lands on the pile, and the empty box shows again.
    for (int i = 0; i < 3; ++i) {
        world.Step();
        EXPECT_EQ(pile->Count(), 0);
        EXPECT_FALSE(box->gameObject().ActiveSelf());
    }
    // Counted from the purchase: the fourth throw at 48, its landing at 50, the box closed at 51
    // and the package piled at 55.
    world.Step();
    ASSERT_EQ(pile->Count(), 1);
    EXPECT_EQ(pile->Objects()[0].Get(), package);
    EXPECT_TRUE(package->ActiveSelf());
    EXPECT_TRUE(box->gameObject().ActiveSelf());
    EXPECT_EQ(SlotsShown(), std::vector<bool>(4, false));
    EXPECT_TRUE(FlyingPackages().empty());

    // With food enough, a package every 6 s.
    EXPECT_EQ(FramesUntil([&] { return pile->Count() == 2; }), 48);
    // Two packages of four use up all eight items.
    EXPECT_EQ(food->Count(), 0);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

TEST_F(PackingTableTest, TheFifthItemGoesToTheFirstSlotWhileThePackageIsFlying) {
    ASSERT_NO_FATAL_FAILURE(Load());
    FillPile(3);
    AddFood(6);
    world.Step(3);
    UnlockTo(3); // its own worker; an item every 4 frames
    // The throws come at 4, 8, 12 and 16. With the package in the air from 19 to 23, the fifth
    // throw, due at 20, falls inside its flight.
    ASSERT_EQ(FramesUntil([&] { return !FlyingPackages().empty(); }), 19) << "the fourth lands at 18, the box closes at 19";
    GameObject* package = FlyingPackages()[0];
    const Vector3 firstSlot = box->GetChild(0)->Position();

    // Four of the six items are gone, so the last one in the list is the next to be thrown.
    Transform* fifth = &food->Objects().back()->transform();
    EXPECT_EQ(FramesUntilThrow(), 1);
    EXPECT_FALSE(box->gameObject().ActiveSelf());
    EXPECT_EQ(table->PackingProgress(), 0);
    world.Step(2);
    EXPECT_TRUE(Near(fifth->Position(), firstSlot)) << "into the first slot of the next box";
    EXPECT_EQ(table->PackingProgress(), 1);
    EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, false, false, false})) << "filled while the box is away";
    EXPECT_FALSE(box->gameObject().ActiveSelf());
    EXPECT_EQ(FlyingPackages(), std::vector<GameObject*>{package});

    world.Step();
    // Frame 23, four after the box closed and one after the fifth item landed.
    ASSERT_EQ(pile->Count(), 4);
    EXPECT_EQ(pile->Objects()[3].Get(), package) << "on top of the three already there";
    EXPECT_TRUE(box->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(box->GetChild(0)->gameObject().ActiveInHierarchy()) << "the box comes back with its first item in";
    EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PackingTableTest, AFullPilePausesTheTimerUntilItHasRoom) {
    struct Case {
        int piled;
        bool packs;
    };
    // Level 1 has room for 35, so 34 and 35 sit on either side of the limit; 39 shows that a pile
    // beyond it is refused too.
    const Case cases[] = {{0, true}, {34, true}, {35, false}, {39, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piled) + " on the pile");
        ASSERT_NO_FATAL_FAILURE(Load());
        FillPile(c.piled);
        AddFood(5);
        StandOnSpot();
        UnlockTo(1); // room for 35
        // -1 means that no item left the stack in 400 frames.
        EXPECT_EQ(FramesUntilThrow(), c.packs ? 12 : -1);
    }

    // Full: the timer runs on past the interval and nothing is taken.
    ASSERT_NO_FATAL_FAILURE(Load());
    FillPile(35);
    AddFood(5);
    StandOnSpot();
    UnlockTo(1);
    world.Step(30);
    // 30 frames are 3.75 s, well past the 1.5 s interval: a full pile holds the timer back from
    // its reset, not from counting.
    EXPECT_EQ(table->PackingTimer(), 30 * kFrame);
    EXPECT_EQ(food->Count(), 5);

    // One package taken away: packing goes on in the very next frame.
    WobblingStack& hands = world.Spawn<WobblingStack>("Hands");
    pile->RemoveAndStackObject(&hands);
    ASSERT_EQ(pile->Count(), 34);
    world.Step();
    EXPECT_EQ(food->Count(), 4);
    // Set to zero, not reduced by one interval: 3.875 s less 1.5 s would leave 2.375 s and throw
    // again in the next frame.
    EXPECT_EQ(table->PackingTimer(), 0.0f);
    EXPECT_EQ(FramesUntilThrow(), 12) << "and keeps its pace";

    // The pile full again with the next level bought: the larger room counts at once.
    FillPile(1);
    // One more package makes 35 again, and 20 frames bring the timer to 2.5 s, past the intervals
    // of levels 1 and 2 alike, so only the room holds packing back.
    world.Step(20);
    EXPECT_EQ(food->Count(), 3);
    UnlockTo(2);
    EXPECT_EQ(table->PackingCapacity(), 40);
    world.Step();
    EXPECT_EQ(food->Count(), 2);
}

TEST_F(PackingTableTest, NothingIsPackedWithoutAWorkerOrFoodButTheTimerStillRuns) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(1);
    AddFood(5);
    // Nobody on the spot: each interval is spent without a throw.
    for (int i = 1; i <= 30; ++i) {
        world.Step();
        // Unlike a full pile, a missing worker does not stop the reset: the timer returns to 0 at
        // frames 12 and 24 and stands at 6 frames after the thirtieth.
        ASSERT_EQ(table->PackingTimer(), (i % 12) * kFrame) << "frame " << i;
    }
    EXPECT_EQ(food->Count(), 5);

    // Standing there from frame 31: the next tick, at 36, throws.
    StandOnSpot();
    EXPECT_EQ(FramesUntilThrow(), 6);
    WalkAway();
    // Two whole intervals, so two ticks pass with nobody there and take nothing.
    world.Step(24);
    EXPECT_EQ(food->Count(), 4);

    // A worker of its own but no food: the same, until food comes.
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(2);
    for (int i = 1; i <= 20; ++i) {
        world.Step();
        ASSERT_EQ(table->PackingTimer(), (i % 6) * kFrame) << "frame " << i;
    }
    EXPECT_EQ(table->PackingProgress(), 0);
    // Frame 20 is two frames into an interval, so the next tick comes at 24.
    AddFood(1);
    EXPECT_EQ(FramesUntilThrow(), 4) << "at the next tick, not at once";
}

TEST_F(PackingTableTest, AStackThatGivesNothingBackPacksNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    UnlockTo(2);
    // An item destroyed on the stack: counted, but nothing comes back from it.
    GameObject& ghost = GameObject::Create("Ghost");
    food->AddToStack(ghost);
    Destroy(&ghost);
    // This step is the first frame of the interval, which leaves five to the tick at frame 6.
    world.Step();
    ASSERT_EQ(food->Count(), 1);
    EXPECT_EQ(FramesUntilThrow(), 5);
    EXPECT_EQ(table->PackingTimer(), 0.0f);
    // Frames 7 to 16: a tick at 12 finds the stack empty, and four more frames give the timer
    // value checked below.
    world.Step(10);
    EXPECT_EQ(table->PackingProgress(), 0);
    EXPECT_EQ(SlotsShown(), std::vector<bool>(4, false));
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});

    ASSERT_EQ(table->PackingTimer(), 4 * kFrame);
    AddFood(1);
    EXPECT_EQ(FramesUntil([&] { return table->PackingProgress() == 1; }), 2 + 2) << "thrown at the next tick, landed 2 frames on";
}

// At the game's own 60 frames a second: 0.1 s and 0.5 s are 6 and 30 frames, while ninety sixtieths
// add up in single precision to a hair under 1.5 s, so each packing interval takes a 91st frame.
TEST_F(PackingTableTest, AtSixtyFramesASecondAPackageIsPiledSixTenthsOfASecondAfterItsLastItem) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Has to follow Load, which sets the frame time back to an eighth of a second.
    Application::SetFixedFrameTime(1.0f / 60.0f);
    AddFood(12);
    world.Step(30);
    StandOnSpot();
    UnlockTo(1);
    const int lastLanding = FramesUntil([&] { return box->GetChild(3)->gameObject().ActiveSelf(); }, 1000);
    // The fourth throw starts at frame 364 and lands in its eighteenth frame, the first of which
    // is the throw's own: 364 + 17 = 381.
    EXPECT_EQ(lastLanding, 4 * 91 + 17) << "four intervals, then a 0.3 s throw";
    // 6 frames until the box closes and 30 for the jump.
    EXPECT_EQ(FramesUntil([&] { return pile->Count() == 1; }), 36);
    for (int n = 2; n <= 3; ++n) {
        const int frames = FramesUntil([&] { return pile->Count() == n; }, 1000);
        // Four intervals of 90 frames make 360, and four of 91 make 364.
        EXPECT_GE(frames, 360) << "package " << n << ": about one every 6 s";
        EXPECT_LE(frames, 364) << "package " << n;
    }
}

// ---- guards ----

TEST_F(PackingTableTest, ABoxWithoutFourSlotsWarnsAtEachTickAndTakesNothing) {
    struct Case {
        const char* what;
        Layout layout;
    };
    Layout three, none, noBox;
    three.slots = 3;
    none.slots = 0;
    noBox.box = false;
    const Case cases[] = {{"three slots", three}, {"no slots", none}, {"no box", noBox}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Load(c.layout));
        AddFood(5);
        UnlockTo(2); // a tick every 6 frames
        // Three ticks, hence three warnings. The last falls on the final frame, so the timer reads
        // 0 below: a tick that only warns resets it too.
        world.Step(6 * 3);
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>(3, kNoSlots));
        EXPECT_EQ(food->Count(), 5);
        EXPECT_EQ(table->PackingProgress(), 0);
        EXPECT_EQ(table->PackingTimer(), 0.0f);
        EXPECT_TRUE(FlyingPackages().empty());
    }
}

TEST_F(PackingTableTest, WithoutAPackageToBorrowTheBoxComesBackEmpty) {
    struct Case {
        const char* what;
        std::string pools;
        std::vector<std::string> warnings;
    };
    // A missing pool is reported once for the box; a missing pool service is passed over without a
    // line.
    const Case cases[] = {{"no Package pool", kNoPackages, {kNoPackagePool}}, {"no pool service", "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        layout.pools = c.pools;
        ASSERT_NO_FATAL_FAILURE(Load(layout));
        AddFood(5);
        world.Step(3);
        UnlockTo(3); // an item every 4 frames; the fourth lands at 18
        // Throws at 4, 8, 12 and 16, so the last item has just landed and the box is still open.
        world.Step(18);
        EXPECT_EQ(SlotsShown(), std::vector<bool>(4, true));
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});

        world.Step();
        EXPECT_EQ(world.log().Warnings(), c.warnings);
        EXPECT_TRUE(box->gameObject().ActiveSelf()) << "shown again at once";
        EXPECT_EQ(SlotsShown(), std::vector<bool>(4, false));
        EXPECT_EQ(table->PackingProgress(), 0);

        // Up to frame 29: the fifth item is thrown at 20 and lands at 22, and the ticks at 24 and
        // 28 find no more food.
        world.Step(10);
        EXPECT_EQ(pile->Count(), 0);
        EXPECT_EQ(table->PackingProgress(), 1) << "the fifth item starts the next box";
        EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, false, false, false}));
        EXPECT_TRUE(box->gameObject().ActiveSelf());
        EXPECT_EQ(world.log().Warnings(), c.warnings);
    }
}

} // namespace
