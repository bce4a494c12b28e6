/*
 * Feeds argument lists to the command line parser and checks the options or the error it returns.
 * Successful parses are checked field by field, including the defaults and the ends of the
 * accepted ranges. Failures are listed in a table that pairs the arguments with the exact message,
 * so rewording a message means editing its row.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using engine::CommandLine;
using Args = std::vector<std::string>;

TEST(CommandLine, NoArgumentsMeanAWindowOnTheMainMenu) {
    CommandLine::Result r = CommandLine::Parse(Args{});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.scene, "");
    // Frames, seconds and seed test false when not given, which keeps "no limit" apart from a
    // limit of 0.
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 1.0f / 60.0f);
    EXPECT_FALSE(r.options.fixedDtGiven) << "a window follows the clock";
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.dev);
}

TEST(CommandLine, EveryOptionIsRead) {
    // Mixes both ways of giving a value, "--scene=NAME" and "--data-dir DIR". The seed is 2^32 -
    // 1, the largest 32-bit unsigned number.
    CommandLine::Result r = CommandLine::Parse(Args{"--data-dir", "/tmp/d", "--scene=Restaurant01", "--headless",
                                                    "--frames", "120", "--fixed-dt", "0.02", "--seed", "4294967295",
                                                    "--screenshot", "out.png", "--size", "640x480", "--dev"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.scene, "Restaurant01");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.02f);
    EXPECT_TRUE(r.options.fixedDtGiven);
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 480);
    EXPECT_TRUE(r.options.dev);

    // Parsed on its own because a run may not be limited by frames and seconds together.
    r = CommandLine::Parse(Args{"--seconds", "2.5"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.seconds, 2.5);
}

TEST(CommandLine, TheEndsOfEachRangeAreAccepted) {
    CommandLine::Result r = CommandLine::Parse(Args{"--seconds", "1e9", "--fixed-dt", "1e-6"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.seconds, 1e9);
    EXPECT_EQ(r.options.fixedDt, 1e-6f);
    EXPECT_GT(r.options.fixedDt, 0.0f) << "a frame of no time in single precision would never end a run";

    // Zero seconds is a valid limit, while a frame time of zero is refused in the table below.
    r = CommandLine::Parse(Args{"--seconds=0", "--fixed-dt=1"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.seconds, 0.0);
    EXPECT_EQ(r.options.fixedDt, 1.0f);
}

TEST(CommandLine, TheUsageNamesHelp) {
    // rfind with a start position of 0 can match only at the beginning, so this checks a prefix
    // and leaves the rest of the text free to change.
    EXPECT_EQ(std::string(CommandLine::Usage()).rfind("usage: restaurant [--help] [--data-dir DIR] ", 0), 0u)
        << CommandLine::Usage();
}

TEST(CommandLine, HelpStopsParsing) {
    // The unknown option after --help must not turn the result into an error.
    EXPECT_TRUE(CommandLine::Parse(Args{"--help", "--bogus"}).help);
    EXPECT_TRUE(CommandLine::Parse(Args{"-h"}).help);
}

struct Bad {
    Args args;
    const char* error;
};

// Prints the arguments when a row fails, in place of googletest's dump of the object's bytes.
void PrintTo(const Bad& b, std::ostream* os) {
    for (const auto& a : b.args) *os << a << ' ';
}

class CommandLineErrorTest : public ::testing::TestWithParam<Bad> {};

TEST_P(CommandLineErrorTest, Fails) {
    CommandLine::Result r = CommandLine::Parse(GetParam().args);
    EXPECT_FALSE(r.ok);
    // A failed parse must not also ask for help, so a caller can tell the two results apart.
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.error, GetParam().error);
}

// Many rows sit just outside a limit: 4294967296 is one past the largest seed, and 9.9e-7 is just
// under the shortest frame time. Others do not fit their type: twenty nines exceed a 64-bit
// integer, 1e400 overflows a double, and 1e-300 would become 0 as a float. "0x720" is a width of
// zero, not a hex number, whereas "0x10" shows that hex seeds are refused. Rows are numbered by
// position, so inserting one renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrorTest,
    ::testing::Values(
        Bad{{"--bogus"}, "unknown option '--bogus'"},
        Bad{{"-x"}, "unknown option '-x'"},
        Bad{{"Restaurant01"}, "unexpected argument 'Restaurant01'"},
        Bad{{"--frames"}, "--frames: missing value"},
        Bad{{"--frames", "ten"}, "--frames: expected a whole number >= 0, got 'ten'"},
        Bad{{"--frames", "-1"}, "--frames: expected a whole number >= 0, got '-1'"},
        Bad{{"--frames", "1.5"}, "--frames: expected a whole number >= 0, got '1.5'"},
        Bad{{"--frames", "99999999999999999999"}, "--frames: expected a whole number >= 0, got '99999999999999999999'"},
        Bad{{"--seconds", "soon"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got 'soon'"},
        Bad{{"--seconds", "-2"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '-2'"},
        Bad{{"--seconds", "inf"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got 'inf'"},
        Bad{{"--seconds", "1000000000.5"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '1000000000.5'"},
        Bad{{"--seconds", "1e18"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '1e18'"},
        Bad{{"--seconds=1e20"}, "--seconds: expected a number of seconds, 0 <= S <= 1e9, got '1e20'"},
        Bad{{"--frames", "1", "--seconds", "1"}, "--frames and --seconds exclude each other"},
        Bad{{"--fixed-dt", "0"}, "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '0'"},
        Bad{{"--fixed-dt", "1e400"}, "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '1e400'"},
        Bad{{"--fixed-dt", "1e-300"}, "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '1e-300'"},
        Bad{{"--fixed-dt", "9.9e-7"}, "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '9.9e-7'"},
        Bad{{"--fixed-dt", "1.01"}, "--fixed-dt: expected a frame time in seconds, 1e-6 <= S <= 1, got '1.01'"},
        Bad{{"--seed", "4294967296"}, "--seed: expected a whole number 0..4294967295, got '4294967296'"},
        Bad{{"--seed", "0x10"}, "--seed: expected a whole number 0..4294967295, got '0x10'"},
        Bad{{"--size", "1280"}, "--size: expected WIDTHxHEIGHT, e.g. 1280x720, got '1280'"},
        Bad{{"--size", "0x720"}, "--size: expected WIDTHxHEIGHT, e.g. 1280x720, got '0x720'"},
        Bad{{"--size", "12x-4"}, "--size: expected WIDTHxHEIGHT, e.g. 1280x720, got '12x-4'"},
        Bad{{"--data-dir="}, "--data-dir: expected a non-empty value, got ''"},
        Bad{{"--headless=yes"}, "--headless takes no value"}));

} // namespace
