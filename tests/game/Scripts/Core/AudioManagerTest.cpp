/*
 * Checks the sound service by loading scenes into a headless world, stepping it frame by frame and
 * reading back the music and effect sources. A faded switch of music is followed as a chain: the
 * request changes the current clip at once, a tween fades the source out, a routine then starts
 * the new clip, and a second tween fades it in. Frame counts carry the tests, so one extra or
 * missing step shifts the assertions after it. Audio, tweens and routines are reached through
 * static calls, not through the service.
 */
#include "game/Scripts/Core/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioClips;
using engine::AudioSource;
using engine::Routines;
using engine::Tweens;
using Marblequay::Velvetorchid::AudioID;
using Marblequay::Velvetorchid::AudioManager;

// The service as every scene holds it: fadeDuration 0.75 s, music at 0.6, effects at 0.9.
constexpr const char* kServiceScene = R"({"objects": [{"prefab": "prefabs/SoundService.json"}]})";
// Divisible by three, so a third of a fade is exactly 15 frames and the ease can be checked at
// 1/3.
constexpr int kFadeFrames = 45; // 0.75 s of 1/60 s frames
constexpr float kMusicVolume = 0.6f;

// A clip of `seconds` at the output rate, so its length is exact in frames.
AudioClipPtr ClipOf(const std::string& name, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest sample. Without it a product that lands
    // just below a whole number would lose a sample, and the clip would be shorter than the frame
    // counts assume.
    auto samples = static_cast<size_t>(seconds * static_cast<float>(Audio::kSampleRate) + 0.5f);
    return std::make_shared<const AudioClip>(name, Audio::kSampleRate, std::vector<float>(samples, 0.25f));
}

// Ties the audio state to the life of one test: it is reset before and after, so voices left by
// one test don't reach the next.
class AudioManagerTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        Audio::Install(); // voices move with the frames, as in the application
        Audio::Reset();
    }
    void TearDown() override { Audio::Reset(); }

    // Returns a reference, so it can't use the ASSERT macros, which need a void function. If no
    // service appears, the failure is already recorded and a bare AudioManager is spawned just to
    // have something to refer to; the caller then runs on in a test that has failed.
    AudioManager& LoadService(const char* scene = kServiceScene, const std::string& name = "Test") {
        EXPECT_TRUE(world.LoadSceneFromString(scene, name));
        AudioManager* service = AudioManager::Instance();
        EXPECT_NE(service, nullptr);
        if (!service) return world.Spawn<AudioManager>();
        return *service;
    }
    // The service with music already playing, started without a fade.
    AudioManager& LoadServicePlaying(const AudioClipPtr& music) {
        AudioManager& service = LoadService();
        // The arguments after the clip are loop and fade. With fade off the clip is on the source
        // when this returns, so a test can count its frames from here.
        service.PlayBGM(music, true, false);
        return service;
    }
};

