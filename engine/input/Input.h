#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Keys, named buttons and named axes, read by game code; fed once a frame by an input source.
// Axes: "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows) give -1, 0 or 1;
// "Mouse ScrollWheel" gives 0.1 per notch; "Mouse X"/"Mouse Y" the pointer's motion times 0.1.
// Buttons: "Submit" (Return), "Cancel" (Escape), "Jump" (Space), "Fire1" (Mouse0, LeftControl).
class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    // Went down this frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // (0, notches) this frame, as the wheel reports it.
    static Vector2 MouseScrollDelta();

    // Adds a key to a named button; KeyCode::None only declares the button.
    static void BindButton(const std::string& name, KeyCode key);
    static void UnbindButton(const std::string& name);
    // While set, the axis reads this value whatever the keys say (the on-screen joystick).
    static void SetAxisOverride(const std::string& name, float value);
    static void ClearAxisOverride(const std::string& name);

    // Not owned beyond the shared pointer; null reads as nothing pressed.
    static void SetSource(std::shared_ptr<InputSource> source);
    // The input phase: what was held becomes the previous frame, the source gives the new one.
    static void BeginFrame();
    // Default bindings, no overrides, no source, nothing held.
    static void Reset();
};

} // namespace engine
