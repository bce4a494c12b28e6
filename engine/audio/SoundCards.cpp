/*
 * Judges from the file system alone whether ALSA has somewhere to play, and builds the list of
 * driver names that fits the answer. The AlsaCanPlay without arguments gathers this machine's
 * paths and passes them to the other.
 */
#include "engine/audio/SoundCards.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// "pcmC0D0p" passes, while "pcmC0D0c" fails on its last letter.
bool IsPlaybackNode(const std::string& name) {
    return name.size() > 5 && name.compare(0, 4, "pcmC") == 0 && name.back() == 'p';
}

} // namespace

bool SoundCards::AlsaCanPlay(const std::string& deviceFolder, const std::vector<std::string>& alsaConfigs) {
    std::error_code ec;
    for (const std::string& config : alsaConfigs)
        if (!config.empty() && std::filesystem::exists(config, ec)) return true;
    std::filesystem::directory_iterator it(deviceFolder, ec), end;
    // A folder that is missing or cannot be read sets `ec`, so the loop never runs and the answer
    // is false.
    for (; !ec && it != end; it.increment(ec))
        if (IsPlaybackNode(it->path().filename().string())) return true;
    return false;
}

bool SoundCards::AlsaCanPlay() {
    std::vector<std::string> configs{"/etc/asound.conf"};
    if (const char* home = std::getenv("HOME"); home && *home) configs.push_back(std::string(home) + "/.asoundrc");
    return AlsaCanPlay(DeviceFolder(), configs);
}

std::string SoundCards::DriversToTry(const std::vector<std::string>& compiledIn, bool alsaCanPlay,
                                     const char* separator) {
    std::string list;
    for (const std::string& name : compiledIn) {
        // With `alsaCanPlay` false, {"pulseaudio", "alsa", "disk"} comes out as "pulseaudio".
        if (name == "disk" || name == "dummy") continue;
        if (!alsaCanPlay && (name == "alsa" || name == "sndio")) continue;
        if (!list.empty()) list += separator;
        list += name;
    }
    return list;
}

} // namespace engine
