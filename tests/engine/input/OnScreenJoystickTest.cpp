/*
 * Tests a touch stick that turns a pointer drag into the Horizontal and Vertical axes. A press on
 * free screen fixes the origin, each later step divides the pointer's offset by the radius and
 * clamps it to the unit circle, and a release gives the axes back to the keyboard. The interface
 * has first claim on a press, which the tests check through ConsumedPointer. The stick and the
 * interface are static state, so the fixture resets the stick inside the interface's own set-up
 * and tear-down. The last test draws through a real window and reads pixels back.
 */
#include "engine/input/OnScreenJoystick.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/JoystickDrawing.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/Screenshot.h"

namespace {

using namespace engine;

// A 1280x720 screen with the interface and the stick in the frame, in the order the game installs them.
class OnScreenJoystickTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        OnScreenJoystick::Reset();
    }
    void TearDown() override {
        OnScreenJoystick::Reset();
        UiTest::TearDown();
    }

    // With draw false the interface makes no draw data and the stick draws nothing either, though
    // its axes still work.
    static void InstallBoth(bool draw = false) {
        UiSystem::Get().Install(draw);
        OnScreenJoystick::Install();
    }
    // The position is set before the button so that one step sees both, and the stick takes this
    // point as its origin. The button stays held until Lift.
    void Press(Vector2 at) {
        world.input().SetMousePosition(at);
        world.input().Hold(KeyCode::Mouse0);
        world.Step();
    }
    void MoveTo(Vector2 at) {
        world.input().SetMousePosition(at);
        world.Step();
    }
    // The pointer stays where it was; only the button changes.
    void Lift() {
        world.input().Release(KeyCode::Mouse0);
        world.Step();
    }
    static Vector2 Axes() { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
};

void ExpectAxes(Vector2 expected, const char* what) {
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected.x, 1e-5f) << what;
    EXPECT_NEAR(Input::GetAxis("Vertical"), expected.y, 1e-5f) << what;
    // Compared exactly, unlike the values above, because the smoothed and the raw query must
    // return the same number.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), Input::GetAxis("Horizontal")) << what << ": raw, no smoothing";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), Input::GetAxis("Vertical")) << what << ": raw, no smoothing";
}

// One drag from a fixed origin. The drag is in screen pixels with y up, and the expected value is
// the axis pair.
struct DragCase {
    const char* name;
    int screenHeight;
    // Radius in pixels on a screen 720 high; it grows with the height, so 100 becomes 200 at 1440.
    float referenceRadius;
    Vector2 drag;
    Vector2 expected;
};

TEST_F(OnScreenJoystickTest, TheDragOverTheRadiusIsTheValueKeptInsideTheUnitCircle) {
    const DragCase cases[] = {
        {"half the radius right", 720, 100, {50, 0}, {0.5f, 0}},
        {"a quarter down", 720, 100, {0, -25}, {0, -0.25f}},
        {"diagonal inside", 720, 100, {30, 40}, {0.3f, 0.4f}},
        {"a hair off the origin is not dead", 720, 100, {1, 0}, {0.01f, 0}},
        {"on the origin", 720, 100, {0, 0}, {0, 0}},
        {"past the rim clamps", 720, 100, {300, 0}, {1, 0}},
        {"past the rim diagonally keeps the direction", 720, 100, {-300, 400}, {-0.6f, 0.8f}},
        {"twice as high a screen doubles the radius", 1440, 100, {100, 0}, {0.5f, 0}},
        {"a smaller radius", 720, 50, {0, 25}, {0, 0.5f}},
    };
    InstallBoth();
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(1280, c.screenHeight);
        OnScreenJoystick::SetRadius(c.referenceRadius);
        const Vector2 origin{640, 360};
        Press(origin);
        ASSERT_TRUE(OnScreenJoystick::IsActive());
        MoveTo(origin + c.drag);
        // For the drag (-300, 400) the length is 500 against a radius of 100: the offset (-3, 4)
        // has length 5 and is scaled down to (-0.6, 0.8). Clamping each axis by itself would give
        // (-1, 1) and lose the direction.
        ExpectAxes(c.expected, c.name);
        Vector2 knob = OnScreenJoystick::Knob();
        float radius = c.referenceRadius * static_cast<float>(c.screenHeight) / 720.0f;
        // The knob stops at the rim: the 300 pixel drag leaves it at 640 + 100 = 740, not under
        // the pointer at 940.
        EXPECT_NEAR(knob.x, origin.x + c.expected.x * radius, 1e-3f);
        EXPECT_NEAR(knob.y, origin.y + c.expected.y * radius, 1e-3f);
        // Ends the press so that the next case starts with a new one under its own screen size and
        // radius.
        Lift();
    }
}

