/*
 * Checks how trigger zones react to walkers that enter and leave: WorkingSpot colours an indicator
 * and knows its worker, and Activator shows a linked object. SetUp builds one scene with both
 * zones and three walkers that differ in tag and controller, and adds a Probe to the working spot
 * to count the calls made by the Interactable base. The tests move a walker with MoveTo, whose
 * frame step lets physics report the contact, and then read the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Interactables/Activator.h"
#include "game/Scripts/Interactables/Interactable.h"
#include "game/Scripts/Interactables/WorkingSpot.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Differs from both green and red, so an untouched indicator can be told apart. It must equal the
// colour written in the scene text in SetUp.
const Color kSceneColour{0.5f, 0.5f, 0.5f, 1};
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};
// The same place where Walker puts each walker at the start, far from both zones.
const Vector3 kOutside(20, 0, 0);
const Vector3 kSpot(0, 0, 0);
// Zones reach 1 unit from their centre, so the spot covers z from -1 to 1 and the activator z from
// 5 to 7. A walker of radius 0.4 cannot touch both.
const Vector3 kActivator(0, 0, 6);

// Records what the base hands to its subclasses.
class Probe : public Interactable {
public:
    int enters = 0;
    int exits = 0;
    // One entry per exit, holding what Player() returned during the callback. It is null when the
    // one leaving had no controller.
    std::vector<PlayerController*> playerAtExit;
    void OnPlayerEnter() override { ++enters; }
    void OnPlayerExit() override {
        ++exits;
        // Read inside the callback, because the base forgets the player once the exit is over.
        playerAtExit.push_back(Player());
    }
};

// A walker with a collider: the player (tagged, with a controller), a customer (other tag) or a
// tagged stand-in without a controller.
std::string Walker(const std::string& name, const std::string& tag, bool controller) {
    std::string components = R"({"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}})";
    if (controller) components += R"(, {"type": "PlayerController"})";
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [20, 0, 0]}, "components": [)" +
           components + "]}";
}

// The box is 2 units wide and centred 1 unit up, so it stands on the ground. An empty component
// string gives a bare trigger without a dangling comma.
std::string Zone(const std::string& name, const Vector3& at, const std::string& component) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) +
           R"(]}, "components": [{"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}})" +
           (component.empty() ? "" : ", " + component) + "]}";
}

class InteractableTest : public ::testing::Test {
public:
    test::TestWorld world;
    GameObject* player = nullptr;
    GameObject* customer = nullptr;
    GameObject* stranger = nullptr;
    WorkingSpot* spot = nullptr;
    Image* indicator = nullptr;
    Probe* probe = nullptr;
    GameObject* linked = nullptr;

    void SetUp() override {
        Physics::Install();
        std::string scene = R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "indicator", "name": "Indicator", "components": [{"type": "Image", "settings": {"color": [0.5, 0.5, 0.5, 1]}}]}]},
          {"name": "Holder", "children": [{"id": "linked", "name": "Linked", "active": false}]},
          )" + Walker("Player", "Player", true) + ",\n" + Walker("Customer", "Customer", false) + ",\n" +
                            Walker("Stand-in", "Player", false) + ",\n" +
                            Zone("Spot", kSpot,
                                 R"({"type": "WorkingSpot", "settings": {"indicatorImage": {"ref": "indicator", "component": "Image"}}})") +
                            ",\n" +
                            Zone("Activator", kActivator, R"({"type": "Activator", "settings": {"linkedObject": {"ref": "linked"}}})") +
                            "]}";
        ASSERT_TRUE(world.LoadSceneFromString(scene, "Restaurant01"));
        World& w = World::Get();
        player = w.Find("Player");
        customer = w.Find("Customer");
        stranger = w.Find("Stand-in");
        // Linked starts inactive and is reached through its active parent, while the other objects
        // come from World::Find.
        linked = &w.Find("Holder")->transform().Find("Linked")->gameObject();
        spot = w.Find("Spot")->GetComponent<WorkingSpot>();
        // Sits on the same object as the WorkingSpot and so gets the same trigger events, which
        // lets the tests count calls without changing the spot itself.
        probe = &w.Find("Spot")->AddComponent<Probe>();
        indicator = w.Find("Indicator")->GetComponent<Image>();
        ASSERT_TRUE(player && customer && stranger && linked && spot && indicator);
        world.Step();
    }

    // Without the step the new position would not yet have produced an enter or exit, and the
    // checks that follow would read the old state.
    void MoveTo(GameObject* walker, const Vector3& at) {
        walker->transform().SetPosition(at);
        world.Step();
    }
};

TEST_F(InteractableTest, AWorkingSpotLightsUpWhileThePlayerStandsOnIt) {
    EXPECT_EQ(indicator->GetColor(), kSceneColour);
    EXPECT_FALSE(spot->HasWorker());

    MoveTo(player, kSpot);
    EXPECT_EQ(indicator->GetColor(), kGreen);
    EXPECT_TRUE(spot->HasWorker());
    EXPECT_EQ(spot->Player(), player->GetComponent<PlayerController>());

    world.Step(10);
    EXPECT_EQ(probe->enters, 1) << "standing still is not entering again";

    MoveTo(player, kOutside);
    // Leaving turns the indicator red; it does not go back to the colour from the scene.
    EXPECT_EQ(indicator->GetColor(), kRed);
    EXPECT_FALSE(spot->HasWorker());
    EXPECT_EQ(spot->Player(), nullptr);
    ASSERT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->playerAtExit[0], player->GetComponent<PlayerController>()) << "the exit still sees who leaves";
}

TEST_F(InteractableTest, CollidersWithoutThePlayerTagChangeNothing) {
    MoveTo(customer, kSpot);
    world.Step(5);
    MoveTo(customer, kOutside);
    EXPECT_EQ(probe->enters, 0);
    EXPECT_EQ(probe->exits, 0);
    EXPECT_EQ(indicator->GetColor(), kSceneColour);

    // Nor do they disturb a player who stands inside.
    MoveTo(player, kSpot);
    // The customer comes and goes while the player stays, so an exit that ignored the tag would
    // clear the worker and turn the indicator red.
    MoveTo(customer, kSpot);
    MoveTo(customer, kOutside);
    EXPECT_TRUE(spot->HasWorker());
    EXPECT_EQ(indicator->GetColor(), kGreen);
    EXPECT_EQ(probe->exits, 0);
}

// Entry needs both the tag and a controller, while exit needs just the tag. The indicator
// therefore turns red here without having been green.
TEST_F(InteractableTest, ATaggedColliderWithoutControllerStillRunsTheExit) {
    MoveTo(stranger, kSpot);
    EXPECT_EQ(probe->enters, 0) << "no controller, no entry reaction";
    EXPECT_FALSE(spot->HasWorker());
    EXPECT_EQ(indicator->GetColor(), kSceneColour);

    MoveTo(stranger, kOutside);
    ASSERT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->playerAtExit[0], nullptr);
    EXPECT_EQ(indicator->GetColor(), kRed);
}

TEST_F(InteractableTest, ADestroyedPlayerCountsAsNone) {
    MoveTo(player, kSpot);
    ASSERT_TRUE(spot->HasWorker());
    // The player is destroyed while inside, without walking out first, so the spot must not go on
    // reporting a player that no longer exists.
    Destroy(player);
    world.Step();
    EXPECT_FALSE(spot->HasWorker());
    EXPECT_EQ(spot->Player(), nullptr);
}

TEST_F(InteractableTest, AnActivatorShowsItsObjectOnlyWhileThePlayerIsInside) {
    EXPECT_FALSE(linked->ActiveSelf());
    MoveTo(customer, kActivator);
    EXPECT_FALSE(linked->ActiveSelf());
    MoveTo(player, kActivator);
    EXPECT_TRUE(linked->ActiveSelf());
    // The customer is still inside at this point, yet the object hides: what counts is the player
    // leaving, not the zone becoming empty.
    MoveTo(player, kOutside);
    EXPECT_FALSE(linked->ActiveSelf());
}

} // namespace
