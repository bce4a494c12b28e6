/*
 * Plays scripted keys, wheel notches, axes and a pointer position back as an input source. The
 * calls only store what is to happen, and Poll picks out what applies to the current frame count.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
int64_t NextFrame() { return Time::FrameCount() + 1; }
} // namespace

void ScriptedInput::HoldBetween(KeyCode key, int64_t first, int64_t last) { spans_.push_back({key, first, last}); }
void ScriptedInput::PressAt(KeyCode key, int64_t frame) { HoldBetween(key, frame, frame); }
void ScriptedInput::ScrollAt(int64_t frame, float notches) { scrolls_.emplace(frame, notches); }

void ScriptedInput::Hold(KeyCode key) { held_.insert(key); }
// Ends a Hold only; a span that covers the frame still keeps the key down.
void ScriptedInput::Release(KeyCode key) { held_.erase(key); }
void ScriptedInput::Press(KeyCode key) { PressAt(key, NextFrame()); }
void ScriptedInput::Scroll(float notches) { ScrollAt(NextFrame(), notches); }
void ScriptedInput::SetAxis(const std::string& name, float value) { axes_[name] = value; }
void ScriptedInput::ClearAxis(const std::string& name) { axes_.erase(name); }
void ScriptedInput::SetMousePosition(Vector2 position) { mouse_ = position; }

void ScriptedInput::Poll(InputFrame& frame) {
    int64_t now = Time::FrameCount();
    for (KeyCode k : held_) frame.held.set(static_cast<size_t>(k));
    // Spans and scrolls stay stored once past, so polling changes nothing here.
    for (const Span& s : spans_)
        if (now >= s.first && now <= s.last) frame.held.set(static_cast<size_t>(s.key));
    // Scrolls set for the same frame add up: 1 and 2 give 3 notches.
    auto [from, to] = scrolls_.equal_range(now);
    for (auto it = from; it != to; ++it) frame.scrollNotches += it->second;
    frame.held.reset(static_cast<size_t>(KeyCode::None));
    frame.axes = axes_;
    frame.mousePosition = mouse_;
}

} // namespace engine
