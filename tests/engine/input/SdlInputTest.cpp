/*
 * Checks how SDL events and key state become the engine's Input. Most tests build SDL events by
 * hand, give them straight to SdlInput and step the world, whose poll turns all that has arrived
 * since the last one into a single frame. Held keys are tested through a keyboard array the test
 * writes, the key table and pointer scaling through static functions. The last tests go through
 * SDL's own queue with a real window, and skip themselves where no video or display is available.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using engine::Input;
using engine::InputFrame;
using engine::KeyCode;
using engine::SdlInput;
using engine::test::ScopedEnv;
using engine::Vector2;

// Builds an event as SDL would deliver it, with state and type in agreement. The default window id
// 0 belongs to no window, since SDL's ids start at 1. The scancode names the physical key; the sym
// is what the current layout makes of it.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return e;
}

// x and y are in window points from the top left, as SDL reports them; turning them over is left
// to the code under test.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x = 0, int y = 0, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MotionEvent(int x, int y, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Sets the whole and the precise count alike, so reading either gives the same result. A flipped
// event keeps its sign here and only marks the direction; the reader has to negate it.
SDL_Event WheelEvent(int notches, bool flipped = false, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// SDL reports focus as a subtype of the window event, so both the type and the inner event are
// needed.
SDL_Event FocusLostEvent() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A keyboard whose SDL key state the test writes.
class FakeKeyboard : public engine::InputSource {
public:
    // Indexed by scancode, nonzero meaning down, the same layout SDL_GetKeyboardState returns.
    std::array<uint8_t, SDL_NUM_SCANCODES> state{};
    // Uses SdlInput's own reading of the array, so only the source of the key state is faked and
    // the mapping is the real one.
    void Poll(InputFrame& frame) override { SdlInput::ReadKeyboard(state.data(), static_cast<int>(state.size()), frame); }
};

class SdlInputTest : public engine::test::HeadlessFixture {
protected:
    // Members are initialised before this body runs, so sdl already exists here although it is
    // declared last. The screen height matters as well: the pointer's y is counted up from it.
    SdlInputTest() {
        engine::Screen::SetSize(1280, 720);
        Input::SetSource(sdl);
    }
    ~SdlInputTest() override { engine::Screen::SetSize(1280, 720); }

    // Skips SDL's queue, so no video subsystem is needed and no stray event can mix in.
    void Send(const SDL_Event& e) { sdl->OnRawEvent(&e); }

    std::shared_ptr<SdlInput> sdl = std::make_shared<SdlInput>();
};

TEST(SdlInputKeys, TheGameKeysReadTheirPhysicalKeys) {
    struct Case {
        KeyCode key;
        SDL_Scancode scancode;
    };
    for (const Case& c : std::vector<Case>{{KeyCode::W, SDL_SCANCODE_W},
                                           {KeyCode::A, SDL_SCANCODE_A},
                                           {KeyCode::S, SDL_SCANCODE_S},
                                           {KeyCode::D, SDL_SCANCODE_D},
                                           {KeyCode::UpArrow, SDL_SCANCODE_UP},
                                           {KeyCode::DownArrow, SDL_SCANCODE_DOWN},
                                           {KeyCode::LeftArrow, SDL_SCANCODE_LEFT},
                                           {KeyCode::RightArrow, SDL_SCANCODE_RIGHT},
                                           {KeyCode::Q, SDL_SCANCODE_Q},
                                           {KeyCode::E, SDL_SCANCODE_E},
                                           {KeyCode::M, SDL_SCANCODE_M},
                                           {KeyCode::U, SDL_SCANCODE_U},
                                           {KeyCode::Escape, SDL_SCANCODE_ESCAPE},
                                           {KeyCode::Return, SDL_SCANCODE_RETURN},
                                           {KeyCode::Space, SDL_SCANCODE_SPACE},
                                           {KeyCode::LeftControl, SDL_SCANCODE_LCTRL},
                                           {KeyCode::Alpha0, SDL_SCANCODE_0},
                                           {KeyCode::Alpha1, SDL_SCANCODE_1},
                                           {KeyCode::Alpha9, SDL_SCANCODE_9},
                                           {KeyCode::F1, SDL_SCANCODE_F1},
                                           {KeyCode::F12, SDL_SCANCODE_F12}}) {
        // Checked in both directions, because a key could find its scancode while the way back
        // leads to another key.
        EXPECT_EQ(SdlInput::ScancodeOf(c.key), c.scancode) << engine::KeyCodeName(c.key);
        EXPECT_EQ(SdlInput::KeyOfScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(SdlInputKeys, EveryKeyboardKeyHasAScancodeOfItsOwn) {
    std::set<int> seen;
    // Relies on the enum's order: the values between None and Mouse0 are the keyboard keys, so a
    // key added there without a scancode fails this test.
    for (int i = static_cast<int>(KeyCode::None) + 1; i < static_cast<int>(KeyCode::Mouse0); ++i) {
        auto key = static_cast<KeyCode>(i);
        int sc = SdlInput::ScancodeOf(key);
        EXPECT_NE(sc, SDL_SCANCODE_UNKNOWN) << engine::KeyCodeName(key);
        // insert reports false in second when the scancode is already in the set, meaning that two
        // keys claim it.
        EXPECT_TRUE(seen.insert(sc).second) << engine::KeyCodeName(key) << " shares " << sc;
        EXPECT_EQ(SdlInput::KeyOfScancode(sc), key) << engine::KeyCodeName(key);
    }
    // Values that are no keyboard key, the closing Count among them, must give the unknown
    // scancode instead of reading outside a table.
    for (KeyCode k : {KeyCode::None, KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2, KeyCode::Count})
        EXPECT_EQ(SdlInput::ScancodeOf(k), SDL_SCANCODE_UNKNOWN) << static_cast<int>(k);
    // Below the range, the unknown scancode, a real key the engine has no code for, the first
    // value past the end, and one far beyond it.
    for (int sc : {-1, 0, static_cast<int>(SDL_SCANCODE_KP_8), static_cast<int>(SDL_NUM_SCANCODES), 100000})
        EXPECT_EQ(SdlInput::KeyOfScancode(sc), KeyCode::None) << sc;
}

TEST(SdlInputKeys, AStateArrayShorterThanAScancodeIsNotReadPastItsEnd) {
    std::array<uint8_t, SDL_NUM_SCANCODES> state{};
    state[SDL_SCANCODE_A] = 1;
    state[SDL_SCANCODE_UP] = 1;
    InputFrame frame;
    // The length passed is the scancode of Up itself, which makes Up the first index outside: A is
    // 4 and gets read, Up is 82 and does not, though its byte is set in the larger array.
    SdlInput::ReadKeyboard(state.data(), SDL_SCANCODE_UP, frame);
    EXPECT_TRUE(frame.held[static_cast<size_t>(KeyCode::A)]);
    EXPECT_FALSE(frame.held[static_cast<size_t>(KeyCode::UpArrow)]);
    // The count shows that no third key was picked up on the way.
    EXPECT_EQ(frame.held.count(), 1u);
}

TEST_F(SdlInputTest, HeldKeysDriveTheAxesAsScriptedKeysDo) {
    // Each row gives the same keys twice, as scancodes for the faked keyboard and as key codes for
    // the scripted source, with the axes both must produce.
    struct Case {
        std::vector<SDL_Scancode> down;
        std::vector<KeyCode> keys; // the same keys, for the scripted source
        float horizontal, vertical;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {}, 0, 0},
             {{SDL_SCANCODE_D}, {KeyCode::D}, 1, 0},
             {{SDL_SCANCODE_A}, {KeyCode::A}, -1, 0},
             {{SDL_SCANCODE_LEFT}, {KeyCode::LeftArrow}, -1, 0},
             {{SDL_SCANCODE_RIGHT}, {KeyCode::RightArrow}, 1, 0},
             {{SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, {KeyCode::W, KeyCode::RightArrow}, 1, 1},
             {{SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, {KeyCode::S, KeyCode::DownArrow}, 0, -1},
             {{SDL_SCANCODE_UP}, {KeyCode::UpArrow}, 0, 1},
             {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {KeyCode::A, KeyCode::D}, 0, 0},
             {{SDL_SCANCODE_Q, SDL_SCANCODE_E}, {KeyCode::Q, KeyCode::E}, 0, 0},
         }) {
        std::string what = c.down.empty() ? std::string("nothing") : SDL_GetScancodeName(c.down[0]);
        if (c.down.size() > 1) what += std::string(" + ") + SDL_GetScancodeName(c.down[1]);

        // A new keyboard for each case starts with nothing held, so no key carries over from the
        // row before.
        auto fake = std::make_shared<FakeKeyboard>();
        for (SDL_Scancode sc : c.down) fake->state[sc] = 1;
        Input::SetSource(fake);
        world.Step();
        // Kept for the second half, where the scripted source has to give exactly these values.
        float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
        EXPECT_EQ(h, c.horizontal) << what;
        EXPECT_EQ(v, c.vertical) << what;
        for (KeyCode k : c.keys) EXPECT_TRUE(Input::GetKey(k)) << what << ": " << engine::KeyCodeName(k);

        auto scripted = std::make_shared<engine::ScriptedInput>();
        for (KeyCode k : c.keys) scripted->Hold(k);
        // Changes the source between two steps; the next step then reads only the scripted keys.
        Input::SetSource(scripted);
        world.Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), h) << what;
        EXPECT_EQ(Input::GetAxis("Vertical"), v) << what;
    }
}

TEST_F(SdlInputTest, AKeyTappedBetweenTwoPollsReadsDownThenUp) {
    // No key is down in SDL's own state here: only the events tell of the tap.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q));
    // The release comes before any poll has seen the press. The tap must still count as held for
    // one whole frame, with the up edge put off to the next.
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));

    // The same path seen from a named button: Escape reaches Cancel from the event alone.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(SdlInputTest, RepeatsAndKeysTheEngineDoesNotKnowPressNothing) {
    // A repeat is the system's doing while a key is held, not a new press. The two events after it
    // carry scancodes that map to None, which must not register as a key either.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E, /*repeat=*/true));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_8));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN));
    world.Step();
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(SdlInputTest, MouseButtonsAreHeldFromDownToUp) {
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    // SDL counts left, middle, right as 1, 2, 3, while the engine has left, right, middle as 0, 1,
    // 2. Subtracting one would swap right and middle, so each button is tried.
    for (const Case& c : std::vector<Case>{{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}}) {
        std::vector<std::string> seen;
        // Writes down all three buttons each frame, so an event landing on the wrong button shows
        // up in the text as well.
        auto record = [&] {
            std::string s;
            for (int b = 0; b < 3; ++b) {
                if (Input::GetMouseButtonDown(b)) s += "down" + std::to_string(b) + " ";
                if (Input::GetMouseButton(b)) s += "held" + std::to_string(b) + " ";
                if (Input::GetMouseButtonUp(b)) s += "up" + std::to_string(b) + " ";
            }
            seen.push_back(s);
        };
        Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton));
        world.Step();
        record();
        // No event arrives for this step: the button stays held from remembered state, and its
        // down edge must be gone.
        world.Step();
        record();
        Send(ButtonEvent(SDL_MOUSEBUTTONUP, c.sdlButton));
        world.Step();
        record();
        world.Step();
        record();
        std::string b = std::to_string(c.button);
        EXPECT_EQ(seen, (std::vector<std::string>{"down" + b + " held" + b + " ", "held" + b + " ", "up" + b + " ", ""}))
            << "SDL button " << int(c.sdlButton);
    }
}