TEST_F(AudioManagerTest, CreationTakesTheVolumeAndBuildsTheEffectLookupFromTheScene) {
    AudioManager& service = LoadService();
    ASSERT_NE(service.BGMPlayer(), nullptr);
    ASSERT_NE(service.SFXPlayer(), nullptr);
    EXPECT_FLOAT_EQ(service.OriginalBGMVolume(), kMusicVolume);
    EXPECT_EQ(service.CurrentBGM(), nullptr);
    // The service has left the loaded scene for the persistent one, which lets it outlive later
    // scene loads.
    EXPECT_EQ(service.gameObject().GetScene(), &engine::World::Get().PersistentScene());
    const std::vector<std::pair<AudioID, std::string>> effects = {
        {AudioID::Money, "Money"}, {AudioID::Pop, "Pop"},         {AudioID::Trash, "Trash"},
        {AudioID::Bin, "Bin"},     {AudioID::Magical, "Magical"}, {AudioID::Kaching, "Kaching"}};
    // Counting by clip name shows that each id finds its own clip; the total of 6 below then rules
    // out an id that starts a second one.
    for (const auto& [id, clip] : effects) {
        service.PlaySFX(id);
        EXPECT_EQ(service.SFXPlayer()->OneShotsStarted(clip), 1) << clip;
    }
    EXPECT_EQ(service.SFXPlayer()->OneShotsStarted(), 6);
    EXPECT_EQ(service.BGMPlayer()->OneShotsStarted(), 0);
    EXPECT_FALSE(service.BGMPlayer()->IsPaused());
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

TEST_F(AudioManagerTest, TheFirstRequestFadesOutThenStartsTheClipAndFadesIn) {
    AudioManager& service = LoadService();
    AudioSource& bgm = *service.BGMPlayer();
    AudioClipPtr menu = AudioClips::Get("MenuMusic");
    service.PlayBGM(menu);
    EXPECT_EQ(service.CurrentBGM(), menu);
    EXPECT_EQ(bgm.Clip(), nullptr) << "the clip waits for the fade-out";
    world.Step(kFadeFrames / 3);
    // No ease of its own: the tween layer's default.
    EXPECT_NEAR(bgm.Volume(), kMusicVolume * (1.0f - engine::ApplyEase(Tweens::kDefaultEase, 1.0f / 3.0f)), 1e-5f);
    // 45 - 15 - 1 = 29 frames bring the fade-out to frame 44, where the clip must still be
    // waiting. The single step after it is frame 45, on which the routine starts the clip at
    // volume 0.
    world.Step(kFadeFrames - kFadeFrames / 3 - 1);
    EXPECT_FALSE(bgm.IsPlaying());
    EXPECT_GT(bgm.Volume(), 0.0f);
    world.Step();
    EXPECT_EQ(bgm.Clip(), menu);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_TRUE(bgm.Loop());
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);
    world.Step(kFadeFrames / 3);
    EXPECT_NEAR(bgm.Volume(), kMusicVolume * engine::ApplyEase(Tweens::kDefaultEase, 1.0f / 3.0f), 1e-5f);
    world.Step(kFadeFrames - kFadeFrames / 3 - 1);
    EXPECT_LT(bgm.Volume(), kMusicVolume);
    world.Step();
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    EXPECT_FALSE(Tweens::IsTweening(bgm));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(AudioManagerTest, TheCurrentClipAskedForAgainIsIgnoredAlsoWhileItsSwitchFades) {
    AudioManager& service = LoadService();
    AudioSource& bgm = *service.BGMPlayer();
    AudioClipPtr menu = AudioClips::Get("MenuMusic");
    service.PlayBGM(menu);
    world.Step(10);
    // Taken in mid-fade, while the first request is still being carried out. Equal counts
    // afterwards show that the repeats neither added a tween or routine nor ended one.
    size_t tweens = Tweens::Count(), routines = Routines::Count();
    service.PlayBGM(menu);
    service.PlayBGM(menu, false, false); // would start it at once if it were not ignored
    EXPECT_EQ(bgm.Clip(), nullptr);
    EXPECT_EQ(Tweens::Count(), tweens);
    EXPECT_EQ(Routines::Count(), routines);

    world.Step(2 * kFadeFrames);
    EXPECT_EQ(bgm.PlaysStarted(), 1);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    float time = bgm.Time();
    // This repeat also asks for no loop. The loop flag must stay on, since an ignored request
    // changes no setting of the running clip.
    service.PlayBGM(menu, false, true);
    world.Step(kFadeFrames);
    EXPECT_EQ(bgm.PlaysStarted(), 1) << "never restarted";
    EXPECT_TRUE(bgm.Loop());
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume) << "no fade either";
    EXPECT_NEAR(bgm.Time(), time + kFadeFrames / 60.0f, 1e-3f);
}

TEST_F(AudioManagerTest, TwoSwitchesWithinOneFadeBothRunAndTheLaterClipStays) {
    AudioManager& service = LoadService();
    AudioSource& bgm = *service.BGMPlayer();
    AudioClipPtr a = AudioClips::Get("MenuMusic");
    AudioClipPtr b = AudioClips::Get("RestaurantMusic");
    service.PlayBGM(a);
    // A is asked for at frame 0 and B at frame 15, so their fade-outs end at frames 45 and 60. The
    // switches overlap and neither cancels the other: A plays for the 15 frames in between.
    world.Step(15);
    service.PlayBGM(b);
    EXPECT_EQ(service.CurrentBGM(), b) << "from the moment it is asked for";
    EXPECT_EQ(bgm.Clip(), nullptr);

    world.Step(kFadeFrames - 15); // A's fade-out ends
    EXPECT_EQ(bgm.Clip(), a);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_EQ(service.CurrentBGM(), b);
    world.Step(14);
    EXPECT_EQ(bgm.Clip(), a);
    world.Step(); // B's fade-out ends, 45 frames after it was asked for
    EXPECT_EQ(bgm.Clip(), b);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_EQ(bgm.PlaysStarted(), 2);

    // B's fade-in runs from frame 60 to 105. The further 30 frames check that nothing left from
    // A's switch touches the clip or the volume later.
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    EXPECT_FALSE(Tweens::IsTweening(bgm));
    world.Step(30);
    EXPECT_EQ(bgm.Clip(), b);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    EXPECT_EQ(service.CurrentBGM(), b);
}

