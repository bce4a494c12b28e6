/*
 * Keeps a group's decibel volume and linear gain in step, so the power is computed only when the
 * volume changes.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <utility>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent, std::string exposedParameter)
    : name_(std::move(name)), parent_(parent), exposedParameter_(std::move(exposedParameter)) {}

void AudioMixerGroup::SetVolumeDecibels(float dB) {
    volumeDb_ = dB;
    gain_ = AudioMixer::DecibelsToGain(dB);
}

// With this group and its parent both at -20 dB: 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveGain() const {
    float g = gain_;
    for (const AudioMixerGroup* p = parent_; p; p = p->parent_) g *= p->gain_;
    return g;
}

} // namespace engine