TEST_F(SdlInputTest, AClickWithinOneFrameStillGoesDownThatFrame) {
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Send(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // The button event moves the pointer by itself, with no motion event sent: y 20 from the top
    // is 720 - 1 - 20 = 699 from the bottom.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 699));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfTheButtons) {
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Once focus is gone the release may go to another window, so waiting for it could leave the
    // button held for good.
    Send(FocusLostEvent());
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The up event the window system sends late changes nothing.
    Send(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, WheelNotchesSinceThePollMakeTheScrollAxis) {
    // The notches are sent as separate events before one step. The expected value is their sum,
    // with its sign turned when the events are flipped.
    struct Case {
        std::vector<int> notches;
        bool flipped;
        float expected; // notches, up positive
    };
    for (const Case& c : std::vector<Case>{{{1}, false, 1},
                                           {{1, 1, 1}, false, 3},
                                           {{-2}, false, -2},
                                           {{2, -1}, false, 1},
                                           {{1}, true, -1},
                                           {{}, false, 0}}) {
        std::string what = std::to_string(c.notches.size()) + " events" + (c.flipped ? ", flipped" : "");
        for (int n : c.notches) Send(WheelEvent(n, c.flipped));
        world.Step();
        // Events add up before the tenth is applied: 2 and -1 make one notch, or 0.1.
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f * c.expected) << what;
        EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, c.expected)) << what;
        // The poll uses the count up; without that, one turn of the wheel would scroll on in each
        // later frame.
        world.Step();
        EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << what << ", the frame after";
    }
}