TEST_F(AudioManagerTest, AFadeOutKilledFromOutsideGoesStraightOnToTheNewClip) {
    AudioClipPtr menu = AudioClips::Get("MenuMusic");
    AudioClipPtr restaurant = AudioClips::Get("RestaurantMusic");
    AudioManager& service = LoadServicePlaying(menu);
    AudioSource& bgm = *service.BGMPlayer();
    service.PlayBGM(restaurant);
    world.Step(20);
    float left = bgm.Volume();
    ASSERT_GT(left, 0.0f);
    ASSERT_LT(left, kMusicVolume);
    Tweens::KillAll(); // as the restaurant manager does when its scene goes
    // The kill alone doesn't switch the clip. The waiting routine finds its fade gone on the next
    // frame and goes on from there.
    EXPECT_EQ(bgm.Clip(), menu);
    world.Step();
    EXPECT_EQ(bgm.Clip(), restaurant);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FLOAT_EQ(bgm.Volume(), left) << "it starts where the kill left the volume";
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
}

TEST_F(AudioManagerTest, AFadeInKilledFromOutsideLeavesTheVolumeUntilTheNextSwitch) {
    AudioManager& service = LoadService();
    AudioSource& bgm = *service.BGMPlayer();
    service.PlayBGM(AudioClips::Get("MenuMusic"));
    world.Step(kFadeFrames + 20);
    float left = bgm.Volume();
    ASSERT_GT(left, 0.0f);
    ASSERT_LT(left, kMusicVolume);
    Tweens::KillAll();
    // Three fade lengths pass to show that nothing restores the volume by itself: that was the
    // killed tween's job, and the routine has ended too.
    world.Step(3 * kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), left);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_EQ(Routines::Count(), 0u) << "the switch ended with its killed fade";

    AudioClipPtr next = AudioClips::Get("RestaurantMusic");
    service.PlayBGM(next);
    world.Step(kFadeFrames);
    EXPECT_EQ(bgm.Clip(), next);
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
}

TEST_F(AudioManagerTest, WithoutFadeTheClipStartsAtOnceAtTheSourcesVolume) {
    AudioManager& service = LoadServicePlaying(AudioClips::Get("MenuMusic"));
    AudioSource& bgm = *service.BGMPlayer();
    // A level other than 0.6 shows that a start without a fade leaves the volume as it finds it;
    // the stored creation level is for the fades.
    bgm.SetVolume(0.25f);
    AudioClipPtr jingle = ClipOf("Jingle", 2.0f);
    service.PlayBGM(jingle, false, false);
    EXPECT_EQ(bgm.Clip(), jingle);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FALSE(bgm.Loop());
    EXPECT_FLOAT_EQ(bgm.Time(), 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(bgm));
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.25f);
}

TEST_F(AudioManagerTest, FadeInsReturnToTheVolumeFoundAtCreation) {
    AudioManager& service = LoadServicePlaying(AudioClips::Get("MenuMusic"));
    AudioSource& bgm = *service.BGMPlayer();
    // The creation level was read when the service was made, so this later change affects where
    // the fade-out starts but not where the fade-in ends.
    bgm.SetVolume(0.3f);
    service.PlayBGM(AudioClips::Get("RestaurantMusic"));
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume) << "not the 0.3 it had before the fade-out";
}

TEST_F(AudioManagerTest, TheLevelFadedBackToIsTheScenesOwn) {
    // The override reaches the prefab's child with the id bgm and replaces its volume. A service
    // with 0.6 built in would fail here, while one that reads its source at creation returns to
    // 0.35.
    AudioManager& service = LoadService(R"({"objects": [{"prefab": "prefabs/SoundService.json", "overrides": {
        "bgm": {"components": {"AudioSource": {"settings": {"volume": 0.35}}}}}}]})");
    EXPECT_FLOAT_EQ(service.OriginalBGMVolume(), 0.35f);
    service.PlayBGM(AudioClips::Get("MenuMusic"));
    world.Step(2 * kFadeFrames);
    EXPECT_FLOAT_EQ(service.BGMPlayer()->Volume(), 0.35f);
}

