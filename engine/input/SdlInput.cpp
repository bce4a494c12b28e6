/*
 * Reports the window's keyboard, mouse and wheel to Input through SDL. OnRawEvent gathers what
 * happens between two polls, and Poll merges it with SDL's current keyboard state, converts the
 * pointer to screen pixels and clears the gathered part. Two tables built at compile time
 * translate between KeyCode and scancode in either direction. Attach ties an instance to a window,
 * and Detach undoes the listening.
 */
#include "engine/input/SdlInput.h"

#include <array>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr int Index(KeyCode k) { return static_cast<int>(k); }

// Scancode per KeyCode; 0 where the key is not on the keyboard.
constexpr std::array<SDL_Scancode, kKeyCodeCount> MakeScancodes() {
    // Entries start as 0, which is SDL_SCANCODE_UNKNOWN, so None and the mouse buttons need no
    // line of their own.
    std::array<SDL_Scancode, kKeyCodeCount> s{};
    // Works because both enums list the letters from A to Z without a gap; the digits and F1 to
    // F12 below rely on the same.
    for (int i = 0; i < 26; ++i) s[Index(KeyCode::A) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
    // SDL puts 0 after 9, as the keyboard does.
    for (int i = 1; i <= 9; ++i) s[Index(KeyCode::Alpha0) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
    s[Index(KeyCode::Alpha0)] = SDL_SCANCODE_0;
    s[Index(KeyCode::UpArrow)] = SDL_SCANCODE_UP;
    s[Index(KeyCode::DownArrow)] = SDL_SCANCODE_DOWN;
    s[Index(KeyCode::LeftArrow)] = SDL_SCANCODE_LEFT;
    s[Index(KeyCode::RightArrow)] = SDL_SCANCODE_RIGHT;
    s[Index(KeyCode::Space)] = SDL_SCANCODE_SPACE;
    s[Index(KeyCode::Return)] = SDL_SCANCODE_RETURN;
    s[Index(KeyCode::Escape)] = SDL_SCANCODE_ESCAPE;
    s[Index(KeyCode::Tab)] = SDL_SCANCODE_TAB;
    s[Index(KeyCode::Backspace)] = SDL_SCANCODE_BACKSPACE;
    s[Index(KeyCode::LeftShift)] = SDL_SCANCODE_LSHIFT;
    s[Index(KeyCode::RightShift)] = SDL_SCANCODE_RSHIFT;
    s[Index(KeyCode::LeftControl)] = SDL_SCANCODE_LCTRL;
    s[Index(KeyCode::RightControl)] = SDL_SCANCODE_RCTRL;
    s[Index(KeyCode::LeftAlt)] = SDL_SCANCODE_LALT;
    s[Index(KeyCode::RightAlt)] = SDL_SCANCODE_RALT;
    for (int i = 0; i < 12; ++i) s[Index(KeyCode::F1) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
    return s;
}

constexpr std::array<SDL_Scancode, kKeyCodeCount> kScancodes = MakeScancodes();

// The reverse of kScancodes. Scancodes without a key stay None, the zero value of KeyCode.
constexpr std::array<KeyCode, SDL_NUM_SCANCODES> MakeKeys() {
    std::array<KeyCode, SDL_NUM_SCANCODES> k{};
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (kScancodes[i] != SDL_SCANCODE_UNKNOWN) k[kScancodes[i]] = static_cast<KeyCode>(i);
    return k;
}

constexpr std::array<KeyCode, SDL_NUM_SCANCODES> kKeys = MakeKeys();

// SDL numbers the buttons left 1, middle 2, right 3; the engine says left 0, right 1, middle 2.
unsigned MouseBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1u << 0;
    case SDL_BUTTON_RIGHT: return 1u << 1;
    case SDL_BUTTON_MIDDLE: return 1u << 2;
    // Other buttons give no bit: they still update the pointer, but no button reads as held.
    default: return 0;
    }
}

} // namespace

std::shared_ptr<SdlInput> SdlInput::Attach(Window& window) {
    auto input = std::make_shared<SdlInput>();
    input->window_ = &window;
    // The window gets a plain pointer that does not keep this object alive; Detach, which the
    // destructor also calls, takes it back.
    window.AddListener(input.get());
    Input::SetSource(input);
    return input;
}

