/*
 * Runs employees on an open floor with piles, stacks and a bin, and checks their work from
 * outside, frame by frame. Load saves the staff levels, builds the scene from a Layout and fills
 * it, and Hire then puts an employee into it, so a test has to call them in that order. Watch
 * steps the world and turns changes in position, pile count, tower height and activity into a Trip
 * of frame numbers. ExpectRhythm and ExpectTrip compare that record with the timing and places
 * each task shares. Other tests step the world directly to cover upgrades, giving up, idling, the
 * draw of tasks and the end of an employee.
 */
#include "game/Scripts/Controllers/EmployeeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/game/SceneJson.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Used both as the key of the saved data and as the name of the loaded scene. The two must match
// for the saved staff levels to reach the manager.
constexpr const char* kSceneName = "EmployeeTest";

// In 1/60 s frames: 0.03 s ends in the 2nd frame after the wait began, 0.5 s in the 30th.
constexpr int kStepFrames = 2;
// The wait between items also follows the last one, so the stop is 2 + 30 = 32 frames from the
// last item to the next move.
constexpr int kPauseFrames = kStepFrames + 30; // the last step's wait, then the pause

// Every kind of work on an open floor, each pile and its goal apart. The items are put in by the
// fixture after loading.
struct Layout {
    int trash = 0, food = 0, packages = 0; // items waiting in the piles
    // A test sets the limit and the starting fill together: foodMax 4 with foodOnStack 3 leaves
    // room for one item.
    int foodMax = 10, foodOnStack = 0;
    int packageMax = 10, packagesOnStack = 0;
    bool bin = true;
    // A hidden object is still in the scene but starts inactive.
    bool hideFoodStack = false, hidePackageStack = false, hidePackagePile = false;
    // Each pile faces its goal across x = 0, and the three pairs lie at z 4, -4 and 0. All spots
    // are several units apart, so a position within 0.05 of one of them tells which pile or goal
    // was used.
    Vector3 trashPile{4, 0, 4}, binAt{-4, 0, 4};
    Vector3 foodPile{4, 0, -4}, foodStack{-4, 0, -4};
    Vector3 packagePile{8, 0, 0}, packageStack{-8, 0, 0};
    // A solid counter (centre, size) standing on the floor; none when the size is zero.
    Vector3 counterAt{0, 0.5f, 0}, counterSize{0, 0, 0};
};

// Joins the JSON from fixed parts and the layout's values. The optional bin and counter bring
// their own leading comma, which works because other objects stand before them in the list.
std::string Scene(const Layout& l) {
    // The text begins with a comma, as it is put straight after the object's name. A shown object
    // gets no entry at all.
    auto shown = [](bool hidden) { return hidden ? R"(, "active": false)" : ""; };
    std::string s = R"({"objects": [
      {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 40},
        {"templateObject": {"prefab": "prefabs/Trash.json"}, "size": 40},
        {"templateObject": {"prefab": "prefabs/Package.json"}, "size": 40}]}}]},
      {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [24, 0.1, 24]}}]},
      {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {"walkable": [{"ref": "floor", "component": "BoxCollider"}]}}]},
      {"name": "Trash Pile", "transform": {"position": )" + SceneJson::Vec(l.trashPile) + R"(},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Trash"}}]},
      {"name": "Food Pile", "transform": {"position": )" + SceneJson::Vec(l.foodPile) + R"(},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Food"}}]},
      {"name": "Food Stack")" + shown(l.hideFoodStack) + R"(, "transform": {"position": )" + SceneJson::Vec(l.foodStack) + R"(},
       "components": [{"type": "ObjectStack", "settings": {"stackType": "Food"}}]},
      {"name": "Package Pile")" + shown(l.hidePackagePile) + R"(, "transform": {"position": )" + SceneJson::Vec(l.packagePile) + R"(},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Package"}}]},
      {"name": "Package Stack")" + shown(l.hidePackageStack) + R"(, "transform": {"position": )" + SceneJson::Vec(l.packageStack) + R"(},
       "components": [{"type": "ObjectStack", "settings": {"stackType": "Package"}}]})";
    if (l.bin)
        s += R"(,
      {"name": "Bin", "transform": {"position": )" + SceneJson::Vec(l.binAt) + R"(}, "components": [{"type": "TrashBin"}]})";
    // The counter is a plain collider that is not listed as walkable, so it blocks part of the
    // floor without adding ground of its own.
    if (l.counterSize != Vector3(0, 0, 0))
        s += R"(,
      {"name": "Counter", "transform": {"position": )" + SceneJson::Vec(l.counterAt) + R"(},
       "components": [{"type": "BoxCollider", "settings": {"size": )" + SceneJson::Vec(l.counterSize) + R"(}}]})";
    return s + "]}";
}

