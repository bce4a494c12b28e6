/*
 * Checks which folder contents count as a sound card that can play, and which audio drivers are
 * worth trying. The fixture gives each test its own temporary folder standing in for the ALSA
 * device folder, and the tests fill it with marker files before asking. The driver list is tested
 * apart, on plain lists of names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/SoundCards.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class SoundCardsFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }
    std::string Touch(const std::string& name) {
        std::ofstream(folder_.Path() / name).put('\n');
        return (folder_.Path() / name).string();
    }
    std::string Folder() const { return folder_.Path().string(); }

private:
    engine::test::TempFolder folder_{"sound-cards"};
};

TEST_F(SoundCardsFolder, APlaybackNodeIsACardToPlayOn) {
    Touch("controlC0");
    Touch("timer");
    EXPECT_FALSE(SoundCards::AlsaCanPlay(Folder(), {}));
    Touch("pcmC0D0c"); // capture only
    EXPECT_FALSE(SoundCards::AlsaCanPlay(Folder(), {}));
    Touch("pcmC0D3p");
    EXPECT_TRUE(SoundCards::AlsaCanPlay(Folder(), {}));
}

TEST_F(SoundCardsFolder, NoFolderIsNoCard) {
    EXPECT_FALSE(SoundCards::AlsaCanPlay(Folder() + "/missing", {}));
    EXPECT_FALSE(SoundCards::AlsaCanPlay(Folder() + "/missing", {Folder() + "/no-asoundrc", ""}));
}

TEST_F(SoundCardsFolder, AnAlsaSetupOfItsOwnMayPlayWithoutACard) {
    const std::string config = Touch("asoundrc");
    EXPECT_TRUE(SoundCards::AlsaCanPlay(Folder() + "/missing", {Folder() + "/none", config}));
}

TEST(SoundCards, WithoutAlsaOnlyTheDriversThatNeedNoCardAreTried) {
    const std::vector<std::string> sdl{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    // disk and dummy are dropped in both cases, while alsa and sndio stay only when the flag is
    // true. The order given is kept.
    EXPECT_EQ(SoundCards::DriversToTry(sdl, false), "pulseaudio,pipewire,dsp");
    EXPECT_EQ(SoundCards::DriversToTry(sdl, true), "pulseaudio,alsa,sndio,pipewire,dsp");
    EXPECT_EQ(SoundCards::DriversToTry({"alsa", "dummy"}, false), "");
}

} // namespace
