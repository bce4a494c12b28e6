#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The on-screen joystick's look: a ring around where the press began and a knob at the deflection,
// over everything the interface draws.
//
// UiSystem::Draw builds and closes the ImGui frame in one step, so nothing can be added to ImGui's
// own lists afterwards; the ring goes into a draw list of its own, appended as the last (topmost)
// list of the frame's draw data, and RenderDrawData draws it with the rest.
class JoystickDrawing {
public:
    // Ring and knob over the interface frame built since the last call (or Reset). Points are
    // pixels from the bottom-left. False, drawing nothing, when no new frame was built: no
    // interface drawing (headless), or already drawn this frame.
    static bool Draw(const Vector2& origin, const Vector2& knob, float radius);

    // Screen-pixel bounds (from the bottom-left) of the ring and the knob in the interface frame
    // built last, as put into the draw list; false if that frame has no joystick.
    static bool LastDrawnBounds(Rect& ring, Rect& knob);

    // Frames built before this call are never drawn onto; forgets the last bounds.
    static void Reset();
};

} // namespace engine