// One task as seen from outside, in frames counted from the first frame watched (1); -1 for never.
struct Trip {
    // The frame numbers start at -1, and real frames count from 1, so a test for above 0 tells
    // whether an event happened.
    StackType kind = StackType::None;
    int claimed = -1;          // the activity was set
    int arrivedAtSource = -1;  // the last frame it moved before the first take
    std::vector<int> takes;    // an item left the source pile
    int leftSource = -1;       // the first frame it moved after the first take
    int arrivedAtTarget = -1;  // the last frame it moved before the first put
    std::vector<int> puts;     // an item left the tower
    int idle = -1;             // the activity went back to none
    Vector3 takeSpot{0, 0, 0}, putSpot{0, 0, 0};
};

class EmployeeControllerTest : public ::testing::Test {
public:
    test::TestWorld world;
    RestaurantManager* manager = nullptr;
    PoolManager* pools = nullptr;

    // No scene is loaded here, since each test picks its own layout and staff levels and some load
    // several scenes in a row.
    void SetUp() override { Animator::Install(); }

    // The scene with the saved staff levels, its piles filled and its stacks set.
    void Load(const Layout& l = {}, int32_t speedLevel = 0, int32_t capacityLevel = 0) {
        // The levels are saved before the scene is loaded, because the manager inside the scene
        // takes them from the save. Saving afterwards would leave the employees at the levels of
        // an earlier save or none.
        RestaurantData saved(kSceneName, 1000);
        saved.EmployeeSpeed = speedLevel;
        saved.EmployeeCapacity = capacityLevel;
        ASSERT_TRUE(SaveSystem::SaveData(saved, kSceneName));
        ASSERT_TRUE(world.LoadSceneFromString(Scene(l), kSceneName));
        // Fetched again on each call, since a test that loads several scenes gets a new manager
        // and pool with each one.
        manager = RestaurantManager::Instance();
        pools = PoolManager::Instance();
        ASSERT_TRUE(manager && pools);
        Fill(Pile("Trash Pile"), PoolManager::kTrashPool, l.trash);
        Fill(Pile("Food Pile"), PoolManager::kFoodPool, l.food);
        Fill(Pile("Package Pile"), PoolManager::kPackagePool, l.packages);
        // The limits are set before the stacks are filled, so the starting items go in under the
        // layout's own limit.
        Stack("Food Stack")->SetMaxStack(l.foodMax);
        Stack("Package Stack")->SetMaxStack(l.packageMax);
        // These items are created directly rather than drawn from the pool, which leaves the
        // pooled ones for the piles.
        for (int i = 0; i < l.foodOnStack; ++i) Stack("Food Stack")->AddToStack(GameObject::Create("Burger"));
        for (int i = 0; i < l.packagesOnStack; ++i) Stack("Package Stack")->AddToStack(GameObject::Create("Box"));
    }
    EmployeeController& Hire(const Vector3& at = {0, 0, 0}) {
        return *Instantiate<EmployeeController>(SceneLoader::LoadPrefab("prefabs/Employee.json"), at, Math::Identity());
    }

    static ObjectPile* Pile(const std::string& name) { return test::Named(name).GetComponent<ObjectPile>(); }
    static ObjectStack* Stack(const std::string& name) { return test::Named(name).GetComponent<ObjectStack>(); }
    void Fill(ObjectPile* pile, const char* pool, int n) {
        ASSERT_NE(pile, nullptr);
        // Each item comes from a pool of 40, which covers the largest fill used here, 30 of a
        // kind.
        for (int i = 0; i < n; ++i) pile->AddObject(pools->SpawnObject(pool));
    }

