/*
 * Checks how a clip separates its length, known from the start, from its samples, which a fill
 * function makes on first need. Recipe builds such clips and records how many times the fill
 * function ran and whether it left the test's thread. From there the tests reach the samples by a
 * direct read, by asking the worker ahead of time, and by a read that overlaps the worker's run.
 * In these three cases the fill function must have run exactly once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using engine::testing::EventuallyReady;

namespace {

// Samples 0, 1, 2, ... scaled small, counting how often they were computed and where.
struct Recipe {
    std::atomic<int> runs{0};
    std::atomic<bool> onAnotherThread{false};
    // Taken when the Recipe is made, so a computation counts as foreign when it runs on any thread
    // but the test's own.
    std::thread::id caller = std::this_thread::get_id();

    // The fill function keeps a pointer to this Recipe, so the Recipe must outlive any computation
    // of the clip.
    AudioClipPtr Clip(int64_t count) {
        return std::make_shared<const AudioClip>("counted", 44100, count, [this](std::span<float> b) {
            ++runs;
            if (std::this_thread::get_id() != caller) onAnotherThread = true;
            for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(i) * 1e-3f;
        });
    }
};

TEST(AudioClip, ItsLengthIsKnownBeforeItsSamplesAreComputed) {
    Recipe recipe;
    AudioClipPtr clip = recipe.Clip(22050);
    EXPECT_EQ(clip->SampleCount(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_FALSE(clip->SamplesReady());
    EXPECT_EQ(clip->SamplesIfReady(), nullptr);
    EXPECT_EQ(recipe.runs, 0);

    const std::vector<float>& s = clip->Samples();
    ASSERT_EQ(s.size(), 22050u);
    EXPECT_EQ(s[3], 3e-3f);
    EXPECT_EQ(recipe.runs, 1);
    EXPECT_FALSE(recipe.onAnotherThread);
    EXPECT_TRUE(clip->SamplesReady());
    EXPECT_EQ(clip->SamplesIfReady(), s.data());
    clip->Samples();
    // The samples exist by now, so neither a second read nor a request to the worker may run the
    // fill function again.
    AudioClip::ComputeAhead(clip);
    EXPECT_EQ(recipe.runs, 1) << "computed once";
}

TEST(AudioClip, AClipGivenItsSamplesIsReadyAtOnce) {
    AudioClip clip("given", 22050, std::vector<float>{0.5f, -0.5f});
    EXPECT_TRUE(clip.SamplesReady());
    ASSERT_NE(clip.SamplesIfReady(), nullptr);
    EXPECT_EQ(clip.SamplesIfReady()[1], -0.5f);
    EXPECT_EQ(clip.SampleCount(), 2);
}

TEST(AudioClip, ComputeAheadMakesTheSamplesOnTheWorkerOnce) {
    Recipe recipe;
    AudioClipPtr clip = recipe.Clip(4410);
    AudioClip::ComputeAhead(clip);
    // The second request may find the first one waiting, running or finished; in each case the
    // count must stay at 1.
    AudioClip::ComputeAhead(clip);
    ASSERT_TRUE(EventuallyReady(*clip));
    EXPECT_TRUE(recipe.onAnotherThread);
    EXPECT_EQ(clip->Samples()[4409], 4409 * 1e-3f);
    EXPECT_EQ(recipe.runs, 1);
}

TEST(AudioClip, ReadingWhileTheWorkerComputesGetsTheSameSamples) {
    std::mutex m;
    std::condition_variable cv;
    bool started = false, open = false;
    std::atomic<int> runs{0};
    auto clip = std::make_shared<const AudioClip>("gated", 44100, 100, [&](std::span<float> b) {
        ++runs;
        std::unique_lock lock(m);
        started = true;
        cv.notify_all();
        // Waiting releases m, which lets the opener thread take the lock and set open.
        cv.wait(lock, [&] { return open; });
        for (float& s : b) s = 0.25f;
    });
    AudioClip::ComputeAhead(clip);
    {
        std::unique_lock lock(m);
        // Going on before the worker is inside the fill function would let the read below start
        // the computation itself, and the overlap would go untested.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return started; }));
    }
    EXPECT_FALSE(clip->SamplesReady());
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    });
    const std::vector<float>& s = clip->Samples(); // waits for the worker's computation
    opener.join();
    ASSERT_EQ(s.size(), 100u);
    EXPECT_EQ(s[99], 0.25f);
    EXPECT_EQ(runs, 1);
}

} // namespace
