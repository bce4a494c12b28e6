/*
 * Checks how a camera maps world points to pixels and back, in perspective and orthographic mode,
 * and which camera counts as the main one. The mapping depends on the camera's pose and fields and
 * on the global Screen size, so expected pixels are worked out for 1280 by 720 unless a test
 * changes it. The lookup tests depend on the order in which cameras become enabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Screen::SetSize(1280, 720);
    }
    // World and Screen are global. Resetting them on the way out as well keeps a resized screen or
    // a leftover camera from reaching tests that don't use this fixture.
    void TearDown() override {
        World::Reset();
        Screen::SetSize(1280, 720);
    }
    // Gives the object its tag and pose before adding the component, so the camera is complete
    // from the moment it is enabled.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = "MainCamera") {
        auto& go = GameObject::Create("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Half of a 60 degree vertical field of view. The perspective tests that use it leave fieldOfView
// alone, so they also pin that default.
const float kTan30 = std::tan(30.0f * Math::Deg2Rad);
const float kAspect = 1280.0f / 720.0f;

struct ScreenCase {
    const char* name;
    Vector3 world;  // camera at the origin, looking along +z
    Vector3 screen; // pixels from the bottom-left, z the distance
};

TEST_F(CameraFixture, PerspectiveMapsTheFrustumEdgesToTheScreenEdges) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // At depth 8 the visible half-height is 8 x 0.577 = 4.62, which lands on pixel row 720. The
    // last case lies at half the half-height and half the half-width for depth 4, so it is three
    // quarters across the screen: 960, 540.
    const ScreenCase cases[] = {
        {"straight ahead", {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, 8 * kTan30, 8}, {640, 720, 8}},
        {"bottom edge", {0, -8 * kTan30, 8}, {640, 0, 8}},
        {"right edge", {8 * kTan30 * kAspect, 0, 8}, {1280, 360, 8}},
        {"left edge", {-8 * kTan30 * kAspect, 0, 8}, {0, 360, 8}},
        {"top-right quarter", {2 * kTan30 * kAspect, 2 * kTan30, 4}, {1280 * 0.75f, 720 * 0.75f, 4}},
    };
    for (const auto& c : cases) ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f, c.name);
}

TEST_F(CameraFixture, FieldOfViewAndScreenSizeChangeTheMapping) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90.0f; // half-height equals the distance
    // Resized after the camera was made, so the mapping has to read the screen size at the call
    // and not keep an earlier aspect ratio.
    Screen::SetSize(320, 240);
    ExpectNear(cam.WorldToScreenPoint({0, 5, 5}), {160, 240, 5}, 1e-2f, "top edge at 90 degrees");
    ExpectNear(cam.WorldToScreenPoint({5 * 320.0f / 240.0f, 0, 5}), {320, 120, 5}, 1e-2f, "right edge at 4:3");
}

TEST_F(CameraFixture, PosedCameraSeesItsTargetAtTheCentreAndKeepsLeftRightAndUpDown) {
    // A follow camera above and behind a target, the way the game frames the player.
    Vector3 target(3, 0, 2);
    auto& go = GameObject::Create("Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(target + Vector3(1, 2.5f, -4));
    go.transform().LookAt(target);
    Camera& cam = go.AddComponent<Camera>();

    float distance = glm::length(Vector3(1, 2.5f, -4));
    ExpectNear(cam.WorldToScreenPoint(target), {640, 360, distance}, 1e-2f, "target");

    Vector3 right = cam.WorldToScreenPoint(target + go.transform().Right());
    // The half-pixel margin keeps rounding around the centre from passing as a move to the right.
    // It checks the direction, not the amount.
    EXPECT_GT(right.x, 640.5f);
    EXPECT_NEAR(right.y, 360, 1e-2f);
    Vector3 up = cam.WorldToScreenPoint(target + go.transform().Up());
    EXPECT_GT(up.y, 360.5f);
    EXPECT_NEAR(up.x, 640, 1e-2f);
    // World +x is to the camera's right here (it looks mostly along +z); world up is up on screen.
    EXPECT_GT(cam.WorldToScreenPoint(target + Vector3(1, 0, 0)).x, 640.5f);
    EXPECT_GT(cam.WorldToScreenPoint(target + Vector3(0, 1, 0)).y, 360.5f);
    // z is the depth along forward, not the straight-line distance.
    Vector3 off = target + go.transform().Right() * 2.0f;
    // The depth stays at sqrt(23.25) = 4.82, while the straight line to the shifted point would be
    // sqrt(27.25) = 5.22.
    EXPECT_NEAR(cam.WorldToScreenPoint(off).z, distance, 1e-3f);
}

TEST_F(CameraFixture, TurnedCameraUnderAScaledParentIgnoresTheScale) {
    auto& parent = GameObject::Create("Rig");
    parent.transform().SetLocalScale({3, 3, 3});
    auto& go = GameObject::Create("Camera", &parent.transform());
    // Sets the world position, so the camera is at height 10 in spite of the parent's scale. If
    // the scale got into the view matrix, the depth below would be 10 / 3 instead of 10.
    go.transform().SetPosition({0, 10, 0});
    go.transform().SetEulerAngles({90, 0, 0}); // looking straight down, screen up along world +z
    Camera& cam = go.AddComponent<Camera>();
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {640, 360, 10}, 1e-2f, "below");
    EXPECT_GT(cam.WorldToScreenPoint({0, 0, 1}).y, 360.5f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 640.5f);
}

TEST_F(CameraFixture, OrthographicIgnoresDepthAndSpansTwiceItsSize) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.orthographic = true;
    // The size is half the visible height, so y 5 is the top edge at any depth, and x 5 x 16/9 =
    // 8.89 is the right edge. With the camera at z -10, the depth is the world z plus 10.
    cam.orthographicSize = 5.0f;
    const ScreenCase cases[] = {
        {"centre near", {0, 0, -9}, {640, 360, 1}},
        {"centre far", {0, 0, 90}, {640, 360, 100}},
        {"top edge", {0, 5, 0}, {640, 720, 10}},
        {"right edge far", {5 * kAspect, 0, 50}, {1280, 360, 60}},
        {"bottom-left", {-5 * kAspect, -5, 0}, {0, 0, 10}},
    };
    for (const auto& c : cases) ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f, c.name);
}

TEST_F(CameraFixture, ScreenToWorldPointUndoesWorldToScreenPoint) {
    Camera& cam = MakeCamera({2, 3, -6}, {20, 35, 5});
    // These points are in front of the camera. The screen point's z carries the depth, and without
    // it a pixel would stand for a whole line of world points.
    const Vector3 points[] = {{0, 0, 0}, {4, -1, 7}, {-3, 2, 1}};
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        for (const Vector3& p : points)
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f, ortho ? "ortho" : "perspective");
    }
}

TEST_F(CameraFixture, ProjectionPutsTheNearAndFarPlanesAtTheEndsOfTheDepthRange) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        Matrix4 vp = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
        // With the camera at the origin looking along +z, a point's world z is its depth. After
        // the divide by w, near must land on -1 and far on 1.
        Vector4 n = vp * Vector4(0, 0, cam.nearClipPlane, 1);
        Vector4 f = vp * Vector4(0, 0, cam.farClipPlane, 1);
        EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f) << ortho;
        EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f) << ortho;
        EXPECT_GT(n.w, 0.0f) << "points in front keep a positive w";
    }
}

TEST_F(CameraFixture, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    // Has the right tag but is disabled, and the next one sits on an inactive object, so neither
    // may be found although both were made before the first usable camera.
    Camera& disabled = MakeCamera({0, 0, 0}, {0, 0, 0});
    disabled.SetEnabled(false);
    Camera& hidden = MakeCamera({0, 0, 0}, {0, 0, 0});
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras().size(), 3u); // untagged, first, second

    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Hidden was created before second, but it joins the list when it is enabled, which puts it
    // behind.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &second) << "enabled later than second";
    // No step follows, so the lookup must skip the camera as soon as its destruction is requested.
    Destroy(&second.gameObject());
    EXPECT_EQ(Camera::Main(), &hidden) << "a camera being destroyed is no longer main";
    // This camera has been enabled the longest, so once it has the tag it comes ahead of hidden.
    untagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &untagged) << "the tag is read at lookup";
}

TEST_F(CameraFixture, ResetWorldLeavesNoCameraBehind) {
    MakeCamera({0, 0, 0}, {0, 0, 0});
    World::Reset();
    // A pointer kept across the reset would refer to a destroyed camera, so the list has to be
    // emptied along with the world.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}

} // namespace
