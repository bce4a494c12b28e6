/*
 * Checks how a burger machine picks up the decorations beneath it and switches them as its level
 * rises: flipping patties at levels 1 and 2, sliding burgers from level 3. Scene supplies the
 * JSON, Load puts it in the world and finds the machine, and the tests call Unlock and compare
 * each object's own active flag through Shown and ExpectDecorations. FindAny does the lookups
 * because some of the objects are hidden when they are checked.
 */
#include "game/Scripts/Unlockables/Machines/BurgerMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Animations/FlippingObject.h"
#include "game/Scripts/Animations/MovingObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Patties on the grill (one nested deeper, one hidden in the file), burgers on a belt, and a
// patty outside the machine that the machine must leave alone.
std::string Scene(bool machineActive) {
    // The flag fills in the machine's own active field, so one scene text serves both a machine
    // that starts shown and one that starts hidden.
    return std::string(R"({"objects": [
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 10}]}}]},
      {"id": "pile", "name": "Burger Pile", "transform": {"position": [0, 0, 2]},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Food"}}]},
      {"name": "Other Patty", "transform": {"position": [8, 0, 0]}, "components": [{"type": "FlippingObject"}]},
      {"name": "Burger Machine", "active": )") +
           (machineActive ? "true" : "false") + R"(, "components": [
        {"type": "BurgerMachine", "settings": {"foodPile": {"ref": "pile", "component": "ObjectPile"}}}],
       "children": [
        {"name": "Grill", "children": [
          {"name": "Patty A", "transform": {"position": [0.3, 1, 0]}, "components": [{"type": "FlippingObject"}]},
          {"name": "Patty B", "active": false, "transform": {"position": [-0.3, 1, 0]},
           "components": [{"type": "FlippingObject"}]}]},
        {"name": "Patty C", "transform": {"position": [0, 1, 0.3]}, "components": [{"type": "FlippingObject"}]},
        {"name": "Belt", "children": [
          {"name": "Burger A", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MovingObject"}]},
          {"name": "Burger B", "transform": {"position": [0.5, 1, 0]}, "components": [{"type": "MovingObject"}]}]}]}]})";
}

// By name anywhere in the scene, hidden objects included.
GameObject* FindAny(const std::string& name) {
    for (GameObject* root : World::Get().ActiveScene().RootObjects()) {
        GameObject* found = nullptr;
        // Passing true makes the walk include inactive objects, and returning false ends it at the
        // first match. The const_cast is needed because the visitor receives const references
        // while the tests want components and transforms they can use freely.
        root->VisitSubtree(true, [&](const GameObject& go) {
            if (go.Name() == name) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

// Listed in depth-first scene order, the order in which the machine is expected to gather them;
// the first test compares by index.
const char* const kPatties[] = {"Patty A", "Patty B", "Patty C"};
const char* const kBurgers[] = {"Burger A", "Burger B"};

class BurgerMachineTest : public ::testing::Test {
public:
    test::TestWorld world;
    BurgerMachine* machine = nullptr;

    void Load(bool machineActive = true) {
        // Each call starts a fresh scene with an unbought machine, so the pointer has to be looked
        // up again.
        ASSERT_TRUE(world.LoadSceneFromString(Scene(machineActive)));
        GameObject* go = FindAny("Burger Machine");
        ASSERT_NE(go, nullptr);
        machine = go->GetComponent<BurgerMachine>();
        ASSERT_NE(machine, nullptr);
    }
    static bool Shown(const char* name) {
        GameObject* go = FindAny(name);
        EXPECT_NE(go, nullptr) << name;
        // ActiveSelf ignores the parents, so a decoration can count as shown while the machine
        // above it is still hidden.
        return go && go->ActiveSelf();
    }
    void ExpectDecorations(bool patties, bool burgers) {
        for (const char* name : kPatties) EXPECT_EQ(Shown(name), patties) << name;
        for (const char* name : kBurgers) EXPECT_EQ(Shown(name), burgers) << name;
        EXPECT_TRUE(Shown("Other Patty")) << "a patty outside the machine is not the machine's";
    }
};

TEST_F(BurgerMachineTest, GathersEveryDecorationBeneathItHiddenOnesIncluded) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // The scene text marks the machine active, yet it is hidden after loading: it stays out of
    // sight until it is bought.
    EXPECT_FALSE(machine->gameObject().ActiveSelf());
    ASSERT_EQ(machine->FlippingPatties().size(), 3u);
    ASSERT_EQ(machine->MovingBurgers().size(), 2u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(machine->FlippingPatties()[i]->gameObject().Name(), kPatties[i]);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(machine->MovingBurgers()[i]->gameObject().Name(), kBurgers[i]);
    // Not bought yet: the decorations are as the scene built them.
    EXPECT_FALSE(Shown("Patty B"));
    EXPECT_TRUE(Shown("Burger A"));
}

TEST_F(BurgerMachineTest, PattiesFlipAtLevelsOneAndTwoBurgersSlideFromLevelThreeOn) {
    struct Case {
        int32_t level;
        bool patties;
        bool burgers;
    };
    // The levels must rise one at a time, because each Unlock adds one level and the machine is
    // carried over from case to case.
    const Case cases[] = {{1, true, false}, {2, true, false}, {3, false, true}, {4, false, true}, {5, false, true}};
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "animated" : "silent");
        ASSERT_NO_FATAL_FAILURE(Load());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.level);
            machine->Unlock(animate);
            ASSERT_EQ(machine->UnlockLevel(), c.level);
            ExpectDecorations(c.patties, c.burgers);
            // The food machine's numbers come with the decorations.
            EXPECT_EQ(machine->ProductionCapacity(), 6 * c.level);
            // Compared exactly, so the machine's result has to equal this same float division.
            // Level 3, for example, expects 18 items and 0.5 s.
            EXPECT_EQ(machine->ProductionInterval(), 1.5f / static_cast<float>(c.level));
            world.Step();
        }
    }
}

TEST_F(BurgerMachineTest, AMachineHiddenInTheSceneFileSwitchesItsDecorationsOnItsFirstPurchase) {
    ASSERT_NO_FATAL_FAILURE(Load(false));
    machine->Unlock(false);
    EXPECT_TRUE(machine->gameObject().ActiveSelf());
    // Patty B is inactive in the scene text, so this shows that the purchase switched it on and
    // did not just leave the patties alone.
    ExpectDecorations(true, false);
    machine->Unlock(false);
    machine->Unlock(false);
    ExpectDecorations(false, true);
}

TEST_F(BurgerMachineTest, ShownBurgersRunTheirSlide) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Three purchases reach level 3, the first at which burgers are shown. No frame has run yet,
    // so z is still 0 before the slide.
    for (int i = 0; i < 3; ++i) machine->Unlock(false);
    Transform& burger = FindAny("Burger A")->transform();
    ASSERT_EQ(burger.LocalPosition().z, 0.0f);
    world.StepSeconds(0.25f);
    EXPECT_GT(burger.LocalPosition().z, 0.1f);
}

} // namespace
