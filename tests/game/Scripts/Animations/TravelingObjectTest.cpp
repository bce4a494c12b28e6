/*
 * Drives three travellers under one parent through their delayed start and their five-second laps
 * along a waypoint set, checking position, rotation and visibility frame by frame. The scene is
 * built from SceneOptions, and the fixture caches transforms and renderers by child index, which
 * is also the order of departure. Tests that count lap frames first call StepUntilFirstShows,
 * since the next step is then frame 1 of traveller 0's first lap. Expected positions on the way
 * come from Along, which walks the same points independently of the component.
 */
#include "game/Scripts/Animations/TravelingObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Waypoints.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr int kLapFrames = 300;      // 5 s
constexpr int kFlipFromFrame = 150;  // 2.5 s into the lap
constexpr int kFlipUntilFrame = 168; // 2.8 s
constexpr int kSecond = 60;

const std::vector<Vector3> kPoints = {{3, 0, 0}, {3, 0, 4}, {3, 2, 4}};

struct SceneOptions {
    bool decorShown = true;
    bool pathHasPoints = true;
    bool linked = true;
};

// A waypoint set "Path" and three travellers, children 0, 1 and 2 of "Decor", which sits inside an
// always shown "Kitchen" so it can start hidden.
std::string Scene(const SceneOptions& o) {
    std::string points;
    if (o.pathHasPoints)
        points = R"(, "children": [
          {"name": "P0", "transform": {"position": [3, 0, 0]}},
          {"name": "P1", "transform": {"position": [3, 0, 4]}},
          {"name": "P2", "transform": {"position": [3, 2, 4]}}])";
    // Without a link the component gets no settings at all, which is a different case from a
    // linked set that has no children.
    std::string settings = o.linked ? R"(, "settings": {"waypoints": {"ref": "path"}})" : "";
    // Traveller i sits i units behind Decor, so with Decor at z -1 the three start at world z -1,
    // -2 and -3.
    auto traveller = [&](int i) {
        return R"({"name": "T)" + std::to_string(i) + R"(", "transform": {"position": [0, 0, )" +
               std::to_string(-i) + R"(]}, "components": [
               {"type": "PrimitiveRenderer", "settings": {"shape": "Sphere"}},
               {"type": "TravelingObject")" +
               settings + "}]}";
    };
    return R"({"objects": [
      {"id": "path", "name": "Path", "components": [{"type": "Waypoints"}])" +
           points + R"(},
      {"name": "Kitchen", "children": [
        {"name": "Decor", "active": )" +
           std::string(o.decorShown ? "true" : "false") + R"(, "transform": {"position": [0, 0, -1]}, "children": [
          )" + traveller(0) + ", " + traveller(1) + ", " + traveller(2) + "]}]}]}";
}

// Where a steady walk from `start` through `points` is after `share` of its length.
Vector3 Along(const Vector3& start, const std::vector<Vector3>& points, float share) {
    // The start counts as the first corner. From (0, 0, -1) through kPoints the legs are 3.162, 4
    // and 2 long, 9.162 in all; a share of 0.5 is 4.581, which uses up the first leg and goes
    // 1.419 into the second, giving (3, 0, 1.419).
    std::vector<Vector3> via = {start};
    via.insert(via.end(), points.begin(), points.end());
    float total = 0.0f;
    for (size_t i = 1; i < via.size(); ++i) total += glm::length(via[i] - via[i - 1]);
    float left = share * total;
    for (size_t i = 1; i < via.size(); ++i) {
        float length = glm::length(via[i] - via[i - 1]);
        if (left <= length) return via[i - 1] + (via[i] - via[i - 1]) * (left / length);
        left -= length;
    }
    // Reached when rounding, or a share above 1, leaves some length over after the last leg.
    return via.back();
}

class TravelingObjectTest : public test::HeadlessFixture {
protected:
    void Load(const SceneOptions& o = {}) {
        ASSERT_TRUE(world.LoadSceneFromString(Scene(o)));
        path = &World::Get().Find("Path")->transform();
        // Found through its parent, which stays active even when Decor starts hidden.
        decor = World::Get().Find("Kitchen")->transform().Find("Decor");
        ASSERT_NE(decor, nullptr);
        for (int i = 0; i < 3; ++i) {
            Transform* t = decor->Find("T" + std::to_string(i));
            ASSERT_NE(t, nullptr);
            travellers.push_back(t);
            renderers.push_back(t->gameObject().GetComponent<PrimitiveRenderer>());
            ASSERT_NE(renderers.back(), nullptr);
        }
    }

    TravelingObject& Traveller(int i) const { return *travellers[i]->gameObject().GetComponent<TravelingObject>(); }
    // The renderer's switch and the object's place in an active hierarchy are separate, so being
    // on show needs both.
    bool Visible(int i) const { return renderers[i]->Enabled() && travellers[i]->gameObject().ActiveInHierarchy(); }

