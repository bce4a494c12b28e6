/*
 * Checks that colliders and character controllers described in scene text arrive with the right
 * values, that missing settings fall back to defaults and that an unknown one fails the load. A
 * last test walks the loaded player through the loaded scene, first against a blocking customer
 * and then into a trigger zone, so that the settings are also seen at work. World lookups by
 * object name link the scene text to the checks.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsScene : public test::PhysicsFixture {};

// The player's settings all differ from the defaults tested further down, so a setting that was
// ignored could not pass unnoticed.
constexpr const char* kScene = R"({"objects": [
  {"name": "Floor", "transform": {"position": [0, -0.05, 0]},
   "components": [{"type": "BoxCollider", "settings": {"size": [20, 0.1, 20]}}]},
  {"name": "Zone", "transform": {"position": [0, 0.5, 3]},
   "components": [{"type": "BoxCollider", "settings": {"isTrigger": true, "center": [0, 0.25, 0], "size": [2, 1, 2]}},
                  {"type": "SphereCollider", "settings": {"isTrigger": true, "center": [0.8, 0, 0], "radius": 0.45}}]},
  {"name": "Customer", "tag": "Customer",
   "components": [{"type": "CapsuleCollider", "settings": {"center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": 2}}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, -3]},
   "components": [{"type": "CharacterController", "settings": {"center": [0, 0.9, 0], "radius": 0.4, "height": 1.8,
                   "stepOffset": 0.2, "slopeLimit": 30, "skinWidth": 0.05}}]}
]})";

TEST_F(PhysicsScene, CollidersTakeTheirSettingsFromTheSceneFile) {
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    auto* floor = World::Get().Find("Floor")->GetComponent<BoxCollider>();
    ASSERT_NE(floor, nullptr);
    EXPECT_FALSE(floor->IsTrigger());
    EXPECT_EQ(floor->size, Vector3(20, 0.1f, 20));

    GameObject* zone = World::Get().Find("Zone");
    auto* box = zone->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->center, Vector3(0, 0.25f, 0));
    EXPECT_EQ(box->size, Vector3(2, 1, 2));
    auto* ball = zone->GetComponent<SphereCollider>();
    EXPECT_TRUE(ball->IsTrigger());
    EXPECT_EQ(ball->center, Vector3(0.8f, 0, 0));
    EXPECT_EQ(ball->radius, 0.45f);

    auto* capsule = World::Get().Find("Customer")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->center, Vector3(0, 1, 0));
    EXPECT_EQ(capsule->radius, 0.3f);
    EXPECT_EQ(capsule->height, 1.8f);
    EXPECT_EQ(capsule->direction, 2);

    auto* cc = World::Get().Find("Player")->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->center, Vector3(0, 0.9f, 0));
    EXPECT_EQ(cc->radius, 0.4f);
    EXPECT_EQ(cc->height, 1.8f);
    EXPECT_EQ(cc->stepOffset, 0.2f);
    EXPECT_EQ(cc->slopeLimit, 30.0f);
    EXPECT_EQ(cc->skinWidth, 0.05f);
    // Asking for the base type finds the derived component; the player has no other collider that
    // could be returned instead.
    EXPECT_EQ(World::Get().Find("Player")->GetComponent<Collider>(), cc) << "a controller is a collider";
}

TEST_F(PhysicsScene, DefaultsAreTheUsualOnes) {
    // All four colliders sit on one object without settings, so each lookup by type also has to
    // pick the right one among them.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "A", "components": [
        {"type": "BoxCollider"}, {"type": "SphereCollider"}, {"type": "CapsuleCollider"}, {"type": "CharacterController"}]}]})"));
    GameObject* a = World::Get().Find("A");
    EXPECT_EQ(a->GetComponent<BoxCollider>()->size, Vector3(1, 1, 1));
    EXPECT_EQ(a->GetComponent<BoxCollider>()->center, Vector3(0, 0, 0));
    EXPECT_EQ(a->GetComponent<SphereCollider>()->radius, 0.5f);
    auto* capsule = a->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->radius, 0.5f);
    EXPECT_EQ(capsule->height, 2.0f);
    EXPECT_EQ(capsule->direction, 1);
    auto* cc = a->GetComponent<CharacterController>();
    EXPECT_EQ(cc->center, Vector3(0, 1, 0)) << "the feet at the object's position";
    EXPECT_EQ(cc->radius, 0.5f);
    EXPECT_EQ(cc->height, 2.0f);
    EXPECT_EQ(cc->stepOffset, 0.3f);
    EXPECT_EQ(cc->slopeLimit, 45.0f);
    EXPECT_EQ(cc->skinWidth, 0.08f);
}

TEST_F(PhysicsScene, AControllerHasNoTriggerFlagToSet) {
    // A single unknown field makes the whole load fail, and the error names its place by the path
    // of indices and keys leading to it.
    EXPECT_FALSE(world.LoadSceneFromString(R"({"objects": [{"name": "P", "components": [
        {"type": "CharacterController", "settings": {"isTrigger": true}}]}]})"));
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"<string>: /objects/0/components/0/settings/isTrigger: "
                                                             "unknown field of CharacterController"});
}

TEST_F(PhysicsScene, ALoadedZoneReportsThePlayerWalkingIn) {
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    auto* cc = World::Get().Find("Player")->GetComponent<CharacterController>();
    // The probe sits on the object that holds both trigger colliders, so it hears about each of
    // them.
    auto& probe = World::Get().Find("Zone")->AddComponent<test::TriggerProbe>(journal);
    (void)probe;
    // Ninety frames of 0.05 m make 4.5 m, which would take the player from -3 to 1.5 if nothing
    // stood in the way. The small downward move stands in for gravity.
    for (int i = 0; i < 90; ++i) {
        cc->Move({0, 0, 3.0f / 60});
        cc->Move({0, -0.01f, 0});
        world.Step();
    }
    // The customer's capsule, lying along z, blocks the way: its rounded end at z = -0.9 stops the
    // player's 0.4 m radius at -1.3, short of the zone, which begins at z = 2.
    EXPECT_NEAR(cc->transform().Position().z, -1.3f, 1e-3f);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // With the customer inactive its capsule no longer blocks, and the same 4.5 m now lead from
    // -1.3 to 3.2.
    World::Get().Find("Customer")->SetActive(false);
    for (int i = 0; i < 90; ++i) {
        cc->Move({0, 0, 3.0f / 60});
        cc->Move({0, -0.01f, 0});
        world.Step();
    }
    // The box is met once the player's radius of 0.4 crosses z = 2. The ball lies 0.8 to the side,
    // less than the 0.85 of both radii together, so it is touched only from about z = 2.71 to
    // 3.29. The walk ends at 3.2, inside both, so no exit is reported.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone enter Player", "Zone enter Player"}))
        << "its box, then its ball off to the side, each report the player";
    EXPECT_NEAR(cc->transform().Position().z, 3.2f, 1e-3f);
}

} // namespace
