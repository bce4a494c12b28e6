#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's built-in sounds, made from tones and seeded noise so that no sound files ship and
// every run hears the same samples.
class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    // "Money", "Pop", "Trash", "Bin", "Magical", "Kaching", "Footstep1", "Footstep2", "MenuMusic",
    // "RestaurantMusic".
    static const std::vector<std::string>& Names();
    // Null for a name that is not built in. The clip knows its length at once; its samples are
    // computed when first read (AudioClip), which only a heard or inspected clip ever is.
    static AudioClipPtr Build(std::string_view name);
};

} // namespace engine