    // Steps until traveller 0 shows, which is one frame after its start ran; returns that frame count.
    int StepUntilFirstShows() {
        for (int frame = 1; frame <= 10; ++frame) {
            world.Step();
            // Both conditions matter: an enabled renderer counts as the showing only after the
            // start has run, as the start leaves it switched off for a frame.
            if (Traveller(0).Started() && renderers[0]->Enabled()) return frame;
        }
        ADD_FAILURE() << "traveller 0 never showed";
        return 0;
    }

    Transform* path = nullptr;
    Transform* decor = nullptr;
    std::vector<Transform*> travellers;
    std::vector<PrimitiveRenderer*> renderers;
};

TEST_F(TravelingObjectTest, SiblingsShownTogetherSetOffOneSecondApart) {
    Load({.decorShown = false});
    world.StepSeconds(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Traveller(i).Started()) << "hidden: its start waits for it to be shown";

    decor->gameObject().SetActive(true);
    std::vector<Vector3> starts;
    for (Transform* t : travellers) starts.push_back(t->Position());
    // Frames count from 1, so 0 can mean not seen yet.
    std::vector<int> startedAt(3, 0), shownAt(3, 0), movedAt(3, 0);
    for (int frame = 1; frame <= 3 * kSecond; ++frame) {
        world.Step();
        for (int i = 0; i < 3; ++i) {
            if (!startedAt[i] && Traveller(i).Started()) startedAt[i] = frame;
            if (!shownAt[i] && startedAt[i] && renderers[i]->Enabled()) shownAt[i] = frame;
            if (!movedAt[i] && glm::length(travellers[i]->Position() - starts[i]) > 1e-6f) movedAt[i] = frame;
            if (startedAt[i] && !shownAt[i]) {
                EXPECT_FALSE(renderers[i]->Enabled());
            }
        }
    }
    EXPECT_EQ(startedAt, std::vector<int>(3, 1));
    // All three start in frame 1. The first shows a frame later, the others 60 and 120 frames
    // after the start: 2, 61 and 121.
    EXPECT_EQ(shownAt, (std::vector<int>{2, 1 + kSecond, 1 + 2 * kSecond}));
    // The lap starts where it showed and its first step is the next frame.
    EXPECT_EQ(movedAt, (std::vector<int>{3, 2 + kSecond, 2 + 2 * kSecond}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Traveller(i).OriginalPosition(), starts[i]);
}

// True in the frames of a lap (1-based) in which the full turn is under way.
bool Flipping(int n) { return n > kFlipFromFrame && n < kFlipUntilFrame; }

TEST_F(TravelingObjectTest, LapTakesFiveSecondsAtOneSpeedWithOneFlipFromHalfway) {
    Load();
    StepUntilFirstShows();
    Transform& t = *travellers[0];
    const Vector3 start(0, 0, -1);
    ASSERT_EQ(Traveller(0).OriginalPosition(), start);
    const float frameWalk = glm::length(Along(start, kPoints, 1.0f / kLapFrames) - start);

    for (int lap = 0; lap < 2; ++lap) {
        SCOPED_TRACE(lap);
        // Angles are summed frame by frame because a full turn ends where it began, so comparing
        // the two ends would show nothing.
        float turned = 0.0f;
        Quaternion last = t.Rotation();
        for (int n = 1; n <= kLapFrames; ++n) {
            world.Step();
            // The lap's last frame is a case of its own: the traveller is already back at its
            // start, so it is never seen standing on the last waypoint.
            if (n < kLapFrames) {
                Vector3 expected = Along(start, kPoints, static_cast<float>(n) / kLapFrames);
                ASSERT_LT(glm::length(t.Position() - expected), 1e-4f) << "frame " << n;
            } else {
                ASSERT_EQ(t.Position(), start) << "back at its start the moment the lap is over";
            }
            if (n == kLapFrames - 1) {
                EXPECT_NEAR(glm::length(t.Position() - kPoints.back()), frameWalk, 1e-4f) << "a frame's walk short";
            }
            Quaternion q = t.Rotation();
            if (Flipping(n)) {
                ASSERT_GT(Math::Angle(q, Math::Identity()), 0.5f) << "frame " << n;
                // A turn about x alone leaves the y and z parts of the quaternion at zero.
                ASSERT_NEAR(q.y, 0.0f, 1e-5f);
                ASSERT_NEAR(q.z, 0.0f, 1e-5f) << "the flip is about its own x only";
            } else {
                ASSERT_LT(Math::Angle(q, Math::Identity()), 0.05f) << "frame " << n;
            }
            turned += Math::Angle(last, q);
            last = q;
        }
        EXPECT_NEAR(turned, 360.0f, 0.5f) << "one full turn per lap";
    }
}

TEST_F(TravelingObjectTest, MovedWaypointChangesThePathFromTheNextLap) {
    Load();
    StepUntilFirstShows();
    Transform& t = *travellers[0];
    const Vector3 start(0, 0, -1);
    world.Step(100);
    Transform* p2 = path->Find("P2");
    p2->SetPosition(Vector3(-3, 2, 8));
    std::vector<Vector3> moved = kPoints;
    moved[2] = Vector3(-3, 2, 8);

    // Frame 299 is as late as the paths can be told apart, since frame 300 puts the traveller back
    // at the shared start whichever path it took.
    world.Step(kLapFrames - 100 - 1);
    EXPECT_LT(glm::length(t.Position() - Along(start, kPoints, 299.0f / 300.0f)), 1e-4f) << "this lap keeps its path";
    world.Step(kLapFrames);
    EXPECT_LT(glm::length(t.Position() - Along(start, moved, 299.0f / 300.0f)), 1e-4f) << "the next lap reads afresh";
}

struct IdleCase {
    SceneOptions options;
    const char* what;
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.what; }

class TravelingObjectIdleTest : public TravelingObjectTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(TravelingObjectIdleTest, WithoutPointsItIdlesLapAfterLap) {
    Load(GetParam().options);
    StepUntilFirstShows();
    Transform& t = *travellers[0];
    const Vector3 start = t.Position();
    // Every frame of four laps: where it started, with at most its path and its flip running, and
    // the laps keep their 5 s pace (the flip, in place, shows it).
    for (int n = 1; n <= 4 * kLapFrames; ++n) {
        world.Step();
        // Exact equality, so a lap of no length must not disturb even the last bits of the
        // position.
        ASSERT_EQ(t.Position(), start) << "frame " << n;
        ASSERT_LE(Tweens::Count(), 6u) << "frame " << n; // three travellers, a path and a flip each
        // Maps the running count to a 1-based lap frame: 300 stays 300 and 301 becomes 1, the form
        // Flipping expects.
        int inLap = (n - 1) % kLapFrames + 1;
        ASSERT_EQ(Math::Angle(t.Rotation(), Math::Identity()) > 0.05f, Flipping(inLap)) << "frame " << n;
    }
    EXPECT_TRUE(Visible(0));
}

INSTANTIATE_TEST_SUITE_P(Sets, TravelingObjectIdleTest,
                         ::testing::Values(IdleCase{{.pathHasPoints = false}, "a set without children"},
                                           IdleCase{{.linked = false}, "no set at all"}));

TEST_F(TravelingObjectTest, EmptySetStillLapsSoPointsAddedLaterAreFollowed) {
    Load({.pathHasPoints = false});
    StepUntilFirstShows();
    Transform& t = *travellers[0];
    const Vector3 start = t.Position();
    world.Step(kLapFrames + 100); // into the second idle lap
    GameObject& point = GameObject::Create("P0", path);
    point.transform().SetPosition(Vector3(5, 0, -1));
    world.Step(kLapFrames - 100 - 1);
    EXPECT_EQ(t.Position(), start) << "the idle lap runs its course";
    // One frame ends the idle lap and 150 more take the next one halfway: from (0, 0, -1) toward
    // (5, 0, -1) that is x = 2.5.
    world.Step(kLapFrames / 2 + 1);
    EXPECT_LT(glm::length(t.Position() - Vector3(2.5f, 0, -1)), 1e-4f) << "halfway to the new point";
}

TEST_F(TravelingObjectTest, HiddenDuringItsWaitItNeverTravels) {
    Load();
    StepUntilFirstShows();
    world.Step(kSecond / 2);
    Vector3 second = travellers[1]->Position();
    Vector3 third = travellers[2]->Position();
    // Traveller 1 was due at frame 61, while hidden, and traveller 2 at 121, after the parent is
    // shown again around frame 92. Neither may set off, so hiding cancels a wait instead of
    // pausing it.
    decor->gameObject().SetActive(false);
    world.StepSeconds(1.0f);
    decor->gameObject().SetActive(true);
    for (int n = 0; n < 3 * kLapFrames; ++n) {
        world.Step();
        ASSERT_FALSE(renderers[1]->Enabled());
        ASSERT_FALSE(renderers[2]->Enabled());
        ASSERT_EQ(travellers[1]->Position(), second);
        ASSERT_EQ(travellers[2]->Position(), third);
    }
    EXPECT_TRUE(Visible(0)) << "the first had already set off; its laps go on";
}

TEST_F(TravelingObjectTest, KillAllEndsTheLaps) {
    Load();
    // Four seconds are past the last departure at about two, so all three are mid-lap when the
    // tweens are killed. The twelve seconds after that would cover two more laps.
    world.StepSeconds(4.0f);
    std::vector<Vector3> where;
    for (Transform* t : travellers) where.push_back(t->Position());
    Tweens::KillAll();
    world.StepSeconds(12.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(travellers[i]->Position(), where[i]) << i;
    EXPECT_EQ(Tweens::Count(), 0u);
}

} // namespace
