/*
 * Checks that a customer's name tag turns with the main camera, and stays as it is when no camera
 * is tagged as the main one. Load builds the names list, the camera and the customer, and must run
 * first because it fills `customer` and `anchor`. Each test then steps the world and compares the
 * tag's world rotation.
 */
#include "game/Characters/CustomerNameTag.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/game/Characters/TestCustomer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Length of the difference of two directions. Between forward vectors it says nothing about roll
// around them.
float Gap(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

class CustomerNameTagTest : public ::testing::Test {
public:
    test::TestWorld world;
    GameObject* customer = nullptr;
    Transform* anchor = nullptr;

    // A restaurant with its names, a camera tagged `cameraTag` looking down at the floor at an angle,
    // and a customer turned sideways, so the tag's own turn differs from its world one.
    void Load(const std::string& cameraTag) {
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
          {"name": "Names", "components": [{"type": "CustomerNames", "settings": {"namesText": "Ada"}}]},
          {"name": "Camera", "tag": ")" + cameraTag + R"(", "transform": {"position": [0, 10, -10], "rotation": [40, 20, 0]},
           "components": [{"type": "Camera"}]}]})",
                                              "Restaurant01"));
        customer = &test::SpawnCustomer(world, {2, 0, 3});
        customer->transform().SetRotation(Math::Euler(0, 90, 0));
        anchor = &test::TagOf(*customer).transform();
    }
    Transform& CameraTransform() { return World::Get().Find("Camera")->transform(); }
};

TEST_F(CustomerNameTagTest, FacesTheWayTheMainCameraLooksEveryFrame) {
    Load("MainCamera");
    world.Step();
    EXPECT_LT(Gap(anchor->Forward(), CameraTransform().Forward()), 1e-5f);

    CameraTransform().SetRotation(Math::Euler(60, -45, 0));
    world.Step();
    EXPECT_LT(Gap(anchor->Forward(), CameraTransform().Forward()), 1e-5f);

    test::TagOf(*customer).HideName();
    EXPECT_FALSE(test::LabelOf(*customer).gameObject().ActiveSelf());
    // Camera and customer both turn here, so a tag that stopped updating with its label hidden
    // would point elsewhere.
    CameraTransform().SetRotation(Math::Euler(30, 170, 0));
    customer->transform().SetRotation(Math::Euler(0, -30, 0));
    world.Step();
    EXPECT_LT(Gap(anchor->Forward(), CameraTransform().Forward()), 1e-5f) << "a hidden label's tag keeps turning";
    world.Step(10);
    EXPECT_FALSE(test::LabelOf(*customer).gameObject().ActiveSelf()) << "nothing shows it again";
    EXPECT_EQ(test::LabelOf(*customer).GetText(), "Ada");
}

TEST_F(CustomerNameTagTest, WithoutAMainCameraItKeepsItsTurn) {
    Load("Untagged");
    // Taken before the first step, so a turn made in any of the three frames shows up.
    const Quaternion before = anchor->Rotation();
    world.Step(3);
    EXPECT_LT(Math::Angle(anchor->Rotation(), before), 1e-3f);
    // The name is written even though no camera steers the tag.
    EXPECT_EQ(test::LabelOf(*customer).GetText(), "Ada");
}

} // namespace