TEST_F(OnScreenJoystickTest, TheOriginStaysWhereThePressBegan) {
    InstallBoth();
    Press({200, 200});
    ExpectAxes({0, 0}, "the press itself");
    MoveTo({260, 200});
    ExpectAxes({0.6f, 0}, "dragged right");
    MoveTo({700, 200});
    ExpectAxes({1, 0}, "far past the rim");
    // An origin pulled along by the far drag would now be at 600, and this point would read -1
    // instead of 0.3.
    MoveTo({230, 200});
    ExpectAxes({0.3f, 0}, "back inside: still measured from the first point, not dragged along");
    MoveTo({200, 120});
    ExpectAxes({0, -0.8f}, "below the origin");
    EXPECT_EQ(OnScreenJoystick::Origin(), Vector2(200, 200));
}

TEST_F(OnScreenJoystickTest, ReleasingReadsZeroInThatFrameAndTheNextPressStartsAfresh) {
    InstallBoth();
    Press({400, 300});
    MoveTo({450, 300});
    ExpectAxes({0.5f, 0}, "held");
    // The pointer moves in the same step as the release. Measured from the origin it would give
    // (0.8, 0.3), so zero shows that the release wins over the move.
    world.input().SetMousePosition({480, 330});
    Lift();
    EXPECT_FALSE(OnScreenJoystick::IsActive());
    ExpectAxes({0, 0}, "the frame it came up");
    MoveTo({600, 300});
    ExpectAxes({0, 0}, "the pointer moving with the button up");

    Press({900, 500});
    EXPECT_EQ(OnScreenJoystick::Origin(), Vector2(900, 500));
    ExpectAxes({0, 0}, "a new press at a new place");
    MoveTo({900, 450});
    ExpectAxes({0, -0.5f}, "measured from the new place");
}

TEST_F(OnScreenJoystickTest, APressOnAnElementThatCatchesTouchesBelongsToTheInterface) {
    // The flags set up the element: whether it has a Button and whether it catches touches. The
    // last one says if the stick should get the press.
    struct Case {
        const char* name;
        bool button;
        bool catches;
        bool joystick;
    };
    const Case cases[] = {
        {"a button", true, true, false},
        {"a plain panel catching touches", false, true, false},
        {"a decoration that lets touches through", false, false, true},
    };
    InstallBoth();
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 40..160 x 70..130 on the screen.
        Image& image = MakeImage(c.name, canvas.transform(), {100, 100}, {120, 60});
        image.raycastTarget = c.catches;
        if (c.button) image.gameObject().AddComponent<Button>();
        Press({100, 100});
        EXPECT_EQ(OnScreenJoystick::IsActive(), c.joystick);
        EXPECT_EQ(UiSystem::Get().ConsumedPointer(), c.catches);
        // The move ends 150 pixels from the press. If the stick owns the press it clamps to 1; if
        // the interface took it, leaving the element must not hand it over.
        MoveTo({250, 100}); // off the element
        ExpectAxes(c.joystick ? Vector2(1, 0) : Vector2(0, 0), c.name);
        Lift();
        // The elements share one spot, so an earlier one left active would catch the press meant
        // for the decoration.
        image.gameObject().SetActive(false);
    }
    Press({600, 400});
    EXPECT_TRUE(OnScreenJoystick::IsActive()) << "free screen beside the elements";
}

TEST_F(OnScreenJoystickTest, TheKeyboardDrivesTheAxesWhileTheStickIsIdle) {
    InstallBoth();
    world.input().Hold(KeyCode::D);
    world.Step();
    ExpectAxes({1, 0}, "never touched");

    Press({640, 360});
    // D stays held throughout, so -0.5 shows the stick replacing the key's value rather than
    // adding to it, which would give 0.5.
    MoveTo({590, 360});
    ExpectAxes({-0.5f, 0}, "the stick while it is held, D or not");
    Lift();
    ExpectAxes({1, 0}, "D again once it is up");

    world.input().Release(KeyCode::D);
    world.input().Hold(KeyCode::UpArrow);
    world.Step();
    ExpectAxes({0, 1}, "arrows too");
}

