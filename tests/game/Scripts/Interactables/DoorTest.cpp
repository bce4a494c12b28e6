/*
 * Checks how a Door swings its hinge: which way it turns for an opener, how long a turn takes, how
 * turns combine, and how closing brings the hinge back to zero. Load builds a fresh scene, after
 * which the tests of the motion call OpenDoor and CloseDoor directly with a bare object as the
 * opener. The last test moves the player instead and leaves those calls to the trigger. Poses are
 * compared as angles between rotations after stepping simulated time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Interactables/Door.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Degrees between the hinge and a pose given in Euler angles.
float Off(const Transform& hinge, const Vector3& euler) { return Math::Angle(hinge.LocalRotation(), Math::Euler(euler)); }

class DoorTest : public ::testing::Test {
public:
    test::TestWorld world;
    // door and hinge point into the scene of the latest Load, which sets both again, so a copy
    // kept from before a reload must not be used.
    Door* door = nullptr;
    Transform* hinge = nullptr;

    // doorSettings is pasted behind the hinge reference, so a non-empty value must begin with a
    // comma. The player starts at z = 20, far outside the trigger, which reaches 1.5 units from
    // the door in x and z.
    void Load(float doorYaw = 0, const std::string& doorSettings = "") {
        Physics::Install();
        std::string scene = R"({"objects": [
          {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 20]}, "components": [
            {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "PlayerController"}]},
          {"name": "Door", "transform": {"position": [0, 0, 0], "rotation": [0, )" +
                            std::to_string(doorYaw) + R"(, 0]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]}},
            {"type": "Door", "settings": {"doorTransform": {"ref": "hinge"})" +
                            doorSettings + R"(}}],
           "children": [{"id": "hinge", "name": "Hinge", "transform": {"position": [-0.8, 0, 0]}}]}]})";
        ASSERT_TRUE(world.LoadSceneFromString(scene, "Restaurant01"));
        door = World::Get().Find("Door")->GetComponent<Door>();
        ASSERT_NE(door, nullptr);
        hinge = door->DoorTransform();
        ASSERT_NE(hinge, nullptr);
        world.Step();
    }

    // The opener has no collider, so it cannot set off the trigger, and the door moves just by the
    // test's own calls.
    Transform& Opener(const Vector3& at) {
        GameObject& go = GameObject::Create("Opener");
        go.transform().SetPosition(at);
        return go.transform();
    }
};

TEST_F(DoorTest, HasItsDefaultTimingAndAngle) {
    Load();
    EXPECT_FLOAT_EQ(door->OpenDuration(), 0.4f);
    EXPECT_FLOAT_EQ(door->CloseDuration(), 0.5f);
    EXPECT_EQ(door->OpenAngle(), Vector3(0, 90, 0));
}

TEST_F(DoorTest, TurnsAwayFromTheOpener) {
    struct Case {
        float doorYaw;
        Vector3 opener;
        float expectedY;
        const char* what;
    };
    // The expected sign follows the opener's offset along the door's facing, with zero counting as
    // in front. At yaw 0 the facing is +z, so {1, 5, -0.2} gives -0.2 and -90 degrees whatever its
    // height. At yaw 90 it is +x, so {1, 0, -2} gives 1 and +90.
    const Case cases[] = {
        {0, {0, 0, 2}, 90, "in front"},
        {0, {0, 0, -2}, -90, "behind"},
        {0, {0, 0, 0}, 90, "exactly at the door counts as in front"},
        {0, {0, 0, 0.000001f}, 90, "a hair in front"},
        {0, {3, 0, 0}, 90, "level with the door counts as in front"},
        {0, {1, 5, -0.2f}, -90, "high up but slightly behind"},
        {90, {2, 0, 0}, 90, "in front of a door facing +x"},
        {90, {-2, 0, 0}, -90, "behind a door facing +x"},
        {90, {1, 0, -2}, 90, "ahead and well to the side of a door facing +x"},
    };
    for (const Case& c : cases) {
        Load(c.doorYaw);
        door->OpenDoor(Opener(c.opener));
        // This is half of the default 0.4 s. The hinge must have left the closed pose without
        // reaching the open one, so a turn that jumps at once fails here.
        world.StepSeconds(0.2f);
        float halfway = Off(*hinge, {0, 0, 0});
        EXPECT_GT(halfway, 10.0f) << c.what;
        EXPECT_GT(Off(*hinge, {0, c.expectedY, 0}), 10.0f) << c.what << ": still turning at 0.2 s";
        world.StepSeconds(0.2f);
        EXPECT_LT(Off(*hinge, {0, c.expectedY, 0}), 0.05f) << c.what;
        world.Step(30);
        EXPECT_LT(Off(*hinge, {0, c.expectedY, 0}), 0.05f) << c.what << ": an open door stays open";
    }
}

TEST_F(DoorTest, OpensByTheSceneAngleAboutTheHingesOwnAxes) {
    Load(0, R"(, "openAngle": [0, 0, 45], "openDuration": 0.25)");
    hinge->SetLocalRotation(Math::Euler(0, 30, 0));
    door->OpenDoor(Opener({0, 0, -1}));
    world.StepSeconds(0.25f);
    // Multiplying the turn on the right applies it about the hinge's own axes, on top of its yaw
    // of 30. The opener stands behind, so the scene's 45 becomes -45.
    Quaternion expected = Math::Euler(0, 30, 0) * Math::Euler(0, 0, -45);
    EXPECT_LT(Math::Angle(hinge->LocalRotation(), expected), 0.05f);
}

TEST_F(DoorTest, OverlappingOpensAddUp) {
    // A customer opens, and the player walks in 0.1 s later, both from the front.
    Load();
    // Each call adds its own 90 degrees instead of aiming at a fixed open pose, so the total is
    // 180. The second turn ends at 0.1 + 0.4 = 0.5 s, and the check comes at 0.6 s.
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.1f);
    door->OpenDoor(Opener({0.5f, 0, 1}));
    world.StepSeconds(0.5f);
    EXPECT_LT(Off(*hinge, {0, 180, 0}), 0.05f);

    // From opposite sides the turns cancel out.
    Load();
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.1f);
    door->OpenDoor(Opener({0, 0, -2}));
    world.StepSeconds(0.5f);
    EXPECT_LT(Off(*hinge, {0, 0, 0}), 0.05f);

    // One after the other, the second turns on from where the first stopped.
    Load();
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.5f);
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.5f);
    EXPECT_LT(Off(*hinge, {0, 180, 0}), 0.05f);
}

TEST_F(DoorTest, ClosingBouncesBackToZeroInHalfASecond) {
    Load();
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.5f);
    door->CloseDoor();
    float previous = Off(*hinge, {0, 0, 0});
    int bounces = 0;
    // Thirty steps make 0.5 s, so these 29 stop one frame before the door should be closed. A rise
    // counts as a bounce above 0.01 degrees, which keeps rounding noise out.
    for (int frame = 1; frame < 30; ++frame) {
        world.Step();
        float now = Off(*hinge, {0, 0, 0});
        if (now > previous + 0.01f) ++bounces;
        previous = now;
    }
    EXPECT_GT(bounces, 0) << "an out-bounce swings away from closed again before settling";
    EXPECT_GT(previous, 0.5f) << "not yet closed one frame before 0.5 s";
    world.Step();
    EXPECT_LT(Off(*hinge, {0, 0, 0}), 0.05f);
}

TEST_F(DoorTest, ACloseAfterADoubleOpenStillEndsClosed) {
    Load();
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.1f);
    door->OpenDoor(Opener({0, 0, 2}));
    world.StepSeconds(0.2f);
    // At 0.3 s the first turn has 0.1 s left and the second 0.2 s. Closing has to win over both,
    // since a turn that went on adding would leave the hinge away from zero.
    door->CloseDoor(); // while the second turn is still running
    world.StepSeconds(0.5f);
    EXPECT_LT(Off(*hinge, {0, 0, 0}), 0.05f);
}

TEST_F(DoorTest, ThePlayerOpensItFromTheSideItComesFromAndClosesItOnLeaving) {
    Load();
    GameObject* player = World::Get().Find("Player");
    // The side depends on where the player stands on entering the trigger: it jumps from z = 20,
    // in front, to z = -1 and counts as coming from behind. Later it jumps from z = -20 to z = 1
    // and gets the opposite turn.
    player->transform().SetPosition({0, 0, -1});
    world.StepSeconds(0.4f);
    EXPECT_LT(Off(*hinge, {0, -90, 0}), 0.05f) << "the player came from behind";
    player->transform().SetPosition({0, 0, -20});
    world.StepSeconds(0.5f);
    EXPECT_LT(Off(*hinge, {0, 0, 0}), 0.05f);

    player->transform().SetPosition({0.5f, 0, 1});
    world.StepSeconds(0.4f);
    EXPECT_LT(Off(*hinge, {0, 90, 0}), 0.05f) << "and now from the front";
}

} // namespace
