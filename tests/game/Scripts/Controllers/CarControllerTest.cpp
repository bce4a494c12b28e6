/*
 * Drives cars along a drive-thru lane in fixed eighth-second frames and checks where they stand,
 * when they order and when they go. Load builds the pool, lane, exit and order bubble and takes
 * one step; a test then makes a car, calls Init on it and steps the world. After that, UpdateQueue
 * moves the car up one place, FillOrder throws it a package and Leave sends it to the exit, where
 * it is destroyed. Car, pool and bubble are compared along the way, so a wrong hand-over shows as
 * a wrong count, text or frame number.
 */
#include "game/Scripts/Controllers/CarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/UI/OrderInfo.h"
#include "game/Scripts/Waypoints.h"
#include "tests/game/SceneJson.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// With eighth-of-a-second frames and points 2.5 m apart, a car at 5 m/s takes four whole frames
// per point and eight from its start 5 m behind the last point.
constexpr float kFrame = 0.125f;

// The straight lane has point i at (4, 0, 2.5 x i), so the last of ten is at z 22.5, 5 m ahead of
// this start.
const Vector3 kStart(4, 0, 27.5f);
const Vector3 kExit(4, 0, -10);

// Every other point 2 m aside, so a car that cuts across leaves the points behind.
std::vector<Vector3> ZigzagLane(int n) {
    std::vector<Vector3> points = SceneJson::DriveThruLane(n);
    // Odd points move from x 4 to x 6, which makes a leg about 3.2 m long and no longer a whole
    // number of frames.
    for (size_t i = 1; i < points.size(); i += 2) points[i].x += 2.0f;
    return points;
}

std::string Scene(const std::vector<Vector3>& lane) {
    return R"({"objects": [
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
         {"templateObject": {"prefab": "prefabs/Package.json"}, "size": 6}]}}]},
      {"id": "exit", "name": "Exit", "transform": {"position": [4, 0, -10]}},
      {"name": "Lane", "components": [{"type": "Waypoints"}], "children": [)" +
           SceneJson::Points("P", lane) + "]}," + SceneJson::OrderBubbleCanvas("packageOrderInfo", "Package Bubble") + "]}";
}

const char* const kCar = R"({"prefab": "prefabs/Car.json"})";
const char* const kBlueCar = R"({"prefab": "prefabs/CarBlue.json"})";
const char* const kTwoCar = R"({"prefab": "prefabs/Car.json", "components": {"CarController": {"settings": {"maxOrder": 2}}}})";

class CarControllerTest : public ::testing::Test {
public:
    test::TestWorld world;
    Waypoints* lane = nullptr;
    Transform* exit = nullptr;
    OrderInfo* bubble = nullptr;
    Text* bubbleText = nullptr;

