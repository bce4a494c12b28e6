/*
 * Runs the audio system headless, with whatever card the machine has, and on SDL's dummy driver,
 * and expects the same playback positions from all of them. Time comes from the frame updates and
 * not from the device, so PlaysOnTime can serve as the common check. Other tests cover the
 * fallback to silence, with its single warning, and the rule that a frame does not wait for
 * samples the worker is still computing. Each test calls Audio::Init again, after the fixture has
 * already set up a silent system.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/SoundCards.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using engine::test::ScopedEnv;
using engine::testing::ConstantClip;
using engine::testing::EventuallyReady;

namespace {

class AudioDevices : public engine::testing::AudioTest {
protected:
    // Two sources through a second of frames: positions are what the frame times say, device or not.
    void PlaysOnTime() {
        // Sixty frames of 735 samples make 44100. The music lasts three seconds, so its position
        // has not wrapped and reads 44100 too, while the 22050-sample one-shot ended after 30
        // frames.
        AudioSource& music = NewSource("Music");
        music.SetClip(ConstantClip(44100 * 3, 0.2f));
        music.SetLoop(true);
        music.SetOutputAudioMixerGroup(Audio::Mixer().FindGroup("BGM"));
        music.Play();
        AudioSource& sfx = NewSource("Sfx");
        sfx.PlayOneShot(ConstantClip(22050, 0.2f));
        Frames(60);
        EXPECT_EQ(music.TimeSamples(), 44100);
        EXPECT_EQ(sfx.ActiveOneShots(), 0);
        EXPECT_EQ(Audio::FramesElapsed(), 44100);
    }
};

TEST_F(AudioDevices, HeadlessIsSilentQuietlyAndStillKeepsTime) {
    LogCapture log;
    // The fixture has already initialised the system, but before the capture began; this second
    // call puts the start-up under the log check.
    Audio::Init(true);
    EXPECT_FALSE(Audio::HasDevice());
    EXPECT_EQ(Audio::DeviceName(), "silent");
    PlaysOnTime();
    EXPECT_TRUE(log.Lines().empty());
}

// Everything written to this process's stderr while it lives (the sound libraries write there
// directly, past the log).
class StderrCapture {
public:
    // The swap is made on descriptor 2 itself, so it catches both writes through the C stream and
    // writes straight to the descriptor. Flushing first sends text that was already buffered to
    // the real stderr and keeps it out of the capture.
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        Restore();
        std::fclose(file_);
    }
    // Reading ends the capture: stderr is put back first, and output written after this call goes
    // to the real stderr.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(file_);
        // The character is held in an int because EOF lies outside the range of the byte values
        // fgetc returns.
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    // Can be called again without effect, which is needed because both Text and the destructor
    // call it. The flush must come before the swap, or captured text still in the buffer would end
    // up on the real stderr.
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    // A negative value means there is no saved descriptor, so nothing to restore.
    int saved_ = -1;
};

TEST_F(AudioDevices, WithoutASoundCardItFallsBackToSilenceAndSaysSoOnce) {
    ScopedEnv env("SDL_AUDIODRIVER", nullptr);
    LogCapture log;
    StderrCapture err;
    Audio::Init(false);
    // No sound library speaks up: the one line is the game's own.
    EXPECT_EQ(err.Text(), "");
    // Stays empty when a device opens, so the comparison at the end then demands a log without any
    // lines.
    std::vector<LogLine> expected;
    if (!Audio::HasDevice()) {
        EXPECT_EQ(Audio::DeviceName(), "silent");
        ASSERT_EQ(log.Lines().size(), 1u);
        const LogLine& line = log.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        const std::string prefix = "No audio device, so sound is silent: ";
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the line begins with the prefix.
        ASSERT_EQ(line.text.rfind(prefix, 0), 0u) << line.text;
        EXPECT_GT(line.text.size(), prefix.size()) << "the reason is kept";
        if (!SoundCards::AlsaCanPlay()) {
            EXPECT_EQ(line.text.rfind(prefix + "no sound card in /dev/snd", 0), 0u) << line.text;
        }
        expected = log.Lines();
    } // else a machine with a sound card: nothing to fall back from
    PlaysOnTime();
    EXPECT_EQ(log.Lines(), expected); // not once a frame
    Audio::Shutdown();
}

TEST_F(AudioDevices, HeadlessNeverComputesAClipsSamples) {
    Audio::Init(true);
    // A separate clip from Build is needed here, since the shared one may already hold samples
    // computed for another test.
    AudioClipPtr music = AudioSynth::Build("RestaurantMusic");
    AudioSource& src = NewSource("Music");
    src.SetClip(music);
    src.SetLoop(true);
    src.Play();
    AudioClipPtr kaching = AudioSynth::Build("Kaching");
    src.PlayOneShot(kaching);
    Frames(60);
    EXPECT_EQ(src.TimeSamples(), 44100);
    EXPECT_FALSE(music->SamplesReady());
    EXPECT_FALSE(kaching->SamplesReady());
    EXPECT_EQ(src.OneShotsStarted("Kaching"), 1);
}

// With a sound card the frame never waits for a clip's samples: it plays silent, keeping time,
// while the worker computes them.
TEST_F(AudioDevices, ACardNeverWaitsForSamplesStillBeingComputed) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    Audio::Init(false);
    if (!Audio::HasDevice()) GTEST_SKIP() << "SDL's dummy driver did not open";
    std::mutex m;
    std::condition_variable cv;
    // Both flags are guarded by m while the threads run.
    bool open = false, openedByWatchdog = false;
    auto clip = std::make_shared<const AudioClip>("gated", Audio::kSampleRate, 44100 * 2, [&](std::span<float> b) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return open; });
        for (float& s : b) s = 0.5f;
    });
    // Whoever opens the gate first decides the flag. If the watchdog times out just as the test
    // releases the gate, the late call finds open already set and records nothing.
    auto release = [&](bool byWatchdog) {
        std::lock_guard lock(m);
        if (!open) openedByWatchdog = byWatchdog;
        open = true;
        cv.notify_all();
    };
    // Frees the worker, and this test, should a frame ever wait.
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return open; })) {
            // release locks m itself, and a std::mutex may not be locked twice by the same thread,
            // so the lock has to go first.
            lock.unlock();
            release(true);
        }
    });
    AudioSource& music = NewSource("Music");
    music.SetClip(clip);
    music.SetLoop(true);
    music.Play();
    Frames(30);
    // Read before the gate opens, because afterwards the worker may finish at any moment and the
    // answer would depend on timing.
    const bool readyDuringFrames = clip->SamplesReady();
    release(false);
    // After the join no other thread writes openedByWatchdog, so it can be read below without the
    // lock.
    watchdog.join();
    EXPECT_FALSE(openedByWatchdog) << "a frame waited for the samples";
    EXPECT_FALSE(readyDuringFrames);
    EXPECT_EQ(music.TimeSamples(), 30 * 735);
    // The wait also keeps lifetimes in order: the fill function uses m, cv and open, which are
    // gone once this test returns.
    EXPECT_TRUE(EventuallyReady(*clip)) << "the card asked the worker for them";
    Frames(30);
    EXPECT_EQ(music.TimeSamples(), 60 * 735);
    Audio::Shutdown();
}

TEST_F(AudioDevices, SdlsDummyDriverTakesTheMixedSamples) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    Audio::Init(false);
    if (Audio::HasDevice()) {
        EXPECT_EQ(Audio::DeviceName(), "SDL dummy");
        EXPECT_TRUE(log.Warnings().empty());
    }
    PlaysOnTime();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::HasDevice());
    Frames(1); // silent again, and fine
}

} // namespace
