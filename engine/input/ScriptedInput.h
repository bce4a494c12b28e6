#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input for tests and benchmarks. Frames are Time::FrameCount() values (the first frame is 1);
// the plain calls act from the next frame on.
class ScriptedInput : public InputSource {
public:
    // Held in frames first..last, both included.
    void HoldBetween(KeyCode key, int64_t first, int64_t last);
    // Held in that frame only: down there, up in the next.
    void PressAt(KeyCode key, int64_t frame);
    void ScrollAt(int64_t frame, float notches);

    void Hold(KeyCode key);    // until Release
    void Release(KeyCode key);
    void Press(KeyCode key);   // the next frame only
    void Scroll(float notches); // the next frame
    // The axis reads `value` until ClearAxis, whatever the keys say.
    void SetAxis(const std::string& name, float value);
    void ClearAxis(const std::string& name);
    void SetMousePosition(Vector2 position);

    void Poll(InputFrame& frame) override;

private:
    struct Span {
        KeyCode key;
        int64_t first, last;
    };
    std::vector<Span> spans_;
    std::set<KeyCode> held_;
    std::multimap<int64_t, float> scrolls_;
    std::map<std::string, float, std::less<>> axes_;
    Vector2 mouse_{0, 0};
};

} // namespace engine