    static bool IsMoving(EmployeeController& e) { return e.GetComponent<Animator>()->GetBool("IsMoving"); }
    // Leaves out the height, because a stack may stand on a counter while the employee stays on
    // the floor.
    static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0, a.z - b.z)); }

    template <class F>
    int FramesUntil(F done, int limit = 2000) {
        return world.FramesUntil(done, limit);
    }

    // Steps until the employee has claimed a task and gone idle again; `each` sees every frame.
    Trip Watch(EmployeeController& e, ObjectPile& source, int limit = 3000,
               const std::function<void(int, const Trip&)>& each = {}) {
        // The starting position, pile count and tower height are read before the first step, so a
        // change in frame 1 is noticed too. If the limit runs out, idle stays at -1 and
        // ExpectRhythm fails on it.
        Trip t;
        Vector3 last = e.transform().Position();
        int lastMove = 0;
        int sourceCount = source.Count();
        int height = e.Stack()->Height();
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            const Vector3 now = e.transform().Position();
            // The small threshold keeps rounding noise from counting as a step.
            const bool moved = glm::length(now - last) > 1e-5f;
            last = now;
            if (moved) {
                // This runs before the takes of the same frame are recorded, so a move in the
                // frame of the first take counts as the arrival and not as leaving.
                if (!t.takes.empty() && t.leftSource < 0) t.leftSource = frame;
                lastMove = frame;
            }
            if (source.Count() < sourceCount) {
                if (t.takes.empty()) {
                    // The last frame with movement, which may be the current one. That is why the
                    // rhythm check allows 0 to 2 frames between arriving and the first take.
                    t.arrivedAtSource = lastMove;
                    t.takeSpot = now;
                }
                // Enters the frame once for each item gone. A pile that falls from 5 to 3 in frame
                // 40 adds 40 twice, so the size of the list is the number of items and the gap of
                // 0 would show in the rhythm check.
                t.takes.insert(t.takes.end(), static_cast<size_t>(sourceCount - source.Count()), frame);
            }
            sourceCount = source.Count();
            // The tower grows while items are taken and shrinks while they are put down, so a drop
            // since the last frame marks a put.
            if (e.Stack()->Height() < height) {
                if (t.puts.empty()) {
                    t.arrivedAtTarget = lastMove;
                    t.putSpot = now;
                }
                t.puts.insert(t.puts.end(), static_cast<size_t>(height - e.Stack()->Height()), frame);
            }
            height = e.Stack()->Height();
            if (t.claimed < 0 && e.CurrentActivity() != StackType::None) {
                t.claimed = frame;
                t.kind = e.CurrentActivity();
            }
            // The callback runs after this frame's events are recorded but before the end is
            // tested. It therefore sees the last frame as well, with idle still at -1. An empty
            // function is skipped.
            if (each) each(frame, t);
            // An employee is idle before its first task too, so the end counts only once a claim
            // has been seen.
            if (t.claimed > 0 && e.CurrentActivity() == StackType::None) {
                t.idle = frame;
                break;
            }
        }
        return t;
    }

    // The rhythm every task keeps: an item every 0.03 s from the frame after arriving, 0.5 s still,
    // the walk, an item every 0.03 s from the frame after arriving, 0.5 s still, idle.
    static void ExpectRhythm(const Trip& t, size_t items) {
        // These asserts come first because the checks below read the front and back of both lists,
        // which must not be empty. A failed assert leaves just this function, so the caller goes
        // on. The number of items has to be at least 1.
        ASSERT_GT(t.claimed, 0) << "a task was claimed";
        ASSERT_GT(t.idle, 0) << "the task ended";
        ASSERT_EQ(t.takes.size(), items);
        ASSERT_EQ(t.puts.size(), items);
        EXPECT_NEAR(t.takes.front() - t.arrivedAtSource, 1, 1) << "takes from the frame after arriving";
        for (size_t i = 1; i < items; ++i) EXPECT_NEAR(t.takes[i] - t.takes[i - 1], kStepFrames, 1) << "take " << i;
        // Each gap may be off by one frame, but the whole run may be off by one in total. For 3
        // items the span must be 3 to 5 frames, so two gaps of 3, each fine alone, add up to 6 and
        // fail.
        EXPECT_NEAR(t.takes.back() - t.takes.front(), kStepFrames * static_cast<int>(items - 1), 1) << "all the takes";
        // With 32 expected and 2 allowed, the walk has to start 30 to 34 frames after the last
        // take.
        EXPECT_NEAR(t.leftSource - t.takes.back(), kPauseFrames, 2) << "0.5 s still after taking";
        EXPECT_NEAR(t.puts.front() - t.arrivedAtTarget, 1, 1) << "puts from the frame after arriving";
        for (size_t i = 1; i < items; ++i) EXPECT_NEAR(t.puts[i] - t.puts[i - 1], kStepFrames, 1) << "put " << i;
        EXPECT_NEAR(t.puts.back() - t.puts.front(), kStepFrames * static_cast<int>(items - 1), 1) << "all the puts";
        EXPECT_NEAR(t.idle - t.puts.back(), kPauseFrames, 2) << "0.5 s still after putting";
    }
    // A whole task of that kind in that rhythm, taken at the pile and put at `target`.
    static void ExpectTrip(const Trip& t, StackType kind, size_t items, const ObjectPile& pile, const Vector3& target,
                           const char* put) {
        // The kind is compared first, so a task drawn for another pile shows up as such before the
        // timing is judged.
        EXPECT_EQ(t.kind, kind);
        ExpectRhythm(t, items);
        EXPECT_LT(Flat(t.takeSpot, pile.transform().Position()), 0.05f) << "took at the pile";
        EXPECT_LT(Flat(t.putSpot, target), 0.05f) << put;
    }
};