    void Load(const std::vector<Vector3>& points = SceneJson::DriveThruLane(10)) {
        ASSERT_TRUE(world.LoadSceneFromString(Scene(points)));
        // Emptied so the warning checks see just what is logged from here on.
        world.log().Clear();
        // Set before the first step, since the frame counts in the tests hold only for this frame
        // length.
        Application::SetFixedFrameTime(kFrame);
        lane = World::Get().Find("Lane")->GetComponent<Waypoints>();
        exit = &World::Get().Find("Exit")->transform();
        // The true includes inactive objects: the bubble is hidden until a car orders.
        bubble = World::Get().FindObjectOfType<OrderInfo>(true);
        ASSERT_TRUE(lane && bubble);
        bubbleText = bubble->gameObject().GetComponentInChildren<Text>(true);
        ASSERT_TRUE(bubbleText);
        world.Step();
    }
    // A half turn about y faces the car toward -z, the way the lane runs to the window.
    CarController& MakeCar(const Vector3& at = kStart, const Quaternion& facing = Math::Euler(0, 180, 0),
                           const char* json = kCar) {
        GameObject& go = Instantiate(SceneLoader::PrefabFromString(json), at, facing);
        CarController* car = go.GetComponent<CarController>();
        // An EXPECT, as googletest's ASSERT macros can be used only in functions that return void.
        EXPECT_TRUE(car);
        return *car;
    }
    Vector3 Point(int i) const { return lane->GetPoint(i)->Position(); }
    // The tests do not return the package themselves; that happens when it lands on the car.
    GameObject* BorrowPackage(const Vector3& at) {
        GameObject* package = PoolManager::Instance()->SpawnObject(PoolManager::kPackagePool);
        package->transform().SetPosition(at);
        return package;
    }
    template <class F>
    int FramesUntil(F done, int limit = 400) {
        return world.FramesUntil(done, limit);
    }
    // The lane points the car stands on, frame by frame, each listed once as it is reached.
    std::vector<int> PointsVisited(CarController& car, int frames) {
        std::vector<int> visited;
        for (int f = 0; f < frames; ++f) {
            world.Step();
            // A point is noted only when a frame ends on it. That works because 2.5 m is exactly
            // four frames of 0.625 m; on a lane with other spacing a car could pass a point
            // between frames.
            for (int i = 0; i < lane->PointCount(); ++i)
                if (Near(car.transform().Position(), Point(i)) && (visited.empty() || visited.back() != i)) visited.push_back(i);
        }
        return visited;
    }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-3f; }
    // Whole frames a drive of that length takes.
    static int FramesFor(float distance, float speed) { return static_cast<int>(std::ceil(distance / speed / kFrame - 1e-4f)); }
    // Distance of p from the segment a..b.
    static float OffSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
        const Vector3 ab = b - a;
        // Projects p on the line and clamps to the ends, so a point beyond a or b is measured to
        // that end. The two ends must differ, as their squared distance is the divisor.
        const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab));
    }
};

// ---- driving in ----