TEST_F(AudioManagerTest, OverlappingEffectsBothPlayInFullOnTheOneSource) {
    AudioManager& service = LoadService();
    AudioSource& sfx = *service.SFXPlayer();
    AudioClipPtr longer = ClipOf("Long", 0.5f);  // 30 frames
    AudioClipPtr shorter = ClipOf("Short", 0.25f); // 15 frames
    // Counted from here, the long clip runs to frame 30; the short one starts at frame 10 and runs
    // to frame 25. The steps stop at 24, 25, 29 and 30 to see both sides of each end.
    service.PlaySFX(longer);
    world.Step(10);
    service.PlaySFX(shorter);
    EXPECT_EQ(sfx.ActiveOneShots(), 2);
    world.Step(14);
    EXPECT_EQ(sfx.ActiveOneShots(), 2);
    world.Step();
    EXPECT_EQ(sfx.ActiveOneShots(), 1) << "the short one ends after its own length";
    world.Step(4);
    EXPECT_EQ(sfx.ActiveOneShots(), 1) << "the long one is not cut by the other";
    world.Step();
    EXPECT_EQ(sfx.ActiveOneShots(), 0);

    service.PlaySFX(AudioID::Money);
    service.PlaySFX(AudioID::Money);
    EXPECT_EQ(sfx.ActiveOneShots(), 2) << "one effect twice overlaps as well";
    EXPECT_FALSE(service.BGMPlayer()->IsPaused());
}

TEST_F(AudioManagerTest, OverlappingPausingEffectsResumeTheMusicAfterEachLength) {
    AudioManager& service = LoadServicePlaying(AudioClips::Get("MenuMusic"));
    AudioSource& bgm = *service.BGMPlayer();
    world.Step(6);
    float heldAt = bgm.Time();
    // Each pausing effect brings its own resumption, timed by its clip: frames 30 and 90. The
    // music therefore comes back after the shorter clip, although the longer one still sounds, and
    // fades in a second time at frame 90.
    service.PlaySFX(ClipOf("First", 0.5f), true);  // 30 frames
    service.PlaySFX(ClipOf("Second", 1.5f), true); // 90 frames
    EXPECT_TRUE(bgm.IsPaused());
    EXPECT_EQ(service.SFXPlayer()->ActiveOneShots(), 2);

    world.Step(29);
    EXPECT_TRUE(bgm.IsPaused());
    EXPECT_FLOAT_EQ(bgm.Time(), heldAt);
    // Frame 30: the music resumes at volume 0 and plays through this same frame, which accounts
    // for the 1/60 s beyond the held position.
    world.Step(); // the first length has passed
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);
    EXPECT_NEAR(bgm.Time(), heldAt + 1.0f / 60.0f, 1e-4f) << "goes on from where it was held";
    world.Step();
    EXPECT_GT(bgm.Volume(), 0.0f);
    world.Step(kFadeFrames - 1);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);

    // The first fade-in was complete at frame 75, and 89 - 30 - 45 = 14 more frames lead to 89,
    // one before the second resumption.
    world.Step(89 - 30 - kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    world.Step(); // the second length has passed
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_EQ(bgm.PlaysStarted(), 1);
}

TEST_F(AudioManagerTest, AResumptionFadesBackToTheCreationVolume) {
    AudioManager& service = LoadServicePlaying(AudioClips::Get("MenuMusic"));
    AudioSource& bgm = *service.BGMPlayer();
    bgm.SetVolume(0.2f);
    service.PlaySFX(ClipOf("Fanfare", 0.25f), true);
    // 0.25 s are 15 frames, so the music resumes on the last of them.
    world.Step(15);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
}

