#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/SoundCards.h"
#include "tests/app/GameLog.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using app_test::GameLog;
using app_test::GameProcess;

// A windowed run opens the sound card: without one, the game says so in one line of its own and
// nothing else speaks up (the sound libraries print their own failures unless kept from probing).
TEST(SoundRun, WithoutASoundCardTheOnlyWordIsTheGamesOwnLineXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest app_xvfb)";
    engine::test::TempFolder data("sound-run");
    ASSERT_FALSE(data.Path().empty());
    GameProcess::Result r =
        GameProcess::Run({"--frames", "1", "--scene", "Restaurant01", "--data-dir", data.Path().string()}, {{"SDL_AUDIODRIVER", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> audio;
    for (const std::string& line : GameLog::Lines(r.err)) {
        EXPECT_TRUE(GameLog::IsGameLine(line)) << "not the game's: " << line;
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
