#pragma once

namespace engine {

// co_await WaitForSeconds(s): counts game time from the frame after the wait began and goes on in
// the routine phase of the frame where the count reaches s (with 1/60 s frames, 1 s is the 60th frame
// after; differences below 10 microseconds count as reached). 0 waits one frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};

} // namespace engine