TEST_F(CarControllerTest, DrivesInPointByPointFromTheLastAndOnlyTheFirstPlaceOrders) {
    struct Case {
        int32_t place;
        std::vector<int> visited;
        bool orders;
    };
    const Case cases[] = {
        {3, {9, 8, 7, 6, 5, 4, 3}, false},
        {0, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, true},
        {9, {9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        // An ASSERT inside Load only leaves Load; the wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(Load());
        CarController& car = MakeCar();
        car.Init(lane, exit, c.place);
        EXPECT_EQ(car.QueueNumber(), c.place);
        EXPECT_EQ(car.CurrentWaypointIndex(), 9) << "heading for the last point first";
        EXPECT_EQ(car.Lane(), lane->GetPoints());
        // A hundred frames are more than the 44 of the longest drive, so the list also shows that
        // the car goes no further than its place.
        EXPECT_EQ(PointsVisited(car, 100), c.visited);
        EXPECT_EQ(car.CurrentWaypointIndex(), c.place);
        EXPECT_TRUE(Near(car.transform().Position(), Point(c.place)));
        EXPECT_EQ(car.HasOrder(), c.orders);
        EXPECT_EQ(bubble->gameObject().ActiveSelf(), c.orders);
        EXPECT_FALSE(Tweens::IsTweening(&car.transform())) << "parked";
    }
}

TEST_F(CarControllerTest, AnEmptyLineIsDrivenToTheWindowInFortyFourFramesThenTheCarOrders) {
    ASSERT_NO_FATAL_FAILURE(Load());
    CarController& car = MakeCar();
    car.Init(lane, exit, 0);
    // 5 m to the last point, then nine points 2.5 m apart, at 5 m/s: 1 s + 9 x 0.5 s.
    EXPECT_EQ(FramesUntil([&] { return Near(car.transform().Position(), Point(9)); }), 8);
    EXPECT_EQ(FramesUntil([&] { return Near(car.transform().Position(), Point(8)); }), 4);
    // Counting goes on from point 8, which is eight legs of four frames away.
    EXPECT_EQ(FramesUntil([&] { return car.HasOrder(); }), 32);
    EXPECT_TRUE(Near(car.transform().Position(), Point(0)));
    const int32_t ordered = car.OrderCount();
    EXPECT_EQ(bubble->Displayer(), &car.transform());
    EXPECT_EQ(bubbleText->GetText(), std::to_string(ordered));
    world.Step(40);
    EXPECT_EQ(car.OrderCount(), ordered) << "one order";
}

TEST_F(CarControllerTest, AMoveIsStraightAndLinearAndTheTurnIsThreeTimesFaster) {
    struct Case {
        const char* json;
        int frames; // for 15 m
    };
    const Case cases[] = {{kCar, 24}, {kBlueCar, 20}}; // 5 and 6 m/s; both turn at 15
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ASSERT_NO_FATAL_FAILURE(Load({Vector3(15, 0, 0)}));
        CarController& car = MakeCar(Vector3(0, 0, 0), Math::Identity(), c.json);
        const float speed = car.MovingSpeed();
        car.Init(lane, exit, 0);
        for (int f = 1; f < c.frames; ++f) {
            world.Step();
            const float t = static_cast<float>(f) * kFrame;
            EXPECT_TRUE(Near(car.transform().Position(), Vector3(speed * t, 0, 0))) << "frame " << f;
            // The turn to face +x is done in 15 m / 15 = 1 s, at an even rate.
            const float turned = Math::Angle(car.transform().Rotation(), Math::Identity());
            // At 0.125 s a frame the turn goes 11.25 degrees at a time and is over in frame 8,
            // while the drive takes 24 or 20.
            EXPECT_NEAR(turned, std::min(90.0f * t, 90.0f), 0.05f) << "frame " << f;
            EXPECT_FALSE(car.HasOrder());
        }
        world.Step();
        EXPECT_TRUE(Near(car.transform().Position(), Vector3(15, 0, 0)));
        EXPECT_LT(Math::Angle(car.transform().Rotation(), Math::Euler(0, 90, 0)), 0.05f);
        EXPECT_TRUE(car.HasOrder()) << "arrived in frame " << c.frames;
    }
}

TEST_F(CarControllerTest, AMoveOfNoLengthKeepsTheCarsRotation) {
    ASSERT_NO_FATAL_FAILURE(Load({Vector3(4, 0, 0)}));
    // A direction of zero length gives no heading to face, so these 30 degrees must survive the
    // move.
    const Quaternion facing = Math::Euler(0, 30, 0);
    CarController& car = MakeCar(Vector3(4, 0, 0), facing);
    car.Init(lane, exit, 0);
    world.Step();
    EXPECT_TRUE(car.HasOrder()) << "arrived at once";
    EXPECT_TRUE(Near(car.transform().Position(), Vector3(4, 0, 0)));
    EXPECT_LT(Math::Angle(car.transform().Rotation(), facing), 1e-3f);
}

TEST_F(CarControllerTest, TheLaneIsCopiedAtInit) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const std::vector<Vector3> before = lane->GetPoints();
    CarController& car = MakeCar();
    car.Init(lane, exit, 0);
    // Point 5 jumps 24 m sideways after Init. A car that read the lane live would need far more
    // than 44 frames.
    lane->GetPoint(5)->SetPosition(Vector3(-20, 0, 12.5f));
    GameObject::Create("P10").transform().SetParent(&lane->transform());
    EXPECT_EQ(car.Lane(), before);
    world.Step(44);
    EXPECT_TRUE(car.HasOrder());
    EXPECT_TRUE(Near(car.transform().Position(), before[0]));
    EXPECT_GT(car.transform().Position().x, 3.99f);
}

// ---- ordering ----

TEST_F(CarControllerTest, OrdersFromOneToBelowMaxOrderAndShowsTheCount) {
    struct Case {
        const char* json;
        std::set<int32_t> counts;
    };
    // The upper bound is exclusive: a maxOrder of 2 can only give 1.
    const Case cases[] = {{kCar, {1, 2, 3, 4}}, {kTwoCar, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::set<int32_t> seen;
        // Fixed seeds make the outcome the same on every run, and sixty of them give each count
        // plenty of chances to turn up.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            ASSERT_NO_FATAL_FAILURE(Load({Vector3(4, 0, 0)}));
            // Seeded after loading, so anything drawn during the load cannot shift the car's
            // count.
            Random::InitState(seed);
            CarController& car = MakeCar(Vector3(4, 0, 0), Math::Identity(), c.json);
            car.Init(lane, exit, 0);
            world.Step();
            ASSERT_TRUE(car.HasOrder());
            seen.insert(car.OrderCount());
            ASSERT_EQ(bubble->Displayer(), &car.transform());
            ASSERT_TRUE(bubble->gameObject().ActiveSelf());
            ASSERT_EQ(bubbleText->GetText(), std::to_string(car.OrderCount()));
        }
        EXPECT_EQ(seen, c.counts);
    }
}

