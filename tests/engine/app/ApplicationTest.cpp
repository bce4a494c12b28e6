/*
 * Runs the application loop with frame limits, time limits, quit requests and a signal, and checks
 * when it stops and what components hear about it. A probe spawned for every test journals the
 * quit and pause callbacks with the frame number, so one comparison proves both that a callback
 * came and that it came once. The remaining tests cover the frame rate cap, the frame time and the
 * options taken from the command line.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Application;
using engine::Time;
using Lines = std::vector<std::string>;

// Leaves the time limit unset, so only the frame count ends the run.
Application::Limits Frames(int64_t n) {
    Application::Limits l;
    l.frames = n;
    return l;
}

Application::Limits Seconds(double s) {
    Application::Limits l;
    l.seconds = s;
    return l;
}

class QuitProbe : public engine::Component {
public:
    void Update() override {
        if (quitAtFrame == Time::FrameCount()) Application::Quit();
    }
    void OnApplicationQuit() override { journal.push_back("quit at " + std::to_string(Time::FrameCount())); }
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "paused" : "resumed"); }
    Lines journal;
    // No frame has the number -1, so by default the probe never quits.
    int64_t quitAtFrame = -1;
};

class ApplicationTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override { probe = &world.Spawn<QuitProbe>("Probe"); }
    QuitProbe* probe = nullptr;
};

TEST_F(ApplicationTest, ABoundedRunEndsAsAQuitDoes) {
    Application::Run(Frames(5));
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_EQ(probe->journal, (Lines{"quit at 5"}));
    Application::Shutdown();
    EXPECT_EQ(probe->journal, (Lines{"quit at 5"})) << "quit callbacks run once";
}

TEST_F(ApplicationTest, HeadlessSecondsCountFixedFrames) {
    // 1/60 has no exact float value, so plainly rounding up the quotient could give a frame too
    // many; the count has to tolerate that error.
    Application::Run(Seconds(1.0));
    EXPECT_EQ(Time::FrameCount(), 60) << "60 frames of 1/60 s make a second, float rounding or not";
}

TEST_F(ApplicationTest, HeadlessSecondsRoundUpToWholeFrames) {
    Application::SetFixedFrameTime(0.1f);
    // 0.25 s at 0.1 s a frame is 2.5 frames, which becomes 3.
    Application::Run(Seconds(0.25));
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheCurrentFrame) {
    probe->quitAtFrame = 3;
    // Without limits only the quit request ends this loop. It is made in Update of frame 3, and
    // that frame still counts.
    Application::Run();
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(probe->journal, (Lines{"quit at 3"}));
}

TEST_F(ApplicationTest, ASignalQuitsCleanly) {
    Application::InstallSignalHandlers();
    Application::AddPhaseHook(Application::Phase::Physics, [] {
        if (Time::FrameCount() == 4) std::raise(SIGTERM);
    });
    Application::Run();
    // Signal handlers belong to the whole process, so the defaults are put back for the tests that
    // follow.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_EQ(probe->journal, (Lines{"quit at 4"}));
}

TEST_F(ApplicationTest, PauseBroadcastsOnlyChanges) {
    Application::PauseApplication(true);
    Application::PauseApplication(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::PauseApplication(false);
    EXPECT_EQ(probe->journal, (Lines{"paused", "resumed"}));
}

TEST_F(ApplicationTest, VerticalSyncWinsOverTheTargetRate) {
    struct Case {
        int vsync, target, cap;
    };
    // A sync count wins and divides 60, so 2 gives 30 despite a target of 120. With a count of 0
    // the target applies, and a target of -1 or 0 means no cap, reported as 0.
    for (Case c : {Case{1, -1, 60}, Case{2, 120, 30}, Case{0, 30, 30}, Case{0, -1, 0}, Case{0, 0, 0}}) {
        engine::QualitySettings::SetVSyncCount(c.vsync);
        Application::SetTargetFrameRate(c.target);
        EXPECT_EQ(Application::FrameRateCap(), c.cap) << "vsync " << c.vsync << ", target " << c.target;
    }
}

TEST_F(ApplicationTest, WithRealTimeAFrameLastsWhatItTook) {
    Application::SetHeadless(false);
    Application::Run(Frames(3));
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_GT(Time::DeltaTime(), 0.0f);
    EXPECT_LE(Time::DeltaTime(), 1.0f / 3.0f);
}

TEST_F(ApplicationTest, AWindowedRunGivenAFrameTimeStepsByIt) {
    engine::CommandLine::Options options;
    options.fixedDt = 0.05f;
    // The flag is what makes a windowed run use the value; the time alone is not enough, since the
    // options hold a default one anyway.
    options.fixedDtGiven = true;
    Application::Configure(options);
    Application::Run(Frames(3));
    EXPECT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.15f);
}

TEST_F(ApplicationTest, ConfigureTakesTheCommandLine) {
    engine::CommandLine::Options options;
    options.headless = true;
    options.fixedDt = 0.05f;
    options.dev = true;
    options.screenshot = "shot.png";
    Application::Configure(options);
    EXPECT_TRUE(Application::IsHeadless());
    EXPECT_EQ(Application::FixedFrameTime(), 0.05f);
    EXPECT_TRUE(Application::IsDevMode());
    EXPECT_EQ(Application::Options().screenshot, "shot.png");
}

} // namespace
