/*
 * Drives the static Input queries through the fixture's scripted source: keys, buttons, axes,
 * wheel and mouse are set on world.input(), and world.Step() makes them the state of one frame.
 * Down and up answers therefore depend on what changed between two steps, and frames are counted
 * in steps. The tests also fix which source wins for an axis and how names that were never set up
 * are reported.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;

class InputTest : public engine::test::HeadlessFixture {};

TEST_F(InputTest, MovementAxesFollowTheKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Two keys for the same direction still give 1, not 2 (S with Down is -1), and opposite keys
    // cancel to 0.
    for (const Case& c : std::vector<Case>{{{}, 0, 0},
                                           {{KeyCode::D}, 1, 0},
                                           {{KeyCode::LeftArrow}, -1, 0},
                                           {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
                                           {{KeyCode::S, KeyCode::DownArrow}, 0, -1},
                                           {{KeyCode::A, KeyCode::D}, 0, 0},
                                           {{KeyCode::Q, KeyCode::E}, 0, 0}}) {
        for (KeyCode k : c.held) world.input().Hold(k);
        world.Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size();
        // Without the release, this case's keys would still be held in the next one's step.
        for (KeyCode k : c.held) world.input().Release(k);
    }
}

TEST_F(InputTest, KeysGoDownAndUpOnceEach) {
    // Both ends count: held in frames 2, 3 and 4, so the up edge falls in frame 5.
    world.input().HoldBetween(KeyCode::Q, 2, 4);
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        world.Step();
        seen.push_back(std::string(Input::GetKeyDown(KeyCode::Q) ? "down " : "") + (Input::GetKey(KeyCode::Q) ? "held" : "-") +
                       (Input::GetKeyUp(KeyCode::Q) ? " up" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "down held", "held", "held", "- up", "-"}));
}

TEST_F(InputTest, AKeyPressedForOneFrameIsDownThenUp) {
    world.Step();
    // Press lasts for the next step alone; the step after it reports the key as up without a
    // Release.
    world.input().Press(KeyCode::E);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, NamedButtonsGoDownOnceWhicheverKeyPressesThem) {
    Input::BindButton("TestMoney", KeyCode::M);
    Input::BindButton("TestMoney", KeyCode::Mouse1);
    // The spans overlap so that the button stays held from frame 1 to 5. Mouse1 joining in frame 2
    // must not give a second down, nor may M leaving after frame 3 break the hold.
    world.input().HoldBetween(KeyCode::M, 1, 3);
    world.input().HoldBetween(KeyCode::Mouse1, 2, 5);
    std::vector<int> downs;
    for (int frame = 1; frame <= 6; ++frame) {
        world.Step();
        if (Input::GetButtonDown("TestMoney")) downs.push_back(frame);
        EXPECT_EQ(Input::GetButton("TestMoney"), frame <= 5) << frame;
    }
    EXPECT_EQ(downs, (std::vector<int>{1}));
    EXPECT_TRUE(Input::GetButtonUp("TestMoney") || !Input::GetButton("TestMoney"));
    // Mouse1 was last held in frame 5, so in frame 6 the mouse button itself reports its up edge.
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, DefaultButtonsAndDeclaredOnes) {
    world.input().Press(KeyCode::Return);
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // Binding to None declares the name without giving it a key: it reads false, and the empty log
    // shows that asking for it is no error.
    Input::BindButton("InstantUnlock", KeyCode::None);
    EXPECT_FALSE(Input::GetButtonDown("InstantUnlock"));
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(InputTest, UnknownNamesAreReportedOnce) {
    // Asking three times must log one line per name, in the order the names were first asked for;
    // otherwise a query made each frame would flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButtonDown("Fly"));
        EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    }
    EXPECT_EQ(world.log().Errors(),
              (std::vector<std::string>{"Input button 'Fly' is not set up", "Input axis 'Throttle' is not set up"}));
}

TEST_F(InputTest, TheWheelGivesATenthPerNotchForOneFrame) {
    // Three notches are due in the second step, so the first must still read zero.
    world.input().ScrollAt(2, 3);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_EQ(Input::MouseScrollDelta(), engine::Vector2(0, 3));
    world.input().Scroll(-1);
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, AnOverrideWinsOverScriptedAxesAndKeys) {
    world.input().Hold(KeyCode::D);
    // A scripted axis value stands in for the keys of that axis only; Horizontal still comes from
    // D.
    world.input().SetAxis("Vertical", 0.25f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);

    Input::SetAxisOverride("Horizontal", -0.5f);
    Input::SetAxisOverride("Vertical", 0.75f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.75f);

    Input::ClearAxisOverride("Horizontal");
    // Both layers above the keys have to go before Vertical falls back to them, and with neither W
    // nor S held that is 0. Horizontal returns to 1 because D was never released.
    world.input().ClearAxis("Vertical");
    Input::ClearAxisOverride("Vertical");
    world.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, MouseMotionAndButtons) {
    world.input().SetMousePosition({100, 50});
    // This step sets the point the motion is measured from. The next moves by (30, -10) pixels,
    // and at a tenth per pixel the axes read 3 and -1.
    world.Step();
    world.input().SetMousePosition({130, 40});
    world.input().Press(KeyCode::Mouse0);
    world.Step();
    EXPECT_EQ(Input::MousePosition(), engine::Vector2(130, 40));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST(KeyCodeNames, RoundTrip) {
    // Two keys sharing a name would fail here, since the name can lead back to only one of them.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << i;
    }
    EXPECT_EQ(engine::KeyCodeFromName("Hyper"), KeyCode::None);
}

} // namespace
