/*
 * Checks the geometry under the physics queries: whether two volumes overlap, how to push a
 * capsule out of another shape, and how colliders turn their transform and fields into a
 * WorldShape. The first two parts work on shapes built by hand, without a world, from tables of
 * cases whose distances lie just to either side of the limit. The last part needs the physics
 * fixture, because its shapes come from components on scene objects.
 */
#include <gtest/gtest.h>

#include "engine/physics/WorldShape.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Takes full sizes, as BoxCollider does, and halves them because WorldShape::Box expects half
// extents.
WorldShape UnitBox(const Vector3& at = {0, 0, 0}, const Vector3& eulerDegrees = {0, 0, 0}, const Vector3& size = {1, 1, 1}) {
    return WorldShape::Box(at, Math::Euler(eulerDegrees), size * 0.5f);
}
// The core segment is 2 long and the caps add the radius at each end, so with radius 0.5 the
// capsule spans 1.5 above and below its centre. The position is the middle, not the feet.
WorldShape Upright(const Vector3& at = {0, 0, 0}, float radius = 0.5f) {
    return WorldShape::Capsule(at - Vector3(0, 1, 0), at + Vector3(0, 1, 0), radius);
}

struct OverlapCase {
    const char* what;
    WorldShape a, b;
    bool overlap;
};

TEST(WorldShapeOverlap, TellsExactlyWhetherVolumesShareSpace) {
    // Touching does not count as overlap. A unit box turned 45 degrees reaches 0.707, so with the
    // other's 0.5 the limit is 1.207, between 1.1 and 1.25. Ridge over ridge needs the axis across
    // both edges: at 1.45 the shapes are apart as 2 x 0.707 = 1.414, yet along a slanted face
    // normal the gap is 1.025 against a reach of 1.354, so face normals alone would report an
    // overlap.
    const OverlapCase cases[] = {
        {"boxes 0.9 apart", UnitBox(), UnitBox({0.9f, 0, 0}), true},
        {"boxes face to face", UnitBox(), UnitBox({1, 0, 0}), false},
        {"boxes 1.1 apart", UnitBox(), UnitBox({1.1f, 0, 0}), false},
        {"a turned box's corner reaches in", UnitBox({0, 0, 0}, {0, 45, 0}), UnitBox({1.1f, 0, 0}), true},
        {"a turned box's corner falls short", UnitBox({0, 0, 0}, {0, 45, 0}), UnitBox({1.25f, 0, 0}), false},
        {"bounds overlap, a turned plank misses", UnitBox({0, 0, 0}, {0, 45, 0}, {4, 1, 0.2f}),
         UnitBox({1.5f, 0, 1.5f}), false},
        {"a turned plank reaches along its length", UnitBox({0, 0, 0}, {0, 45, 0}, {4, 1, 0.2f}),
         UnitBox({1.5f, 0, -1.5f}), true},
        {"ridge over ridge, apart", UnitBox({0, 0, 0}, {45, 0, 0}), UnitBox({0, 1.45f, 0}, {0, 0, 45}), false},
        {"ridge over ridge, crossing", UnitBox({0, 0, 0}, {45, 0, 0}), UnitBox({0, 1.35f, 0}, {0, 0, 45}), true},
        {"ball into a face", UnitBox(), WorldShape::Sphere({0.9f, 0, 0}, 0.5f), true},
        {"ball resting on a face", UnitBox(), WorldShape::Sphere({1.0f, 0, 0}, 0.5f), false},
        {"ball at a corner, just in", UnitBox(), WorldShape::Sphere({0.85f, 0.85f, 0}, 0.5f), true},
        {"ball at a corner, just out", UnitBox(), WorldShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"ball inside a box", UnitBox({0, 0, 0}, {0, 0, 0}, {4, 4, 4}), WorldShape::Sphere({0.5f, 0, 0}, 0.1f), true},
        {"ball and turned box", UnitBox({0, 0, 0}, {0, 45, 0}), WorldShape::Sphere({1.15f, 0, 0}, 0.5f), true},
        {"capsule beside a box", Upright({0.9f, 0, 0}), UnitBox(), true},
        {"capsule clear of a box", Upright({1.1f, 0, 0}), UnitBox(), false},
        {"thin capsule through a box", WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), UnitBox(), true},
        {"capsule past a box edge, clear", WorldShape::Capsule({-2, 0.8f, 0.8f}, {2, 0.8f, 0.8f}, 0.4f), UnitBox(), false},
        {"capsule past a box edge, grazing", WorldShape::Capsule({-2, 0.8f, 0.8f}, {2, 0.8f, 0.8f}, 0.45f), UnitBox(), true},
        {"capsule end into a box top", Upright({0, 1.9f, 0}), UnitBox(), true},
        {"ball at a capsule's end", Upright(), WorldShape::Sphere({0.9f, 1.2f, 0}, 0.5f), true},
        {"ball beyond a capsule's end", Upright(), WorldShape::Sphere({0.8f, 1.7f, 0}, 0.5f), false},
        {"crossed capsules", Upright(), WorldShape::Capsule({0.9f, 0, -2}, {0.9f, 0, 2}, 0.5f), true},
        {"parallel capsules apart", Upright(), Upright({1.1f, 0, 0}), false},
        {"skew capsules near", Upright(), WorldShape::Capsule({-1, 0.5f, 0.95f}, {1, 0.5f, 0.95f}, 0.5f), true},
        {"balls nearly touching", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({0.99f, 0, 0}, 0.5f), true},
        {"balls touching", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1, 0, 0}, 0.5f), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
        // The answer must not depend on which shape is asked, so a mixed pair such as box and
        // capsule is tried from both sides.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (other way round)";
    }
}

