/*
 * Moves the frame clock on, adding the same step to both running times.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float dt) {
    deltaTime_ = dt;
    time_ += dt;
    unscaledTime_ += dt;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    time_ = 0.0f;
    unscaledTime_ = 0.0f;
    frameCount_ = 0;
}

} // namespace engine
