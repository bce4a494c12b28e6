/*
 * Controls playback without producing sound: the source's own clip is the voice main_, while
 * one-shots are handed to Audio and found again by source. Audio moves the voices on, so these
 * methods only change their state. Construction and destruction register and unregister the source
 * there. Awake turns the scene's names into a clip and a group, and must run before OnEnable for a
 * named clip to start by itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

AudioSource::AudioSource() {
    oneShotCounts_.reserve(8);
    Audio::Register(*this);
}

AudioSource::~AudioSource() { Audio::Unregister(*this); }

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing undisturbed.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_ = AudioVoice{};
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) return;
    // A fresh voice drops the old position and any pause, so Play restarts the clip.
    main_ = AudioVoice{};
    main_.clip = clip_;
    main_.playing = true;
    ++playsStarted_;
}

void AudioSource::Stop() {
    main_ = AudioVoice{};
    Audio::StopOneShots(*this);
}

void AudioSource::Pause() {
    // An idle voice is not marked.
    if (main_.playing) main_.paused = true;
    Audio::PauseOneShots(*this, true);
}

void AudioSource::UnPause() {
    main_.paused = false;
    Audio::PauseOneShots(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    ++oneShotsStarted_;
    // Counts starts, not live voices: three shots of one clip leave one entry with 3, even after
    // they end.
    auto it = std::find_if(oneShotCounts_.begin(), oneShotCounts_.end(),
                           [&](const auto& e) { return e.first == clip.get(); });
    if (it != oneShotCounts_.end())
        ++it->second;
    else
        oneShotCounts_.emplace_back(clip.get(), 1);
    // A negative scale becomes 0; there is no upper limit here.
    Audio::StartOneShot(*this, clip, std::max(volumeScale, 0.0f));
}

float AudioSource::Time() const {
    return static_cast<float>(static_cast<double>(main_.position) / Audio::kSampleRate);
}

// Moves the position without starting playback. The last frame is the limit: for a clip of 22050
// output frames, 0.25 s gives frame 11025, while 2 s gives 88200, cut to 22049. An empty clip
// stays at 0.
void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    const int64_t length = Audio::LengthInFrames(*clip_);
    const auto frame = static_cast<int64_t>(static_cast<double>(std::max(seconds, 0.0f)) * Audio::kSampleRate);
    main_.position = std::min(frame, std::max<int64_t>(length - 1, 0));
}

int AudioSource::ActiveOneShots() const { return Audio::OneShotCount(*this); }

int AudioSource::OneShotsStarted(const AudioClip* clip) const {
    for (const auto& [c, n] : oneShotCounts_)
        if (c == clip) return n;
    return 0;
}

int AudioSource::OneShotsStarted(std::string_view clipName) const {
    int total = 0;
    for (const auto& [c, n] : oneShotCounts_)
        if (c->Name() == clipName) total += n;
    return total;
}

void AudioSource::Describe(FieldSet<AudioSource>& f) {
    f.Field("volume", &AudioSource::volume_)
        .Field("clip", &AudioSource::clipName_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("outputAudioMixerGroup", &AudioSource::groupName_);
}

void AudioSource::Awake() {
    // Describe binds the field directly, past SetVolume, so a scene's value is clamped here.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    // A clip or group already set from code wins over the scene's name.
    if (!clip_ && !clipName_.empty()) clip_ = AudioClips::Get(clipName_);
    if (!group_ && !groupName_.empty()) {
        group_ = Audio::Mixer().FindGroup(groupName_);
        if (!group_) Log::Warning("Unknown audio mixer group \"" + groupName_ + "\"");
    }
}

void AudioSource::OnEnable() {
    // Applies at every enabling, not just the first; as OnDisable stops everything, the clip then
    // starts over.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::AudioSource, "AudioSource")
