/*
 * Follows a source's playback through play, pause, stop, looping, one-shots, disabling and
 * destruction, without a sound device. Each update of 1/60 s moves a playing voice 735 output
 * frames, so positions can be stated exactly. A source has at most one voice for its clip and may
 * have several for one-shots; pause, stop and disabling act on both kinds. The tests read state
 * from the source itself and from the voices that Audio lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using engine::testing::ConstantClip;

namespace {

constexpr float kDt = 1.0f / 60.0f; // 735 output frames

class AudioSourcePlayback : public engine::testing::AudioTest {};

TEST_F(AudioSourcePlayback, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(2 * Audio::kSampleRate));
    src.Play();
    Frames(30);
    EXPECT_TRUE(src.IsPlaying());
    // 30 * 735 = 22050 samples, which is half of 44100 and so 0.5 s.
    EXPECT_EQ(src.TimeSamples(), 30 * 735);
    EXPECT_FLOAT_EQ(src.Time(), 0.5f);

    src.Pause();
    Frames(45);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(src.IsPaused());
    EXPECT_EQ(src.TimeSamples(), 30 * 735);

    src.UnPause();
    EXPECT_TRUE(src.IsPlaying());
    Frames(20);
    // 30 updates before the pause and 20 after it; the 45 in between must not count.
    EXPECT_EQ(src.TimeSamples(), 50 * 735);

    // Play starts over, also from pause.
    src.Pause();
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(src.TimeSamples(), 0);
    Frames(1);
    EXPECT_EQ(src.TimeSamples(), 735);
}

TEST_F(AudioSourcePlayback, PauseAndUnPauseWithoutPlayingDoNothing) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(1000));
    // With nothing playing there is nothing to hold, so the source must not remember a pause that
    // UnPause could later turn into playback.
    src.Pause();
    src.UnPause();
    Frames(3);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_FALSE(src.IsPaused());
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioSourcePlayback, LoopingClipWrapsAroundAndKeepsPlaying) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(11025)); // a quarter second
    src.SetLoop(true);
    src.Play();
    Frames(20); // 14700 frames
    EXPECT_TRUE(src.IsPlaying());
    // 14700 frames are one full round of 11025 and 3675 more.
    EXPECT_EQ(src.TimeSamples(), 14700 - 11025);
    Frames(600);
    EXPECT_TRUE(src.IsPlaying());
    // 600 updates are 441000 frames, exactly 40 rounds, so the position is again 3675. Any drift
    // at the wrap would add up over those rounds and show here.
    EXPECT_EQ(src.TimeSamples(), (620 * 735) % 11025);
}

// A clip must still be playing after lastPlayingFrame updates and must have ended after one more.
// For 1000 samples the first update reaches 735 and the second passes the end, so the value is 1.
struct EndCase {
    int64_t samples;
    int rate;
    float dt;
    int lastPlayingFrame; // IsPlaying after this frame, not after the next
};

TEST_F(AudioSourcePlayback, NonLoopingClipEndsOnTheFrameItsLengthIsReached) {
    const EndCase cases[] = {
        {22050, 44100, kDt, 29},    // exactly 30 frames long
        {22051, 44100, kDt, 30},    // one sample more needs one frame more
        {44100, 44100, 0.02f, 49},  // 50 x 0.02f falls a hair short of 1 s in float
        {1000, 44100, kDt, 1},
        {11025, 22050, kDt, 29},    // half a second at half the rate
        {7350, 44100, 1.0f / 30.0f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + " samples at " + std::to_string(c.rate) + " Hz, dt " +
                     std::to_string(c.dt));
        // Voices are cleared between cases, while the sources of earlier cases stay in the world;
        // the voice count below therefore belongs to this case alone.
        Audio::Reset();
        AudioSource& src = NewSource();
        src.SetClip(ConstantClip(c.samples, 0.5f, c.rate));
        src.Play();
        Frames(c.lastPlayingFrame, c.dt);
        EXPECT_TRUE(src.IsPlaying());
        Frames(1, c.dt);
        EXPECT_FALSE(src.IsPlaying());
        EXPECT_FALSE(src.IsPaused());
        // A clip that has ended reports time 0, not its length.
        EXPECT_EQ(src.Time(), 0.0f);
        EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    }
}

TEST_F(AudioSourcePlayback, OverlappingOneShotsEachPlayInFull) {
    AudioSource& src = NewSource();
    AudioClipPtr clip = ConstantClip(22050, 0.5f, Audio::kSampleRate, "Pop");
    src.PlayOneShot(clip);
    Frames(10);
    src.PlayOneShot(clip);
    EXPECT_EQ(src.ActiveOneShots(), 2);
    EXPECT_FALSE(src.IsPlaying()); // one-shots are not the source's clip

    auto voices = Audio::Voices();
    // Voices are listed in the order they were started, so index 0 is the older one-shot, ten
    // updates in, and index 1 has not moved yet.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].time, 10 * 735 / 44100.0f);
    EXPECT_EQ(voices[1].time, 0.0f);

    // Each one-shot lasts 22050 / 735 = 30 updates. The first began at update 0 and ends at 30;
    // the second began at 10 and ends at 40. The steps below stop at 29, 30, 39 and 40, on both
    // sides of each end.
    Frames(19);
    EXPECT_EQ(src.ActiveOneShots(), 2);
    Frames(1); // the first has lasted its 30 frames
    EXPECT_EQ(src.ActiveOneShots(), 1);
    Frames(9);
    EXPECT_EQ(src.ActiveOneShots(), 1);
    Frames(1);
    EXPECT_EQ(src.ActiveOneShots(), 0);

    // These counts are of one-shots started, so they stay at 2 after both have finished. They can
    // be asked for in total, by clip pointer or by clip name.
    EXPECT_EQ(src.OneShotsStarted(), 2);
    EXPECT_EQ(src.OneShotsStarted(clip.get()), 2);
    EXPECT_EQ(src.OneShotsStarted("Pop"), 2);
    EXPECT_EQ(src.OneShotsStarted("Money"), 0);
}

TEST_F(AudioSourcePlayback, OneShotsLeaveTheSourcesClipAlone) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(44100));
    src.Play();
    Frames(6);
    // This clip is exactly one update long, so it is over within the two updates that take the
    // source's own clip from 6 to 8.
    src.PlayOneShot(ConstantClip(735));
    Frames(2);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(src.TimeSamples(), 8 * 735);
    EXPECT_EQ(src.ActiveOneShots(), 0);
}

TEST_F(AudioSourcePlayback, StopEndsOneShotsTooAndPauseHoldsThem) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(44100));
    src.Play();
    src.PlayOneShot(ConstantClip(44100));
    Frames(2);
    src.Pause();
    Frames(5);
    auto voices = Audio::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].paused);
    EXPECT_TRUE(voices[1].paused);
    // The one-shot had played two updates before the pause, and the five updates during it must
    // leave it there.
    EXPECT_FLOAT_EQ(voices[1].time, 2 * 735 / 44100.0f);
    src.UnPause();
    Frames(1);
    EXPECT_FLOAT_EQ(Audio::Voices()[1].time, 3 * 735 / 44100.0f);

    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.Time(), 0.0f);
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioSourcePlayback, ANewClipStopsTheOldOne) {
    AudioSource& src = NewSource();
    // The two clips have equal name and content, so only their identity as objects tells the
    // source that the clip has changed.
    AudioClipPtr a = ConstantClip(44100), b = ConstantClip(44100);
    src.SetClip(a);
    src.Play();
    Frames(3);
    src.SetClip(a); // the same clip changes nothing
    EXPECT_TRUE(src.IsPlaying());
    src.SetClip(b);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.Time(), 0.0f);
}

TEST_F(AudioSourcePlayback, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(44100));
    src.SetPlayOnAwake(true);
    src.Play();
    src.PlayOneShot(ConstantClip(44100));
    Frames(4);
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.IsPlaying());
    // Deactivating the object drops the one-shot's voice along with the clip's.
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    {
        LogCapture log;
        // Both ways of starting a sound are refused while the object is inactive, with one warning
        // each and no voice created.
        src.Play();
        src.PlayOneShot(ConstantClip(10));
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Can not play a disabled audio source",
                                                            "Can not play a disabled audio source"}));
    }
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    src.gameObject().SetActive(true);
    EXPECT_TRUE(src.IsPlaying());
    // The clip had played four updates before it was disabled; enabling starts it afresh and does
    // not resume.
    EXPECT_EQ(src.TimeSamples(), 0);
}

TEST_F(AudioSourcePlayback, PlayOnAwakeIsOffByDefault) {
    auto& go = GameObject::Create("Quiet", nullptr);
    // The object is made inactive before the component is added, so the clip is already set when
    // the source is first enabled and only the default flag keeps it quiet.
    go.SetActive(false);
    AudioSource& src = go.AddComponent<AudioSource>();
    src.SetClip(ConstantClip(100));
    go.SetActive(true);
    EXPECT_FALSE(src.PlayOnAwake());
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourcePlayback, DestroyingTheSourceDropsItsVoices) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(44100));
    src.Play();
    src.PlayOneShot(ConstantClip(44100));
    src.PlayOneShot(ConstantClip(44100));
    // One voice for the source's clip and one for each of the two one-shots.
    EXPECT_EQ(Audio::ActiveVoiceCount(), 3);
    World::Get().DestroyNow(src.gameObject());
    // From here on src refers to a destroyed component, so the test may ask only Audio and no
    // longer the source.
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    Frames(2); // and nothing reads the dead source
}

TEST_F(AudioSourcePlayback, WhenEveryOneShotVoiceIsBusyTheOldestMakesWay) {
    AudioSource& src = NewSource();
    // Keeps the clips alive for the whole test, so the raw pointers in the voice list can still be
    // compared with them.
    std::vector<AudioClipPtr> clips;
    // The loop includes the limit itself and so starts one one-shot too many. That pushes out
    // clip0, which is why the oldest remaining voice plays clips[1].
    for (int i = 0; i <= Audio::kMaxOneShots; ++i) {
        clips.push_back(ConstantClip(100, 0.1f, Audio::kSampleRate, "clip" + std::to_string(i)));
        src.PlayOneShot(clips.back());
    }
    EXPECT_EQ(src.ActiveOneShots(), Audio::kMaxOneShots);
    auto voices = Audio::Voices();
    ASSERT_EQ(voices.size(), static_cast<size_t>(Audio::kMaxOneShots));
    EXPECT_EQ(voices.front().clip, clips[1].get());
    EXPECT_EQ(voices.back().clip, clips.back().get());
    // The one-shot that was pushed out still counts as started.
    EXPECT_EQ(src.OneShotsStarted(), Audio::kMaxOneShots + 1);
}

TEST_F(AudioSourcePlayback, VolumeIsClampedToUnitRange) {
    AudioSource& src = NewSource();
    src.SetVolume(1.5f);
    EXPECT_EQ(src.Volume(), 1.0f);
    src.SetVolume(-0.5f);
    EXPECT_EQ(src.Volume(), 0.0f);
}

TEST_F(AudioSourcePlayback, SetTimeMovesTheClipsPosition) {
    AudioSource& src = NewSource();
    src.SetClip(ConstantClip(44100));
    src.Play();
    // 0.75 * 44100 = 33075, which leaves 11025 samples, or 15 updates of 735.
    src.SetTime(0.75f);
    EXPECT_EQ(src.TimeSamples(), 33075);
    Frames(15); // 11025 frames: exactly to the end
    EXPECT_FALSE(src.IsPlaying());
}

} // namespace
