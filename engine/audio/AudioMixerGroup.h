#pragma once
#include <string>

namespace engine {

// A bus of the mixer that sources play into. Its volume is in decibels and multiplies with its
// parent's.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, std::string exposedParameter);

    const std::string& Name() const { return name_; }
    AudioMixerGroup* Parent() const { return parent_; }
    // The name the volume goes by in AudioMixer::SetFloat/GetFloat, e.g. "SFX Volume".
    const std::string& ExposedParameter() const { return exposedParameter_; }

    float VolumeDecibels() const { return volumeDb_; }
    void SetVolumeDecibels(float dB);
    // Of this group alone: 10^(dB/20), exactly 0 at -80 dB and below.
    float Gain() const { return gain_; }
    // With every parent's gain applied.
    float EffectiveGain() const;

private:
    std::string name_;
    AudioMixerGroup* parent_;
    std::string exposedParameter_;
    float volumeDb_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace engine