SdlInput::~SdlInput() { Detach(); }

void SdlInput::Detach() {
    // A window that has closed may be gone already; the open one is alive.
    if (window_ && Window::Current() == window_) window_->RemoveListener(this);
    // Turns a second Detach, such as the destructor's after an explicit one, into a no-op.
    window_ = nullptr;
}

void SdlInput::OnRawEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
    case SDL_KEYDOWN:
        // A repeat is no new press. If it were counted, a key that repeats and is then released
        // before the poll would read as held for one frame too many.
        if (!e.key.repeat) {
            KeyCode k = KeyOfScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) pressedKeys_.set(static_cast<size_t>(k));
        }
        break;
    case SDL_MOUSEMOTION:
        mouseX_ = e.motion.x;
        mouseY_ = e.motion.y;
        mouseWindowId_ = e.motion.windowID;
        mouseSeen_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        mouseX_ = e.button.x;
        mouseY_ = e.button.y;
        mouseWindowId_ = e.button.windowID;
        mouseSeen_ = true;
        unsigned bit = MouseBit(e.button.button);
        // A press goes into both masks. mouseHeld_ follows the button, while mousePressed_ lasts
        // until the next poll, so a click that starts and ends between two polls still shows for
        // one frame.
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseHeld_ |= bit;
            mousePressed_ |= bit;
        } else {
            mouseHeld_ &= ~bit;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY;
        // A flipped wheel reports its values with the opposite sign; negating them keeps up
        // positive.
        scrollNotches_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        break;
    }
    case SDL_WINDOWEVENT:
        // The up event of a button held while focus went elsewhere may never come.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mouseHeld_ = 0;
        break;
    default: break;
    }
}

void SdlInput::Poll(InputFrame& frame) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    ReadKeyboard(state, count, frame);
    frame.held |= pressedKeys_;
    unsigned mouse = mouseHeld_ | mousePressed_;
    for (int b = 0; b < 3; ++b)
        if (mouse & (1u << b)) frame.held.set(static_cast<size_t>(Index(KeyCode::Mouse0) + b));
    frame.scrollNotches += scrollNotches_;

    // Before the first mouse event the frame keeps the position it came with.
    if (mouseSeen_) {
        int dw = Screen::Width(), dh = Screen::Height();
        int ww = 0, wh = 0;
        // Null once that window is gone, and for events with no window.
        if (SDL_Window* w = mouseWindowId_ ? SDL_GetWindowFromID(mouseWindowId_) : nullptr) SDL_GetWindowSize(w, &ww, &wh);
        frame.mousePosition = ToScreenPixels(mouseX_, mouseY_, ww, wh, dw, dh);
    }

    // These three cover the time between two polls and start afresh; mouseHeld_ and the pointer
    // carry over.
    pressedKeys_.reset();
    mousePressed_ = 0;
    scrollNotches_ = 0;
}

int SdlInput::ScancodeOf(KeyCode key) {
    int i = Index(key);
    return i >= 0 && i < kKeyCodeCount ? kScancodes[static_cast<size_t>(i)] : SDL_SCANCODE_UNKNOWN;
}

KeyCode SdlInput::KeyOfScancode(int scancode) {
    return scancode > 0 && scancode < SDL_NUM_SCANCODES ? kKeys[static_cast<size_t>(scancode)] : KeyCode::None;
}

void SdlInput::ReadKeyboard(const uint8_t* state, int count, InputFrame& frame) {
    if (!state) return;
    for (int i = 0; i < kKeyCodeCount; ++i) {
        int sc = kScancodes[static_cast<size_t>(i)];
        // A scancode at or beyond count has no entry in the array and reads as up.
        if (sc != SDL_SCANCODE_UNKNOWN && sc < count && state[sc]) frame.held.set(static_cast<size_t>(i));
    }
}

Vector2 SdlInput::ToScreenPixels(int x, int y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        windowWidth = drawableWidth;
        windowHeight = drawableHeight;
    }
    float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    // Window y runs down and the result runs up, so the last row maps to 0. For an 800x600 window
    // with a 1600x1200 drawable, (10, 599) becomes (20, 0) and (10, 0) becomes (20, 1198).
    return {static_cast<float>(x) * sx, static_cast<float>(windowHeight - 1 - y) * sy};
}

} // namespace engine
