/*
 * Pins down the transform maths: the order in which Euler angles turn a vector, how a child's
 * world pose follows from its parent's position, rotation and scale, and what reparenting keeps.
 * The expected vectors are worked out by hand in left-handed axes with y up. Objects live in the
 * shared World, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Roll 90 about z takes right to up; then yaw 90 about y turns that into the world... up stays up.
    Quaternion q = Math::Euler(0, 90, 90);
    // With yaw first the result would be (0, 0, -1), which a roll about z leaves alone, so this
    // vector tells the two orders apart.
    ExpectNear(q * Vector3(1, 0, 0), Vector3(0, 1, 0));
    // Pitch 90 about x points forward down; then yaw 90 keeps it down.
    Quaternion p = Math::Euler(90, 90, 0);
    ExpectNear(p * Vector3(0, 0, 1), Vector3(0, -1, 0));
    // A positive yaw turns forward toward +x (left-handed, y up).
    ExpectNear(Math::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}};
    for (const Vector3& e : cases) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        Quaternion a = Math::Euler(e), b = Math::Euler(back);
        // A quaternion and its negation are the same rotation, and 350 may come back as -10, so
        // neither the angles nor the signed dot can be compared.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, HierarchyComposesPositionRotationAndScale) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotate, then move: (0,0,1) doubles to (0,0,2), yaw turns it to (2,0,0), and
    // adding (10,0,0) gives 12.
    ExpectNear(child.transform().Position(), {12, 0, 0});
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    ExpectNear(child.transform().Right(), {0, 0, -1});
    ExpectNear(child.transform().Up(), {0, 1, 0});
    ExpectNear(parent.transform().TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // The inverse path: the offset (0,0,4) turned back by 90 is (-4,0,0), and dividing by the
    // scale of 2 leaves -2.
    child.transform().SetPosition({10, 0, 4});
    ExpectNear(child.transform().LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalOnRequest) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetPosition({5, 1, 0});
    parent.transform().SetEulerAngles({0, 180, 0});
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({6, 1, 0});
    a.transform().SetParent(&parent.transform());
    ExpectNear(a.transform().Position(), {6, 1, 0});
    ExpectNear(a.transform().LocalPosition(), {-1, 0, 0});
    ExpectNear(a.transform().Forward(), {0, 0, 1});

    auto& b = GameObject::Create("b");
    b.transform().SetLocalPosition({1, 0, 0});
    // With false the local (1,0,0) is kept and turned by 180, so the world x becomes 5 - 1 = 4.
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().Position(), {4, 1, 0});
    EXPECT_EQ(parent.transform().ChildCount(), 2);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    // A cycle would leave neither object with a root; the refused call must leave both links as
    // they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_EQ(b.transform().Parent(), &a.transform());
}

} // namespace
