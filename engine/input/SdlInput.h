#pragma once
#include <bitset>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Window.h"

namespace engine {

// The window's keyboard and mouse as Input reads them. Keys held are SDL's key state at the poll
// (by physical position, named as on a US layout); the window's events add what a poll would miss:
// keys and mouse buttons that went down and up again between two polls, the wheel, the pointer.
// Mouse buttons are held from their down event to their up event, or until the window loses focus.
class SdlInput : public InputSource, public Window::Listener {
public:
    // Listens to the window's events and becomes Input's source; Input's shared pointer keeps it alive.
    static std::shared_ptr<SdlInput> Attach(Window& window);

    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Stops listening to the window it was attached to, if that window is still the open one.
    void Detach();

    // Takes one SDL_Event.
    void OnRawEvent(const void* raw) override;
    // Allocates nothing.
    void Poll(InputFrame& frame) override;

    // The SDL scancode of a keyboard key; 0 (unknown) for None and the mouse buttons.
    static int ScancodeOf(KeyCode key);
    // None for a scancode the engine has no key for.
    static KeyCode KeyOfScancode(int scancode);
    // Sets the held bit of every key that is down in `state`, an array indexed by scancode as
    // SDL_GetKeyboardState gives it.
    static void ReadKeyboard(const uint8_t* state, int count, InputFrame& frame);
    // A point of the window (top-left origin, window units) in pixels of the drawable from its
    // bottom-left corner: the bottom-left point reads (0, 0), the top-right one less than the size.
    // An unknown window size (0) counts as the drawable's.
    static Vector2 ToScreenPixels(int x, int y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

private:
    Window* window_ = nullptr;
    std::bitset<kKeyCodeCount> pressedKeys_; // went down since the last poll
    unsigned mouseHeld_ = 0;                 // bit per engine button: 0 left, 1 right, 2 middle
    unsigned mousePressed_ = 0;
    float scrollNotches_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    uint32_t mouseWindowId_ = 0;
    bool mouseSeen_ = false;
};

} // namespace engine
