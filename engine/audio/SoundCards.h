#pragma once
#include <string>
#include <vector>

namespace engine {

// What the machine has to play sound on, found without asking ALSA: ALSA prints every failure of
// its own to stderr, so probing it on a machine without a sound card fills the log.
class SoundCards {
public:
    // A playback node ("pcmC<card>D<device>p") in `deviceFolder`, or one of `alsaConfigs` exists
    // (a setup of its own may send ALSA somewhere other than a card).
    static bool AlsaCanPlay(const std::string& deviceFolder, const std::vector<std::string>& alsaConfigs);
    // This machine's: /dev/snd, ~/.asoundrc and /etc/asound.conf.
    static bool AlsaCanPlay();
    static const char* DeviceFolder() { return "/dev/snd"; }

    // The drivers of `compiledIn` (SDL's names, in SDL's order) worth trying: those SDL picks by
    // itself ("disk" and "dummy" only when asked for), less "alsa" and "sndio" (which plays
    // through ALSA on Linux) when ALSA cannot play; joined by `separator` (SDL's hint takes ","),
    // "" when none is left.
    static std::string DriversToTry(const std::vector<std::string>& compiledIn, bool alsaCanPlay,
                                    const char* separator = ",");
};

} // namespace engine
