#pragma once

namespace engine {

// Vertical sync: 0 off, n waits for every n-th refresh. With it on, the frame rate follows the
// display and Application::TargetFrameRate is ignored.
class QualitySettings {
public:
    static int VSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    static void Reset() { vSyncCount_ = 1; }

private:
    static inline int vSyncCount_ = 1;
};

} // namespace engine