TEST_F(CarControllerTest, EachPackageJumpsOntoTheCarAndTheBubbleCountsDown) {
    ASSERT_NO_FATAL_FAILURE(Load({Vector3(4, 0, 0)}));
    Random::InitState(3);
    CarController& car = MakeCar(Vector3(4, 0, 0));
    car.Init(lane, exit, 0);
    world.Step();
    const int32_t ordered = car.OrderCount();
    ASSERT_GE(ordered, 2) << "the seed was chosen for an order of more than one";
    // Counted with no package out, as the number the pool must be back at after each landing.
    const int32_t inPool = PoolManager::Instance()->Available(PoolManager::kPackagePool);

    for (int32_t left = ordered - 1; left >= 0; --left) {
        SCOPED_TRACE(std::to_string(left) + " left");
        GameObject* package = BorrowPackage(Vector3(0, 1.2f, 0));
        car.FillOrder(&package->transform());
        EXPECT_EQ(car.OrderCount(), left) << "counted at the throw";
        // With the last package the bubble is hidden and no longer has a displayer, though the
        // package is still in the air.
        EXPECT_EQ(bubble->gameObject().ActiveSelf(), left > 0);
        if (left > 0) {
            EXPECT_EQ(bubbleText->GetText(), std::to_string(left));
        }
        EXPECT_EQ(bubble->Displayer(), left > 0 ? &car.transform() : nullptr);
        // Three frames are 0.375 s; the fourth reaches 0.5 s and ends the jump.
        world.Step(3);
        EXPECT_TRUE(package->ActiveSelf()) << "in the air for 0.5 s";
        world.Step();
        EXPECT_FALSE(package->ActiveSelf()) << "back in the pool on landing";
        EXPECT_TRUE(Near(package->transform().Position(), Vector3(4, 3, 0))) << "3 m above the car";
        EXPECT_EQ(PoolManager::Instance()->Available(PoolManager::kPackagePool), inPool);
    }
    // Still true with nothing left to fill: it tells that the car has ordered, not that packages
    // are due.
    EXPECT_TRUE(car.HasOrder());
}

