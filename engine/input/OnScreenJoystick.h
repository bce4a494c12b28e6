#pragma once
#include "engine/core/Math.h"

namespace engine {

// A stick that appears where a press on free screen begins. Pressing the left mouse button (a
// touch arrives as the left button) anywhere that no interface element catches touches and
// dragging deflects it: the value is the drag from where the press began over the radius, kept
// inside the unit circle, raw (no smoothing; only the origin itself reads zero). While held it
// overrides the axes "Horizontal" and "Vertical"; when it comes up they read 0 that same frame and
// the keyboard drives them again. A press that starts on the interface belongs to the interface
// and never moves the stick, even when dragged off it.
//
// With the interface drawing, a ring is drawn where the press began and a knob at the deflection.
// One per process; all state is static.
class OnScreenJoystick {
public:
    // The radius, in pixels, on a screen 720 pixels high; other heights scale it.
    static constexpr float kDefaultRadius = 100.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // Joins the application's frame: Update in the input step and the ring in the interface step.
    // Call after UiSystem::Get().Install, so both hooks run after the interface's own (its touch
    // handling, and the frame it draws). Once per application run (Application::Reset drops hooks).
    static void Install();

    // Reads Input's left mouse button and pointer; once a frame after Input::BeginFrame.
    static void Update();
    // Puts the ring and knob over the interface frame drawn this frame, if there is one.
    static void Draw();

    static bool IsActive();
    // Where the press began, pixels from the bottom-left; meaningful while active.
    static Vector2 Origin();
    // The knob: the origin plus the deflection times the radius.
    static Vector2 Knob();
    // (Horizontal, Vertical), each -1..1 and of length at most 1; zero while idle.
    static Vector2 Value();
    // Pixels on the current screen.
    static float Radius();
    // The radius on a 720-pixel-high screen; values not above 0 are ignored.
    static void SetRadius(float referencePixels);

    // Idle, default radius, and the axis overrides it had set cleared (between tests).
    static void Reset();
};

} // namespace engine
