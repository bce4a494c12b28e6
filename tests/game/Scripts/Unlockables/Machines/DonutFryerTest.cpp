/*
 * Checks a donut fryer that shows one kind of decoration per level: flipping donuts at 1,
 * travelling ones at 2, a single slider at 3 and none at 4 and 5. Scene builds the fryer with or
 * without sliders, Load fetches it, and the tests raise the level with Unlock and read active
 * flags through Shown. The remaining cases cover a fryer that has no slider and plain production
 * onto the pile.
 */
#include "game/Scripts/Unlockables/Machines/DonutFryer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Scripts/Animations/FlippingObject.h"
#include "game/Scripts/Animations/MovingObject.h"
#include "game/Scripts/Animations/TravelingObject.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Donuts in the oil (one hidden in the file), travellers on a track with their waypoints, and two
// sliding donuts: the first in depth-first order is the fryer's, the second is not switched.
std::string Scene(bool withSliders) {
    // This text lands right after Donut 2 inside Oil, and the spare one after the Conveyor, so
    // both begin with a comma and may be empty. Their places also decide the order: a depth-first
    // walk meets Slider before Spare Slider.
    const std::string sliders = withSliders ? R"(,
          {"name": "Slider", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MovingObject"}]})"
                                            : "";
    const std::string spare = withSliders ? R"(,
        {"name": "Spare Slider", "transform": {"position": [1, 1, 0]}, "components": [{"type": "MovingObject"}]})"
                                          : "";
    return R"({"objects": [
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
        {"templateObject": {"prefab": "prefabs/Food.json"}, "size": 10}]}}]},
      {"id": "pile", "name": "Donut Pile", "transform": {"position": [0, 0, 2]},
       "components": [{"type": "ObjectPile", "settings": {"stackType": "Food"}}]},
      {"name": "Donut Fryer", "components": [
        {"type": "DonutFryer", "settings": {"foodPile": {"ref": "pile", "component": "ObjectPile"}}}],
       "children": [
        {"name": "Oil", "children": [
          {"name": "Donut 1", "transform": {"position": [0.3, 1, 0]}, "components": [{"type": "FlippingObject"}]},
          {"name": "Donut 2", "active": false, "transform": {"position": [-0.3, 1, 0]},
           "components": [{"type": "FlippingObject"}]})" +
           sliders + R"(]},
        {"id": "path", "name": "Path", "components": [{"type": "Waypoints"}], "children": [
          {"name": "P0", "transform": {"position": [-1, 1, 0]}}, {"name": "P1", "transform": {"position": [1, 1, 0]}}]},
        {"name": "Conveyor", "children": [
          {"name": "Traveler 0", "transform": {"position": [-1, 1, 0]}, "components": [
            {"type": "PrimitiveRenderer"}, {"type": "TravelingObject", "settings": {"waypoints": {"ref": "path", "component": "Waypoints"}}}]},
          {"name": "Traveler 1", "transform": {"position": [-1, 1, 0]}, "components": [
            {"type": "PrimitiveRenderer"}, {"type": "TravelingObject", "settings": {"waypoints": {"ref": "path", "component": "Waypoints"}}}]}]})" +
           spare + R"(]}]})";
}

// By name anywhere in the scene, hidden objects included.
GameObject* FindAny(const std::string& name) {
    for (GameObject* root : World::Get().ActiveScene().RootObjects()) {
        GameObject* found = nullptr;
        // The walk includes inactive objects and stops at the first match, so if a name occurred
        // twice the earlier object in scene order would be returned.
        root->VisitSubtree(true, [&](const GameObject& go) {
            if (go.Name() == name) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

// The order matters: the gathering test compares these names with the fryer's lists by index.
const char* const kFlipping[] = {"Donut 1", "Donut 2"};
const char* const kTraveling[] = {"Traveler 0", "Traveler 1"};

class DonutFryerTest : public ::testing::Test {
public:
    test::TestWorld world;
    DonutFryer* fryer = nullptr;

    void Load(bool withSliders = true) {
        // Each call starts a fresh scene at level 0, so the fryer pointer must be taken again
        // afterwards.
        ASSERT_TRUE(world.LoadSceneFromString(Scene(withSliders)));
        GameObject* go = FindAny("Donut Fryer");
        ASSERT_NE(go, nullptr);
        fryer = go->GetComponent<DonutFryer>();
        ASSERT_NE(fryer, nullptr);
    }
    static bool Shown(const char* name) {
        GameObject* go = FindAny(name);
        EXPECT_NE(go, nullptr) << name;
        // A missing object reads as hidden, but the expectation above has already failed the test,
        // so a misspelt name cannot pass where false is expected.
        return go && go->ActiveSelf();
    }
};

TEST_F(DonutFryerTest, GathersItsDecorationsHiddenOnesIncludedAndTakesTheFirstSlider) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_FALSE(fryer->gameObject().ActiveSelf());
    ASSERT_EQ(fryer->FlippingDonuts().size(), 2u);
    ASSERT_EQ(fryer->TravelingDonuts().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fryer->FlippingDonuts()[i]->gameObject().Name(), kFlipping[i]);
        EXPECT_EQ(fryer->TravelingDonuts()[i]->gameObject().Name(), kTraveling[i]);
    }
    // The slider is held as a single pointer that may be null, unlike the two lists, so it is
    // checked before use.
    ASSERT_NE(fryer->MovingDonut(), nullptr);
    EXPECT_EQ(fryer->MovingDonut()->gameObject().Name(), "Slider");
}

TEST_F(DonutFryerTest, EachLevelShowsItsOwnDecorationsAndLevelFourShowsNone) {
    struct Case {
        int32_t level;
        bool flipping;
        bool traveling;
        bool moving;
    };
    // One Unlock per case means the levels must be consecutive. Each row also checks that the
    // previous level's decoration went away: at level 2 the flipping donuts are off again.
    const Case cases[] = {{1, true, false, false},
                          {2, false, true, false},
                          {3, false, false, true},
                          {4, false, false, false},
                          {5, false, false, false}};
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "animated" : "silent");
        ASSERT_NO_FATAL_FAILURE(Load());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.level);
            fryer->Unlock(animate);
            ASSERT_EQ(fryer->UnlockLevel(), c.level);
            for (const char* name : kFlipping) EXPECT_EQ(Shown(name), c.flipping) << name;
            for (const char* name : kTraveling) EXPECT_EQ(Shown(name), c.traveling) << name;
            EXPECT_EQ(Shown("Slider"), c.moving);
            EXPECT_TRUE(Shown("Spare Slider")) << "only the first sliding donut is the fryer's";
            EXPECT_EQ(fryer->ProductionCapacity(), 6 * c.level);
            // The numbers keep scaling after the decorations have run out: level 4 expects 24
            // items and 0.375 s.
            EXPECT_EQ(fryer->ProductionInterval(), 1.5f / static_cast<float>(c.level));
            world.Step();
        }
    }
}

TEST_F(DonutFryerTest, AFryerWithoutASlidingDonutStillLevelsUp) {
    ASSERT_NO_FATAL_FAILURE(Load(false));
    EXPECT_EQ(fryer->MovingDonut(), nullptr);
    // Going on to level 4 passes both changes that would involve the slider, showing it at 3 and
    // hiding it at 4, with a null pointer.
    for (int32_t level = 1; level <= 4; ++level) {
        fryer->Unlock(false);
        EXPECT_EQ(fryer->ProductionCapacity(), 6 * level);
        EXPECT_EQ(Shown("Traveler 0"), level == 2);
        world.Step();
    }
    // An absent slider is an accepted setup, so nothing may be logged about it.
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(DonutFryerTest, ProducesLikeAnyFoodMachine) {
    ASSERT_NO_FATAL_FAILURE(Load());
    fryer->Unlock(false);
    // Three intervals of 1.5 s take 4.5 s. The extra 0.1 s absorbs rounding in the frame times and
    // stays well short of the fourth item, due at 6 s.
    world.StepSeconds(1.5f * 3 + 0.1f);
    EXPECT_EQ(fryer->FoodPile()->Count(), 3);
}

} // namespace
