/*
 * Checks how the tutorial is run as a whole: the order of its steps, the move from one to the
 * next, the arrow, saved progress and the ending. The helpers write steps and targets as scene
 * text, a test loads them, and frames are then run one by one while the shown line, the progress
 * number and the arrow are compared. Progress is the number of finished steps and also the index
 * at which a saved tutorial resumes.
 */
#include "game/Scripts/Tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;
using tutorial_test::Step;
using tutorial_test::TimerStep;
using tutorial_test::WaitStep;

namespace {

// A marker object the arrow can point at.
std::string Target(const std::string& id, const Vector3& at) {
    // The id serves as the name too, so that steps can refer to the target and the tests can find
    // it by the same word. The trailing comma lets targets be joined directly.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "transform": {"position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + "]}},";
}

// A step that is done at its first test.
std::string DoneStep(const std::string& name, const std::string& message) {
    // No settings are passed, and the level required by default is 0, which is met without any
    // purchase.
    return Step(name, "StepWaitForUpgrade", message);
}

// `count` steps "Step i" / "line i", each waiting for the source to reach target ti, each target
// marked with the arrow.
Layout Waits(int count) {
    // Target i stands at x = 10 * i, so the arrow's x tells which step is current: 20 means the
    // third.
    Layout l;
    for (int i = 0; i < count; ++i) {
        const std::string id = "t" + std::to_string(i);
        l.objects += Target(id, Vector3(10.0f * static_cast<float>(i), 0, 5));
        l.steps += std::string(i ? "," : "") + WaitStep("Step " + std::to_string(i), "line " + std::to_string(i), id, true);
    }
    return l;
}

class TutorialManagerTest : public tutorial_test::TutorialTest {};

TEST_F(TutorialManagerTest, StepsRunInHierarchyOrderWithHiddenObjectsAndDisabledStepsIncluded) {
    // One and a half frames cannot be reached in one frame and are passed in the second, which
    // avoids a comparison that rounding could tip either way.
    const std::string twoFrames = R"(, "duration": )" + std::to_string(1.5f * test::TestWorld::kFrameTime);
    Layout l;
    l.ownSteps = R"({"type": "StepWaitForTimer", "settings": {"instructionMessage": "own")" + twoFrames + "}},";
    // This timer lies outside the tutorial's hierarchy and must not turn up in the order below.
    l.objects = TimerStep("Stray", "outside the tutorial", 2) + ",";
    l.steps = TimerStep("First", "first", 2) + "," +
              R"({"name": "Hidden", "active": false, "components": [{"type": "StepWaitForTimer", "settings": {
                   "instructionMessage": "hidden")" + twoFrames + R"(}}],
                  "children": [)" + TimerStep("Hidden Child", "hidden child", 2) + R"(]},
                {"name": "Group", "components": [{"type": "Canvas"}], "children": [
                  )" + TimerStep("Nested A", "nested a", 2) + R"(,
                  {"name": "Nested B", "components": [
                    {"type": "StepWaitForTimer", "enabled": false, "settings": {"instructionMessage": "disabled")" + twoFrames + R"(}},
                    {"type": "StepWaitForTimer", "settings": {"instructionMessage": "b second")" + twoFrames + R"(}}],
                   "children": [)" + TimerStep("Deep", "deep", 2) + R"(]}]},)" +
              TimerStep("Last", "last", 2);
    Load(l);
    // The walk is depth first: an object's own steps in component order, then its children. So
    // "disabled" and "b second" come before "deep", which sits on a child of their object. Neither
    // an inactive object nor a disabled component is left out.
    const std::vector<std::string> order = {"own", "first", "hidden", "hidden child", "nested a", "disabled", "b second",
                                            "deep", "last"};
    std::vector<std::string> shown;
    for (size_t i = 0; i < order.size(); ++i) {
        // Every step lasts two frames. The first shows its line with progress still at i, and the
        // second finishes it, so each round begins with a fresh step.
        world.Step();
        shown.push_back(Line());
        EXPECT_EQ(Progress(), static_cast<int32_t>(i));
        world.Step();
    }
    EXPECT_EQ(shown, order);
    // Finishing the ninth step clears the line and removes the tutorial, with progress left at the
    // full count.
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Progress(), 9);
    EXPECT_FALSE(TutorialAlive());
}

