/*
 * Runs a player avatar in a small simulated restaurant scene and checks its stats, walking,
 * turning, falling, footstep sounds and hand reach. A scene is built as JSON text from a set of
 * options and loaded, then the tests set input axes, step the world frame by frame and compare
 * positions, velocities and counters with values worked out by hand. The fixture keeps pointers to
 * the player's components, which are valid only after a load and are fetched again by the next
 * one. Stats are computed in the first frame, so a step normally comes between loading and
 * measuring. The hand tests build on the same fixture with a scene already loaded and stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/FigureRig.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Controllers/CameraController.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Core/Upgrade.h"
#include "game/Scripts/StackType.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

constexpr float kDt = test::TestWorld::kFrameTime;
// The vertical velocity gained in one frame: at 60 frames a second, about -0.1635. A player
// standing on the ground shows this value rather than 0, because the reset comes before gravity is
// added.
constexpr float kGravityStep = -9.81f * kDt;

// Works on its own copy, so the caller's vector keeps its height. Dropping y lets walks be
// compared in the ground plane, without the small vertical settling of the capsule.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Compares axis by axis, so the tolerance applies to each component and not to the distance. The
// checks are EXPECTs: a failure on one axis still reports the others, with the text in what added.
void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Tests fill this with designated initializers, which must follow the order of declaration here.
// The strings are pasted into the scene as they are, so they have to be valid JSON; the leading
// comma is needed because each extra piece follows an element that is already there.
struct SceneOptions {
    std::string cameraRotation = "[54.736, 0, 0]";
    bool cameraRig = false;            // the orbit camera follows the player
    std::string playerSettings = "";   // extra PlayerController settings, each with a leading comma
    std::string playerPosition = "[0, 0, 0]";
    bool manager = false;
    std::string extraObjects = "";     // more scene objects, each with a leading comma
    bool rightHandTarget = true;
};

// The player's avatar as the restaurant scene sets it up, on a wide floor whose top is at y = 0.
std::string PlayerScene(const SceneOptions& o) {
    // The camera always has its Camera component; the rig is added behind it in the same array,
    // and its target refers to the id "player" given further down.
    std::string cameraComponents = R"({"type": "Camera"})";
    if (o.cameraRig) cameraComponents += R"(, {"type": "CameraController", "settings": {"target": {"ref": "player"}}})";
    std::string manager = o.manager ? R"(,
      {"id": "point", "name": "Employee Point"},
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {
          "employeePoint": {"ref": "point"}, "employeeTemplate": {"prefab": "prefabs/Employee.json"}}}]})"
                                    : "";
    // The pieces are joined in the order the JSON needs. The extra player settings come last in
    // their object, so a key given again there, such as an empty "footsteps" list, relies on the
    // later value winning. The hand targets are children of the player, which is where the hand
    // tests look them up by name.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 20, -20], "rotation": )" +
           o.cameraRotation + R"(}, "components": [)" + cameraComponents + R"(]},
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [60, 1, 60]}}]},
      {"id": "player", "name": "Player", "tag": "Player", "transform": {"position": )" +
           o.playerPosition + R"(},
       "components": [
         {"type": "CharacterController"},
         {"type": "Animator"},
         {"type": "FigureRig"},
         {"type": "AudioSource"},
         {"type": "PlayerController", "settings": {
            "footsteps": ["Pop", "Money", "Bin"],
            "stack": {"ref": "stack", "component": "WobblingStack"},
            "leftHandTarget": {"ref": "leftHand"})" +
           std::string(o.rightHandTarget ? R"(, "rightHandTarget": {"ref": "rightHand"})" : "") + o.playerSettings + R"(}}],
       "children": [
         {"id": "stack", "name": "Stack", "transform": {"position": [0, 1.1, 0.45]}, "components": [{"type": "WobblingStack"}]},
         {"id": "leftHand", "name": "Left Hand Target", "transform": {"position": [-0.25, 1.1, 0.4], "rotation": [0, 0, 90]}},
         {"id": "rightHand", "name": "Right Hand Target", "transform": {"position": [0.25, 1.1, 0.4], "rotation": [0, 0, -90]}}
       ]})" + manager + o.extraObjects + "]}";
}

// Shared setup for the player tests. SetUp only prepares the engine; each test calls Load itself
// with the options it needs, and some call it several times to start again from a new scene.
class PlayerControllerTest : public ::testing::Test {
public:
    test::TestWorld world;
    PlayerController* player = nullptr;
    Animator* animator = nullptr;
    AudioSource* audio = nullptr;

    // Physics, animation and audio are installed before a test loads its scene. Audio is reset
    // here and again in TearDown so that its state doesn't carry over from one test to the next.
    void SetUp() override {
        Physics::Install();
        Animator::Install();
        Audio::Install();
        Audio::Reset();
    }
    void TearDown() override { Audio::Reset(); }

    // Returns void because the ASSERT macros can only be used in functions that return nothing.
    // The scene is loaded as "Restaurant01", the same name under which the saved-level test stores
    // its data.
    void Load(const SceneOptions& o = {}) {
        ASSERT_TRUE(world.LoadSceneFromString(PlayerScene(o), "Restaurant01"));
        player = World::Get().FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        animator = player->GetComponent<Animator>();
        audio = player->GetComponent<AudioSource>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(audio, nullptr);
    }
    Transform& Body() { return player->transform(); }
    // Only for scenes loaded with manager = true, since it dereferences the instance.
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }

    // Holds the stick at (h, v) for `frames` frames and returns the horizontal displacement.
    Vector3 Walk(float h, float v, int frames) {
        // The axes stay set after the return, so the player keeps walking in later steps until
        // ReleaseStick or another Walk. The start position is read before stepping, so that the
        // first frame counts too.
        world.input().SetAxis("Horizontal", h);
        world.input().SetAxis("Vertical", v);
        Vector3 from = Body().Position();
        world.Step(frames);
        return Flat(Body().Position() - from);
    }
    // Needed before a test expects the player to stand, because Walk leaves both axes held.
    void ReleaseStick() {
        world.input().ClearAxis("Horizontal");
        world.input().ClearAxis("Vertical");
    }
};

// ---- stats ----

TEST_F(PlayerControllerTest, SpeedAndCapacityFollowTheUpgradeLevels) {
    Load({.manager = true});
    EXPECT_EQ(player->Capacity(), 0) << "nothing computed before the first frame";
    EXPECT_EQ(player->MoveSpeed(), 0.0f);
    world.Step();
    // Starting from 5 and 3.0, each level adds 3 to the capacity and 0.2 to the speed: level 4
    // gives 5 + 4 * 3 = 17 and 3.0 + 4 * 0.2 = 3.8.
    const int32_t capacity[] = {5, 8, 11, 14, 17, 20};
    const float speed[] = {3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f};
    // The checks come before the purchases, so pass number level sees the result of exactly that
    // many purchases of each upgrade. No step lies between the passes, so the new stats must be
    // there without waiting for a frame.
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerCapacity), level);
        EXPECT_EQ(player->Capacity(), capacity[level]);
        EXPECT_FLOAT_EQ(player->MoveSpeed(), speed[level]);
        // Each purchase is read again at once, in the purchase itself.
        Manager().PurchaseUpgrade(Upgrade::PlayerCapacity);
        Manager().PurchaseUpgrade(Upgrade::PlayerSpeed);
    }
}

TEST_F(PlayerControllerTest, TheTwoUpgradesAreReadSeparately) {
    Load({.manager = true});
    world.Step();
    // The two levels differ on purpose: two capacity purchases give 5 + 2 * 3 = 11 and three speed
    // purchases give 3.0 + 3 * 0.2 = 3.6. If the levels were mixed up, the results would be 14 and
    // 3.4.
    Manager().PurchaseUpgrade(Upgrade::PlayerCapacity);
    Manager().PurchaseUpgrade(Upgrade::PlayerCapacity);
    for (int i = 0; i < 3; ++i) Manager().PurchaseUpgrade(Upgrade::PlayerSpeed);
    EXPECT_EQ(player->Capacity(), 11);
    EXPECT_FLOAT_EQ(player->MoveSpeed(), 3.6f);
    // The employees' upgrades are not the player's.
    Manager().PurchaseUpgrade(Upgrade::EmployeeCapacity);
    Manager().PurchaseUpgrade(Upgrade::EmployeeSpeed);
    EXPECT_EQ(player->Capacity(), 11);
    EXPECT_FLOAT_EQ(player->MoveSpeed(), 3.6f);
}

TEST_F(PlayerControllerTest, SavedLevelsAndSceneSettingsGiveTheFirstStats) {
    struct Case {
        const char* name;
        int32_t capacityLevel, speedLevel;
        std::string settings;
        int32_t capacity;
        float speed;
    };
    // The level bonus is added to the scene's own base, not to the default one. In the second case
    // capacity is 2 + 1 * 3 = 5 and speed is 5 + 4 * 0.2 = 5.8.
    const Case cases[] = {
        {"defaults", 2, 3, "", 11, 3.6f},
        {"own base values", 1, 4, R"(, "baseCapacity": 2, "baseSpeed": 5)", 5, 5.8f},
        {"level 0 with own base", 0, 0, R"(, "baseCapacity": 7, "baseSpeed": 2.5)", 7, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save has to be written before Load, under the scene's name, so that the manager
        // starts with these levels.
        RestaurantData saved("Restaurant01", 1000);
        saved.PlayerCapacity = c.capacityLevel;
        saved.PlayerSpeed = c.speedLevel;
        ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
        Load({.playerSettings = c.settings, .manager = true});
        world.Step();
        EXPECT_EQ(player->Capacity(), c.capacity);
        EXPECT_FLOAT_EQ(player->MoveSpeed(), c.speed);
    }
}

TEST_F(PlayerControllerTest, WithoutAManagerTheBaseValuesHold) {
    Load();
    world.Step();
    // With no manager to ask for levels, the stats equal those of level 0.
    EXPECT_EQ(player->Capacity(), 5);
    EXPECT_FLOAT_EQ(player->MoveSpeed(), 3.0f);
}

TEST_F(PlayerControllerTest, ASpeedPurchaseDuringAWalkTakesEffectInTheNextFrame) {
    Load({.manager = true});
    world.Step();
    Vector3 before = Walk(1, 0, 10);
    // Ten frames at 3.0 cover 0.5 units. The single frame after the purchase has to cover 3.2 /
    // 60, about 0.0533, and the tighter tolerance there tells it apart from the old 0.05.
    EXPECT_NEAR(glm::length(before), 10 * kDt * 3.0f, 1e-4f);
    Manager().PurchaseUpgrade(Upgrade::PlayerSpeed);
    Vector3 after = Walk(1, 0, 1);
    EXPECT_NEAR(glm::length(after), kDt * 3.2f, 1e-5f);
}

TEST_F(PlayerControllerTest, APurchaseAfterThePlayerIsGoneReachesNoDeadPlayer) {
    Load({.manager = true});
    world.Step();
    // Counted while the player is still alive, so that the later count can show that exactly one
    // handler went away with it.
    const size_t handlers = Manager().OnUpgrade.Count();
    engine::Destroy(&player->gameObject());
    // Gives the destruction a frame to take effect. From here on the fixture's player pointer must
    // not be used.
    world.Step();
    ASSERT_EQ(World::Get().FindObjectOfType<PlayerController>(), nullptr);
    EXPECT_EQ(Manager().OnUpgrade.Count(), handlers - 1) << "the player took its handler along";
    Manager().PurchaseUpgrade(Upgrade::PlayerSpeed);
    // The level still rises, which shows that the purchase runs to its end without the player.
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerSpeed), 1);
}

// ---- walking ----

TEST_F(PlayerControllerTest, TheStickWalksRelativeToTheCameraHeading) {
    struct Case {
        const char* name;
        float cameraYaw;
        float h, v;
    };
    const Case cases[] = {
        {"right, camera ahead", 0, 1, 0},
        {"up, camera ahead", 0, 0, 1},
        {"right, camera turned a quarter", 90, 1, 0},
        {"up, camera turned a quarter", 90, 0, 1},
        {"left, camera at 45", 45, -1, 0},
        {"down-right, camera at 225", 225, 0.7f, -0.7f},
        {"up, camera at 315", 315, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({.cameraRotation = "[54.736, " + std::to_string(c.cameraYaw) + ", 0]"});
        world.Step();
        const Transform& cam = Camera::Main()->transform();
        // The camera looks down at the floor, so its axes are flattened and brought back to length
        // 1 before they are mixed. The sum is normalized as well: a stick at (0.7, -0.7) has a
        // length of about 0.99 but still asks for a full unit direction.
        Vector3 want = glm::normalize(c.h * glm::normalize(Flat(cam.Right())) + c.v * glm::normalize(Flat(cam.Forward())));
        Vector3 moved = Walk(c.h, c.v, 30);
        ExpectNear(moved / glm::length(moved), want, 1e-4f);
        // 30 frames at 3.0 units a second make 1.5 units, whatever the heading.
        EXPECT_NEAR(glm::length(moved), 30 * kDt * 3.0f, 1e-4f);
        ExpectNear(player->Movement(), want, 1e-4f);
        ReleaseStick();
    }
}

TEST_F(PlayerControllerTest, AnyDeflectionWalksAtFullSpeed) {
    struct Case {
        const char* name;
        float h, v;
    };
    // The small diagonal has a length of only about 0.054, so a dead zone above that would fail
    // here. The full diagonal covers the opposite case: unnormalized, it would walk 1.41 units in
    // 20 frames instead of 1.0.
    const Case cases[] = {
        {"a tenth to the right", 0.1f, 0},
        {"full right", 1, 0},
        {"full diagonal", 1, 1},
        {"small diagonal", -0.05f, 0.02f},
        {"half back", 0, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        world.Step();
        Vector3 moved = Walk(c.h, c.v, 20);
        EXPECT_NEAR(glm::length(moved), 20 * kDt * 3.0f, 1e-4f);
        EXPECT_NEAR(glm::length(player->Movement()), 1.0f, 1e-6f);
        EXPECT_EQ(player->Movement().y, 0.0f);
        ReleaseStick();
    }
}

TEST_F(PlayerControllerTest, AfterTheOrbitCameraTurnsAQuarterTheSameInputWalksTurnedBy90Degrees) {
    Load({.cameraRig = true});
    world.Step();
    Vector3 first = Walk(1, 0, 10);
    // The player stands still while the camera turns. Three seconds leave time for the turn to
    // finish, and the assert on the yaw confirms it before the second walk is measured.
    ReleaseStick();
    world.input().Press(KeyCode::Q);
    world.StepSeconds(3.0f);
    ASSERT_NEAR(World::Get().FindObjectOfType<CameraController>()->CurrentYaw(), 135.0f, 1e-3f);
    Vector3 second = Walk(1, 0, 10);
    // Rotating the whole first displacement about the vertical axis checks both the direction and
    // the distance of the second walk.
    Vector3 turned = Math::AngleAxis(90.0f, {0, 1, 0}) * first;
    ExpectNear(second, turned, 1e-4f);
    EXPECT_NEAR(Math::Angle(first, second), 90.0f, 0.01f);
}

TEST_F(PlayerControllerTest, WithoutInputItNeitherWalksNorTurnsButGravityPresses) {
    Load();
    // Lets the capsule settle on the floor first, so that the reference position is one at rest.
    world.Step(5);
    Vector3 at = Body().Position();
    Quaternion facing = Body().Rotation();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        EXPECT_FALSE(animator->GetBool("IsMoving"));
        EXPECT_TRUE(player->IsGrounded());
        // Checked in each frame because a missing reset would add up: after 30 frames the velocity
        // would be near -4.9 instead of -0.1635.
        EXPECT_FLOAT_EQ(player->Velocity().y, kGravityStep) << "reset to 0, then one frame of gravity";
    }
    ExpectNear(Body().Position(), at, 1e-4f);
    EXPECT_NEAR(Math::Angle(Body().Rotation(), facing), 0.0f, 1e-3f);
    EXPECT_NEAR(Body().Position().y, 0.0f, 0.01f) << "stands on the floor";
}

TEST_F(PlayerControllerTest, TheAnimatorHearsWhetherTheAvatarWalks) {
    Load();
    world.Step();
    world.input().SetAxis("Horizontal", 0.2f);
    world.Step();
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // The flag is set within one frame, but the state is only checked after half a second, which
    // leaves time for the change to the walk.
    world.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Walk);
    ReleaseStick();
    world.Step();
    EXPECT_FALSE(animator->GetBool("IsMoving"));
}

TEST_F(PlayerControllerTest, ReversingTurnsHalfAroundInHalfASecondWhileWalkingTheNewWayAtOnce) {
    Load();
    world.Step();
    // One second is more than enough to face +x: the quarter turn from +z takes 15 frames at 6
    // degrees each.
    Walk(1, 0, 60);
    ExpectNear(Body().Forward(), {1, 0, 0}, 1e-4f, "faces its walk");
    world.input().SetAxis("Horizontal", -1.0f);
    for (int frame = 1; frame <= 30; ++frame) {
        float x = Body().Position().x;
        world.Step();
        // Movement doesn't wait for the turn: the full 0.05 units go the new way from the first
        // frame, while the body has turned by only 6 degrees.
        EXPECT_NEAR(Body().Position().x - x, -kDt * 3.0f, 1e-5f) << "frame " << frame;
        // 360 degrees a second: 6 a frame.
        EXPECT_NEAR(Math::Angle(Body().Forward(), {1, 0, 0}), 6.0f * frame, 0.01f) << "frame " << frame;
        // Between exactly opposite directions the shortest turn has no single axis, so a turn over
        // the head would give the same angles. A forward vector without height rules that out.
        EXPECT_NEAR(Body().Forward().y, 0.0f, 1e-5f) << "stays upright";
    }
    ExpectNear(Body().Forward(), {-1, 0, 0}, 1e-4f, "faces the new way after 0.5 s");
    world.Step(5);
    ExpectNear(Body().Forward(), {-1, 0, 0}, 1e-4f, "and stays so");
}

TEST_F(PlayerControllerTest, AQuarterTurnTakesAQuarterSecond) {
    // At 180 degrees a second the 90 degrees need 30 frames, half a second. They are split into
    // two walks of 15 frames so that the halfway angle of 45 degrees can be checked.
    Load({.playerSettings = R"(, "rotateSpeed": 180)"});
    world.Step();
    // Facing +z at start; walking +x turns it by 90 degrees at 3 degrees a frame.
    Walk(1, 0, 15);
    EXPECT_NEAR(Math::Angle(Body().Forward(), {0, 0, 1}), 45.0f, 0.01f);
    Walk(1, 0, 15);
    ExpectNear(Body().Forward(), {1, 0, 0}, 1e-4f);
}

// ---- gravity ----

TEST_F(PlayerControllerTest, WalkingOffALedgeFallsEverFasterAndLandsAtRest) {
    // A raised platform with its top at y = 2 to the left of x = 1; the floor below elsewhere.
    Load({.playerPosition = "[0, 2, 0]",
          .extraObjects = R"(, {"name": "Platform", "transform": {"position": [-4, 1, 0]},
              "components": [{"type": "BoxCollider", "settings": {"size": [10, 2, 10]}}]})"});
    world.Step(5);
    ASSERT_TRUE(player->IsGrounded());
    ASSERT_NEAR(Body().Position().y, 2.0f, 0.01f);

    const CharacterController& body = *player->GetComponent<CharacterController>();
    world.input().SetAxis("Horizontal", 1.0f);
    // The edge is about 1 unit away, some 20 frames of walking. The limit of 120 frames only keeps
    // the loop from running forever if the player never leaves the platform.
    int frames = 0;
    while (body.IsGrounded() && frames++ < 120) world.Step();
    ASSERT_FALSE(body.IsGrounded()) << "walked off the edge";
    // Keeps walking so the capsule's round bottom clears the edge.

    int airborne = 0;
    float lastVelocity = player->Velocity().y;
    float lastY = Body().Position().y;
    while (!body.IsGrounded() && airborne < 240) {
        world.Step();
        ++airborne;
        // Velocity grows by one gravity step in each airborne frame, with no reset in between,
        // counting from the value read just after leaving the ground.
        EXPECT_NEAR(player->Velocity().y, lastVelocity + kGravityStep, 1e-4f) << "frame " << airborne;
        // Until the frame it touches down, it drops by its falling speed.
        if (!body.IsGrounded()) {
            // The drop uses the velocity after this frame's gravity was added, not the one before.
            // The landing frame is left out, because the floor cuts its movement short.
            EXPECT_NEAR(Body().Position().y - lastY, player->Velocity().y * kDt, 1e-4f) << "frame " << airborne;
        }
        lastVelocity = player->Velocity().y;
        lastY = Body().Position().y;
    }
    ASSERT_TRUE(body.IsGrounded()) << "landed";
    ReleaseStick();
    // Falling 2 units takes sqrt(2 * 2 / 9.81), about 0.64 s or 38 frames, and ends at a speed of
    // about 6.3. The bounds of 30 frames and -5 leave some room on both.
    EXPECT_GT(airborne, 30) << "a 2 m fall takes about 0.64 s";
    EXPECT_LT(player->Velocity().y, -5.0f) << "still falling fast in the frame it touched down";
    world.Step();
    // The reset happens in the frame after touchdown, so the fast falling speed is still visible
    // in the landing frame and gone one step later.
    EXPECT_FLOAT_EQ(player->Velocity().y, kGravityStep) << "the falling speed went back to 0 first";
    world.Step(5);
    EXPECT_FLOAT_EQ(player->Velocity().y, kGravityStep);
    EXPECT_NEAR(Body().Position().y, 0.0f, 0.01f);
}

// ---- footsteps ----

TEST_F(PlayerControllerTest, AStepSoundsOnlyFromAClipBlendedInAtLeastHalfway) {
    struct Case {
        float weight;
        bool plays;
    };
    // The pair 0.4999 and 0.5 pins the threshold: exactly one half already plays. The event is
    // raised by hand, so no real animation blend is needed to get these weights.
    const Case cases[] = {{0.0f, false}, {0.4f, false}, {0.4999f, false}, {0.5f, true}, {0.8f, true}, {1.0f, true}};
    Load();
    world.Step();
    // Runs on across the cases, because they share one audio source whose counter isn't reset
    // between them.
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        player->OnAnimationEvent("OnStep", c.weight);
        if (c.plays) ++plays;
        EXPECT_EQ(audio->PlaysStarted(), plays);
    }
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_EQ(audio->OneShotsStarted(), 0) << "the step is the source's own clip";
}

TEST_F(PlayerControllerTest, EachStepPlaysARandomClipOfItsOwnAndCutsOffTheLastOne) {
    Load();
    world.Step();
    // Must match the "footsteps" list in PlayerScene.
    const std::set<std::string> clips = {"Pop", "Money", "Bin"};
    std::set<std::string> heard;
    // With three equally likely clips, the chance that one of them never comes up in 60 steps is
    // below one in a billion, so the check after the loop is steady despite the random choice.
    for (int step = 1; step <= 60; ++step) {
        player->OnAnimationEvent("OnStep", 1.0f);
        ASSERT_NE(audio->Clip(), nullptr);
        EXPECT_TRUE(clips.count(audio->Clip()->Name())) << audio->Clip()->Name();
        heard.insert(audio->Clip()->Name());
        EXPECT_EQ(audio->PlaysStarted(), step);
        EXPECT_EQ(audio->Time(), 0.0f) << "starts from the top";
        // Gives playback a frame to move on, so that a time of 0 after the next event means a
        // restart.
        world.Step();
    }
    EXPECT_EQ(heard, clips) << "every clip comes up";
}

TEST_F(PlayerControllerTest, OtherEventsAndAPlayerWithoutClipsAreSilent) {
    Load({.playerSettings = R"(, "footsteps": [])"});
    world.Step();
    player->OnAnimationEvent("OnStep", 1.0f);
    // Calls the handler directly as well, so the empty list is covered both with and without the
    // event name being looked up.
    player->OnStep(1.0f);
    EXPECT_EQ(audio->PlaysStarted(), 0);
    EXPECT_EQ(audio->Clip(), nullptr);

    Load();
    world.Step();
    // Here the clips are present again, so the silence comes from the event name alone. An unknown
    // name is ignored without a warning or an error.
    player->OnAnimationEvent("Hit", 1.0f);
    EXPECT_EQ(audio->PlaysStarted(), 0);
    EXPECT_TRUE(world.log().Warnings().empty());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(PlayerControllerTest, WalkingRaisesFootstepsThroughTheAnimator) {
    Load();
    world.Step();
    // Unlike the tests above, no event is raised by hand here. The steps have to come from the
    // animation itself, and standing for two seconds first shows that they belong to the walk.
    world.StepSeconds(2.0f);
    EXPECT_EQ(audio->PlaysStarted(), 0) << "standing makes no steps";
    world.input().SetAxis("Horizontal", 1.0f);
    world.StepSeconds(2.0f);
    EXPECT_GE(audio->PlaysStarted(), 4) << "a walk cycle has two steps";
    ReleaseStick();
}

TEST_F(PlayerControllerTest, WalkingWithoutClipsMakesNoSound) {
    Load({.playerSettings = R"(, "footsteps": [])"});
    world.input().SetAxis("Horizontal", 1.0f);
    world.StepSeconds(2.0f);
    // Both counters are checked, so a step can't slip through as a one-shot either.
    EXPECT_EQ(audio->PlaysStarted(), 0);
    EXPECT_EQ(audio->OneShotsStarted(), 0);
}

// ---- hand reach ----

class PlayerHandsTest : public PlayerControllerTest {
public:
    WobblingStack* tower = nullptr;
    // The base SetUp has to run first, since it installs what Load depends on. The first step
    // computes the stats, and the tower is still empty when a test begins.
    void SetUp() override {
        PlayerControllerTest::SetUp();
        Load();
        world.Step();
        tower = player->Stack();
        ASSERT_NE(tower, nullptr);
    }
    // Creates a new object on each call, so every item put on the tower is a separate one.
    Transform& Item() { return GameObject::Create("Burger").transform(); }
    // Left and Right read the weights back from the animator, which shows that the player's own
    // value was passed on to it.
    float Left() const { return animator->GetIKPositionWeight(AvatarIKGoal::LeftHand); }
    float Right() const { return animator->GetIKPositionWeight(AvatarIKGoal::RightHand); }
};

TEST_F(PlayerHandsTest, HandsReachForTheTowerAtMost3Point5PerSecond) {
    EXPECT_EQ(Left(), 0.0f);
    tower->AddToStack(Item(), StackType::Food);
    ASSERT_EQ(tower->Height(), 1);
    // The weight rises by 3.5 / 60, about 0.0583, a frame. After 17 frames it is 0.9917; the next
    // step would reach 1.05 and is cut to exactly 1, which is why the last frame is checked apart
    // from the loop.
    for (int frame = 1; frame <= 17; ++frame) {
        world.Step();
        EXPECT_NEAR(player->IKWeight(), 3.5f * kDt * frame, 1e-5f) << "frame " << frame;
        EXPECT_FLOAT_EQ(Left(), player->IKWeight());
        EXPECT_FLOAT_EQ(Right(), player->IKWeight());
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), player->IKWeight());
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), player->IKWeight());
    }
    world.Step();
    EXPECT_FLOAT_EQ(player->IKWeight(), 1.0f);
    // The goals are the targets'.
    const Transform* left = Body().Find("Left Hand Target");
    const Transform* right = Body().Find("Right Hand Target");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand), left->Position(), 1e-5f);
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::RightHand), right->Position(), 1e-5f);
    EXPECT_NEAR(Math::Angle(animator->GetIKRotation(AvatarIKGoal::LeftHand), left->Rotation()), 0.0f, 1e-2f);
    EXPECT_NEAR(Math::Angle(animator->GetIKRotation(AvatarIKGoal::RightHand), right->Rotation()), 0.0f, 1e-2f);
}

TEST_F(PlayerHandsTest, ATallTowerStillWeighsOneAndAnEmptyOneLetsGo) {
    for (int i = 0; i < 4; ++i) tower->AddToStack(Item(), StackType::Food);
    world.StepSeconds(2.0f);
    ASSERT_EQ(tower->Count(), 4);
    // The tower's height only decides whether the hands reach, not how far: four items give the
    // same weight as one.
    EXPECT_FLOAT_EQ(player->IKWeight(), 1.0f);
    EXPECT_FLOAT_EQ(Left(), 1.0f);

    for (int i = 0; i < 3; ++i) ASSERT_NE(tower->RemoveFromStack(), nullptr);
    // Five frames would be enough to see the weight fall, by about 0.29, if it had started to let
    // go with one item left.
    world.Step(5);
    EXPECT_FLOAT_EQ(player->IKWeight(), 1.0f) << "one item still needs both hands";
    ASSERT_NE(tower->RemoveFromStack(), nullptr);
    ASSERT_EQ(tower->Height(), 0);
    // Letting go runs at the same rate as reaching: 0.0083 is left after 17 frames, and the 18th
    // stops at 0 instead of going below it.
    for (int frame = 1; frame <= 17; ++frame) {
        world.Step();
        EXPECT_NEAR(player->IKWeight(), 1.0f - 3.5f * kDt * frame, 1e-5f) << "frame " << frame;
    }
    world.Step();
    EXPECT_FLOAT_EQ(player->IKWeight(), 0.0f);
    EXPECT_FLOAT_EQ(Left(), 0.0f);
}

TEST_F(PlayerControllerTest, AHandWithoutATargetIsLeftToTheAnimation) {
    // Uses the base fixture because PlayerHandsTest would already have loaded a scene with both
    // targets.
    Load({.rightHandTarget = false});
    world.Step();
    player->Stack()->AddToStack(GameObject::Create("Cup").transform(), StackType::Food);
    // 30 frames are more than the 18 needed for full weight, so the right hand's 0 is a final
    // value and not one still rising.
    world.Step(30);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
}

} // namespace