// The normal points from the other shape towards the capsule, and the depth is how far the capsule
// has to move along it to come free.
struct PenetrationCase {
    const char* what;
    WorldShape capsule, other;
    Vector3 normal;
    float depth;
};

TEST(WorldShapePenetration, GivesTheShortestWayOut) {
    // The top of the floor is at y -0.05 + 0.05 = 0, which keeps the expected depths easy to read.
    const WorldShape floor = UnitBox({0, -0.05f, 0}, {0, 0, 0}, {20, 0.1f, 20});
    // An upright capsule centred at y 1.4 has its lowest point at -0.1, hence depth 0.1. For the
    // turned wall the centres are 0.6 x 1.414 = 0.849 apart, and half the thickness plus the
    // radius is 1, leaving 0.151. In the slab the core itself is inside: the nearest face is 0.05
    // below it, and the radius comes on top, giving 0.35.
    const PenetrationCase cases[] = {
        {"feet 0.1 into the floor", Upright({0, 1.4f, 0}), floor, {0, 1, 0}, 0.1f},
        {"side into a wall", Upright({0, 1, 0}), UnitBox({0.9f, 1, 0}, {0, 0, 0}, {1, 4, 1}), {-1, 0, 0}, 0.1f},
        {"head into a ceiling", Upright({0, 1, 0}), UnitBox({0, 2.95f, 0}), {0, -1, 0}, 0.05f},
        {"against a turned wall", Upright({0, 1, 0}), UnitBox({0.6f, 1, 0.6f}, {0, 45, 0}, {4, 4, 1}),
         glm::normalize(Vector3(-1, 0, -1)), 1.0f - 0.6f * 1.41421356f},
        {"core through a thin slab", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         UnitBox({0, 0.05f, 0}, {0, 0, 0}, {1, 0.2f, 1}), {0, -1, 0}, 0.05f + 0.3f},
        {"capsules side by side", Upright(), Upright({0.8f, 0, 0}), {-1, 0, 0}, 0.2f},
        {"on a ball", Upright({0, 1.9f, 0}), WorldShape::Sphere({0, 0, 0}, 0.5f), {0, 1, 0}, 0.1f},
    };
    for (const PenetrationCase& c : cases) {
        WorldShape::Contact k;
        // Stops the test on a miss, because the contact would hold nothing worth comparing.
        ASSERT_TRUE(c.capsule.Penetration(c.other, k)) << c.what;
        EXPECT_NEAR(k.normal.x, c.normal.x, 1e-4f) << c.what;
        EXPECT_NEAR(k.normal.y, c.normal.y, 1e-4f) << c.what;
        EXPECT_NEAR(k.normal.z, c.normal.z, 1e-4f) << c.what;
        EXPECT_NEAR(k.depth, c.depth, 1e-4f) << c.what;
        // Pushed out by that much, the capsule no longer overlaps.
        WorldShape moved = c.capsule;
        // The extra 1e-4 keeps rounding in the depth from leaving a sliver of overlap.
        moved.Translate(k.normal * (k.depth + 1e-4f));
        EXPECT_FALSE(moved.Overlaps(c.other)) << c.what;
    }
    WorldShape::Contact k;
    EXPECT_FALSE(Upright({0, 1.5f, 0}).Penetration(floor, k)) << "standing exactly on it";
}