TEST_F(TutorialManagerTest, AtMostOneStepCompletesEachFrame) {
    struct Case {
        const char* name;
        bool firstWaits;
        std::vector<std::string> lines; // after each frame, counting from the frame the source arrives
    };
    // B, C and D are each done at their first test, yet the lines move on by one per frame. E
    // waits for its target, so the line and the progress of 4 repeat in the last frame.
    const Case cases[] = {
        {"done steps after a wait", true, {"b", "c", "d", "e", "e"}},
        // The first line is set before the first frame and replaced in it.
        {"done from the start", false, {"b", "c", "d", "e", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l;
        l.objects = Target("t0", Vector3(0, 0, 5)) + Target("t4", Vector3(9, 0, 5));
        l.steps = (c.firstWaits ? WaitStep("A", "a", "t0", true) : DoneStep("A", "a")) + "," + DoneStep("B", "b") + "," +
                  DoneStep("C", "c") + "," + DoneStep("D", "d") + "," + WaitStep("E", "e", "t4", true);
        Load(l);
        // Three idle frames first show that A really waits; the source then arrives just before
        // the counted frames begin.
        if (c.firstWaits) {
            world.Step(3);
            EXPECT_EQ(Line(), "a");
            EXPECT_EQ(Progress(), 0);
            Reach("t0");
        }
        std::vector<std::string> lines;
        std::vector<int32_t> progress;
        for (size_t frame = 0; frame < c.lines.size(); ++frame) {
            world.Step();
            lines.push_back(Line());
            progress.push_back(Progress());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(progress, (std::vector<int32_t>{1, 2, 3, 4, 4}));
    }
}

TEST_F(TutorialManagerTest, ArrowBobsHalfAUnitAroundTheOffsetAboveTheTarget) {
    Layout l;
    l.objects = Target("t0", Vector3(2, 1, -3));
    l.steps = WaitStep("A", "a", "t0", true);
    Load(l);
    EXPECT_EQ(Arrow(), nullptr) << "made in the first frame";
    // Both start outside the possible range of 2.5 to 3.5, so the first frame replaces them.
    float low = 10, high = -10;
    for (int frame = 0; frame < 150; ++frame) { // 2.5 s, two full swings
        world.Step();
        GameObject* arrow = Arrow();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->ActiveSelf());
        EXPECT_EQ(arrow->transform().Parent(), nullptr);
        const Vector3 at = arrow->transform().Position();
        EXPECT_FLOAT_EQ(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.z, -3.0f);
        const float rise = at.y - 1.0f;
        // The swing is 0.5 * sin(5t) around 3, so one full swing takes 2π / 5, about 1.26 s.
        // Taking game time as t ties the height to the clock and not to when the arrow was made.
        EXPECT_NEAR(rise, 3.0f + std::sin(5.0f * Time::GameTime()) * 0.5f, 1e-5f) << "at " << Time::GameTime();
        EXPECT_GE(rise, 2.5f - 1e-5f);
        EXPECT_LE(rise, 3.5f + 1e-5f);
        low = std::min(low, rise);
        high = std::max(high, rise);
    }
    // The sine advances by 5 / 60, about 0.083 radians a frame, so some frame lies within half of
    // that from each turning point. This misses the extreme by less than 0.0005, inside the margin
    // of 0.001.
    EXPECT_LT(low, 2.501f);
    EXPECT_GT(high, 3.499f);
}

TEST_F(TutorialManagerTest, ArrowFollowsAMovingTargetInTheSameFrame) {
    Layout l;
    l.objects = Target("t0", Vector3(0, 0, 5));
    l.steps = WaitStep("A", "a", "t0", true);
    Load(l);
    Transform& target = World::Get().Find("t0")->transform();
    for (int frame = 1; frame <= 30; ++frame) {
        const Vector3 to(0.5f * static_cast<float>(frame), 0.1f * static_cast<float>(frame), 5.0f - static_cast<float>(frame));
        // The target moves before the frame is run, so an arrow placed from last frame's position
        // would be up to a whole unit off in z.
        target.SetPosition(to);
        world.Step();
        ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(to, 3.0f));
    }
}

TEST_F(TutorialManagerTest, ArrowHidesForAStepWithoutAPointAndTheSameArrowComesBack) {
    Layout l;
    l.objects = Target("ta", Vector3(4, 0, 5)) + Target("tb", Vector3(-6, 2, 8));
    l.steps = TimerStep("Start", "start", 2) + "," + WaitStep("A", "a", "ta", true) + "," + TimerStep("Pause", "pause", 3) +
              "," + WaitStep("B", "b", "tb", true);
    Load(l);
    world.Step();
    EXPECT_EQ(Arrow(), nullptr) << "no arrow before the first step with a point";
    // The second of the three frames ends the timer and shows A's line; the third is A's own first
    // frame and has the arrow in place.
    world.Step(2);
    ASSERT_EQ(Line(), "a");
    // A Ref becomes empty when its object is destroyed, so the checks below can tell a hidden
    // arrow from one that was destroyed and replaced.
    Ref<GameObject> arrow = Arrow();
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->ActiveSelf());

    Reach("ta");
    world.Step();
    ASSERT_EQ(Line(), "pause");
    // Two of the pause's three frames pass with the arrow hidden; the third, after the loop,
    // completes the pause and puts up B's line.
    for (int frame = 0; frame < 2; ++frame) {
        world.Step();
        ASSERT_EQ(Line(), "pause");
        ASSERT_TRUE(arrow) << "hidden, not destroyed";
        EXPECT_FALSE(arrow->ActiveSelf());
        EXPECT_EQ(Arrow(), arrow.Get());
    }
    world.Step();
    ASSERT_EQ(Line(), "b");
    // The position is checked one frame after the line changes, when B has had a frame of its own
    // to place the arrow.
    world.Step();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(Arrow(), arrow.Get());
    EXPECT_TRUE(arrow->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(-6, 2, 8), 3.0f));
}