TEST_F(OnScreenJoystickTest, IdleItLeavesOverridesItDidNotSet) {
    InstallBoth();
    Press({640, 360});
    MoveTo({690, 360});
    Lift();
    // Set after the stick has been used and let go. A stick that cleared the axes in each idle
    // step would wipe this value within the three steps below.
    Input::SetAxisOverride("Horizontal", 0.25f);
    world.Step(3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
}

TEST_F(OnScreenJoystickTest, TheRingAndKnobAreDrawnOverTheInterfaceFrame) {
    InstallBoth(true);
    Press({300, 200});
    MoveTo({500, 200}); // past the rim: the knob sits on it
    Rect ring, knob;
    ASSERT_TRUE(JoystickDrawing::LastDrawnBounds(ring, knob));
    // Anti-aliasing adds a pixel's fringe.
    EXPECT_NEAR(ring.Center().x, 300, 0.5f);
    EXPECT_NEAR(ring.Center().y, 200, 0.5f);
    // Twice the default radius of 100, at a screen height of 720.
    EXPECT_NEAR(ring.width, 200, 2.5f);
    EXPECT_NEAR(ring.height, 200, 2.5f);
    // The rim lies at 300 + 100 = 400, while the pointer is at 500.
    EXPECT_NEAR(knob.Center().x, 400, 0.5f) << "at the clamped knob, not at the pointer";
    EXPECT_NEAR(knob.Center().y, 200, 0.5f);
    EXPECT_NEAR(knob.width, 80, 2.5f);

    Lift();
    EXPECT_FALSE(JoystickDrawing::LastDrawnBounds(ring, knob)) << "nothing while idle";
}

TEST_F(OnScreenJoystickTest, NothingIsDrawnWhenTheInterfaceDoesNotDraw) {
    UiSystem::Get().Draw(); // an old frame is lying about
    InstallBoth(false);
    Rect ring, knob;
    Press({300, 200});
    EXPECT_FALSE(JoystickDrawing::LastDrawnBounds(ring, knob)) << "the press";
    MoveTo({350, 200});
    ExpectAxes({0.5f, 0}, "the stick works headless");
    EXPECT_FALSE(JoystickDrawing::LastDrawnBounds(ring, knob)) << "the drag";
}

// Through the real GL backend (run under xvfb-run -a): the knob shows over an interface panel.
TEST(OnScreenJoystickXvfb, TheKnobReachesTheScreenOverThePanels) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a";
    // No fixture here, so the test clears the world itself, before and after.
    World::Reset();
    Window window;
    Renderer renderer;
    ASSERT_TRUE(window.Open("joystick test", 320, 240, false));
    ASSERT_TRUE(renderer.Init());
    ASSERT_TRUE(UiSystem::Get().InitGraphics());
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    canvas.scaleWithScreenSize = false;
    auto& panel = GameObject::Create("Panel", &canvas.transform());
    auto& rt = panel.AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    // Pure red has no green, so the green channel alone tells the light stick from the panel.
    panel.AddComponent<Image>().color = {1, 0, 0, 1};

    // The process id keeps test processes running at once from overwriting each other's picture.
    auto path = (std::filesystem::temp_directory_path() / ("joystick_xvfb_" + std::to_string(::getpid()) + ".png")).string();
    renderer.BeginFrame();
    renderer.RenderMain();
    UiSystem::Get().Draw();
    // The stick has to be added after the interface has built its frame and before that frame's
    // draw data is rendered; being last is what puts it on top.
    EXPECT_TRUE(JoystickDrawing::Draw({160, 120}, {220, 120}, 60));
    UiSystem::Get().RenderDrawData();
    // Taken before the swap, since the back buffer's content is undefined afterwards.
    ASSERT_TRUE(renderer.Screenshot(path));
    window.Swap();
    test::Screenshot picture;
    ASSERT_TRUE(picture.Load(path));
    // Interface positions: y from the bottom.
    EXPECT_GT(picture.AtFromBottom(220, 120)[1], 150) << "the knob, light over the red panel";
    EXPECT_LT(picture.AtFromBottom(40, 200)[1], 20) << "the panel away from the stick";
    // This point is 59 pixels below the centre, just within the rim at 60, so it falls on the
    // ring's stroke.
    EXPECT_GT(picture.AtFromBottom(160, 61)[1], 80) << "the ring at the bottom of the rim";
    std::filesystem::remove(path);

    // Graphics objects are released while the window and its GL context still exist, so the window
    // closes last.
    UiSystem::Get().ShutdownGraphics();
    renderer.Shutdown();
    window.Close();
    World::Reset();
    // The screen size is static and outlives this test, so the usual size is put back for whatever
    // runs next in the process.
    Screen::SetSize(1280, 720);
}

} // namespace
