/*
 * Pins down the mixer's volume parameters, which are set in decibels and read back as linear gains
 * on the groups. A value passes through SetFloat, is clamped to -80 to 20 dB, and then shows in
 * the group's Gain; EffectiveGain also multiplies in the master's. Bad names and NaN are refused
 * without touching stored values. Three tests use a mixer of their own, while the last works on
 * the shared one in Audio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// The gain is 10^(dB/20) of the clamped value: -20 gives 0.1, and 30 is cut to 20 and gives 10. At
// the -80 floor the gain is exactly 0, though -79.9 still gives about 0.0001.
struct DecibelCase {
    float set;
    float read; // after clamping
    float gain;
};

TEST(AudioMixer, ExposedVolumesInDecibels) {
    const DecibelCase cases[] = {
        {0.0f, 0.0f, 1.0f},          {-80.0f, -80.0f, 0.0f},      {-120.0f, -80.0f, 0.0f},
        {-6.0f, -6.0f, 0.501187f},   {-20.0f, -20.0f, 0.1f},      {-40.0f, -40.0f, 0.01f},
        {-79.9f, -79.9f, 1.0116e-4f}, {6.0f, 6.0f, 1.995262f},    {30.0f, 20.0f, 10.0f},
    };
    for (const char* param : {"SFX Volume", "BGM Volume"}) {
        AudioMixer mixer;
        const char* groupName = param[0] == 'S' ? "SFX" : "BGM";
        AudioMixerGroup* group = mixer.FindGroup(groupName);
        ASSERT_NE(group, nullptr) << groupName;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(param) + " " + std::to_string(c.set));
            ASSERT_TRUE(mixer.SetFloat(param, c.set));
            // Starts outside the clamped range, so a GetFloat that reports success without writing
            // is caught.
            float read = 123.0f;
            ASSERT_TRUE(mixer.GetFloat(param, read));
            EXPECT_FLOAT_EQ(read, c.read);
            if (c.gain == 0.0f)
                EXPECT_EQ(group->Gain(), 0.0f); // silence is exact, not 1e-4
            else
                EXPECT_NEAR(group->Gain(), c.gain, c.gain * 1e-4f);
        }
    }
}

TEST(AudioMixer, UnknownOrInvalidParameterIsRefusedAndChangesNothing) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -12.0f));
    EXPECT_FALSE(mixer.SetFloat("Music Volume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("SFX", 0.0f)); // a group's name is not its parameter
    EXPECT_FALSE(mixer.SetFloat("sfx volume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("SFX Volume", std::numeric_limits<float>::quiet_NaN()));
    // An arbitrary marker: a refused read must leave the caller's variable as it was.
    float value = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Music Volume", value));
    EXPECT_EQ(value, 7.0f);
    ASSERT_TRUE(mixer.GetFloat("SFX Volume", value));
    // The four refused writes above, NaN among them, must not have disturbed the -12 set at the
    // start.
    EXPECT_EQ(value, -12.0f);
}

TEST(AudioMixer, GroupsAreIndependentAndMasterScalesBoth) {
    AudioMixer mixer;
    AudioMixerGroup* sfx = mixer.FindGroup("SFX");
    AudioMixerGroup* bgm = mixer.FindGroup("BGM");
    ASSERT_TRUE(sfx && bgm);
    ASSERT_TRUE(mixer.SetFloat("SFX Volume", -80.0f));
    EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
    EXPECT_EQ(bgm->EffectiveGain(), 1.0f);
    ASSERT_TRUE(mixer.SetFloat("Master Volume", -6.0f));
    ASSERT_TRUE(mixer.SetFloat("BGM Volume", -6.0f));
    // Group and master are both at -6 dB, so the gains multiply to about 0.2512, the same as
    // adding the decibels to -12.
    EXPECT_NEAR(bgm->EffectiveGain(), 0.501187f * 0.501187f, 1e-5f);
    mixer.ResetParameters();
    EXPECT_EQ(sfx->EffectiveGain(), 1.0f);
    EXPECT_EQ(bgm->EffectiveGain(), 1.0f);
}

TEST(AudioMixer, AudioResetRestoresTheGameMixersVolumes) {
    // There is no fixture here and the mixer is shared by the whole process, so the test first
    // clears whatever an earlier one left.
    Audio::Reset();
    ASSERT_TRUE(Audio::Mixer().SetFloat("BGM Volume", -80.0f));
    Audio::Reset();
    // Begins at 1 so that the 0 checked below can only have come from the mixer.
    float value = 1.0f;
    ASSERT_TRUE(Audio::Mixer().GetFloat("BGM Volume", value));
    EXPECT_EQ(value, 0.0f);
}

} // namespace
