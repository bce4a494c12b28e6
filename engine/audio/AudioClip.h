#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples in [-1, 1]. Immutable once made, so one clip is
// shared by every source that plays it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    // Samples per second, e.g. 44100 or 22050.
    int SampleRate() const { return sampleRate_; }
    int64_t SampleCount() const { return static_cast<int64_t>(samples_.size()); }
    // Seconds.
    float Length() const;
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
