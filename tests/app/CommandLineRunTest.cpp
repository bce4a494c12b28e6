/*
 * Runs the real executable with chosen arguments and environment, waits for it to end, and checks
 * the exit code and the printed text. The codes pinned here are 0 for help, 2 for a value out of
 * range and 1 for a run that starts on its work and cannot do it. Runs given a data folder get a
 * fresh temporary one, so no test sees another's files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/app/GameLog.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using app_test::GameLog;
using app_test::GameProcess;
using engine::test::TempFolder;

// The "[error] ..." lines of what the game printed.
std::vector<std::string> Errors(const std::string& err) { return GameLog::At(err, {engine::LogLevel::Error}); }

TEST(CommandLineRun, HelpPrintsTheUsageAndExitsZero) {
    GameProcess::Result r = GameProcess::Run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // rfind with start 0 can match only at the very beginning, so a line printed before the usage
    // fails this.
    EXPECT_EQ(r.out.rfind("usage: restaurant [--help] [--data-dir DIR] [--scene NAME]", 0), 0u) << r.out << r.err;
}

TEST(CommandLineRun, ValuesOutOfRangeAreRefusedWithTheRange) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The cases cover a value given as its own argument and one joined with '=', above the upper
    // bound (1e18 against 1e9) and below the lower one (1e-300 against 1e-6).
    const Case cases[] = {
        {{"--headless", "--seconds", "1e18"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '1e18'"},
        {{"--headless", "--seconds=1e20"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '1e20'"},
        {{"--headless", "--frames", "1", "--fixed-dt", "1e-300"},
         "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '1e-300'"},
    };
    for (const Case& c : cases) {
        TempFolder data("restaurant-app");
        std::vector<std::string> args = c.args;
        // Keeps the run's files in the temporary folder should a value be accepted after all.
        args.insert(args.end(), {"--data-dir", data.Path().string()});
        GameProcess::Result r = GameProcess::Run(args);
        EXPECT_EQ(r.exitCode, 2) << c.error;
        // Only the first line is compared, because the usage follows it; without a newline, find
        // gives npos and substr takes the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("restaurant: ") + c.error);
        EXPECT_NE(r.err.find("usage: restaurant [--help]"), std::string::npos) << r.err;
    }
}

// Without --headless there must be a display to play on: no window is one error, not a run unseen.
TEST(CommandLineRun, AWindowedRunWithoutADisplayFailsWithOneError) {
    struct Case {
        std::string display;
        const char* error;
    };
    // Two ways to have no display, each with its own reason in the message: neither variable is
    // set, or DISPLAY names a server that cannot be reached.
    const Case cases[] = {
        {"", "[error] Could not open the window: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
             "--headless runs without one"},
        {":987654", "[error] Could not open the window: no display (cannot reach DISPLAY=:987654); "
                    "--headless runs without one"},
    };
    for (const Case& c : cases) {
        TempFolder data("restaurant-app");
        // An empty value removes the variable; SDL_VIDEODRIVER would pick a driver by hand.
        GameProcess::Result r = GameProcess::Run({"--data-dir", data.Path().string(), "--frames", "5"},
                                                 {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The whole list is compared, so a second error fails the test just as a missing one does.
        EXPECT_EQ(Errors(r.err), std::vector<std::string>{c.error}) << r.err;
        EXPECT_EQ(r.err.find("OpenGL"), std::string::npos) << "no window of any kind opened: " << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CommandLineRun, AnUnknownSceneListsTheScenesThereAre) {
    TempFolder data("restaurant-app");
    GameProcess::Result r = GameProcess::Run({"--headless", "--frames", "1", "--scene", "Restaurant9", "--data-dir", data.Path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The message names the scenes in the build list, so a change to that list has to be made here
    // too.
    EXPECT_EQ(Errors(r.err), std::vector<std::string>{
                                 "[error] Scene 'Restaurant9' is not in the build list (MainMenu, Restaurant01, Restaurant02)"})
        << r.err;
}

TEST(CommandLineRun, AScreenshotThatCannotBeWrittenSaysWhyXvfb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest app_xvfb)";
    TempFolder data("restaurant-app");
    // The parent folders do not exist, so only the screenshot fails; the data folder itself can
    // still be used.
    std::string shot = data.Path().string() + "/no/such/folder/shot.png";
    // There is no --headless here, so the run opens a window; that is why the test is skipped
    // without a display.
    GameProcess::Result r = GameProcess::Run({"--data-dir", data.Path().string(), "--frames", "2", "--fixed-dt", "0.02",
                                              "--size", "320x180", "--screenshot", shot});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(Errors(r.err), std::vector<std::string>{"[error] Could not write the screenshot " + shot +
                                                      ": No such file or directory"})
        << r.err;
}

TEST(CommandLineRun, AnUnknownOptionIsRefusedWithTheUsage) {
    GameProcess::Result r = GameProcess::Run({"--no-such-option"});
    EXPECT_NE(r.exitCode, 0);
    // Searched for anywhere in the output, and any nonzero code passes, so this test leaves the
    // exact code and layout open.
    EXPECT_NE(r.err.find("unknown option '--no-such-option'"), std::string::npos) << r.err;
}

} // namespace
