#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/SoundCards.h"

using namespace engine;

namespace {

class SoundCardsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("sound-cards-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Touch(const std::string& name) {
        std::ofstream(folder_ / name).put('\n');
        return (folder_ / name).string();
    }
    std::string Folder() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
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
    EXPECT_EQ(SoundCards::DriversToTry(sdl, false), "pulseaudio,pipewire,dsp");
    EXPECT_EQ(SoundCards::DriversToTry(sdl, true), "pulseaudio,alsa,sndio,pipewire,dsp");
    EXPECT_EQ(SoundCards::DriversToTry({"alsa", "dummy"}, false), "");
}

} // namespace
