#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Used headless and when no sound card opens: plays nothing, but the time still passes so that
// voices advance and end as they would be heard.
class SilentAudioDevice : public AudioDevice {
public:
    const std::string& Name() const override { return name_; }
    bool Audible() const override { return false; }
    int64_t QueuedFrames() const override { return 0; }
    void Queue(const float* /*frames*/, int count) override { framesPassed_ += count; }
    void Skip(int64_t frames) override { framesPassed_ += frames; }

    int64_t FramesPassed() const { return framesPassed_; }

private:
    std::string name_ = "silent";
    int64_t framesPassed_ = 0;
};

} // namespace engine
