/*
 * Declares the sound service, reached through Instance and kept across scene loads. Music requests
 * go through PlayBGM and its coroutine, while effects are played by clip or looked up by
 * identifier.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Scripts/Core/AudioData.h"
#include "game/Scripts/Core/AudioID.h"

namespace engine {
class AudioSource;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The game's one player of music and effects; lives from the first scene to the end of the run.
class AudioManager : public engine::Component {
public:
    static AudioManager* Instance() { return instance_.Get(); }

    // A null clip or the one already current is ignored.
    void PlayBGM(const engine::AudioClipPtr& clip, bool loop = true, bool fade = true);
    void PlaySFX(const engine::AudioClipPtr& clip, bool pauseBGM = false);
    void PlaySFX(AudioID audioID, bool pauseBGM = false);

    engine::AudioSource* BGMPlayer() const { return bgmPlayer.Get(); }
    engine::AudioSource* SFXPlayer() const { return sfxPlayer.Get(); }
    const engine::AudioClipPtr& CurrentBGM() const { return currentBGM_; }
    float OriginalBGMVolume() const { return originalBGMVolume_; }

    void Awake() override;

    static void Describe(engine::FieldSet<AudioManager>& f);

private:
    engine::Routine PlayBGMAsync(engine::AudioClipPtr clip, bool loop, bool fade);
    engine::Routine UnPauseBGM(float delay);
    engine::Tween FadeBGM(float to);

    // Set in Awake, so Instance gives null before that.
    static inline engine::Ref<AudioManager> instance_;

    engine::Ref<engine::AudioSource> bgmPlayer;
    engine::Ref<engine::AudioSource> sfxPlayer;
    float fadeDuration = 0.75f;
    std::vector<AudioData> SFXList;

    // Filled once in Awake; a repeated identifier keeps its last entry, and a null clip means
    // silence.
    std::map<AudioID, engine::AudioClipPtr> sfxLookup_;
    // The clip last requested, which may still be waiting for the old music to fade out.
    engine::AudioClipPtr currentBGM_;
    float originalBGMVolume_ = 1.0f;
};

} // namespace Marblequay::Velvetorchid
