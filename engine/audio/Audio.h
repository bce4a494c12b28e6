#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;
struct AudioVoice;

// The sound system: the one mixer, every source's voices, and the device they play on.
// Voices move only in Update, by exactly the frame time, so what plays is the same with or
// without a sound card. Main thread only.
class Audio {
public:
    static constexpr int kSampleRate = 44100;
    // One-shots playing at once over all sources; a new one beyond that replaces the oldest.
    static constexpr int kMaxOneShots = 64;
    static constexpr int kMixChunk = 1024;

    // Opens the sound card unless headless; without one (none found, no driver) it says so in one
    // warning with the reason and stays silent. Before Init, and after Shutdown, the system runs silent.
    static void Init(bool headless);
    static void Shutdown();
    // Init for the application's mode, and Update with each frame's time once the routines, tweens
    // and LateUpdate have run (the interface phase). Returns the hook's id.
    static int Install();
    // For tests: every voice stopped, the clock at zero, the mixer's volumes at 0 dB.
    static void Reset();

    // Once a frame, after the routines and tweens: moves every playing voice on by dt and, with a
    // sound card, queues the mixed span. It never waits for a clip's samples: one still being
    // computed plays silent (keeping its time) until they are there.
    static void Update(float dt);
    // Mixes the next `frames` frames into `out` (overwritten) and advances the voices by as much;
    // computes any clip's samples still to be computed first.
    static void Mix(float* out, int frames);

    static bool HasDevice();
    // "silent", or "SDL <driver>".
    static std::string DeviceName();
    static AudioMixer& Mixer();
    // Output frames the clock has moved since Init or Reset.
    static int64_t FramesElapsed();

    struct VoiceInfo {
        const AudioSource* source;
        const AudioClip* clip;
        float time; // seconds into the clip
        float volumeScale;
        bool oneShot;
        bool paused;
    };
    // Playing and paused voices: sources' own clips (in creation order of the sources), then
    // one-shots in the order they started.
    static std::vector<VoiceInfo> Voices();
    static int ActiveVoiceCount();

    // Output frames a clip lasts for.
    static int64_t LengthInFrames(const AudioClip& clip);

private:
    friend class AudioSource;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
    static void StopOneShots(const AudioSource& source);
    static void PauseOneShots(const AudioSource& source, bool paused);
    static int OneShotCount(const AudioSource& source);
    static void MixInto(float* out, int frames, bool wait);
    static void Render(float* out, int frames, bool wait);
    static bool Step(AudioVoice& voice, bool loop, float gain, float* out, int frames, bool wait);
};

} // namespace engine
