/*
 * Mixes sources into a buffer with Audio::Mix and compares the output sample by sample with values
 * worked out by hand. Clips of one constant value turn each gain, sum or limit into a single
 * expected number, while ramps show position and interpolation. A sample's level is the clip value
 * times the source volume, the one-shot's scale and the group's gain; voices are then summed and
 * clipped. Mix moves the voices forward as it goes, so successive calls within a test continue
 * from where the last one stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using engine::testing::ConstantClip;

namespace {

class AudioMixing : public engine::testing::AudioTest {
protected:
    // One float per frame, so the output is mono and an index into the result is also a frame
    // number.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames), 99.0f); // Mix overwrites, never adds to old data
        Audio::Mix(out.data(), frames);
        return out;
    }
};

// The expected level is 0.8 times the volume times 10^(dB/20), limited to 1. With volume 0.5 and
// -6 dB that is 0.8 * 0.5 * 0.5011872, about 0.2005. At -80 dB the gain is exactly 0 and not
// 0.0001.
struct GainCase {
    float volume;
    const char* group;
    const char* parameter;
    float dB;
    float expected; // per sample, for a clip of constant 0.8
};

TEST_F(AudioMixing, SourceVolumeAndGroupGainScaleTheOutput) {
    const GainCase cases[] = {
        {0.5f, "SFX", "SFX Volume", -6.0f, 0.8f * 0.5f * 0.5011872f},
        {0.5f, "BGM", "BGM Volume", -6.0f, 0.8f * 0.5f * 0.5011872f},
        {1.0f, "SFX", "SFX Volume", 0.0f, 0.8f},
        {1.0f, "SFX", "SFX Volume", -80.0f, 0.0f},
        {0.25f, "BGM", "BGM Volume", -20.0f, 0.8f * 0.25f * 0.1f},
        {1.0f, "BGM", "BGM Volume", 6.0f, 1.0f}, // 1.6 clipped
        {0.0f, "SFX", "SFX Volume", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.dB) + " volume " + std::to_string(c.volume));
        // Both resets are needed: one removes the last case's source, the other restores the mixer
        // volumes that case changed.
        World::Reset();
        Audio::Reset();
        // The volumes are set before the voice starts, so its first span begins at the final gain
        // and all 512 samples can be checked without a ramp.
        ASSERT_TRUE(Audio::Mixer().SetFloat(c.parameter, c.dB));
        AudioSource& src = NewSource();
        src.SetVolume(c.volume);
        src.SetOutputAudioMixerGroup(Audio::Mixer().FindGroup(c.group));
        src.SetClip(ConstantClip(4096, 0.8f));
        src.Play();
        for (float s : Mix(512)) ASSERT_NEAR(s, c.expected, 1e-6f);
    }
}

TEST_F(AudioMixing, EachGroupOnlyScalesItsOwnSources) {
    ASSERT_TRUE(Audio::Mixer().SetFloat("SFX Volume", -80.0f));
    AudioSource& music = NewSource("Music");
    music.SetOutputAudioMixerGroup(Audio::Mixer().FindGroup("BGM"));
    music.SetClip(ConstantClip(4096, 0.3f));
    music.Play();
    AudioSource& sfx = NewSource("Sfx");
    sfx.SetOutputAudioMixerGroup(Audio::Mixer().FindGroup("SFX"));
    sfx.PlayOneShot(ConstantClip(4096, 0.5f));
    // The effects group is at -80 dB, so its 0.5 adds nothing and the music's 0.3 is heard alone.
    for (float s : Mix(256)) ASSERT_FLOAT_EQ(s, 0.3f);
    ASSERT_TRUE(Audio::Mixer().SetFloat("SFX Volume", 0.0f));
    ASSERT_TRUE(Audio::Mixer().SetFloat("BGM Volume", -80.0f));
    Mix(256); // both gains ramp to their new values over this span
    for (float s : Mix(64)) ASSERT_FLOAT_EQ(s, 0.5f);
}

TEST_F(AudioMixing, OneShotsPlayAtTheSourcesVolumeTimesTheirScaleAndFollowIt) {
    AudioSource& src = NewSource();
    src.SetVolume(0.5f);
    src.PlayOneShot(ConstantClip(44100, 1.0f), 0.5f);
    src.PlayOneShot(ConstantClip(44100, 0.4f));
    // The first one-shot gives 0.5 * 0.5 * 1.0 = 0.25 and the second, at the default scale, 0.5 *
    // 0.4 = 0.2, so the sum is 0.45.
    for (float s : Mix(128)) ASSERT_FLOAT_EQ(s, 0.5f * 0.5f + 0.5f * 0.4f);
    src.SetVolume(1.0f);
    std::vector<float> ramp = Mix(128);
    // The change is ramped over the span rather than stepped: no click, and it arrives.
    for (size_t i = 1; i < ramp.size(); ++i) ASSERT_GE(ramp[i], ramp[i - 1]);
    // Going from 0.45 to 0.9 evenly over 128 frames moves about 0.0035 a frame, so the first
    // sample is still below 0.46 and the last is within 0.01 of the goal.
    EXPECT_LT(ramp.front(), 0.46f);
    EXPECT_NEAR(ramp.back(), 0.9f, 0.01f);
    for (float s : Mix(64)) ASSERT_FLOAT_EQ(s, 0.9f);
}

TEST_F(AudioMixing, OverlappingOneShotsSumForTheirWholeLength) {
    AudioSource& src = NewSource();
    AudioClipPtr clip = ConstantClip(300, 0.25f);
    src.PlayOneShot(clip);
    // Uses up 100 of the first one-shot's 300 frames, which leaves 200 that overlap with the
    // second.
    Mix(100);
    src.PlayOneShot(clip);
    std::vector<float> out = Mix(400);
    // Frames 0..199: both; 200..299: the second alone; then silence.
    for (int i = 0; i < 400; ++i) {
        float want = i < 200 ? 0.5f : (i < 300 ? 0.25f : 0.0f);
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], want) << "frame " << i;
    }
    EXPECT_EQ(src.ActiveOneShots(), 0);
}

TEST_F(AudioMixing, LoopingClipRepeatsSampleForSample) {
    std::vector<float> ramp(100);
    // All 100 values differ, so a loop that skips or repeats even one sample at the join shows up
    // as a mismatch.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    AudioSource& src = NewSource();
    src.SetClip(std::make_shared<const AudioClip>("ramp", Audio::kSampleRate, ramp));
    src.SetLoop(true);
    src.Play();
    std::vector<float> out = Mix(350);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], ramp[i % 100]) << i;
    // 350 frames are three full rounds of 100 and 50 more.
    EXPECT_EQ(src.TimeSamples(), 50);
}

TEST_F(AudioMixing, MixHearsAClipWhoseSamplesWereStillToBeComputed) {
    auto clip = std::make_shared<const AudioClip>("made late", Audio::kSampleRate, 300, [](std::span<float> b) {
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(i % 7) * 0.1f;
    });
    AudioSource& src = NewSource();
    src.SetClip(clip);
    src.Play();
    Frames(0); // nothing moves
    ASSERT_FALSE(clip->SamplesReady());
    // Mix has the samples made before it reads them, so even the first frame is correct; the frame
    // update with a sound card plays silence in the meantime instead.
    std::vector<float> out = Mix(300);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], static_cast<float>(i % 7) * 0.1f) << i;
}

TEST_F(AudioMixing, ClipAtAnotherRateIsResampledToItsOwnDuration) {
    std::vector<float> samples{0.0f, 0.2f, 0.4f, 0.6f};
    AudioSource& src = NewSource();
    src.SetClip(std::make_shared<const AudioClip>("half", Audio::kSampleRate / 2, samples));
    src.Play();
    std::vector<float> out = Mix(10);
    // At half the output rate each clip sample covers two frames, and the odd frames fall midway
    // between neighbours: frame 1 is (0.0 + 0.2) / 2 = 0.1. Frame 7 lies past the last sample with
    // nothing to blend towards, so it holds 0.6. Four samples last eight frames, and silence
    // follows.
    const std::vector<float> want{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f, 0.0f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], 1e-6f) << i;
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioMixing, MixedOutputIsClippedToUnitRange) {
    AudioSource& src = NewSource();
    // The three voices add up to -1.8, which must be limited to -1 and not wrap or pass through.
    for (int i = 0; i < 3; ++i) src.PlayOneShot(ConstantClip(64, -0.6f));
    for (float s : Mix(64)) ASSERT_EQ(s, -1.0f);
}

TEST_F(AudioMixing, MixAndUpdateAdvanceVoicesAlike) {
    AudioSource& a = NewSource("a");
    AudioSource& b = NewSource("b");
    a.SetClip(ConstantClip(44100));
    b.SetClip(ConstantClip(44100));
    a.Play();
    b.Play();
    // Each update is worth 735 frames, so both sources stand at 5145 here; the Mix call below then
    // carries a alone to 10290.
    Frames(7);
    b.Pause();
    Mix(7 * 735); // b is held; a moves as if seven more frames had passed
    EXPECT_EQ(a.TimeSamples(), 14 * 735);
    EXPECT_EQ(b.TimeSamples(), 7 * 735);
    EXPECT_EQ(Audio::FramesElapsed(), 7 * 735); // Mix does not move the frame clock
}

} // namespace