TEST(WorldShapePenetration, AtABoxEdgeTheSurfaceIsTheFaceTurnedUp) {
    // A rounded bottom on the edge of a 0.2 m step: the contact is slanted, the surface flat.
    WorldShape step = UnitBox({1, 0.1f, 0}, {0, 0, 0}, {2, 0.2f, 4});
    WorldShape::Contact k;
    // The lower cap centre is at (-0.35, 0.5) and the step's edge at (0, 0.2). The offset (-0.35,
    // 0.3) has length 0.461, less than the radius, and gives a normal of about (-0.76, 0.65). That
    // slant says little about the ground, so the surface field reports the flat top instead.
    ASSERT_TRUE(WorldShape::Capsule({-0.35f, 0.5f, 0}, {-0.35f, 1.5f, 0}, 0.5f).Penetration(step, k));
    EXPECT_LT(k.normal.y, 0.7f);
    EXPECT_LT(k.normal.x, -0.5f);
    EXPECT_NEAR(k.point.x, 0, 1e-5f);
    EXPECT_NEAR(k.point.y, 0.2f, 1e-5f);
    EXPECT_EQ(k.surface, Vector3(0, 1, 0));
    // Against its side, below the top, the surface is the side.
    ASSERT_TRUE(WorldShape::Capsule({-0.45f, 0.05f, 0}, {-0.45f, 1.05f, 0}, 0.5f).Penetration(step, k));
    EXPECT_EQ(k.surface, Vector3(-1, 0, 0));
}

class ColliderShapes : public test::PhysicsFixture {};

TEST_F(ColliderShapes, FollowTheTransformWithItsLossyScale) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 1, 3});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // All three local parts are set, so the child's pose relative to its parent is known whatever
    // Create() gave it.
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalRotation(Math::Identity());
    child.transform().SetLocalScale({1, 1, 1});

    auto& box = child.AddComponent<BoxCollider>();
    box.size = {1, 2, 1};
    box.center = {1, 0, 0};
    WorldShape b = box.ComputeWorldShape();
    // Local x, scaled by 2, turned a quarter about y, points along world -z.
    EXPECT_NEAR(b.center.x, 5, 1e-5f);
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.center.z, -2, 1e-5f);
    // Size (1, 2, 1) times scale (2, 1, 3), halved, is (1, 1, 1.5). These stay in the box's own
    // axes; the bounds below are in world axes, so the 1.5 along local z shows up in x: 5 - 1.5 =
    // 3.5.
    EXPECT_NEAR(b.halfExtents.x, 1, 1e-5f);
    EXPECT_NEAR(b.halfExtents.y, 1, 1e-5f);
    EXPECT_NEAR(b.halfExtents.z, 1.5f, 1e-5f);
    EXPECT_NEAR(b.axes[0].z, -1, 1e-5f);
    EXPECT_NEAR(b.boundsMin.x, 3.5f, 1e-5f);
    EXPECT_NEAR(b.boundsMax.z, -1, 1e-5f);

    auto& ball = child.AddComponent<SphereCollider>();
    ball.radius = 0.5f;
    EXPECT_NEAR(ball.ComputeWorldShape().radius, 1.5f, 1e-6f) << "the largest scale axis";

    auto& capsule = child.AddComponent<CapsuleCollider>();
    capsule.direction = 0;
    capsule.radius = 0.25f;
    capsule.height = 2;
    WorldShape c = capsule.ComputeWorldShape();
    EXPECT_NEAR(c.radius, 0.75f, 1e-6f) << "scaled by the larger of y and z";
    EXPECT_NEAR(glm::length(c.p1 - c.p0), 4 - 1.5f, 1e-5f) << "height 2 scaled by 2, less both caps";
    // The absolute value leaves open which end of the core is p0 and which is p1.
    EXPECT_NEAR(std::fabs(c.p1.z - c.p0.z), 2.5f, 1e-5f) << "along local x, which is world z";

    // The scales differ by axis: the height becomes 0.5 x 2 = 1 while the two caps take 2 x 0.75 =
    // 1.5. The core length must stop at zero and not turn negative.
    capsule.height = 0.5f; // shorter than its two caps: a ball
    c = capsule.ComputeWorldShape();
    EXPECT_EQ(c.p0, c.p1);
}

TEST_F(ColliderShapes, ControllerStandsUprightWhateverItsTurn) {
    auto& cc = Make<CharacterController>("Player", {1, 0, 2});
    cc.transform().SetEulerAngles({0, 70, 0});
    WorldShape s = cc.ComputeWorldShape();
    // The core runs from 0.5 to 1.5 above the object's position, so that position is at the feet,
    // unlike in the Upright() helper.
    EXPECT_NEAR(s.p0.x, 1, 1e-5f);
    EXPECT_NEAR(s.p0.z, 2, 1e-5f);
    EXPECT_NEAR(s.p0.y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.p1.y, 1.5f, 1e-5f);
    EXPECT_NEAR(s.radius, 0.5f, 1e-6f);
    EXPECT_FALSE(cc.IsTrigger());
    // Sets the raw field that the controller inherits; IsTrigger() has to override it, so code
    // should ask the method and not the field.
    cc.isTrigger = true;
    EXPECT_FALSE(cc.IsTrigger()) << "a controller is never a trigger";
}

} // namespace