TEST_F(TutorialManagerTest, AnArrowDestroyedFromOutsideIsMadeAgain) {
    Layout l = Waits(1);
    Load(l);
    world.Step();
    ASSERT_NE(Arrow(), nullptr);
    Destroy(Arrow());
    // One frame is enough to replace the arrow, so the manager cannot go on using a reference to
    // the destroyed one.
    world.Step();
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_TRUE(Arrow()->ActiveSelf());
}

TEST_F(TutorialManagerTest, ProgressGoesIntoTheRecordAndASavedSceneResumesThere) {
    Load(Waits(5));
    world.Step();
    Reach("t0");
    world.Step();
    Reach("t1");
    world.Step();
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Line(), "line 2");
    EXPECT_FALSE(SaveSystem::LoadData("Restaurant01")) << "advancing saves nothing";

    // Pausing is what brings the record into the save: it was absent just before, and afterwards
    // it holds the two finished steps.
    Application::PauseApplication(true);
    Application::PauseApplication(false);
    auto saved = SaveSystem::LoadData("Restaurant01");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->TutorialProgress, 2);

    // The scene is loaded again from the same layout, and the saved 2 makes it begin at the third
    // step instead of the first.
    Load(Waits(5));
    world.Step();
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Line(), "line 2");
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_FLOAT_EQ(Arrow()->transform().Position().x, 20.0f) << "over the third step's target";
}

TEST_F(TutorialManagerTest, ASavedProgressStartsAtThatStepAndNeverAsksTheEarlierOnes) {
    // The first three would warn of their missing counter the moment they were asked.
    Layout l = Waits(5);
    // The targets from Waits are kept and the step list is replaced, so t3 still stands at x = 30
    // for the arrow check.
    l.steps = Step("Step 0", "StepWaitForFoodCount", "line 0") + "," + Step("Step 1", "StepWaitForFoodCount", "line 1") +
              "," + Step("Step 2", "StepWaitForFoodCount", "line 2") + "," +
              WaitStep("Step 3", "line 3", "t3", true) + "," + WaitStep("Step 4", "line 4", "t4", true);
    SaveProgress(3);
    Load(l);
    world.Step(30);
    EXPECT_EQ(Line(), "line 3");
    EXPECT_EQ(Progress(), 3);
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_FLOAT_EQ(Arrow()->transform().Position().x, 30.0f);
    Reach("t3");
    world.Step(30);
    EXPECT_EQ(Line(), "line 4");
    EXPECT_EQ(Progress(), 4);
    // The empty list is the proof that the three steps before the saved one were never tested in
    // all these frames.
    EXPECT_EQ(TutorialWarnings(), std::vector<std::string>{});
}

