/*
 * Builds the fixed group tree and finds groups by name or by exposed parameter with a short linear
 * scan. Volumes live in the groups themselves, which also keep the matching linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr, "Master Volume"));
    // The group is owned through a pointer, so this address stays good when the vector grows.
    AudioMixerGroup* master = groups_.front().get();
    groups_.push_back(std::make_unique<AudioMixerGroup>("BGM", master, "BGM Volume"));
    groups_.push_back(std::make_unique<AudioMixerGroup>("SFX", master, "SFX Volume"));
}

float AudioMixer::DecibelsToGain(float dB) {
    // Written as a negation so that NaN also gives 0. Above the floor, 20 dB gives 10 and -20 dB
    // gives 0.1.
    if (!(dB > kMinDecibels)) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

AudioMixerGroup* AudioMixer::ByParameter(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->ExposedParameter() == name) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    AudioMixerGroup* g = ByParameter(name);
    // NaN is refused here because clamp would let it through.
    if (!g || std::isnan(dB)) return false;
    g->SetVolumeDecibels(std::clamp(dB, kMinDecibels, kMaxDecibels));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
    const AudioMixerGroup* g = ByParameter(name);
    if (!g) return false;
    dB = g->VolumeDecibels();
    return true;
}

void AudioMixer::ResetParameters() {
    for (auto& g : groups_) g->SetVolumeDecibels(0.0f);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

} // namespace engine
