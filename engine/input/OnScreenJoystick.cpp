/*
 * Turns a left-button drag on free screen into values for two input axes. Update, hooked into the
 * input phase, moves the one shared State between idle and active and writes or clears the axis
 * overrides; Draw, hooked into the UI phase, only reads that state. The deflection is kept as a
 * fraction of the radius, so the knob is worked out anew from the current screen height.
 */
#include "engine/input/OnScreenJoystick.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/JoystickDrawing.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";

struct State {
    bool active = false;
    bool overriding = false; // the axis overrides are ours to clear
    Vector2 origin{0, 0};
    Vector2 value{0, 0};
    float referenceRadius = OnScreenJoystick::kDefaultRadius;
};

State& S() {
    static State state;
    return state;
}

void SetAxes(const Vector2& v) {
    Input::SetAxisOverride(kHorizontal, v.x);
    Input::SetAxisOverride(kVertical, v.y);
    S().overriding = true;
}

// Only overrides the stick set itself, so idle it hides neither the keyboard nor anyone else's.
void ClearAxes() {
    if (!S().overriding) return;
    Input::ClearAxisOverride(kHorizontal);
    Input::ClearAxisOverride(kVertical);
    S().overriding = false;
}
} // namespace

void OnScreenJoystick::Install() {
    JoystickDrawing::Reset();
    Application::AddPhaseHook(Application::Phase::Input, [] { Update(); });
    Application::AddPhaseHook(Application::Phase::UI, [] { Draw(); });
}

void OnScreenJoystick::Update() {
    State& s = S();
    Vector2 p = Input::MousePosition();
    // Only the frame where the button goes down can start the stick, so a press begun on the
    // interface cannot take hold later.
    if (Input::GetMouseButtonDown(0) && !s.active && !UiSystem::Get().IsPointerOverUi(p.x, p.y)) {
        s.active = true;
        s.origin = p;
    }
    if (!s.active) return;
    if (!Input::GetMouseButton(0)) {
        s.active = false;
        s.value = {0, 0};
        ClearAxes();
        return;
    }
    // The frame of the press also gets here, with a drag of zero, so the axes are overridden from
    // the start.
    Vector2 drag = p - s.origin;
    // With a radius of 100, a drag of (30, 40) gives (0.3, 0.4), and (300, 400) gives (0.6, 0.8).
    float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    float radius = Radius();
    // Past the rim the knob stays on it, pointing the same way.
    if (length <= 0)
        s.value = {0, 0};
    else
        s.value = length > radius ? drag / length : drag / radius;
    SetAxes(s.value);
}

void OnScreenJoystick::Draw() {
    const State& s = S();
    if (s.active) JoystickDrawing::Draw(s.origin, Knob(), Radius());
}

bool OnScreenJoystick::IsActive() { return S().active; }
Vector2 OnScreenJoystick::Origin() { return S().origin; }
Vector2 OnScreenJoystick::Knob() { return S().origin + S().value * Radius(); }
Vector2 OnScreenJoystick::Value() { return S().value; }

float OnScreenJoystick::Radius() {
    // On a screen 1080 high the default 100 becomes 150 pixels.
    return S().referenceRadius * static_cast<float>(Screen::Height()) / kReferenceHeight;
}

void OnScreenJoystick::SetRadius(float referencePixels) {
    if (referencePixels > 0) S().referenceRadius = referencePixels;
}

void OnScreenJoystick::Reset() {
    // Has to come first: a new State has overriding false, and the overrides would then stay set.
    ClearAxes();
    S() = State();
}

} // namespace engine
