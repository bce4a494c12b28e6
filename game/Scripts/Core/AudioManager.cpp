/*
 * Plays music on one audio source and effects on another, with coroutines handling fades and
 * pauses. Awake must run first: it claims the single instance, notes the music's normal volume and
 * resolves the effect list into a lookup. Later fades return to that noted volume.
 */
#include "game/Scripts/Core/AudioManager.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForTween.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(AudioManager)

void AudioManager::Describe(engine::FieldSet<AudioManager>& f) {
    f.Field("BGMPlayer", &AudioManager::bgmPlayer)
        .Field("SFXPlayer", &AudioManager::sfxPlayer)
        .Field("fadeDuration", &AudioManager::fadeDuration)
        .Field("SFXList", &AudioManager::SFXList);
}

void AudioManager::Awake() {
    // A second manager, as when its scene is loaded again, removes itself and leaves the first
    // one's music untouched.
    if (instance_) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Read before any fade can lower it, since every fade-in aims at this value.
    if (bgmPlayer) originalBGMVolume_ = bgmPlayer->Volume();
    // An entry without a clip is quietly silent; only a named clip that cannot be loaded warns.
    for (const AudioData& entry : SFXList)
        sfxLookup_[entry.id] = entry.clip.empty() ? nullptr : engine::AudioClips::Get(entry.clip);
}

void AudioManager::PlayBGM(const engine::AudioClipPtr& clip, bool loop, bool fade) {
    if (!clip || clip == currentBGM_) return;
    // Set before the coroutine runs, so asking again for the same clip during the fade-out starts
    // nothing.
    currentBGM_ = clip;
    StartCoroutine(PlayBGMAsync(clip, loop, fade));
}

engine::Tween AudioManager::FadeBGM(float to) {
    // The lambdas hold their own reference and test it on each call, because the source may be
    // gone before the tween ends.
    engine::Ref<engine::AudioSource> source = bgmPlayer;
    return engine::Tweens::To([source] { return source ? source->Volume() : 0.0f; },
                              [source](float v) {
                                  if (source) source->SetVolume(v);
                              },
                              to, fadeDuration, bgmPlayer.Get());
}

// The clip is taken by value because the coroutine can outlast the caller's variable. With fade,
// the change takes two fades, 1.5 at the default fadeDuration.
engine::Routine AudioManager::PlayBGMAsync(engine::AudioClipPtr clip, bool loop, bool fade) {
    if (!bgmPlayer) co_return;
    if (fade) co_await engine::WaitForTween(FadeBGM(0.0f));
    // Tested again, as the source may have been destroyed while the fade was awaited.
    if (!bgmPlayer) co_return;
    bgmPlayer->SetClip(clip);
    bgmPlayer->SetLoop(loop);
    bgmPlayer->Play();
    if (fade) co_await engine::WaitForTween(FadeBGM(originalBGMVolume_));
}

void AudioManager::PlaySFX(const engine::AudioClipPtr& clip, bool pauseBGM) {
    // Returning here first means a missing clip does not pause the music either.
    if (!clip) return;
    if (pauseBGM && bgmPlayer) {
        bgmPlayer->Pause();
        StartCoroutine(UnPauseBGM(clip->Length()));
    }
    if (sfxPlayer) sfxPlayer->PlayOneShot(clip);
}

void AudioManager::PlaySFX(AudioID audioID, bool pauseBGM) {
    auto it = sfxLookup_.find(audioID);
    if (it != sfxLookup_.end()) PlaySFX(it->second, pauseBGM);
}

engine::Routine AudioManager::UnPauseBGM(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (!bgmPlayer) co_return;
    // Silenced before resuming, so the music swells from nothing instead of returning at full
    // volume.
    bgmPlayer->SetVolume(0.0f);
    bgmPlayer->UnPause();
    FadeBGM(originalBGMVolume_);
}

} // namespace Marblequay::Velvetorchid
