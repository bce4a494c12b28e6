#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A sound card through SDL2's queue: the mixer runs on the main thread and hands over each
// frame's span of samples, so nothing is shared with SDL's audio thread.
class SdlAudioDevice : public AudioDevice {
public:
    // Null, with the reason in `error`, when no device opens (no sound card, no driver).
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    const std::string& Name() const override { return name_; }
    bool Audible() const override { return true; }
    int64_t QueuedFrames() const override;
    void Queue(const float* frames, int count) override;

private:
    SdlAudioDevice(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}
    uint32_t id_;
    std::string name_;
};

} // namespace engine