// ---- stats ----

TEST_F(EmployeeControllerTest, StatsFollowTheSavedStaffLevels) {
    struct Case {
        int32_t speedLevel, capacityLevel;
        float speed;
        int32_t capacity;
    };
    // Each speed level adds 0.1 to 2.5 and each capacity level adds 1 to 3, so level 4 gives 2.9
    // and 7. The last two cases use different levels for the two, which would expose a mix-up
    // between them.
    const Case cases[] = {{0, 0, 2.5f, 3}, {1, 1, 2.6f, 4}, {2, 2, 2.7f, 5}, {3, 3, 2.8f, 6},
                          {4, 4, 2.9f, 7}, {5, 5, 3.0f, 8}, {4, 1, 2.9f, 4}, {0, 5, 2.5f, 8}};
    for (const Case& c : cases) {
        // A failed assert inside Load returns from Load alone. The wrapper stops the test, so it
        // doesn't go on with a scene that isn't there.
        ASSERT_NO_FATAL_FAILURE(Load({}, c.speedLevel, c.capacityLevel));
        EmployeeController& e = Hire();
        world.Step();
        EXPECT_FLOAT_EQ(e.Agent()->Speed(), c.speed) << "speed level " << c.speedLevel;
        EXPECT_EQ(e.Capacity(), c.capacity) << "capacity level " << c.capacityLevel;
        // One more of each, bought now, applies at once.
        manager->PurchaseUpgrade(Upgrade::EmployeeSpeed);
        manager->PurchaseUpgrade(Upgrade::EmployeeCapacity);
        // No frame is stepped between buying and reading, so the change has to arrive through the
        // upgrade event itself. From level 5 this expects 3.1 and 9.
        EXPECT_FLOAT_EQ(e.Agent()->Speed(), c.speed + 0.1f) << "bought at speed level " << c.speedLevel;
        EXPECT_EQ(e.Capacity(), c.capacity + 1) << "bought at capacity level " << c.capacityLevel;
    }
}

TEST_F(EmployeeControllerTest, ASpeedUpgradeBoughtMidWalkAppliesToTheNextStep) {
    Layout l;
    l.trash = 3;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire({-6, 0, -6}); // a long straight walk to the trash pile
    ASSERT_GT(FramesUntil([&] { return e.CurrentActivity() == StackType::Trash; }), 0);
    // The way from (-6, -6) to (4, 4) is about 14.1 units, or some 340 frames at 2.5 a second, so
    // after 60 more frames the employee is still walking.
    world.Step(60);
    ASSERT_EQ(e.Stack()->Height(), 0) << "still on the way";
    Vector3 before = e.transform().Position();
    world.Step();
    // One frame covers 2.5 / 60 units, and multiplying by 60 gives the speed back. The tolerance
    // of 0.01 is well below the 0.1 that an upgrade adds.
    EXPECT_NEAR(glm::length(e.transform().Position() - before) * 60.0f, 2.5f, 0.01f) << "cruising at the base speed";
    EXPECT_TRUE(IsMoving(e));

    manager->PurchaseUpgrade(Upgrade::EmployeeSpeed);
    EXPECT_FLOAT_EQ(e.Agent()->Speed(), 2.6f);
    before = e.transform().Position();
    world.Step();
    EXPECT_NEAR(glm::length(e.transform().Position() - before) * 60.0f, 2.6f, 0.01f) << "the very next step";
    EXPECT_EQ(e.CurrentActivity(), StackType::Trash) << "the walk goes on";
}

