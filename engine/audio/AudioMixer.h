#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// The game's mixer: "Master" with two children, "BGM" (exposed as "BGM Volume") for music and
// "SFX" (exposed as "SFX Volume") for effects. Volumes are in decibels: 0 is unity, -80 silence.
class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    AudioMixer();

    // False for a name that is not exposed (or a NaN); the value is clamped to [-80, 20].
    bool SetFloat(std::string_view name, float dB);
    bool GetFloat(std::string_view name, float& dB) const;
    // Every exposed volume back to 0 dB.
    void ResetParameters();

    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup& Master() const { return *groups_.front(); }
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

    static float DecibelsToGain(float dB);

private:
    AudioMixerGroup* ByParameter(std::string_view name) const;
    // Groups never move, so sources may hold plain pointers to them.
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

} // namespace engine
