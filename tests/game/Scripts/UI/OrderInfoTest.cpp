/*
 * Drives one order bubble through ShowInfo and HideInfo and checks its text, icon, visibility and
 * place on the screen. SetUp loads a scene with a camera, two objects to follow and the bubble,
 * and keeps pointers into it for the tests. The bubble switches itself off in its first frame, so
 * the tests step the world once before they show anything. Following also happens in the frame, so
 * a position is compared only after another step.
 */
#include "game/Scripts/UI/OrderInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector3;
using Marblequay::Velvetorchid::OrderInfo;

// The restaurant's camera, a customer and a car, and one bubble as the restaurant scenes hold them.
constexpr const char* kBubbleScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 14, -13], "rotation": [50, 0, 0]},
   "components": [{"type": "Camera", "settings": {"fieldOfView": 50}}]},
  {"name": "Customer", "transform": {"position": [1, 0, 4]}},
  {"name": "Car", "transform": {"position": [-6, 0, 2]}},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"id": "bubble", "prefab": "prefabs/OrderBubble.json", "name": "Bubble"}]}
]})";

// Hidden ones included.
using engine::test::Named;

// The tolerance of 0.001 on each axis absorbs float rounding in the projection and still shows a
// bubble that lags by a frame.
void ExpectAt(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class OrderInfoTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        // Set before the scene loads, because the projected points depend on the screen size. With
        // a width of 1280 the middle lies at x = 640, which one test relies on.
        engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(world.LoadSceneFromString(kBubbleScene));
        bubble = Named("Bubble").GetComponent<OrderInfo>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_NE(bubble, nullptr);
        icon = &Named("Icon");
        amount = Named("Amount").GetComponent<Text>();
        ASSERT_NE(amount, nullptr);
        customer = &Named("Customer").transform();
        car = &Named("Car").transform();
    }
    // The screen size is shared static state that outlives the world.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // The point the bubble marks for a followed object, on the screen.
    static Vector3 ScreenPointOver(const Transform& followed) {
        // The 2.5 is added in world space, before the projection. It reads the position at the
        // time of the call, so for a moving object call it after the step being checked.
        return Camera::Main()->WorldToScreenPoint(followed.Position() + Vector3(0.0f, 2.5f, 0.0f));
    }

    // These point into the loaded scene and own nothing; they are good only while their objects
    // live.
    OrderInfo* bubble = nullptr;
    GameObject* icon = nullptr;
    Text* amount = nullptr;
    Transform* customer = nullptr;
    Transform* car = nullptr;
};

TEST_F(OrderInfoTest, ABubbleHidesItselfBeforeTheFirstFrame) {
    EXPECT_TRUE(bubble->gameObject().ActiveSelf()) << "active as the scene loads";
    world.Step();
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    EXPECT_EQ(bubble->Displayer(), nullptr);
    // Later frames must not bring it back without a ShowInfo.
    world.Step(5);
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
}

TEST_F(OrderInfoTest, TheCountShowsTheIconAndNothingLeftShowsNoSeat) {
    world.Step();
    struct Case {
        int32_t amount;
        bool icon;
        const char* text;
    };
    // In this order, so the icon has to come back after being hidden.
    const std::vector<Case> cases = {{3, true, "3"},          {0, false, "NO SEAT!"}, {1, true, "1"},
                                     {-2, false, "NO SEAT!"}, {12, true, "12"},       {-2147483647 - 1, false, "NO SEAT!"}};
    // A count above zero shows the icon and the number; zero and below, down to the lowest 32-bit
    // value, hide the icon and show the fixed text.
    for (const Case& c : cases) {
        bubble->ShowInfo(customer, c.amount);
        EXPECT_TRUE(bubble->gameObject().ActiveSelf()) << c.amount;
        EXPECT_EQ(bubble->Displayer(), customer) << c.amount;
        EXPECT_EQ(icon->ActiveSelf(), c.icon) << c.amount;
        EXPECT_EQ(amount->GetText(), c.text) << c.amount;
        // The hiding belongs to the first frame alone; a bubble that repeated it would vanish
        // here.
        world.Step();
        EXPECT_TRUE(bubble->gameObject().ActiveSelf()) << "stays shown after the next frame, " << c.amount;
    }
}

