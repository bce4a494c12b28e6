/*
 * Maps names to shared clips, loading or building each on its first request and serving it from
 * the map afterwards. Get and Find both go through Load and differ only in whether the error text
 * is logged. The map has no lock, so calls must not overlap between threads.
 */
#include "engine/audio/AudioClips.h"

#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

struct Library {
    std::unordered_map<std::string, AudioClipPtr> clips;
};

Library& Lib() {
    static Library lib;
    return lib;
}

bool IsWavName(const std::string& name) {
    // The match is case-sensitive, and a bare ".wav" does not count as a file name.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}

AudioClipPtr Load(const std::string& name, std::string& error) {
    Library& lib = Lib();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    AudioClipPtr clip;
    if (IsWavName(name)) {
        clip = WavFile::Load(Assets::Resolve(name), error, name);
    } else {
        clip = AudioSynth::Build(name);
        if (!clip) error = "no such built-in clip";
        // Played at a sound card, it is computed on the worker well before it is first heard.
        else if (Audio::HasDevice()) AudioClip::ComputeAhead(clip);
    }
    // Failures are not stored, so a file that could not be read is tried again on the next
    // request.
    if (clip) lib.clips.emplace(name, clip);
    return clip;
}

} // namespace

AudioClipPtr AudioClips::Get(const std::string& name) {
    std::string error;
    AudioClipPtr clip = Load(name, error);
    if (!clip) Log::Warning("Cannot load audio clip \"" + name + "\": " + error);
    return clip;
}

AudioClipPtr AudioClips::Find(const std::string& name) {
    std::string error;
    return Load(name, error);
}

bool AudioClips::IsBuiltIn(const std::string& name) {
    for (const auto& n : AudioSynth::Names())
        if (n == name) return true;
    return false;
}

const std::vector<std::string>& AudioClips::BuiltInNames() { return AudioSynth::Names(); }

// Sources still holding an erased clip keep it alive; the next Get of that name loads a new,
// distinct clip.
void AudioClips::ForgetFiles() {
    auto& clips = Lib().clips;
    for (auto it = clips.begin(); it != clips.end();)
        it = IsWavName(it->first) ? clips.erase(it) : std::next(it);
}

} // namespace engine