TEST_F(SdlInputTest, ThePointerCountsFromTheBottomLeft) {
    struct Case {
        int x, y;
        Vector2 expected;
    };
    // The bottom row of pixels is y 719 in SDL and 0 here, so the result is 719 - y: 200 becomes
    // 519.
    for (const Case& c : std::vector<Case>{{0, 719, {0, 0}},
                                           {0, 0, {0, 719}},
                                           {1279, 0, {1279, 719}},
                                           {1279, 719, {1279, 0}},
                                           {100, 200, {100, 519}}}) {
        Send(MotionEvent(c.x, c.y));
        world.Step();
        EXPECT_EQ(Input::MousePosition(), c.expected) << c.x << "," << c.y;
    }
    // No event: the pointer stays, and so does its motion axis at rest.
    world.Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 519));
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    // From (100, 519) to (110, 539): the ten and twenty pixels give 1 and 2, and moving up the
    // screen is positive although SDL's y went down.
    Send(MotionEvent(110, 180));
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
}

TEST(SdlInputPointer, WindowPointsScaleToTheDrawablesPixels) {
    struct Case {
        int x, y, windowW, windowH, drawableW, drawableH;
        Vector2 expected;
    };
    // The flip happens in window points and the scaling after it: y 180 of 360 becomes (359 - 180)
    // * 2 = 358. A window size of zero gives no ratio, so the point is read at the drawable's
    // scale, 719 - 180 = 539. The last row has a ratio of 1.5 and shows that fractions are kept:
    // 89 * 1.5 = 133.5.
    for (const Case& c : std::vector<Case>{{0, 359, 640, 360, 1280, 720, {0, 0}},
                                           {0, 0, 640, 360, 1280, 720, {0, 718}},
                                           {639, 0, 640, 360, 1280, 720, {1278, 718}},
                                           {320, 180, 640, 360, 1280, 720, {640, 358}},
                                           {320, 180, 1280, 720, 1280, 720, {320, 539}},
                                           {320, 180, 0, 0, 1280, 720, {320, 539}},
                                           {10, 10, 100, 100, 150, 150, {15, 133.5f}}}) {
        EXPECT_EQ(SdlInput::ToScreenPixels(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH), c.expected)
            << c.x << "," << c.y << " in " << c.windowW << "x" << c.windowH << " drawn " << c.drawableW << "x" << c.drawableH;
    }
}

