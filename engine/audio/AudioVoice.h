#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// One clip being played: a source's own clip or one of its one-shots.
struct AudioVoice {
    AudioClipPtr clip;
    // Output frames (at Audio::kSampleRate) since the start of the clip.
    int64_t position = 0;
    float volumeScale = 1.0f;
    // Gain of the previous mix, to ramp from instead of stepping; negative before the first.
    float lastGain = -1.0f;
    bool playing = false;
    bool paused = false;
    AudioSource* source = nullptr;
    uint64_t serial = 0; // start order, so the oldest one-shot is the one replaced when all are busy
};

} // namespace engine
