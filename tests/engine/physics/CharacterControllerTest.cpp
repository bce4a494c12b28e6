/*
 * Checks how a character controller moves against boxes and other controllers: standing, falling,
 * sliding, stepping up and being blocked. Most tests place a player whose walker component makes
 * two moves per frame, the walk and then gravity, and compare its position after a number of steps
 * with one worked out from the geometry. The others call Move directly to look at a single result.
 * Frames last 1/60 s, and the controllers keep their default size, with the feet at the object's
 * position, so a wall stops them 0.5 m before its face.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Moves its controller the way the player does each frame: the walk, then gravity, with the
// grounded flag of the frame before deciding whether the fall speed starts again from zero.
struct Walker : Component {
    CharacterController* controller = nullptr;
    Vector3 direction{0, 0, 0};
    float speed = 3;
    float fallSpeed = 0;
    bool wasGrounded = false;
    // The flags of the two moves are kept apart, so a test can tell a wall met while walking from
    // the ground met while falling.
    CollisionFlags walkFlags = CollisionFlags::None;
    CollisionFlags fallFlags = CollisionFlags::None;

    // Looked up once, so the controller has to be on the object before this component is added, as
    // Player does.
    void Awake() override { controller = GetComponent<CharacterController>(); }
    void Update() override {
        float dt = Time::DeltaTime();
        // Read before either move of this frame, so it still holds what the last frame's gravity
        // move left.
        wasGrounded = controller->IsGrounded();
        // Only a downward speed is cleared. Gravity is added again below, so a standing walker
        // still presses down by 9.81 / 3600 = 0.0027 m per frame, which keeps it in touch with the
        // floor.
        if (wasGrounded && fallSpeed < 0) fallSpeed = 0;
        walkFlags = controller->Move(direction * dt * speed);
        fallSpeed += -9.81f * dt;
        fallFlags = controller->Move({0, fallSpeed * dt, 0});
    }
};

class Controller : public test::PhysicsFixture {
protected:
    // The floor's top lies at y = 0, so a standing player's height reads as 0.
    void SetUp() override { Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20}); }

    Walker& Player(const Vector3& at) {
        auto& cc = Make<CharacterController>("Player", at);
        cc.gameObject().SetTag("Player");
        return cc.gameObject().AddComponent<Walker>();
    }
    Vector3 Pos(const Walker& w) const { return w.transform().Position(); }
};

TEST_F(Controller, StandsOnTheFloorWithoutSinkingOrJitter) {
    Walker& w = Player({0, 0, 0});
    // The first frame has no earlier grounded flag to go by; after two, the height can serve as
    // the reference for the loop.
    world.Step(2);
    ASSERT_TRUE(w.controller->IsGrounded());
    float y = Pos(w).y;
    EXPECT_NEAR(y, 0, 1e-3f);
    for (int i = 0; i < 300; ++i) {
        world.Step();
        ASSERT_TRUE(w.controller->IsGrounded()) << "frame " << i;
        ASSERT_TRUE(w.wasGrounded) << "frame " << i;
        // Compared exactly, so the smallest jitter in height fails.
        ASSERT_EQ(Pos(w).y, y) << "frame " << i;
        ASSERT_EQ(w.fallFlags, CollisionFlags::Below);
    }
    EXPECT_EQ(Pos(w).x, 0);
    EXPECT_EQ(Pos(w).z, 0);
    EXPECT_NEAR(w.fallSpeed, -9.81f / 60, 1e-6f) << "reset every frame, so one frame's worth";
    // The controller's velocity belongs to its last move, here the blocked gravity move, so it is
    // near zero although the fall speed is not.
    EXPECT_NEAR(w.controller->Velocity().y, 0, 1e-2f);
}

TEST_F(Controller, FallsOntoTheFloorAndStays) {
    Walker& w = Player({0, 2, 0});
    world.Step();
    EXPECT_FALSE(w.controller->IsGrounded());
    // Counts the step already made. After n frames the drop is 0.002725 x n x (n + 1) / 2, which
    // passes 2 m at n = 38.
    int frames = 1;
    while (!w.controller->IsGrounded() && frames < 120) {
        world.Step();
        ++frames;
    }
    // 2 m under gravity takes about 0.64 s.
    EXPECT_NEAR(frames, 39, 2);
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    world.Step(30);
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    EXPECT_TRUE(w.controller->IsGrounded());
}

TEST_F(Controller, WalksFreelyOnTheFloor) {
    Walker& w = Player({0, 0, 0});
    // Normalised, so that the diagonal walk is no faster than one along an axis.
    w.direction = glm::normalize(Vector3(1, 0, 1));
    world.Step(60);
    // A frame's walk is 3/60 m; the first frame walks before gravity first reports ground.
    EXPECT_NEAR(glm::length(Vector3(Pos(w).x, 0, Pos(w).z)), 3.0f, 1e-3f);
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    EXPECT_TRUE(w.controller->IsGrounded());
}

TEST_F(Controller, StopsAtAWallHeadOn) {
    Box("Wall", {3, 1.5f, 0}, {1, 3, 10}); // its face at x = 2.5
    Walker& w = Player({0, 0, 0});
    w.direction = {1, 0, 0};
    // Unblocked, 120 frames would carry it 6 m, so most of them press against the wall.
    world.Step(120);
    EXPECT_NEAR(Pos(w).x, 2.0f, 1e-3f);
    EXPECT_EQ(Pos(w).z, 0);
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    EXPECT_TRUE(HasFlag(w.walkFlags, CollisionFlags::Sides));
    EXPECT_TRUE(w.controller->IsGrounded());
    float x = Pos(w).x;
    world.Step(30);
    EXPECT_NEAR(Pos(w).x, x, 1e-5f) << "pressing on keeps it in place";
}

TEST_F(Controller, SlidesAlongAWallAt45Degrees) {
    // A wall through (2, 0, 0) running along (1, 0, 1): walking along +x meets it and slides.
    BoxCollider& wall = Box("Wall", {2, 1.5f, 0}, {0.2f, 3, 30});
    wall.transform().SetEulerAngles({0, 45, 0});
    Walker& w = Player({0, 0, 0});
    w.direction = {1, 0, 0};
    const Vector3 along = glm::normalize(Vector3(1, 0, 1));
    const Vector3 across = glm::normalize(Vector3(1, 0, -1)); // the wall's normal, pointing away from us
    // Distance from the player's centre to the wall's middle plane, less half the wall's thickness
    // and the player's radius. It starts at 1.414 - 0.6 = 0.81 and closes by 0.035 per frame, so
    // contact comes after about 24 of the 40 frames.
    auto gap = [&] { return glm::dot(Vector3(2, 0, 0) - Pos(w), across) - 0.1f - 0.5f; };
    world.Step(40);
    ASSERT_NEAR(gap(), 0, 2e-3f) << "in contact by now";
    Vector3 before = Pos(w);
    world.Step(60);
    Vector3 moved = Pos(w) - before;
    // The walk's part along the wall, 3 m/s x cos 45, kept for the whole second.
    EXPECT_NEAR(glm::dot(moved, along), 3.0f * 0.70710678f, 0.02f);
    EXPECT_NEAR(glm::dot(moved, across), 0, 2e-3f);
    EXPECT_NEAR(gap(), 0, 2e-3f);
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    EXPECT_TRUE(w.controller->IsGrounded());
}

TEST_F(Controller, SlidesIntoACornerAndStops) {
    Box("WallX", {3, 1.5f, 0}, {1, 3, 10});
    Box("WallZ", {0, 1.5f, 3}, {10, 3, 1});
    Walker& w = Player({0, 0, 0});
    w.direction = glm::normalize(Vector3(1, 0, 1));
    world.Step(120);
    // Both faces lie at 2.5, so the player ends one radius from each and neither wall may push it
    // through the other.
    EXPECT_NEAR(Pos(w).x, 2.0f, 1e-3f);
    EXPECT_NEAR(Pos(w).z, 2.0f, 1e-3f);
}

TEST_F(Controller, WalksOffALedgeFallsAndLands) {
    Box("Platform", {0, 0.5f, 0}, {4, 1, 4}); // top at 1, edge at x = 2
    Walker& w = Player({0, 1, 0});
    w.direction = {1, 0, 0};
    world.Step(2);
    ASSERT_TRUE(w.controller->IsGrounded());
    ASSERT_NEAR(Pos(w).y, 1, 1e-3f);
    int groundedFrames = 0, airborneFrames = 0;
    float fastestFall = 0;
    bool landed = false;
    for (int i = 0; i < 180 && !landed; ++i) {
        world.Step();
        if (w.controller->IsGrounded()) {
            // Ground counts as a landing only after time in the air; until then it is still the
            // platform.
            if (airborneFrames > 0) landed = true;
            else ++groundedFrames;
        } else {
            ++airborneFrames;
            // Gravity is the frame's last move, so the velocity's y is the fall and not the walk.
            fastestFall = std::min(fastestFall, w.controller->Velocity().y);
        }
    }
    ASSERT_TRUE(landed);
    // Still on the platform until the rounded bottom has slipped off the edge.
    EXPECT_GT(Pos(w).x, 2.4f);
    // The edge is 2 m away at 0.05 m per frame, 40 frames of which two are already spent.
    EXPECT_GT(groundedFrames, 30);
    EXPECT_GE(airborneFrames, 15) << "about 0.45 s for the last metre, less the slide over the edge";
    EXPECT_LT(fastestFall, -2.5f) << "falling ever faster";
    EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
    world.Step();
    EXPECT_NEAR(w.fallSpeed, -9.81f / 60, 1e-6f) << "the fall speed starts again from zero after landing";
}

TEST_F(Controller, StepsOntoLowStepsAndNotOntoHighOnes) {
    struct Case {
        const char* what;
        float height;
        float speed;
        bool climbs;
    };
    const Case cases[] = {
        {"0.2 m at walking speed", 0.2f, 3, true},
        {"0.2 m slowly", 0.2f, 0.6f, true},
        {"0.28 m", 0.28f, 3, true},
        {"0.5 m", 0.5f, 3, false},
        {"1 m", 1.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset also removes the floor made by SetUp, so each case builds its own before
        // adding the step.
        World::Reset();
        Physics::Reset();
        Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20});
        Box("Step", {7, c.height / 2, 0}, {10, c.height, 4}); // from x = 2
        Walker& w = Player({0, 0, 0});
        w.direction = {1, 0, 0};
        w.speed = c.speed;
        // Time to walk 3 m at the case's speed plus half a second, so the slow walker gets 5.5 s
        // and can also pass x = 2.5.
        world.StepSeconds(3.0f / c.speed + 0.5f);
        if (c.climbs) {
            EXPECT_GT(Pos(w).x, 2.5f);
            EXPECT_NEAR(Pos(w).y, c.height, 1e-3f);
        } else {
            // The step's side at x = 2 less the radius of 0.5.
            EXPECT_NEAR(Pos(w).x, 1.5f, 1e-3f) << "stopped by the edge";
            EXPECT_NEAR(Pos(w).y, 0, 1e-3f);
        }
        EXPECT_TRUE(w.controller->IsGrounded());
    }
}

TEST_F(Controller, HitsTheCeilingGoingUp) {
    Box("Ceiling", {0, 2.55f, 0}, {10, 0.1f, 10}); // underside at 2.5
    auto& cc = Make<CharacterController>("Jumper", {0, 0, 0});
    // The controller is 2 m tall, so its head has 0.5 m of room for a move of 1 m. The flags must
    // be exactly Above, with no side or ground contact mixed in.
    CollisionFlags f = cc.Move({0, 1, 0});
    EXPECT_EQ(f, CollisionFlags::Above);
    EXPECT_NEAR(cc.transform().Position().y, 0.5f, 1e-3f);
    EXPECT_FALSE(cc.IsGrounded());
}

TEST_F(Controller, VelocityIsTheLastMovesDisplacementOverTheFrameTime) {
    Box("Wall", {3, 1.5f, 0}, {1, 3, 10});
    world.Step();
    auto& cc = Make<CharacterController>("Mover", {1, 0.5f, 0});
    cc.Move({0.25f, 0, 0.1f});
    EXPECT_NEAR(cc.Velocity().x, 0.25f * 60, 1e-3f);
    EXPECT_NEAR(cc.Velocity().z, 0.1f * 60, 1e-3f);
    EXPECT_EQ(cc.Velocity().y, 0);
    // The second move starts at x = 1.25 and is cut short at 2.0, so the velocity reflects the
    // 0.75 m really covered, 45 m/s, not the 1 m asked for.
    cc.Move({1, 0, 0}); // only 0.75 m to the wall
    EXPECT_NEAR(cc.Velocity().x, (2.0f - 1.25f) * 60, 1e-2f);
}

TEST_F(Controller, OtherControllersBlockTriggersDoNot) {
    auto& zone = Box("Zone", {2, 1, 0}, {1, 2, 4}, true);
    (void)zone;
    auto& other = Make<CharacterController>("Other", {4, 0, 0});
    Walker& w = Player({0, 0, 0});
    w.direction = {1, 0, 0};
    world.Step(120);
    // Two radii of 0.5 keep the centres 1 m apart, so the walker stops at 4 - 1 = 3.
    EXPECT_NEAR(Pos(w).x, 3.0f, 1e-3f) << "through the trigger, up to the other controller";
    EXPECT_EQ(other.transform().Position().x, 4) << "it does not push the other";
}

TEST_F(Controller, HiddenOrDisabledItDoesNotMove) {
    auto& cc = Make<CharacterController>("Mover", {0, 0, 0});
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc.transform().Position(), Vector3(0, 0, 0));
    cc.SetEnabled(true);
    // The box spans x 0.5 to 1.5 and would block the move at once if its object were active.
    Box("Blocker", {1, 1, 0}, {1, 2, 1}).gameObject().SetActive(false);
    cc.Move({1, 0, 0});
    EXPECT_NEAR(cc.transform().Position().x, 1, 1e-6f) << "a hidden collider blocks nothing";
}

TEST_F(Controller, FollowsItsParentsSpace) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({0, 0, 5});
    // Turned by 90 degrees, the parent's own x axis runs along world z, so a move taken in local
    // space would change z instead of x.
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& body = GameObject::Create("Body", &parent.transform());
    body.transform().SetLocalPosition({0, 0, 0});
    auto& cc = body.AddComponent<CharacterController>();
    cc.Move({1, 0, 0});
    EXPECT_NEAR(body.transform().Position().x, 1, 1e-5f) << "motion is in world space";
    EXPECT_NEAR(body.transform().Position().z, 5, 1e-5f);
}

} // namespace