TEST_F(EmployeeControllerTest, ACapacityUpgradeBoughtWhileTakingRaisesTheLimitAtOnce) {
    Layout l;
    l.trash = 10;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire();
    ObjectPile& pile = *Pile("Trash Pile");
    bool bought = false;
    Trip t = Watch(e, pile, 3000, [&](int, const Trip& so) {
        // Takes are about two frames apart, so the list can hold one entry for more than one
        // frame. The flag keeps the upgrade from being bought again.
        if (!bought && so.takes.size() == 1) {
            manager->PurchaseUpgrade(Upgrade::EmployeeCapacity);
            bought = true;
            EXPECT_EQ(e.Capacity(), 4);
        }
    });
    EXPECT_TRUE(bought);
    // The limit was 3 when the taking began and 4 after the first item, so four of the ten are
    // taken and 6 remain. An employee that had fixed its limit on arrival would stop at 3.
    ExpectRhythm(t, 4);
    EXPECT_EQ(pile.Count(), 6);
}

// ---- the three tasks ----

TEST_F(EmployeeControllerTest, CleanTableTakesTrashUpToCapacityToTheBin) {
    Layout l;
    l.trash = 10;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire();
    ObjectPile& pile = *Pile("Trash Pile");
    const Vector3 bin = World::Get().Find("Bin")->transform().Position();
    // Read after the pile was filled from the pool, so the difference at the end comes from the
    // thrown items alone.
    const int32_t pooled = pools->Available(PoolManager::kTrashPool);
    bool movingOnTheWay = false, stillWhileTaking = true;
    Trip t = Watch(e, pile, 3000, [&](int frame, const Trip& so) {
        // The walk from the centre to the pile is about 5.7 units, or some 136 frames, so 30
        // frames after the claim fall well inside it.
        if (frame == so.claimed + 30) movingOnTheWay = IsMoving(e);
        // The animator gets two frames after the first take to drop its flag. From then until the
        // employee leaves, a single moving frame turns the result false for good.
        if (!so.takes.empty() && so.leftSource < 0 && frame > so.takes.front() + 2) stillWhileTaking &= !IsMoving(e);
    });
    ExpectTrip(t, StackType::Trash, 3, pile, bin, "threw at the bin");
    EXPECT_TRUE(movingOnTheWay);
    EXPECT_TRUE(stillWhileTaking);
    EXPECT_EQ(pile.Count(), 7);
    EXPECT_EQ(e.Stack()->Height(), 0);
    EXPECT_EQ(e.Stack()->Count(), 0);
    EXPECT_EQ(pools->Available(PoolManager::kTrashPool), pooled + 3) << "the thrown trash is back in its pool";
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(EmployeeControllerTest, RefillFoodTakesWhatIsLeftToTheFoodStack) {
    Layout l;
    l.food = 2;
    // Capacity level 2 gives 3 + 2 = 5, but the pile holds 2. The employee has to leave with what
    // there is instead of waiting for a full load.
    ASSERT_NO_FATAL_FAILURE(Load(l, 0, 2)); // carries 5
    EmployeeController& e = Hire();
    ObjectPile& pile = *Pile("Food Pile");
    ObjectStack& stack = *Stack("Food Stack");
    // Copied before the trip, since the pile's own list is empty afterwards.
    const std::vector<Ref<GameObject>> items = pile.Objects();
    Trip t = Watch(e, pile);
    ExpectTrip(t, StackType::Food, 2, pile, stack.transform().Position(), "put at the food stack");
    EXPECT_EQ(pile.Count(), 0);
    ASSERT_EQ(stack.Count(), 2);
    std::set<GameObject*> put, taken;
    // Sets compare which objects arrived and ignore their order, which can change on the way from
    // pile to tower to stack.
    for (const auto& r : stack.Objects()) put.insert(r.Get());
    for (const auto& r : items) taken.insert(r.Get());
    EXPECT_EQ(put, taken) << "the items taken are the items put";
    // Items join the stack's count before they come to rest, so their positions are read after
    // 0.35 s. Level 0 lies at the stack's own position and level 1 one offset above it.
    world.StepSeconds(0.35f);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(glm::length(stack.Objects()[i]->transform().Position() -
                              (stack.transform().Position() + Vector3(0, stack.StackOffset() * i, 0))),
                  1e-3f)
            << "landed on level " << i;
}

TEST_F(EmployeeControllerTest, RefillPackageCarriesToThePackageStack) {
    Layout l;
    // One package more than the base capacity of 3, so the trip must leave exactly one behind.
    l.packages = 4;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire();
    ObjectPile& pile = *Pile("Package Pile");
    ObjectStack& stack = *Stack("Package Stack");
    Trip t = Watch(e, pile);
    ExpectTrip(t, StackType::Package, 3, pile, stack.transform().Position(), "put at the package stack");
    EXPECT_EQ(pile.Count(), 1);
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(e.Stack()->Height(), 0);
}

TEST_F(EmployeeControllerTest, AFullStackOnArrivalTakesOneItemEachTimeItHasRoom) {
    Layout l;
    l.food = 3;
    l.foodMax = 4;
    l.foodOnStack = 3; // room for one when the task is chosen
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire();
    ObjectStack& stack = *Stack("Food Stack");
    ASSERT_GT(FramesUntil([&] { return e.CurrentActivity() == StackType::Food; }), 0);
    // The stack had room for one when the task was claimed, and this item brings it to its limit
    // of 4 before the employee gets there.
    stack.AddToStack(GameObject::Create("Burger")); // someone else fills it meanwhile
    // Waits for three landed items and for a spot at the stack, so the employee is known to stand
    // there with its full load.
    ASSERT_GT(FramesUntil([&] { return e.Stack()->Count() == 3 && Flat(e.transform().Position(), stack.transform().Position()) < 0.05f; }), 0);
    world.Step(5);
    const Vector3 spot = e.transform().Position();
    // Each round frees one place and expects it to be filled once: the tower goes from 3 to 2,
    // then 1, then 0, while the stack returns to 4 each time. The full second before it shows that
    // waiting alone changes nothing.
    for (int room = 0; room < 3; ++room) {
        world.StepSeconds(1.0f);
        EXPECT_EQ(e.Stack()->Height(), 3 - room) << "nothing put onto a full stack";
        EXPECT_EQ(stack.Count(), 4);
        EXPECT_EQ(e.CurrentActivity(), StackType::Food) << "still waiting there";
        ASSERT_NE(stack.RemoveFromStack(), nullptr);
        // The employee tries again every two frames, so the freed place is filled within that
        // time. The short limit of 10 keeps a late put from passing.
        const int frames = FramesUntil([&] { return stack.Count() == 4; }, 10);
        EXPECT_NEAR(frames, 1, 1) << "put at the next try, within 0.03 s";
        EXPECT_EQ(e.Stack()->Height(), 2 - room) << "one item, no more";
        EXPECT_LT(glm::length(e.transform().Position() - spot), 1e-4f);
    }
    const int frames = FramesUntil([&] { return e.CurrentActivity() == StackType::None; }, 100);
    EXPECT_NEAR(frames, kPauseFrames, 3) << "0.5 s after the last put";
}

// ---- giving up ----

TEST_F(EmployeeControllerTest, APileEmptiedOnTheWayStopsItWhereItIsTheSameFrame) {
    Layout l;
    l.trash = 5;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire({-6, 0, -6});
    ObjectPile& pile = *Pile("Trash Pile");
    ASSERT_GT(FramesUntil([&] { return e.CurrentActivity() == StackType::Trash; }), 0);
    // 40 frames at 2.5 a second cover under 1.7 of the 14.1 units, so the pile is still far off
    // when it is emptied.
    world.Step(40);
    ASSERT_TRUE(IsMoving(e));
    // A second tower takes the items away, so the pile empties as it would through another worker,
    // while the employee itself carries nothing.
    WobblingStack& other = world.Spawn<WobblingStack>("Someone Else");
    while (pile.Count() > 0) pile.RemoveAndStackObject(&other);
    const Vector3 there = e.transform().Position();

    world.Step();
    EXPECT_EQ(e.CurrentActivity(), StackType::None) << "idle the frame it sees the pile empty";
    EXPECT_LT(glm::length(e.transform().Position() - there), 1e-4f) << "no further step";
    // A further second without movement shows that it neither slides on nor takes up the old walk.
    // The other piles are empty in this layout, so no other task can start.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        ASSERT_EQ(e.CurrentActivity(), StackType::None) << "frame " << i;
        ASSERT_LT(glm::length(e.transform().Position() - there), 1e-4f) << "frame " << i;
    }
    EXPECT_FALSE(IsMoving(e));
    EXPECT_EQ(e.Stack()->Height(), 0);
}

