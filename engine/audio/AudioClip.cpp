#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

} // namespace engine
