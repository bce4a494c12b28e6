/*
 * Loads a scene with one camera rig and one player object, sends key presses and scroll input, and
 * checks the camera's pose after stepped frames. Input is set before a step and takes effect in
 * that step. Most expected positions come from OrbitPoint, which computes the orbit apart from the
 * rig, so heading, pitch, distance and follow target are tested through one position. The
 * smoothing function is also tested alone, with its velocity passed in and read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Controllers/CameraController.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The camera's orbit position for a heading with the default pitch and distance, around `centre`.
Vector3 OrbitPoint(float yawDegrees, const Vector3& centre = {0, 0, 0}) {
    // Heading 0 puts the camera on the -z side of the centre. For 45 degrees, 37 x cos(pitch) is
    // 21.36 across the ground, which gives -15.105 on both x and z, and 37 x sin(pitch) is 30.21
    // up.
    const float yaw = yawDegrees * Math::Deg2Rad, pitch = 54.736f * Math::Deg2Rad;
    return centre + 37.0f * Vector3(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
}

class CameraControllerTest : public ::testing::Test {
public:
    test::TestWorld world;
    CameraController* rig = nullptr;
    Camera* camera = nullptr;
    Transform* player = nullptr;

    // A main camera that starts in a perspective pose far from the player, and a player object.
    void Load(const std::string& settings = R"("target": {"ref": "player"})",
              const Vector3& playerAt = {0, 0, 0}) {
        // The settings text is pasted into the JSON as it stands, so an empty string gives a rig
        // with no target.
        const std::string json = R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 14, -13], "rotation": [50, 0, 0]},
           "components": [{"type": "Camera"}, {"type": "CameraController", "settings": {)" + settings + R"(}}]},
          {"id": "player", "name": "Player", "transform": {"position": [)" +
                                 std::to_string(playerAt.x) + "," + std::to_string(playerAt.y) + "," +
                                 std::to_string(playerAt.z) + R"(]}}]})";
        ASSERT_TRUE(world.LoadSceneFromString(json, "Restaurant01"));
        rig = World::Get().FindObjectOfType<CameraController>();
        camera = World::Get().FindObjectOfType<Camera>();
        player = &World::Get().Find("Player")->transform();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(camera, nullptr);
    }
};

TEST_F(CameraControllerTest, StartsOnTheDefaultOrbitLookingAboveTheTarget) {
    Load();
    world.Step();
    ExpectNear(camera->transform().Position(), {-15.105f, 30.211f, -15.105f}, 2e-3f);
    // Looking at (0, 2, 0): the forward axis points from the camera to it.
    Vector3 toLook = glm::normalize(Vector3(0, 2, 0) - camera->transform().Position());
    ExpectNear(camera->transform().Forward(), toLook, 1e-4f, "forward");
    EXPECT_GT(camera->transform().Up().y, 0.0f) << "upright";
    EXPECT_NEAR(camera->transform().Right().y, 0.0f, 1e-4f) << "no roll";
    // Orthographic, with the zoom as the view's half-height.
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
    EXPECT_FLOAT_EQ(rig->CurrentYaw(), 45.0f);
}

TEST_F(CameraControllerTest, FollowsTheTargetInTheSameFrameItMoves) {
    Load();
    world.Step();
    player->SetPosition({4, 0, -3});
    world.Step();
    // The orbit centre is already the target's new position, so the follow has no smoothing of its
    // own.
    ExpectNear(camera->transform().Position(), OrbitPoint(45, {4, 0, -3}), 2e-3f);
    Vector3 toLook = glm::normalize(Vector3(4, 2, -3) - camera->transform().Position());
    ExpectNear(camera->transform().Forward(), toLook, 1e-4f);
}

TEST_F(CameraControllerTest, QSwingsAQuarterTurnSmoothlyWithoutOvershoot) {
    Load();
    world.Step();
    world.input().Press(KeyCode::Q);
    world.Step();
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 135.0f);
    world.Step(11); // 0.2 s of swing
    // A critically damped swing with a 0.2 s smoothing time has about 90 x 3 x e^-2 = 36.5 degrees
    // left after twelve frames, which puts the heading near 98.4.
    EXPECT_NEAR(rig->CurrentYaw(), 98.4f, 0.05f);
    float last = rig->CurrentYaw();
    // Takes the count from 12 frames to 36. The strict comparison wants progress in every one of
    // them.
    for (int frame = 12; frame < 36; ++frame) {
        world.Step();
        EXPECT_GT(rig->CurrentYaw(), last) << "frame " << frame;
        EXPECT_LE(rig->CurrentYaw(), 135.0f) << "frame " << frame;
        last = rig->CurrentYaw();
    }
    EXPECT_NEAR(rig->CurrentYaw(), 133.4f, 0.05f); // 0.6 s
    ExpectNear(camera->transform().Position(), OrbitPoint(rig->CurrentYaw()), 2e-3f);
    world.StepSeconds(3.0f);
    EXPECT_NEAR(rig->CurrentYaw(), 135.0f, 1e-3f);
    ExpectNear(camera->transform().Position(), OrbitPoint(135), 2e-3f);
}

TEST_F(CameraControllerTest, EGoesTheOtherWayAndQWithEInOneFrameCancels) {
    Load();
    world.Step();
    world.input().Press(KeyCode::Q);
    world.input().Press(KeyCode::E);
    // Both presses land in the same frame, +90 and -90, so the target stays at 45 and no swing
    // begins.
    world.Step(30);
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 45.0f);
    EXPECT_FLOAT_EQ(rig->CurrentYaw(), 45.0f);
    ExpectNear(camera->transform().Position(), OrbitPoint(45), 2e-3f);

    world.input().Press(KeyCode::E);
    world.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(rig->TargetYaw(), -45.0f);
    EXPECT_NEAR(rig->CurrentYaw(), -45.0f, 1e-3f);
    // The heading is not wrapped: it rests at -45, the same point on the orbit as 315.
    ExpectNear(camera->transform().Position(), OrbitPoint(315), 2e-3f);
}

TEST_F(CameraControllerTest, TwoQuickQPressesSwingToTheHalfTurnThePositiveWay) {
    Load();
    world.Step();
    world.input().Press(KeyCode::Q);
    world.Step(2);
    world.input().Press(KeyCode::Q);
    world.Step();
    // Targets add up, 45 + 90 + 90 = 225, and are not folded to -135, which would send the swing
    // back through 0.
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 225.0f);
    float last = rig->CurrentYaw();
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        EXPECT_GE(rig->CurrentYaw(), last) << "passes through 135, never back through 0";
        last = rig->CurrentYaw();
    }
    EXPECT_NEAR(rig->CurrentYaw(), 225.0f, 1e-2f);
}

TEST(CameraSmoothing, ApproachesCriticallyDampedAndNeverPassesTheGoal) {
    struct Case {
        const char* name;
        float current, goal, velocity, smoothTime, dt;
        float result, velocityAfter;
    };
    // The two stop cases begin with a velocity that would carry one frame's step past the goal.
    // The result is the goal itself and the velocity drops to 0, so the next frame does not carry
    // on beyond it.
    const Case cases[] = {
        {"first frame of a swing", 45, 135, 0, 0.2f, 1 / 60.0f, 46.0989f, 127.0015f},
        {"too fast upward stops on the goal", 45, 135, 10000, 0.2f, 1 / 60.0f, 135, 0},
        {"too fast downward stops on the goal", 135, 45, -10000, 0.2f, 1 / 60.0f, 45, 0},
        {"no time keeps the velocity", 100, 100, 5, 0.2f, 0, 100, 5},
        {"no time, no move", 45, 135, 0, 0.2f, 0, 45, 0},
        {"a zero smoothing time is taken as a tiny one", 45, 135, 0, 0, 1 / 60.0f, 134.99656f, 68.51371f},
    };
    for (const Case& c : cases) {
        // SmoothDamp changes the velocity through this variable, so each case works on its own
        // copy.
        float v = c.velocity;
        EXPECT_NEAR(CameraController::SmoothDamp(c.current, c.goal, v, c.smoothTime, c.dt), c.result, 2e-3f) << c.name;
        EXPECT_NEAR(v, c.velocityAfter, 2e-2f) << c.name;
    }
}

TEST_F(CameraControllerTest, ZoomFollowsTheScrollAxisWithinItsLimits) {
    struct Case {
        const char* name;
        float startZoom, axis, zoom;
    };
    // One unit of axis is worth 10 of zoom and the result is held between 6 and 12: 9.6 - 1 = 8.6,
    // 9.6 + 10 stops at 12, 6.5 - 10 stops at 6.
    const Case cases[] = {
        {"in by 0.1", 9.6f, 0.1f, 8.6f},
        {"out past the top", 9.6f, -1.0f, 12.0f},
        {"in past the bottom", 6.5f, 1.0f, 6.0f},
        {"no scroll writes nothing", 9.6f, 0.0f, 9.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads the scene afresh.
        Load(R"("target": {"ref": "player"}, "defaultZoom": )" + std::to_string(c.startZoom));
        // The first step sets the view size from the starting zoom, so the 99 has to be written
        // after it.
        world.Step();
        camera->orthographicSize = 99.0f; // shows whether the zoom writes it
        world.input().SetAxis("Mouse ScrollWheel", c.axis);
        world.Step();
        // Cleared so the value cannot reach the next case.
        world.input().ClearAxis("Mouse ScrollWheel");
        EXPECT_NEAR(rig->CurrentZoom(), c.zoom, 1e-5f);
        EXPECT_NEAR(camera->orthographicSize, c.axis == 0.0f ? 99.0f : c.zoom, 1e-5f);
    }
}

TEST_F(CameraControllerTest, AMouseWheelNotchZoomsInByOne) {
    Load();
    world.Step();
    world.input().Scroll(1.0f);
    world.Step();
    // One wheel notch acts like 0.1 on the scroll axis.
    EXPECT_NEAR(rig->CurrentZoom(), 8.6f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, 8.6f, 1e-5f);
    world.Step();
    EXPECT_NEAR(rig->CurrentZoom(), 8.6f, 1e-5f) << "one notch, one step";
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysWhereTheScenePutIt) {
    Load("");
    world.input().Press(KeyCode::Q);
    world.Step(30);
    ExpectNear(camera->transform().Position(), {0, 14, -13}, 1e-5f);
    ExpectNear(camera->transform().EulerAngles(), {50, 0, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(rig->CurrentYaw(), 45.0f) << "the heading waits for a target";
}

TEST_F(CameraControllerTest, ADestroyedTargetStopsTheFollow) {
    Load();
    world.Step();
    engine::Destroy(&player->gameObject());
    world.Step();
    world.input().Press(KeyCode::Q);
    world.Step(30);
    // The player stood at the origin, so holding the last pose is the same as the default orbit
    // around (0, 0, 0), and the Q press has turned nothing.
    ExpectNear(camera->transform().Position(), OrbitPoint(45), 2e-3f);
}

} // namespace
