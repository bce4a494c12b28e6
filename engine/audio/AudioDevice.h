#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Where mixed sound goes: 44100 Hz mono float frames.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const std::string& Name() const = 0;
    // False when nothing would be heard: the mixer then only advances the voices.
    virtual bool Audible() const = 0;
    // Frames handed over and not yet played.
    virtual int64_t QueuedFrames() const = 0;
    virtual void Queue(const float* frames, int count) = 0;
    // Time passed without samples (an inaudible device).
    virtual void Skip(int64_t /*frames*/) {}
};

} // namespace engine