TEST_F(EmployeeControllerTest, WithNothingToDoItStandsIdleEveryFrame) {
    struct Case {
        const char* what;
        Layout layout;
    };
    // Starts from the default layout and applies one change, so each case below states just what
    // differs from a floor without work.
    auto with = [](auto change) {
        Layout l;
        change(l);
        return l;
    };
    const Case cases[] = {
        {"no work anywhere", Layout{}},
        {"food waits, the food stack is full", with([](Layout& l) { l.food = 5; l.foodMax = 2; l.foodOnStack = 2; })},
        {"food waits, the food stack is hidden", with([](Layout& l) { l.food = 5; l.hideFoodStack = true; })},
        {"packages wait, the package stack is full",
         with([](Layout& l) { l.packages = 5; l.packageMax = 2; l.packagesOnStack = 2; })},
        {"packages wait, the package stack is hidden", with([](Layout& l) { l.packages = 5; l.hidePackageStack = true; })},
        {"packages wait in a hidden pile", with([](Layout& l) { l.packages = 5; l.hidePackagePile = true; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Load(c.layout));
        EmployeeController& e = Hire();
        // The start position is read after the first frame, so a shift while the employee is being
        // placed on the floor would not count as walking.
        world.Step();
        const Vector3 start = e.transform().Position();
        // Checks 180 frames one by one, which is 3 s. A task claimed and dropped again within that
        // time would show up in the frame in between.
        for (int i = 0; i < 180; ++i) {
            world.Step();
            ASSERT_EQ(e.CurrentActivity(), StackType::None) << "frame " << i;
            ASSERT_LT(glm::length(e.transform().Position() - start), 1e-5f) << "frame " << i;
            ASSERT_FALSE(IsMoving(e)) << "frame " << i;
        }
        EXPECT_EQ(e.Stack()->Height(), 0);
        // The piles must hold what the layout put there, so work that waits without a usable goal
        // is left untouched.
        EXPECT_EQ(Pile("Food Pile")->Count(), c.layout.food);
        EXPECT_EQ(Pile("Package Pile")->Count(), c.layout.packages);
    }
}

TEST_F(EmployeeControllerTest, WithoutATrashBinTheTrashIsLeftAlone) {
    Layout l;
    l.trash = 5;
    l.bin = false;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    // Confirms the premise first: with a bin present the trash would be carried off and the rest
    // would test something else.
    ASSERT_EQ(manager->TrashBin(), nullptr);
    EmployeeController& e = Hire();
    world.Step();
    const Vector3 start = e.transform().Position();
    // Trash is the one kind of work in this layout, so 5 s without a claim means the task is
    // passed over when there is nowhere to throw.
    for (int i = 0; i < 300; ++i) {
        world.Step();
        ASSERT_EQ(e.CurrentActivity(), StackType::None) << "frame " << i;
    }
    EXPECT_LT(glm::length(e.transform().Position() - start), 1e-5f);
    EXPECT_EQ(Pile("Trash Pile")->Count(), 5);
    EXPECT_EQ(e.Stack()->Height(), 0);
}

// ---- the task draw ----

TEST_F(EmployeeControllerTest, EveryTaskIsDrawnAndEachWorksItsOwnPile) {
    Layout l;
    // A trip takes 3 items, so a pile of 30 lasts for ten trips and a stack with room for 30 takes
    // as many. Even if two kinds were drawn alone, they could fill the 20 trips allowed.
    l.trash = l.food = l.packages = 30;
    l.foodMax = l.packageMax = 30;
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire();
    ObjectPile* piles[] = {Pile("Trash Pile"), Pile("Food Pile"), Pile("Package Pile")};
    const StackType kinds[] = {StackType::Trash, StackType::Food, StackType::Package};
    std::set<StackType> seen;
    // Ends as soon as all three kinds have been seen, so the usual run is much shorter than 20
    // trips.
    for (int trip = 0; trip < 20 && seen.size() < 3; ++trip) {
        // Counted while the employee is idle, before the next claim, so the difference covers
        // exactly one trip.
        int counts[3];
        for (int i = 0; i < 3; ++i) counts[i] = piles[i]->Count();
        ASSERT_GT(FramesUntil([&] { return e.CurrentActivity() != StackType::None; }, 10), 0) << "work is drawn at once";
        const StackType kind = e.CurrentActivity();
        seen.insert(kind);
        ASSERT_GT(FramesUntil([&] { return e.CurrentActivity() == StackType::None; }, 2000), 0);
        // The pile of the drawn kind loses a full load of 3 and the other two lose nothing, which
        // ties the reported activity to the pile really used.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(piles[i]->Count(), counts[i] - (kinds[i] == kind ? 3 : 0)) << "trip " << trip << ", pile " << i;
    }
    EXPECT_EQ(seen.size(), 3u);
}

// ---- the layout ----

TEST_F(EmployeeControllerTest, AStackOnACounterTopIsReachedRoundTheCounter) {
    Layout l;
    l.food = 3;
    l.foodPile = {0, 0, -7};
    l.counterAt = {0, 0.5f, 0};
    // The counter covers x -3 to 3 and z -0.5 to 0.5, with its top at height 1. The pile and the
    // employee are on the side of negative z, and the stack at z 0.3 is nearer the other side, so
    // the way leads round one end.
    l.counterSize = {6, 1, 1};
    l.foodStack = {0, 1, 0.3f}; // on the top, nearer its far side
    ASSERT_NO_FATAL_FAILURE(Load(l));
    EmployeeController& e = Hire({0, 0, -4});
    ObjectPile& pile = *Pile("Food Pile");
    ObjectStack& stack = *Stack("Food Stack");
    float closest = 1e9f;
    Trip t = Watch(e, pile, 3000, [&](int, const Trip&) {
        const Vector3 p = e.transform().Position();
        // Flat distance from the employee to the counter's rectangle, and 0 inside it. At (3.3, 0)
        // dx is 0.3 and dz is 0, which gives 0.3; past a corner both parts count.
        const float dx = std::max(std::fabs(p.x) - 3.0f, 0.0f), dz = std::max(std::fabs(p.z) - 0.5f, 0.0f);
        closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
    });
    ExpectRhythm(t, 3);
    EXPECT_GT(closest, 0.3f - 0.1f) << "kept its radius off the counter, give or take a cell";
    // The counter's far face is at z 0.5, so a larger z proves that the employee went round and
    // did not put the food down from the side of the pile.
    EXPECT_GT(t.putSpot.z, 0.5f) << "put from the side nearer the stack";
    EXPECT_LT(Flat(t.putSpot, stack.transform().Position()), 0.3f + 0.5f + 0.15f);
    EXPECT_EQ(stack.Count(), 3);
}

// ---- leaving ----

TEST_F(EmployeeControllerTest, ADestroyedEmployeeHearsNoMoreUpgrades) {
    ASSERT_NO_FATAL_FAILURE(Load());
    world.Step();
    // Other objects in the scene may listen too, so the count before hiring is the base for the
    // comparisons below.
    const size_t others = manager->OnUpgrade.Count();
    EmployeeController& gone = Hire({-2, 0, 0});
    EmployeeController& stays = Hire({2, 0, 0});
    world.Step();
    ASSERT_EQ(manager->OnUpgrade.Count(), others + 2) << "each employee listens once";
    // The Ref shows when the object is gone. After the next step the plain reference to this
    // employee must not be used any more.
    Ref<EmployeeController> goneRef(&gone);
    Destroy(&gone.gameObject());
    world.Step();
    ASSERT_FALSE(goneRef);
    // One listener fewer means that the destroyed employee left the event and the other one stayed
    // on it.
    ASSERT_EQ(manager->OnUpgrade.Count(), others + 1) << "a dead listener would be called next";
    manager->PurchaseUpgrade(Upgrade::EmployeeSpeed);
    manager->PurchaseUpgrade(Upgrade::EmployeeCapacity);
    // The remaining employee still hears both purchases, going from 2.5 to 2.6 and from 3 to 4, so
    // the removal took out the right listener.
    EXPECT_FLOAT_EQ(stays.Agent()->Speed(), 2.6f);
    EXPECT_EQ(stays.Capacity(), 4);
    // A few more frames run before the log is read, so errors raised after the purchases are
    // caught as well.
    world.Step(5);
    EXPECT_TRUE(world.log().Errors().empty());
}

} // namespace
