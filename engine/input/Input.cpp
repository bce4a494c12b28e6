/*
 * Answers game code's questions about keys, buttons and axes from two snapshots, the current frame
 * and the previous one. BeginFrame shifts current to previous and lets the source fill a new one,
 * so it has to run once per frame before the queries: "down" and "up" are simply differences
 * between the two. Buttons map names to key lists, while axes try an override, then the source's
 * value, then the keyboard and mouse. All state sits in one static State that Reset replaces.
 */
#include "engine/input/Input.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    std::shared_ptr<InputSource> source;
    InputFrame current, previous;
    // std::less<> allows lookup by string_view without building a std::string for each query.
    std::map<std::string, std::vector<KeyCode>, std::less<>> buttons;
    std::map<std::string, float, std::less<>> overrides;
    // Unknown names, said once each.
    std::set<std::string, std::less<>> reportedButtons, reportedAxes;
};

State MakeDefault() {
    State s;
    s.buttons["Submit"] = {KeyCode::Return};
    s.buttons["Cancel"] = {KeyCode::Escape};
    s.buttons["Jump"] = {KeyCode::Space};
    s.buttons["Fire1"] = {KeyCode::Mouse0, KeyCode::LeftControl};
    return s;
}

State& S() {
    static State state = MakeDefault();
    return state;
}

bool Held(const InputFrame& f, KeyCode key) {
    auto i = static_cast<size_t>(key);
    // None and values beyond the frame's range read as not held, so callers need no check of their
    // own.
    return key != KeyCode::None && i < f.held.size() && f.held[i];
}

float Keys(KeyCode negative1, KeyCode negative2, KeyCode positive1, KeyCode positive2) {
    const InputFrame& f = S().current;
    float v = 0;
    // Either key of a pair counts once and opposite keys cancel: D with RightArrow gives 1, D with
    // A gives 0.
    if (Held(f, positive1) || Held(f, positive2)) v += 1;
    if (Held(f, negative1) || Held(f, negative2)) v -= 1;
    return v;
}

// "Input <kind> '<name>' is not set up", once per name; asking again costs no allocation.
void ReportOnce(std::set<std::string, std::less<>>& reported, const char* kind, std::string_view name) {
    if (reported.find(name) != reported.end()) return;
    reported.emplace(name);
    Log::Error(std::string("Input ") + kind + " '" + std::string(name) + "' is not set up");
}

// Held now (or in the previous frame) through any key bound to the button.
bool ButtonHeld(std::string_view name, bool previous) {
    State& s = S();
    auto it = s.buttons.find(name);
    // An unbound name is an error, but a button declared with no keys is known and just reads as
    // not held.
    if (it == s.buttons.end()) {
        ReportOnce(S().reportedButtons, "button", name);
        return false;
    }
    const InputFrame& f = previous ? s.previous : s.current;
    for (KeyCode k : it->second)
        if (Held(f, k)) return true;
    return false;
}

KeyCode MouseKey(int button) {
    // Relies on the three mouse key codes being consecutive. Button 1 gives Mouse0 + 1, while -1
    // or 3 gives None, which is never held.
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}
} // namespace

// Keyboard axes step straight to -1, 0 or 1, so the smoothed and the raw value are the same.
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
    State& s = S();
    // The first match wins, so an override of 0.5 hides both the source's axis and a held key, and
    // even an override of 0 does so.
    if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
    if (auto it = s.current.axes.find(name); it != s.current.axes.end()) return it->second;
    if (name == "Horizontal") return Keys(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return Keys(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (name == "Mouse ScrollWheel") return 0.1f * s.current.scrollNotches;
    // Moving the pointer from x = 100 to 130 in one frame gives 3.
    if (name == "Mouse X") return 0.1f * (s.current.mousePosition.x - s.previous.mousePosition.x);
    if (name == "Mouse Y") return 0.1f * (s.current.mousePosition.y - s.previous.mousePosition.y);
    ReportOnce(S().reportedAxes, "axis", name);
    return 0;
}

bool Input::GetButton(std::string_view name) { return ButtonHeld(name, false); }
// Compares the button as a whole, not its keys. With Mouse0 already holding "Fire1", pressing
// LeftControl as well is no new press, and the release comes only when both are up.
bool Input::GetButtonDown(std::string_view name) { return ButtonHeld(name, false) && !ButtonHeld(name, true); }
bool Input::GetButtonUp(std::string_view name) { return !ButtonHeld(name, false) && ButtonHeld(name, true); }

bool Input::GetKey(KeyCode key) { return Held(S().current, key); }
bool Input::GetKeyDown(KeyCode key) { return Held(S().current, key) && !Held(S().previous, key); }
bool Input::GetKeyUp(KeyCode key) { return !Held(S().current, key) && Held(S().previous, key); }
bool Input::AnyKey() { return S().current.held.any(); }

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::MousePosition() { return S().current.mousePosition; }
Vector2 Input::MouseScrollDelta() { return {0, S().current.scrollNotches}; }

void Input::BindButton(const std::string& name, KeyCode key) {
    // Creates the entry if it is missing, which is how None alone declares a button. Existing
    // keys, defaults included, stay bound.
    auto& keys = S().buttons[name];
    if (key != KeyCode::None) keys.push_back(key);
}

void Input::UnbindButton(const std::string& name) { S().buttons.erase(name); }

void Input::SetAxisOverride(const std::string& name, float value) { S().overrides[name] = value; }
void Input::ClearAxisOverride(const std::string& name) { S().overrides.erase(name); }

void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }

void Input::BeginFrame() {
    State& s = S();
    s.previous = std::move(s.current);
    s.current = InputFrame();
    // The pointer stays where it was unless the source says otherwise.
    s.current.mousePosition = s.previous.mousePosition;
    // Without a source the frame stays empty, so keys held before read as released for one frame
    // and then as idle.
    if (s.source) s.source->Poll(s.current);
}

// Also forgets which unknown names were reported, so each can be logged once more.
void Input::Reset() { S() = MakeDefault(); }

} // namespace engine
