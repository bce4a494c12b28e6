#pragma once
#include <cstdint>

namespace engine {

// Frame clock. The application advances it once per frame.
class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float GameTime() { return time_; }
    static int64_t FrameCount() { return frameCount_; }
    static float UnscaledTime() { return unscaledTime_; }

    static void BeginFrame(float dt);
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float time_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline int64_t frameCount_ = 0;
};

} // namespace engine