TEST_F(TutorialManagerTest, AFinishedTutorialEndsBeforeItsFirstFrameAndKeepsItsProgress) {
    // Five equals the number of steps and 9 lies beyond it, as a save from a longer tutorial
    // might; both count as finished, and the 9 is not cut down to 5.
    for (int32_t saved : {5, 9}) {
        SCOPED_TRACE(saved);
        SaveProgress(saved);
        Load(Waits(5));
        // Text is put in first so that the empty line afterwards shows it was cleared, not that it
        // had been empty all along.
        World::Get().Find("Tutorial Message")->GetComponent<Text>()->SetText("stale");
        world.Step();
        EXPECT_EQ(Line(), "");
        EXPECT_FALSE(TutorialAlive());
        EXPECT_EQ(World::Get().Find("Step 0"), nullptr) << "the steps go with it";
        world.Step(10);
        EXPECT_EQ(Arrow(), nullptr);
        EXPECT_EQ(Progress(), saved);
    }
}

TEST_F(TutorialManagerTest, ATutorialWithoutStepsEndsAtOnce) {
    Load(Layout{});
    world.Step();
    EXPECT_FALSE(TutorialAlive());
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Progress(), 0);
}

TEST_F(TutorialManagerTest, ANegativeSavedProgressStartsAtTheFirstStep) {
    // The smallest int32_t joins -1 because it is the value most likely to upset arithmetic on the
    // index. From both, the first completion leads to progress 1, so counting starts at 0 and not
    // at the saved number.
    for (int32_t saved : {-1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(saved);
        SaveProgress(saved);
        Load(Waits(3));
        world.Step();
        EXPECT_EQ(Line(), "line 0");
        ASSERT_NE(Arrow(), nullptr);
        EXPECT_FLOAT_EQ(Arrow()->transform().Position().x, 0.0f);
        EXPECT_EQ(Progress(), 0) << "the restaurant reads a count below zero as zero";
        Reach("t0");
        world.Step();
        EXPECT_EQ(Line(), "line 1");
        EXPECT_EQ(Progress(), 1);
    }
}

TEST_F(TutorialManagerTest, CompletingTheLastStepEndsEverythingInThatFrame) {
    Load(Waits(2));
    world.Step();
    Reach("t0");
    world.Step();
    ASSERT_EQ(Line(), "line 1");
    Ref<GameObject> arrow = Arrow();
    ASSERT_TRUE(arrow);
    Reach("t1");
    world.Step();
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Line(), "");
    // The reference taken before the last step is empty now, so the arrow was destroyed and not
    // just hidden, within the same frame that cleared the line and removed the tutorial.
    EXPECT_FALSE(arrow);
    EXPECT_EQ(Arrow(), nullptr);
    EXPECT_FALSE(TutorialAlive());
    world.Step(5);
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Line(), "");
}

TEST_F(TutorialManagerTest, RunsWithoutAManagerOrAnInterfaceAndSaysSoOnce) {
    const std::string noManager = "No restaurant manager in the scene; the tutorial starts at its first step and keeps no progress.";
    const std::string noInterface = "No interface manager in the scene; the tutorial's instructions are not shown.";
    struct Case {
        bool manager, ui;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {false, true, {noManager}},
        {true, false, {noInterface}},
        {false, false, {noManager, noInterface}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.manager ? "manager" : "no manager") + (c.ui ? ", interface" : ", no interface"));
        // The log gathers warnings across cases, so it is emptied for each one to be compared with
        // its own list.
        world.log().Clear();
        SaveProgress(1);
        Layout l = Waits(3);
        l.manager = c.manager;
        l.ui = c.ui;
        Load(l);
        world.Step();
        const std::string first = c.manager ? "line 1" : "line 0";
        if (c.ui) {
            EXPECT_EQ(Line(), first);
        }
        Reach(c.manager ? "t1" : "t0");
        world.Step();
        if (c.ui) {
            EXPECT_EQ(Line(), c.manager ? "line 2" : "line 1");
        }
        if (c.manager) {
            EXPECT_EQ(Progress(), 2);
        }
        // Further frames would repeat the warnings if they were given per frame. Of three steps at
        // least one is unfinished in every case, so the tutorial must still be alive.
        world.Step(3);
        EXPECT_TRUE(TutorialAlive());
        EXPECT_EQ(TutorialWarnings(), c.warnings);
    }
}

} // namespace