// A real SDL window of the dummy driver, half the drawable size as on a high-density display.
TEST_F(SdlInputTest, ThePointerScalesByTheWindowItIsIn) {
    // Has to come before the video start below, because SDL picks its driver from the environment
    // at that moment.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("input", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    if (!w) {
        // GTEST_SKIP returns from the test, so the subsystem started above must be given back
        // first.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no SDL window: " << SDL_GetError();
    }
    // Stands for the drawable: twice the window's 640 by 360, so each window point covers two
    // pixels.
    engine::Screen::SetSize(1280, 720);
    Uint32 id = SDL_GetWindowID(w);

    // Through SDL's own queue, as the window's event pump hands them on.
    SDL_PumpEvents();
    // Pumping first brings in what the new window caused, and the flush drops it, so the loop
    // below starts with only the two events pushed here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event motion = MotionEvent(320, 180, id);
    SDL_Event wheel = WheelEvent(1, false, id);
    SDL_PushEvent(&motion);
    SDL_PushEvent(&wheel);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Send(e);
    world.Step();
    // Both coordinates double: 320 to 640, and (359 - 180) to 358.
    EXPECT_EQ(Input::MousePosition(), Vector2(640, 358));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);

    // Once the window is gone its point reads at the drawable's scale.
    SDL_DestroyWindow(w);
    // No event is sent, yet the position changes: the raw window point is what is remembered, and
    // each poll converts it by the size its window has at that time.
    world.Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(320, 539));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputTest, AttachedToAnOpenWindowXvfbItReadsTheWindowsEvents) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest render_xvfb)";
    engine::Window window;
    ASSERT_TRUE(window.Open("input", 320, 240, false));
    // Done before attaching, so events from opening the window cannot reach the new source.
    window.PollEvents(); // whatever the window system sends on opening
    // From here the window's event pump feeds this object, and the steps below read Input from it;
    // no Send is involved.
    std::shared_ptr<SdlInput> input = SdlInput::Attach(window);
    Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(window.NativeWindow()));

    // A click and a key tap begin and end within one pump, so they are seen only if the press is
    // kept for the frame.
    std::vector<SDL_Event> events = {WheelEvent(2, false, id), ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5, id),
                                     ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5, id),
                                     KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_M, false, id), KeyEvent(SDL_KEYUP, SDL_SCANCODE_M, false, id)};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    window.PollEvents();
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));

    // After this the window still pumps events, but the late notch must no longer reach Input,
    // hence the zero below.
    input->Detach();
    SDL_Event late = WheelEvent(1, false, id);
    SDL_PushEvent(&late);
    window.PollEvents();
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    window.Close();
}

} // namespace