TEST_F(OrderInfoTest, ABubbleSitsOnTheScreenPointAboveItsCustomer) {
    world.Step();
    bubble->ShowInfo(customer, 3);
    world.Step();
    // Written out instead of using ScreenPointOver: (1, 0, 4) raised by 2.5 gives (1, 2.5, 4).
    Vector3 expected = Camera::Main()->WorldToScreenPoint(Vector3(1.0f, 2.5f, 4.0f));
    ExpectAt(bubble->transform().Position(), expected, "customer at (1, 0, 4)");
    EXPECT_GT(expected.z, 0.0f);
    EXPECT_GT(expected.x, 640.0f) << "right of the screen's middle, as the customer stands right of the camera";

    // Moved by a tween: the bubble follows where the frame's animation left it, not a frame late.
    engine::Tweens::Move(*customer, Vector3(4.0f, 0.0f, 1.0f), 0.5f);
    // Ten frames are about a third of the half-second tween, so the customer is still moving when
    // the positions are compared.
    world.Step(10);
    ExpectAt(bubble->transform().Position(), ScreenPointOver(*customer), "while the customer moves");
}

TEST_F(OrderInfoTest, ShowingForAnotherObjectMovesTheBubbleToIt) {
    world.Step();
    bubble->ShowInfo(customer, 2);
    world.Step();
    // No HideInfo comes between: a second ShowInfo replaces the followed object by itself.
    bubble->ShowInfo(car, 1);
    EXPECT_EQ(bubble->Displayer(), car);
    world.Step();
    ExpectAt(bubble->transform().Position(), ScreenPointOver(*car), "over the car");
    customer->SetPosition(Vector3(3.0f, 0.0f, 3.0f));
    world.Step();
    ExpectAt(bubble->transform().Position(), ScreenPointOver(*car), "the customer no longer moves it");
}

TEST_F(OrderInfoTest, HidingStopsTheFollowing) {
    world.Step();
    bubble->ShowInfo(customer, 2);
    world.Step();
    // A copy, taken before hiding, to compare with after the customer has moved.
    Vector3 where = bubble->transform().Position();
    bubble->HideInfo();
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    EXPECT_EQ(bubble->Displayer(), nullptr);
    customer->SetPosition(Vector3(-3.0f, 0.0f, 6.0f));
    world.Step(3);
    ExpectAt(bubble->transform().Position(), where, "hidden bubbles stay put");
    bubble->ShowInfo(customer, 1);
    world.Step();
    ExpectAt(bubble->transform().Position(), ScreenPointOver(*customer), "shown again");
}

TEST_F(OrderInfoTest, ADestroyedDisplayerLeavesTheBubbleWhereItWas) {
    world.Step();
    bubble->ShowInfo(customer, 3);
    world.Step();
    Vector3 where = bubble->transform().Position();
    engine::Destroy(&customer->gameObject());
    // The customer pointer must not be used from here on, since its object is gone after the step.
    world.Step(3);
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    // Nobody called HideInfo, so the bubble itself has to notice that the followed object no
    // longer exists.
    EXPECT_EQ(bubble->Displayer(), nullptr);
    ExpectAt(bubble->transform().Position(), where, "left at its last point");
    EXPECT_EQ(amount->GetText(), "3");
    EXPECT_TRUE(icon->ActiveSelf());
}

TEST_F(OrderInfoTest, APointBehindTheCameraIsNeitherClampedNorHidden) {
    world.Step();
    // The camera stands at z = -13, 14 up, pitched down by 50 degrees. The point (2, 2.5, -40)
    // then has a depth of about 8.8 - 17.4 = -8.6, behind the camera.
    customer->SetPosition(Vector3(2.0f, 0.0f, -40.0f));
    bubble->ShowInfo(customer, 1);
    world.Step();
    Vector3 expected = ScreenPointOver(*customer);
    // Makes sure the chosen point really is behind the camera; otherwise the checks below would
    // prove nothing.
    ASSERT_LT(expected.z, 0.0f);
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    ExpectAt(bubble->transform().Position(), expected, "behind the camera");
}

} // namespace
