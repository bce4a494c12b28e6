/*
 * Builds a short row of colliders along +z and asks Physics which of them a ray or a sphere meets.
 * Cast() returns the collider that was hit and leaves the details in the fixture's hit member,
 * which the tests then read for distance, point and normal. The casts run straight after objects
 * are moved, hidden or reshaped, with no world step between, so the queries have to see the
 * current state of the scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class Raycasts : public test::PhysicsFixture {
protected:
    // Along +z from the origin: a solid box at 3, a trigger at 5 on layer "Entrance", a ball at 8.
    void SetUp() override {
        Layers::SetName(8, "Entrance");
        wall = &Box("Wall", {0, 0, 3}, {2, 2, 1});
        door = &Box("Door", {0, 0, 5}, {2, 2, 1}, true);
        door->gameObject().SetLayer(Layers::NameToLayer("Entrance"));
        ball = &Make<SphereCollider>("Ball", {0, 0, 8});
    }
    // Copies the result into hit on success only. After a miss, hit still holds the previous
    // cast's values, so check the returned pointer before reading it.
    Collider* Cast(const Vector3& from, const Vector3& dir, float maxDistance, int mask, bool triggers = true) {
        RaycastHit h;
        if (!Physics::Raycast(from, dir, h, maxDistance, mask, triggers)) return nullptr;
        hit = h;
        return h.collider;
    }

    BoxCollider* wall = nullptr;
    BoxCollider* door = nullptr;
    SphereCollider* ball = nullptr;
    RaycastHit hit;
};

TEST_F(Raycasts, TheClosestHitWinsWithPointNormalAndDistance) {
    ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 100, ~0), wall);
    // The wall is 1 deep and centred at z 3, so its near face lies at 3 - 0.5 = 2.5.
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 2.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // From the far side the ball is first.
    ASSERT_EQ(Cast({0, 0, 20}, {0, 0, -2}, 100, ~0), ball) << "the direction need not be of unit length";
    // From z 20 to the ball's near side at 8 + 0.5 is 11.5. The direction has length 2, so a
    // distance counted in multiples of it would come out as 5.75.
    EXPECT_FLOAT_EQ(hit.distance, 11.5f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-6f);
}

TEST_F(Raycasts, MaskTriggersAndDistanceChooseWhatCounts) {
    const int all = ~0, entrance = Layers::GetMask({"Entrance"}), none = 0;
    const int defaultOnly = Layers::GetMask({"Default"});
    struct Case {
        const char* what;
        Vector3 from;
        float maxDistance;
        int mask;
        bool triggers;
        Collider* expected;
    };
    // The short probes turn on the door's near face at z 4.5: from 4.1 a 0.5 ray ends at 4.6 and
    // hits, from 3.9 it ends at 4.4 and misses. The maximum distance is inclusive, as 2.5 just
    // reaches the wall. A ray that starts inside a collider does not report that collider.
    const Case cases[] = {
        {"everything", {0, 0, 0}, 100, all, true, wall},
        {"only the entrance layer", {0, 0, 0}, 100, entrance, true, door},
        {"the entrance layer without triggers", {0, 0, 0}, 100, entrance, false, nullptr},
        {"past the wall, triggers hit", {0, 0, 4}, 100, all, true, door},
        {"past the wall, triggers skipped", {0, 0, 4}, 100, all, false, ball},
        {"default layer only", {0, 0, 4}, 100, defaultOnly, true, ball},
        {"no layers", {0, 0, 0}, 100, none, true, nullptr},
        {"just reaching", {0, 0, 0}, 2.5f, all, true, wall},
        {"just short", {0, 0, 0}, 2.49f, all, true, nullptr},
        {"the customer's probe, 0.5 long", {0, 0, 4.1f}, 0.5f, entrance, true, door},
        {"the probe short of the door", {0, 0, 3.9f}, 0.5f, entrance, true, nullptr},
        {"starting inside the door", {0, 0, 5}, 100, entrance, true, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Cast(c.from, {0, 0, 1}, c.maxDistance, c.mask, c.triggers), c.expected) << c.what;
}

TEST_F(Raycasts, HiddenAndDisabledCollidersAreNotHit) {
    // Two ways out of the query: the wall's whole object is made inactive, while the door's object
    // stays active and just its collider is disabled.
    wall->gameObject().SetActive(false);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 100, ~0), door);
    door->SetEnabled(false);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 100, ~0), ball);
}

TEST_F(Raycasts, HitsTurnedBoxesCapsulesAndControllers) {
    // Clears the lane, since the fixture's wall would otherwise be hit at 2.5, ahead of the turned
    // box.
    wall->gameObject().SetActive(false);
    door->gameObject().SetActive(false);
    ball->gameObject().SetActive(false);
    // A box turned 45 degrees about y shows a corner 0.707 from its centre.
    Box("Diamond", {0, 0, 3}, {1, 1, 1}).transform().SetEulerAngles({0, 45, 0});
    ASSERT_NE(Cast({0, 0, 0}, {0, 0, 1}, 100, ~0), nullptr);
    EXPECT_NEAR(hit.distance, 3 - 0.70710678f, 1e-5f);

    auto& capsule = Make<CapsuleCollider>("Log", {0, 5, 0});
    capsule.direction = 0; // lying along x, from -1 to 1, radius 0.5
    ASSERT_EQ(Cast({0.9f, 0, 0}, {0, 1, 0}, 100, ~0), &capsule) << "under its rounded end";
    // The core of the capsule ends at x 0.5, so x 0.9 is 0.4 past the centre of the cap. The cap's
    // surface there hangs sqrt(0.25 - 0.16) = 0.3 below the axis at y 5.
    EXPECT_NEAR(hit.distance, 5 - 0.3f, 1e-5f);
    ASSERT_EQ(Cast({0.3f, 0, 0}, {0, 1, 0}, 100, ~0), &capsule) << "under its straight part";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-5f);
    EXPECT_EQ(Cast({1.6f, 0, 0}, {0, 1, 0}, 100, ~0), nullptr);

    auto& player = Make<CharacterController>("Player", {0, 0, -5});
    ASSERT_EQ(Cast({0, 1, -10}, {0, 0, 1}, 100, ~0), &player);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(Raycasts, OverlapSphereListsWhatItTouches) {
    // The wall ends at z 3.5 and the door begins at 4.5, each 0.5 from the centre, so radius 0.6
    // touches both and 0.4 neither. Comparing vectors also fixes the order of the result.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.6f), (std::vector<Collider*>{wall, door}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.6f, ~0, false), (std::vector<Collider*>{wall}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.6f, Layers::GetMask({"Entrance"})), (std::vector<Collider*>{door}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, 0.4f).empty());
}

} // namespace
