#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundCards.h"
#include "tests/app/GameProcess.h"

namespace {

using app_test::GameProcess;

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sound-run-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path = made;
    }
    ~Folder() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    std::string path;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsGameLine(const std::string& line) {
    for (const char* level : {"[info] ", "[warning] ", "[error] "})
        if (line.rfind(level, 0) == 0) return true;
    return false;
}

// A windowed run opens the sound card: without one, the game says so in one line of its own and
// nothing else speaks up (the sound libraries print their own failures unless kept from probing).
TEST(SoundRun, WithoutASoundCardTheOnlyWordIsTheGamesOwnLineXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest app_xvfb)";
    Folder data;
    ASSERT_FALSE(data.path.empty());
    GameProcess::Result r =
        GameProcess::Run({"--frames", "1", "--scene", "Restaurant01", "--data-dir", data.path}, {{"SDL_AUDIODRIVER", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> audio;
    for (const std::string& line : Lines(r.err)) {
        EXPECT_TRUE(IsGameLine(line)) << "not the game's: " << line;
        if (line.find("udio") != std::string::npos || line.find("sound") != std::string::npos) audio.push_back(line);
    }
    ASSERT_LE(audio.size(), 1u) << r.err;
    if (audio.empty()) return; // a sound card (or server) played
    EXPECT_EQ(audio[0].rfind("[warning] No audio device, so sound is silent: ", 0), 0u) << audio[0];
    if (!engine::SoundCards::AlsaCanPlay()) {
        EXPECT_EQ(audio[0].rfind("[warning] No audio device, so sound is silent: no sound card in /dev/snd", 0), 0u) << audio[0];
    }
}

} // namespace