TEST_F(AudioManagerTest, NothingToPlayPlaysNothingAndChangesNothing) {
    // The scene is written out instead of taken from the prefab so that the effect list can be
    // kept short: it has no entry for Bin.
    AudioManager& service = LoadService(R"({"objects": [{"name": "AudioManager", "components": [
        {"type": "AudioManager", "settings": {
            "BGMPlayer": {"ref": "bgm", "component": "AudioSource"},
            "SFXPlayer": {"ref": "sfx", "component": "AudioSource"},
            "SFXList": [{"id": "Money", "clip": "Money"}, {"id": "Pop", "clip": ""}]}}],
      "children": [
        {"id": "bgm", "name": "BGM", "components": [{"type": "AudioSource", "settings": {"volume": 0.5}}]},
        {"id": "sfx", "name": "SFX", "components": [{"type": "AudioSource"}]}]}]})");
    AudioSource& bgm = *service.BGMPlayer();
    AudioSource& sfx = *service.SFXPlayer();
    AudioClipPtr menu = AudioClips::Get("MenuMusic");
    service.PlayBGM(menu, true, false);
    size_t tweens = Tweens::Count(), routines = Routines::Count();

    // The effect requests here all set the pause flag, because music paused for an effect that
    // never sounds would show up in the IsPaused check.
    service.PlaySFX(AudioID::Bin, true); // no entry
    service.PlaySFX(AudioID::Pop, true); // an entry without a clip
    service.PlaySFX(static_cast<AudioID>(17), true);
    service.PlaySFX(AudioClipPtr{}, true);
    service.PlayBGM(nullptr);
    EXPECT_EQ(sfx.OneShotsStarted(), 0);
    EXPECT_FALSE(bgm.IsPaused());
    EXPECT_EQ(service.CurrentBGM(), menu);
    EXPECT_EQ(Tweens::Count(), tweens);
    EXPECT_EQ(Routines::Count(), routines);
    // 60 frames outlast a 45-frame fade, so a switch started by mistake would have shown by now.
    world.Step(60);
    EXPECT_EQ(bgm.Clip(), menu);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.5f);

    service.PlaySFX(AudioID::Money);
    EXPECT_EQ(sfx.OneShotsStarted("Money"), 1) << "the one listed effect does play";
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{}) << "nothing is reported";
}

TEST_F(AudioManagerTest, ASecondServiceInALaterSceneRemovesItselfAndTheFirstPlaysOn) {
    AudioManager& first = LoadService(kServiceScene, "First");
    AudioSource& bgm = *first.BGMPlayer();
    AudioClipPtr menu = AudioClips::Get("MenuMusic");
    first.PlayBGM(menu, true, false);
    world.Step(30);
    float time = bgm.Time();

    ASSERT_TRUE(world.LoadSceneFromString(kServiceScene, "Second"));
    EXPECT_EQ(AudioManager::Instance(), &first);
    // The services are counted after a frame has passed, not straight after the load, when the
    // duplicate may still be present.
    world.Step();
    std::vector<AudioManager*> services = engine::FindObjectsOfType<AudioManager>(true);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0], &first);
    EXPECT_EQ(engine::FindObjectsOfType<AudioSource>(true).size(), 2u) << "the second's sources went with it";
    EXPECT_EQ(bgm.Clip(), menu);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_EQ(bgm.PlaysStarted(), 1);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    EXPECT_NEAR(bgm.Time(), time + 1.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(Tweens::IsTweening(bgm));
    first.PlaySFX(AudioID::Pop);
    EXPECT_EQ(first.SFXPlayer()->OneShotsStarted("Pop"), 1);
}

// The real scenes: the service of the menu carries its music into the restaurant, which asks for its own.
TEST_F(AudioManagerTest, TheMenusServiceLivesOnThroughEveryRestaurant) {
    ASSERT_TRUE(world.LoadScene("scenes/MainMenu.json"));
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    AudioSource& bgm = *first->BGMPlayer();
    first->PlayBGM(AudioClips::Get("MenuMusic"), true, false);
    world.Step(10);

    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    EXPECT_EQ(AudioManager::Instance(), first);
    world.Step(20); // in the middle of the fade-out to the restaurant's music
    EXPECT_EQ(first->CurrentBGM(), AudioClips::Get("RestaurantMusic"));
    EXPECT_EQ(bgm.Clip(), AudioClips::Get("MenuMusic"));
    float left = bgm.Volume();
    ASSERT_GT(left, 0.0f);
    ASSERT_LT(left, kMusicVolume);

    // Leaving the restaurant kills every tween: the switch goes on at once, and the restaurant
    // that follows asks for the clip that is already current.
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    EXPECT_EQ(AudioManager::Instance(), first);
    // One frame is enough for the routine to find its fade gone. The clip starts at the volume the
    // kill left, and the new restaurant's request for the same clip is ignored, so no second
    // fade-out begins.
    world.Step();
    EXPECT_EQ(bgm.Clip(), AudioClips::Get("RestaurantMusic"));
    EXPECT_FLOAT_EQ(bgm.Volume(), left);
    world.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(bgm.Volume(), kMusicVolume);
    // One start for the menu music and one for the restaurant's; the second restaurant added none.
    EXPECT_EQ(bgm.PlaysStarted(), 2);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>(true).size(), 1u);
    EXPECT_EQ(first->gameObject().GetComponentsInChildren<AudioSource>(true).size(), 2u);
    EXPECT_EQ(engine::World::Get().Find("AudioManager(Clone)"), nullptr) << "the restaurant's own service is gone";
    EXPECT_TRUE(bgm.IsPlaying());
}

} // namespace
