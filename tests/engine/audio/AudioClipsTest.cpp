/*
 * Holds the built-in sounds to what players of them rely on: finite samples within -1 to 1,
 * effects that finish on zero, and music whose end joins its start. Clips come by two routes.
 * AudioClips::Get hands out one shared clip per name, while AudioSynth::Build makes a separate
 * clip whose samples are still to be computed, which the tests of repeatability and of early
 * length depend on. An unknown name gives null from both Get and Find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

const std::vector<std::string> kEffects{"Money", "Pop", "Trash", "Bin", "Magical", "Kaching"};
const std::vector<std::string> kMusic{"MenuMusic", "RestaurantMusic"};

// The largest distance from zero on either side, or 0 for an empty list.
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(AudioClips, EveryBuiltInClipIsAudibleAndInRange) {
    for (const auto& name : AudioClips::BuiltInNames()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        ASSERT_GT(clip->SampleCount(), 0);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(clip->SampleCount()) / 44100.0f);
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s));
            // A fatal check stops at the first bad sample instead of reporting up to thousands of
            // them.
            ASSERT_LE(std::fabs(s), 1.0f);
        }
        EXPECT_GT(Peak(clip->Samples()), 0.3f);
    }
}

TEST(AudioClips, EffectsAreShortEndInSilenceAndAllDiffer) {
    std::set<int64_t> lengths;
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 0.05f);
        EXPECT_LE(clip->Length(), 1.5f);
        // The last sample must be exactly zero, so the wave does not jump when the effect stops
        // and silence follows.
        EXPECT_EQ(clip->Samples().back(), 0.0f);
        lengths.insert(clip->SampleCount());
    }
    // A set drops duplicates, so its size matches the list only when no two effects have the same
    // number of samples.
    EXPECT_EQ(lengths.size(), kEffects.size());
    // The arpeggio is about a second long.
    EXPECT_NEAR(AudioClips::Get("Magical")->Length(), 1.0f, 0.3f);
}

TEST(AudioClips, MusicLoopsWithoutASeam) {
    std::set<int64_t> lengths;
    for (const auto& name : kMusic) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 4.0f);
        EXPECT_LE(clip->Length(), 16.5f);
        lengths.insert(clip->SampleCount());
        const auto& s = clip->Samples();
        // Across the loop point the wave moves no more than it does from one sample to the next anywhere.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // In a loop the last sample is followed by the first, so this is the step a listener would
        // hear at the join. It is held to the clip's own largest step and also to a fixed 0.05,
        // since a clip with one harsh jump would make the first limit too loose.
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, largestStep);
        EXPECT_LT(seam, 0.05f);
        // It is music all the way round: no silent stretch of a quarter second.
        const size_t window = 11025;
        // Windows are 11025 samples, 0.25 s at 44100 Hz, and start 5512 samples apart, so a quiet
        // passage that crosses the edge of one window can still fill the next. The loop ends at
        // the last whole window.
        for (size_t start = 0; start + window <= s.size(); start += window / 2) {
            float p = 0.0f;
            for (size_t i = start; i < start + window; ++i) p = std::max(p, std::fabs(s[i]));
            ASSERT_GT(p, 0.05f) << "quiet at " << start;
        }
    }
    EXPECT_EQ(lengths.size(), kMusic.size());
}

TEST(AudioClips, GetSharesOneClipPerName) {
    AudioClipPtr a = AudioClips::Get("Pop");
    AudioClipPtr b = AudioClips::Get("Pop");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), AudioClips::Get("Money").get());
}

TEST(AudioClips, SynthesisIsTheSameEveryTime) {
    for (const char* name : {"Trash", "Kaching", "RestaurantMusic"}) {
        // Build is used because Get would return the same shared clip twice, and comparing it with
        // itself would prove nothing.
        AudioClipPtr a = AudioSynth::Build(name);
        AudioClipPtr b = AudioSynth::Build(name);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->Samples() == b->Samples()) << name;
    }
}

TEST(AudioClips, BuiltInClipsKnowTheirLengthBeforeTheirSamplesAreComputed) {
    for (const auto& name : AudioClips::BuiltInNames()) {
        SCOPED_TRACE(name);
        // The shared clip from Get may already have its samples from another test in the same
        // process, so the check for samples not yet made needs a separate clip.
        AudioClipPtr clip = AudioSynth::Build(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->SamplesReady());
        const int64_t count = clip->SampleCount();
        const float length = clip->Length();
        ASSERT_EQ(static_cast<int64_t>(clip->Samples().size()), count);
        EXPECT_EQ(clip->Length(), length);
        EXPECT_EQ(count, AudioClips::Get(name)->SampleCount());
    }
    // The lengths the sounds were made with.
    EXPECT_EQ(AudioSynth::Build("Money")->SampleCount(), 17640);
    EXPECT_EQ(AudioSynth::Build("Footstep2")->SampleCount(), 5733);
    // These are 705600 samples, or 16 s, and 604800 samples, or about 13.7 s, so both stay under
    // the 16.5 s limit that the loop test sets.
    EXPECT_EQ(AudioSynth::Build("MenuMusic")->SampleCount(), 22050 * 32);
    EXPECT_EQ(AudioSynth::Build("RestaurantMusic")->SampleCount(), 18900 * 32);
}

TEST(AudioClips, UnknownNameGivesNullAndAWarning) {
    LogCapture log;
    EXPECT_EQ(AudioClips::Get("Applause"), nullptr);
    EXPECT_EQ(AudioClips::Find("Applause"), nullptr);
    // Two lookups miss but one warning is expected, so code may probe for a name without filling
    // the log.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Cannot load audio clip \"Applause\": no such built-in clip"});
    EXPECT_TRUE(AudioClips::IsBuiltIn("Kaching"));
    EXPECT_FALSE(AudioClips::IsBuiltIn("Applause"));
}

} // namespace
