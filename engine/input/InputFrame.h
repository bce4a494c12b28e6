#pragma once
#include <bitset>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What an input source reports for one frame.
struct InputFrame {
    std::bitset<kKeyCodeCount> held;
    float scrollNotches = 0;             // wheel notches turned this frame, up positive
    Vector2 mousePosition{0, 0};         // pixels, origin bottom-left
    std::map<std::string, float, std::less<>> axes; // axis values the source sets itself (joystick, tests)
};

} // namespace engine
