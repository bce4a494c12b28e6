#include <gtest/gtest.h>

#include "tests/app/GameProcess.h"

namespace {

using app_test::GameProcess;

TEST(CommandLineRun, HelpPrintsTheUsageAndExitsZero) {
    GameProcess::Result r = GameProcess::Run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE((r.out + r.err).find("restaurant [--data-dir DIR]"), std::string::npos) << r.out << r.err;
}

TEST(CommandLineRun, AnUnknownOptionIsRefusedWithTheUsage) {
    GameProcess::Result r = GameProcess::Run({"--no-such-option"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("unknown option '--no-such-option'"), std::string::npos) << r.err;
}

} // namespace
