/*
 * Checks how a Waypoints component reports its children as points: which children count, in what
 * order and in which coordinates. The fixture loads a small scene and keeps the component with its
 * three child transforms. The tests then reorder, move, add or detach children and ask again,
 * setting the new answer against the old state. The results are world positions, so the parent's
 * offset, turn and scale must already be in them.
 */
#include "game/Scripts/Waypoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// A set under a moved, turned and scaled parent, so world and local positions differ. B is hidden
// and has a child of its own that must not count.
constexpr const char* kScene = R"({"objects": [
  {"name": "Lane", "transform": {"position": [10, 0, -4], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"type": "Waypoints"}],
   "children": [
     {"name": "A", "transform": {"position": [1, 0, 0]}},
     {"name": "B", "active": false, "transform": {"position": [0, 1, 0]},
      "children": [{"name": "B1", "transform": {"position": [0, 0, 3]}}]},
     {"name": "C", "transform": {"position": [0, 0, 1]}}]},
  {"name": "Empty", "components": [{"type": "Waypoints"}]}
]})";

// Compares axis by axis with non-fatal checks, so one failure still shows the other two axes. The
// tolerance absorbs the rounding of the parent's quarter turn.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WaypointsTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(kScene));
        GameObject* lane = World::Get().Find("Lane");
        ASSERT_NE(lane, nullptr);
        set = lane->GetComponent<Waypoints>();
        ASSERT_NE(set, nullptr);
        a = lane->transform().Find("A");
        b = lane->transform().Find("B");
        c = lane->transform().Find("C");
        // The hidden B has to be found by name as well, since the tests use all three pointers
        // without checking them again.
        ASSERT_TRUE(a && b && c);
    }

    Waypoints* set = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
};

TEST_F(WaypointsTest, PointsAreTheDirectChildrenInSiblingOrderAtTheirWorldPositions) {
    // Scaled by 2 and turned a quarter about y: local +x goes to world -z, local +z to world +x.
    std::vector<Vector3> expected = {{10, 0, -6}, {10, 2, -4}, {12, 0, -4}};
    std::vector<Vector3> points = set->GetPoints();
    ASSERT_EQ(points.size(), 3u) << "the hidden B counts, its child B1 does not";
    for (size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], expected[i]);

    // The sibling order A, B, C becomes C, A, B, so the old entry 2 is now expected first and the
    // other two move down by one.
    c->SetSiblingIndex(0);
    points = set->GetPoints();
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], expected[2]);
    ExpectNear(points[1], expected[0]);
    ExpectNear(points[2], expected[1]);
    EXPECT_EQ(set->GetPoint(0), c);
}

TEST_F(WaypointsTest, GetPointHandsOutTheChildItself) {
    EXPECT_EQ(set->GetPoint(0), a);
    EXPECT_EQ(set->GetPoint(1), b);
    EXPECT_EQ(set->GetPoint(2), c);
    EXPECT_EQ(set->PointCount(), 3);
    // With three children the valid indices are 0 to 2, so 3 is the first one past the end.
    for (int outside : {-1, 3, 100}) EXPECT_EQ(set->GetPoint(outside), nullptr) << outside;
}

TEST_F(WaypointsTest, ReturnedListIsASnapshotWhileTheHeldPointFollowsTheChild) {
    std::vector<Vector3> before = set->GetPoints();
    Transform* held = set->GetPoint(0);
    // SetPosition takes a world position: the reads below give back the same (-7, 3, 5) in spite
    // of the parent's scale of 2.
    a->SetPosition(Vector3(-7, 3, 5));
    ExpectNear(before[0], Vector3(10, 0, -6));
    ExpectNear(held->Position(), Vector3(-7, 3, 5));
    ExpectNear(set->GetPoints()[0], Vector3(-7, 3, 5)); // the next call reads the child afresh
}

TEST_F(WaypointsTest, ChildrenAddedOrRemovedShowInTheNextCall) {
    GameObject& d = GameObject::Create("D", &set->transform());
    d.transform().SetPosition(Vector3(1, 2, 3));
    std::vector<Vector3> points = set->GetPoints();
    ASSERT_EQ(points.size(), 4u);
    ExpectNear(points[3], Vector3(1, 2, 3));

    // Detaching B leaves A, C and D, so C moves from index 2 to index 1.
    b->SetParent(nullptr);
    points = set->GetPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(set->GetPoint(1), c);
}

TEST_F(WaypointsTest, SetWithoutChildrenGivesAnEmptyList) {
    GameObject* empty = World::Get().Find("Empty");
    ASSERT_NE(empty, nullptr);
    Waypoints* none = empty->GetComponent<Waypoints>();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetPoints().empty());
    EXPECT_EQ(none->PointCount(), 0);
    EXPECT_EQ(none->GetPoint(0), nullptr);
}

} // namespace