TEST_F(CarControllerTest, APackageThrownAtACarThatIsGoneStillGoesBackToThePool) {
    ASSERT_NO_FATAL_FAILURE(Load({Vector3(4, 0, 0)}));
    CarController& car = MakeCar(Vector3(4, 0, 0));
    car.Init(lane, exit, 0);
    world.Step();
    const int32_t inPool = PoolManager::Instance()->Available(PoolManager::kPackagePool);
    GameObject* package = BorrowPackage(Vector3(0, 1.2f, 0));
    car.FillOrder(&package->transform());
    // Destroyed with the package in flight, so the landing spot must have been fixed at the throw
    // and the return to the pool must not need the car.
    Destroy(&car.gameObject());
    world.Step(3);
    EXPECT_TRUE(package->ActiveSelf());
    world.Step();
    EXPECT_FALSE(package->ActiveSelf());
    EXPECT_TRUE(Near(package->transform().Position(), Vector3(4, 3, 0))) << "where the car was";
    EXPECT_EQ(PoolManager::Instance()->Available(PoolManager::kPackagePool), inPool);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

// ---- leaving ----

TEST_F(CarControllerTest, LeavingDrivesToTheExitWhereItIsAtThatMomentAndEndsThere) {
    ASSERT_NO_FATAL_FAILURE(Load({Vector3(4, 0, 0)}));
    CarController& car = MakeCar(Vector3(4, 0, 0));
    // Turns false once the car is destroyed; the plain reference must not be used after that.
    Ref<CarController> alive(&car);
    car.Init(lane, exit, 0);
    world.Step();
    car.Leave();
    // Moved after Leave, so the drive must still end at the old exit at z -10: 10 m in steps of
    // 0.625 m is 16 frames.
    exit->SetPosition(Vector3(-30, 0, 0));
    // 10 m at 5 m/s.
    for (int f = 1; f < 16; ++f) {
        world.Step();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(Near(car.transform().Position(), Vector3(4, 0, -0.625f * static_cast<float>(f)))) << "frame " << f;
    }
    world.Step();
    EXPECT_FALSE(alive) << "gone on arrival";
}

// ---- a move taken over ----

TEST_F(CarControllerTest, MovedUpWhileDrivingInItHeadsStraightForItsNewPlaceAndOrdersOnce) {
    ASSERT_NO_FATAL_FAILURE(Load(ZigzagLane(10)));
    CarController& car = MakeCar();
    car.Init(lane, exit, 1);
    world.Step(10); // past point 9, halfway to 8
    const Vector3 from = car.transform().Position();
    ASSERT_LT(OffSegment(from, Point(9), Point(8)), 1e-3f);
    ASSERT_FALSE(Near(from, Point(9)));
    ASSERT_FALSE(Near(from, Point(8)));

    // The waypoint index jumps to 0, so the car drops the points between and makes one straight
    // move from where it is. On the zigzag lane that line differs from the lane's own path, which
    // the loop below relies on.
    car.UpdateQueue();
    EXPECT_EQ(car.QueueNumber(), 0);
    EXPECT_EQ(car.CurrentWaypointIndex(), 0);
    const int frames = FramesFor(glm::length(Point(0) - from), car.MovingSpeed());
    for (int f = 1; f < frames; ++f) {
        world.Step();
        ASSERT_LT(OffSegment(car.transform().Position(), from, Point(0)), 1e-3f) << "frame " << f << ": off the straight line";
        ASSERT_FALSE(car.HasOrder()) << "frame " << f;
    }
    // The loop stops one frame short, so arrival and order must both fall in this step.
    world.Step();
    EXPECT_TRUE(Near(car.transform().Position(), Point(0)));
    ASSERT_TRUE(car.HasOrder());

    // A second order would show as a fresh count after this one is partly filled.
    const int32_t ordered = car.OrderCount();
    car.FillOrder(&BorrowPackage(Vector3(0, 1, 0))->transform());
    world.Step(100);
    EXPECT_EQ(car.OrderCount(), ordered - 1);
    EXPECT_TRUE(Near(car.transform().Position(), Point(0)));
}

TEST_F(CarControllerTest, MovedUpTwiceOnTheWayItIsNeverPulledBackToTheOldPlace) {
    ASSERT_NO_FATAL_FAILURE(Load(ZigzagLane(10)));
    CarController& car = MakeCar();
    car.Init(lane, exit, 2);
    // Standing on the point is not enough; with no tween left the car is parked, so the next
    // UpdateQueue begins a fresh move.
    ASSERT_GT(FramesUntil([&] { return Near(car.transform().Position(), Point(2)) && !Tweens::IsTweening(&car.transform()); }), 0);
    car.UpdateQueue();
    world.Step(2); // halfway to point 1
    const Vector3 from = car.transform().Position();
    // Takes over a move that is still under way. If the move to point 1 kept running as well, the
    // car would be drawn aside, and the distance to point 0 or the straight-line check would show
    // it.
    car.UpdateQueue();
    float last = glm::length(Point(0) - from);
    bool reached = false;
    for (int f = 1; f <= 60; ++f) {
        world.Step();
        const float left = glm::length(Point(0) - car.transform().Position());
        EXPECT_LE(left, last + 1e-4f) << "frame " << f << ": never away from the first place";
        EXPECT_LT(OffSegment(car.transform().Position(), from, Point(0)), 1e-3f) << "frame " << f;
        last = left;
        reached = reached || Near(car.transform().Position(), Point(0));
        if (reached) {
            EXPECT_TRUE(Near(car.transform().Position(), Point(0))) << "frame " << f << ": stays once there";
        }
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(car.HasOrder());
}

TEST_F(CarControllerTest, ACarSentOffWhileDrivingInNeverOrders) {
    ASSERT_NO_FATAL_FAILURE(Load(ZigzagLane(10)));
    CarController& car = MakeCar();
    Ref<CarController> alive(&car);
    car.Init(lane, exit, 0);
    world.Step(30); // between points 4 and 3
    const Vector3 from = car.transform().Position();
    car.Leave();
    const int frames = FramesUntil([&] {
        // The car is gone in the last frame, so it is looked at only while the reference holds.
        if (alive) {
            EXPECT_FALSE(alive->HasOrder());
            EXPECT_LT(OffSegment(alive->transform().Position(), from, kExit), 1e-3f);
        }
        return !alive;
    });
    EXPECT_EQ(frames, FramesFor(glm::length(kExit - from), 5.0f));
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
}

// ---- lane guards ----

TEST_F(CarControllerTest, ALaneWithoutPointsLeavesTheCarWhereItIsWithOneWarning) {
    const char* const warning = "The drive-thru lane has no points; the car 'Car(Clone)' stays where it is.";
    struct Case {
        const char* what;
        bool noLane;
    };
    const Case cases[] = {{"an empty lane", false}, {"no lane", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty braces make a lane of no points; they do not select the default of ten.
        ASSERT_NO_FATAL_FAILURE(Load({}));
        CarController& car = MakeCar();
        Ref<CarController> alive(&car);
        car.Init(c.noLane ? nullptr : lane, exit, 0);
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{warning});
        EXPECT_TRUE(car.Lane().empty());
        world.Step(20);
        // Moving up without a lane must neither move the car nor warn again.
        car.UpdateQueue();
        world.Step(20);
        EXPECT_TRUE(Near(car.transform().Position(), kStart));
        EXPECT_LT(Math::Angle(car.transform().Rotation(), Math::Euler(0, 180, 0)), 1e-3f);
        EXPECT_FALSE(car.HasOrder());
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{warning}) << "said once";

        car.Leave(); // 37.5 m to the exit
        // 37.5 m in steps of 0.625 m is 60 frames, so the car is still there after 59.
        world.Step(59);
        ASSERT_TRUE(alive);
        world.Step();
        EXPECT_FALSE(alive) << "it can still leave";
    }
}

TEST_F(CarControllerTest, APlaceBeyondTheLaneUsesItsLastPoint) {
    ASSERT_NO_FATAL_FAILURE(Load(SceneJson::DriveThruLane(3)));
    CarController& car = MakeCar(Vector3(4, 0, 10));
    // Place 5 is past the last index, so the car waits at point 2 but keeps 5 as its number.
    // Moving up then counts 4, 3, 2 without a drive, as the goal stays the same point.
    car.Init(lane, exit, 5);
    EXPECT_EQ(car.CurrentWaypointIndex(), 2);
    EXPECT_EQ(PointsVisited(car, 30), std::vector<int>{2}) << "waits at the last point";
    const Quaternion parked = car.transform().Rotation();

    for (int32_t place = 4; place >= 2; --place) {
        car.UpdateQueue();
        EXPECT_EQ(car.QueueNumber(), place);
        world.Step(10);
        EXPECT_TRUE(Near(car.transform().Position(), Point(2))) << "place " << place;
        EXPECT_LT(Math::Angle(car.transform().Rotation(), parked), 1e-3f);
    }
    // Here the goal changes for the first time, and ten frames are more than the four that one leg
    // takes.
    car.UpdateQueue();
    EXPECT_EQ(PointsVisited(car, 10), std::vector<int>{1});
    EXPECT_FALSE(car.HasOrder());
    car.UpdateQueue();
    EXPECT_EQ(PointsVisited(car, 10), std::vector<int>{0});
    EXPECT_TRUE(car.HasOrder());
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

} // namespace
