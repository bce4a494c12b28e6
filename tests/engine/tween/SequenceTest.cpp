/*
 * Tests how sequences lay tweens, intervals and callbacks on a timeline and play it. Each test
 * builds a chain, steps a known number of frames and compares positions and recorded notes. A
 * frame lasts 1/60 s, so an event at t seconds is expected in frame 60 * t, for instance 1.5 s in
 * frame 90.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/FrameTest.h"

namespace engine::test {
namespace {

class SequenceTest : public FrameTest {
protected:
    void SetUp() override {
        // The base call resets the world, so it has to come before the objects are made.
        FrameTest::SetUp();
        go = &Make("Box");
        other = &Make("Other");
    }
    Transform& tr() { return go->transform(); }
    GameObject* go = nullptr;
    GameObject* other = nullptr;
    std::vector<std::string> notes;
    // The frame number in the note lets one comparison check both the order and the timing of
    // callbacks. A note made before the first step ends in "@0".
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

using Notes = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::MoveX(tr(), 1, 1).SetEase(Ease::Linear))               // 0 .. 1
                     .Join(Tweens::MoveY(tr(), 1, 0.5f).SetEase(Ease::Linear))              // 0 .. 0.5
                     .AppendInterval(0.5f)                                                  // 1 .. 1.5
                     .AppendCallback([&] { Note("callback"); })                             // 1.5
                     .Append(Tweens::MoveZ(tr(), 1, 0.5f).SetEase(Ease::Linear))            // 1.5 .. 2
                     .Insert(0.25f, Tweens::Scale(other->transform(), 2, 0.5f).SetEase(Ease::Linear)) // 0.25 .. 0.75
                     .OnComplete([&] { Note("done"); });
    // The length is the latest end on the timeline: 1 + 0.5 + 0.5. The joined and inserted tweens
    // end earlier and add nothing.
    EXPECT_EQ(s.Duration(), 2.0f);
    Step(30);
    // At 0.5 s the x move is half done and the y move has just ended. The scale began at 0.25 s,
    // so it is halfway from 1 to 2.
    ExpectNear(tr().Position(), Vector3(0.5f, 1, 0));
    ExpectNear(other->transform().LocalScale(), Vector3(1.5f));
    // This makes 89 frames, one short of the callback at 1.5 s.
    Step(59);
    EXPECT_TRUE(notes.empty());
    Step();
    EXPECT_EQ(notes, Notes({"callback@90"}));
    ExpectNear(tr().Position(), Vector3(1, 1, 0));
    Step(15);
    ExpectNear(tr().Position(), Vector3(1, 1, 0.5f));
    Step(15);
    EXPECT_EQ(notes, Notes({"callback@90", "done@120"}));
    EXPECT_EQ(tr().Position(), Vector3(1, 1, 1));
    EXPECT_EQ(other->transform().LocalScale(), Vector3(2));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TweensInASequenceDoNotRunOnTheirOwnButCompleteWhenPassed) {
    Tween a = Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] { Note("a"); });
    Tween b = Tweens::MoveY(tr(), 1, 0.5f).OnComplete([&] { Note("b"); });
    Tweens::CreateSequence().Append(a).Append(b);
    // The two tweens now belong to the sequence and are no longer counted on their own.
    EXPECT_EQ(Tweens::Count(), 1u);
    Step(15);
    EXPECT_EQ(tr().Position().y, 0.0f);
    Step(45);
    EXPECT_EQ(notes, Notes({"a@30", "b@60"}));
    EXPECT_FALSE(a.IsActive());
}

TEST_F(SequenceTest, AppendedTweenStartsFromWhereTheOneBeforeLeftIt) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(tr(), 4, 0.5f).SetEase(Ease::Linear));
    // At 0.75 s the second tween is halfway from 2 to 4. Had it taken its start when it was
    // created, at x = 0, the result would be 2.
    Step(45);
    EXPECT_NEAR(tr().Position().x, 3.0f, 1e-4f);
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 0.5f))
        .AppendInterval(0.5f)
        .Join(Tweens::MoveY(tr(), 1, 0.25f).SetEase(Ease::Linear));
    // Join starts with the item added last, here the interval, so y moves from 0.5 s to 0.75 s,
    // which is frames 30 to 45.
    Step(30);
    EXPECT_EQ(tr().Position().y, 0.0f);
    Step(15);
    EXPECT_EQ(tr().Position().y, 1.0f);
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingAndCallbacksAtZeroRunInTheFirstUpdate) {
    // PrependInterval moves what is already there: "start" goes from 0 to 0.25 s, frame 15. "zero"
    // is inserted afterwards and stays at 0, yet waits for the first update instead of running
    // while the chain is built.
    Tweens::CreateSequence()
        .InsertCallback(0, [&] { Note("start"); })
        .Append(Tweens::MoveX(tr(), 1, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.25f)
        .InsertCallback(0, [&] { Note("zero"); });
    EXPECT_TRUE(notes.empty());
    Step();
    EXPECT_EQ(notes, Notes({"zero@1"}));
    Step(14);
    EXPECT_EQ(notes, Notes({"zero@1", "start@15"}));
    EXPECT_NEAR(tr().Position().x, 0.0f, 1e-4f);
    Step(15);
    // Frame 30 is 0.5 s, and the tween now starts at 0.25 s, so half of its 0.5 s has passed.
    EXPECT_NEAR(tr().Position().x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEachRound) {
    int done = 0;
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { Note("end of round"); })
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++done; });
    Step(30);
    EXPECT_EQ(notes, Notes({"end of round@30"}));
    // When a round ends with another to come, x is back at 0 in the same frame. After the last
    // round it stays at 1.
    EXPECT_NEAR(tr().Position().x, 0.0f, 1e-4f);
    Step(15);
    EXPECT_NEAR(tr().Position().x, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(notes, Notes({"end of round@30", "end of round@60"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tr().Position().x, 1.0f);
}

TEST_F(SequenceTest, RewindingPutsEveryObjectBackToItsStart) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(other->transform(), 5, 0.25f).SetEase(Ease::Linear))
        .SetLoops(-1);
    // A round lasts 0.5 s, so 0.75 s is 0.25 s into the second one. Without the rewind the other
    // object would still stand at 5, where the first round left it.
    Step(45); // second round, first half: the other object waits at its start
    EXPECT_NEAR(tr().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(other->transform().Position().x, 0.0f, 1e-4f);
    Step(15); // 1 s: the third round begins
    EXPECT_NEAR(tr().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(other->transform().Position().x, 0.0f, 1e-4f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { Note("forward"); })
        .SetLoops(2, LoopType::Yoyo);
    Step(45);
    // The second loop runs from 0.5 s to 1 s in reverse, so at 0.75 s x is halfway back and at 1 s
    // it is at its start.
    EXPECT_NEAR(tr().Position().x, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(tr().Position().x, 0.0f);
    EXPECT_EQ(notes, Notes({"forward@30"})); // callbacks run going forward only
}

TEST_F(SequenceTest, ItsOwnEaseAndDelayShapeTheWholeTimeline) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(tr(), 2, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad)
        .SetDelay(0.5f);
    Step(29);
    EXPECT_EQ(tr().Position().x, 0.0f);
    Step(31); // half the timeline's time: a quarter of its length
    // InQuad turns 0.5 into 0.25, which on the 1 s timeline is 0.25 s: half of the first tween, so
    // x = 0.5, and the second has not begun.
    EXPECT_NEAR(tr().Position().x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Tweens::CreateSequence()
                         .Append(Tweens::MoveX(tr(), 1, 0.25f).SetEase(Ease::Linear))
                         .AppendCallback([&] { Note("inner"); });
    Tweens::CreateSequence()
        .AppendInterval(0.25f)
        .Append(inner)
        .Append(Tweens::MoveY(tr(), 1, 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { Note("outer"); });
    // The inner callback lies 0.25 s into its own timeline, which itself begins at 0.25 s, so it
    // runs at 0.5 s, frame 30.
    Step(30);
    EXPECT_EQ(notes, Notes({"inner@30"}));
    EXPECT_NEAR(tr().Position().x, 1.0f, 1e-4f);
    Step(15);
    EXPECT_EQ(notes, Notes({"inner@30", "outer@45"}));
    EXPECT_EQ(tr().Position(), Vector3(1, 1, 0));
}

TEST_F(SequenceTest, KillEndsItsTweensAndKillByTargetFindsTweensInside) {
    Tween a = Tweens::MoveX(tr(), 1, 1);
    Sequence s = Tweens::CreateSequence().Append(a).OnComplete([&] { Note("done"); });
    EXPECT_TRUE(Tweens::IsTweening(tr()));
    EXPECT_FALSE(Tweens::IsTweening(other->transform()));
    // Killing by target ends the whole sequence that holds the tween and counts it once.
    // OnComplete does not run, even after stepping past the 1 s the sequence would have taken.
    EXPECT_EQ(Tweens::Kill(tr()), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(a.IsActive());
    Step(70);
    EXPECT_TRUE(notes.empty());
}

TEST_F(SequenceTest, KillWithCompleteRunsRemainingCallbacksAndEndsEveryTween) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(tr(), 1, 1))
        .AppendCallback([&] { Note("cb"); })
        .Append(Tweens::MoveY(tr(), 1, 1))
        .OnComplete([&] { Note("done"); })
        .Kill(true);
    // Kill(true) goes to the end at once, with no frame stepped: the callback still runs before
    // OnComplete, and both moves take their final values.
    EXPECT_EQ(notes, Notes({"cb@0", "done@0"}));
    EXPECT_EQ(tr().Position(), Vector3(1, 1, 0));
}

TEST_F(SequenceTest, ADestroyedTargetInsideIsSkippedAndTheSequenceGoesOn) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(other->transform(), 1, 0.25f))
        .Append(Tweens::MoveX(tr(), 1, 0.25f))
        .OnComplete([&] { Note("done"); });
    Step(5);
    // Removal takes effect at the end of the next step, while the first tween is still under way.
    // The timeline keeps its length, so the end still comes at 0.5 s, frame 30.
    Destroy(other);
    Step(25);
    EXPECT_EQ(notes, Notes({"done@30"}));
    EXPECT_EQ(tr().Position().x, 1.0f);
}

TEST_F(SequenceTest, AddingARunningTweenOrToARunningSequenceIsRefused) {
    LogCapture log;
    Tween running = Tweens::MoveX(tr(), 1, 1);
    Sequence s = Tweens::CreateSequence().Append(Tweens::MoveY(tr(), 1, 0.5f));
    // One step is enough for both the tween and the sequence to count as started.
    Step();
    s.Append(Tweens::MoveZ(tr(), 1, 0.5f)); // refused: it runs on its own instead
    Tweens::CreateSequence().Append(running);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>(
                                  {"Sequence already running: nothing can be added to it",
                                   "Only a tween that has not started and is in no sequence can be added to a sequence"}));
    EXPECT_EQ(s.Duration(), 0.5f);
    // The four are the running tween, the first sequence, the refused z move and the second
    // sequence, which stayed empty.
    EXPECT_EQ(Tweens::Count(), 4u);
    Step(59);
    EXPECT_EQ(tr().Position(), Vector3(1, 1, 1));
}

struct Waiter : Component {
    std::vector<std::string> notes;
    // The sequence handle is taken by value, so the suspended coroutine keeps its own copy; a
    // reference to the caller's temporary would no longer be valid on resuming.
    Routine Await(Sequence s) {
        co_await s;
        notes.push_back("resumed@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(SequenceTest, ARoutineCanWaitForASequence) {
    auto& w = go->AddComponent<Waiter>();
    w.StartCoroutine(w.Await(Tweens::CreateSequence().AppendInterval(0.5f)));
    Step(30);
    // Step updates tweens before routines, so the wait ends in the very frame in which the
    // sequence does.
    EXPECT_EQ(w.notes, Notes({"resumed@30"}));
}

} // namespace
} // namespace engine::test
