#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using engine::testing::ConstantClip;

namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AudioDevices : public engine::testing::AudioTest {
protected:
    // Two sources through a second of frames: positions are what the frame times say, device or not.
    void PlaysOnTime() {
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
    Audio::Init(true);
    EXPECT_FALSE(Audio::HasDevice());
    EXPECT_EQ(Audio::DeviceName(), "silent");
    PlaysOnTime();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioDevices, WithoutASoundCardItFallsBackToSilenceAndSaysSoOnce) {
    ScopedEnv env("SDL_AUDIODRIVER", nullptr);
    LogCapture log;
    Audio::Init(false);
    std::vector<std::string> expected;
    if (!Audio::HasDevice()) {
        EXPECT_EQ(Audio::DeviceName(), "silent");
        expected.push_back("No audio device; sound is silent");
    } // else a machine with a sound card: nothing to fall back from
    EXPECT_EQ(log.Warnings(), expected);
    PlaysOnTime();
    EXPECT_EQ(log.Warnings(), expected); // not once a frame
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
