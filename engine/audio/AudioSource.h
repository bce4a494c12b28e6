#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldSet;

// Plays its clip (once or looping, with pause) and any number of overlapping one-shots, all at
// its volume, into its mixer group. Disabling it stops everything it plays.
// Scene files give "volume", "clip" (a clip name for AudioClips::Get), "loop", "playOnAwake" and
// "outputAudioMixerGroup" (a group name, "BGM" or "SFX"); the names are looked up in Awake.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    float Volume() const { return volume_; }
    // Clamped to [0, 1]; one-shots already playing follow it.
    void SetVolume(float volume);
    const AudioClipPtr& Clip() const { return clip_; }
    // Another clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Null plays straight out, past the mixer.
    AudioMixerGroup* OutputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }

    // The clip from its start (also when paused or playing).
    void Play();
    // The clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are.
    void Pause();
    // Goes on from where Pause held them.
    void UnPause();
    // Plays `clip` once, over whatever already plays, at volume * volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // The source's own clip is playing (not paused, not ended); one-shots do not count.
    bool IsPlaying() const { return main_.playing && !main_.paused; }
    bool IsPaused() const { return main_.playing && main_.paused; }
    // Seconds into the clip; 0 when stopped or ended.
    float Time() const;
    void SetTime(float seconds);
    // The same in output frames (Audio::kSampleRate).
    int64_t TimeSamples() const { return main_.position; }

    // What has played, for tests and tools.
    int ActiveOneShots() const;
    int OneShotsStarted() const { return oneShotsStarted_; }
    int OneShotsStarted(const AudioClip* clip) const;
    int OneShotsStarted(std::string_view clipName) const;
    int PlaysStarted() const { return playsStarted_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldSet<AudioSource>& fields);

private:
    friend class Audio;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioMixerGroup* group_ = nullptr;
    std::string clipName_;  // from scene files
    std::string groupName_; // from scene files
    AudioVoice main_;
    int oneShotsStarted_ = 0;
    int playsStarted_ = 0;
    std::vector<std::pair<const AudioClip*, int>> oneShotCounts_;
};

} // namespace engine
