/*
 * Checks when coroutines on a component start, go on, end and are freed. A test starts one of
 * Probe's routines, steps frames and compares the notes, which give both the order of steps and
 * the frame of each. A routine runs up to its first wait inside StartCoroutine; after that, waits
 * are looked at once per frame in the routine phase, which comes after Update and after the
 * tweens. FrameGuard and Tracked watch over the lifetime of the coroutine frames.
 */
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/FrameTest.h"

namespace engine::test {
namespace {

// Counts how often a coroutine frame is torn down: exactly once per routine, however it ends.
struct FrameGuard {
    explicit FrameGuard(int* counter) : counter_(counter) {}
    // A copy would count the same coroutine frame twice.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { ++*counter_; }
    int* counter_;
};

// Alive while a coroutine frame holds a copy: the frame's parameters live from the call on,
// before the body first runs, and die when the frame is freed.
struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    // Declaring a copy constructor leaves the class without a move constructor, so moving a
    // Tracked into a coroutine frame is counted here too.
    Tracked(const Tracked&) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
};

// Each routine notes "<tag><step>@<frame>" as it goes.
class Probe : public Component {
public:
    std::vector<std::string> notes;
    // The guards hold a pointer to this, so the Probe has to outlive the frames of its routines.
    int framesDestroyed = 0;

    void Note(const std::string& tag) { notes.push_back(tag + "@" + std::to_string(Time::FrameCount())); }

    // The tag is taken by value because the coroutine frame has to keep it across waits; a
    // reference to the caller's temporary would dangle. Frames("A", 2) notes A0, A1 and Aend in
    // three successive frames, and a count of 0 notes only the end without waiting.
    Routine Frames(std::string tag, int count) {
        FrameGuard guard(&framesDestroyed);
        for (int i = 0; i < count; ++i) {
            Note(tag + std::to_string(i));
            co_await WaitForNextFrame{};
        }
        Note(tag + "end");
    }
    Routine Seconds(float seconds) {
        FrameGuard guard(&framesDestroyed);
        Note("wait");
        co_await WaitForSeconds(seconds);
        Note("done");
    }
    Routine Until(std::function<bool()> condition) {
        FrameGuard guard(&framesDestroyed);
        co_await WaitUntil(std::move(condition));
        Note("until");
    }
    Routine While(std::function<bool()> condition) {
        FrameGuard guard(&framesDestroyed);
        co_await WaitWhile(std::move(condition));
        Note("while");
    }
    Routine ForTween(Tween tween) {
        FrameGuard guard(&framesDestroyed);
        co_await tween;
        Note("tween");
        co_await tween.WaitForCompletion(); // already over: goes straight on
        Note("again");
    }
    Routine Grow() {
        // The tween is a temporary of the await expression. It lives in the coroutine frame until
        // the wait is over.
        co_await Tweens::Scale(transform(), 2, 0.5f);
        Note("grown");
    }
    Routine Starter() {
        Note("A0");
        // Starts a second routine while this one is running. B goes to its own first wait before
        // this call returns, so B0 is noted before A reaches its wait.
        StartCoroutine(Frames("B", 2));
        co_await WaitForNextFrame{};
        Note("A1");
    }
    Routine Nested() {
        FrameGuard guard(&framesDestroyed);
        Note("P0");
        // Awaiting a Routine runs it as a child, and this one goes on after the child has ended.
        co_await Frames("C", 2);
        Note("P1");
    }
    Routine NestedQuick() {
        Note("P0");
        co_await Frames("C", 0); // ends without waiting: no suspension at all
        Note("P1");
        co_await WaitForNextFrame{};
    }
    Routine AwaitHandle(RoutineHandle other) {
        co_await other;
        Note("joined");
    }
    // Takes a pointer because the handle does not exist until StartCoroutine returns. It is read
    // only after the first wait, when the test has filled it in.
    Routine StopsItself(RoutineHandle* self) {
        FrameGuard guard(&framesDestroyed);
        co_await WaitForNextFrame{};
        StopCoroutine(*self);
        Note("after stop"); // the current stretch still runs to its next wait
        co_await WaitForNextFrame{};
        Note("never");
    }
    // The Tracked parameter has no name and is not used, yet it lives as long as the coroutine
    // frame. There is no FrameGuard here, so framesDestroyed does not count this routine.
    Routine Holding(Tracked, int frames) {
        for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
        Note("held");
    }
    Routine Throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A static outlives the single test, so the count starts afresh.
        Tracked::live = 0;
        go = &Make("Runner");
        probe = &go->AddComponent<Probe>();
    }
    GameObject* go = nullptr;
    Probe* probe = nullptr;
};

using Notes = std::vector<std::string>;

// With two waits the routine is started in frame 0, goes on in frames 1 and 2 and ends there. The
// third step shows that nothing more happens.
TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartThenOncePerFrame) {
    RoutineHandle h = probe->StartCoroutine(probe->Frames("A", 2));
    EXPECT_EQ(probe->notes, Notes({"A0@0"}));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(Routines::Count(), 1u);
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "A1@1", "Aend@2"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_EQ(probe->framesDestroyed, 1);
}

TEST_F(RoutineTest, SideBySideInStartOrder) {
    probe->StartCoroutine(probe->Frames("A", 2));
    probe->StartCoroutine(probe->Frames("B", 1));
    Step(2);
    // Within a frame the routines go on in the order they were started: A1 before Bend in frame 1.
    EXPECT_EQ(probe->notes, Notes({"A0@0", "B0@0", "A1@1", "Bend@1", "Aend@2"}));
}

TEST_F(RoutineTest, StartedDuringTheRoutinePhaseFirstResumesNextFrame) {
    probe->StartCoroutine(probe->Starter());
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "B0@0", "A1@1", "B1@1", "Bend@2"}));
    probe->notes.clear();
    // B started in frame 4's routine phase, by A resuming: not resumed again in that phase.
    Step();
    probe->StartCoroutine(probe->Starter());
    Step(2);
    EXPECT_EQ(probe->notes, Notes({"A0@4", "B0@4", "A1@5", "B1@5", "Bend@6"}));
}

TEST_F(RoutineTest, StartedInUpdateWaitsForTheNextFrame) {
    struct Kicker : Component {
        // Update runs before the routine phase of the same frame. K starts in frame 1's Update,
        // and its wait must not end in the phase that follows, so Kend comes in frame 2.
        Probe* probe = nullptr;
        bool done = false;
        void Update() override {
            if (!done) probe->StartCoroutine(probe->Frames("K", 1));
            done = true;
        }
    };
    go->AddComponent<Kicker>().probe = probe;
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"K0@1", "Kend@2"}));
}

struct SecondsCase {
    float seconds;
    float dt;
    int frames; // routine phase in which it goes on, counted from the frame after the start
};

void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.seconds << " s in steps of " << c.dt; }

// One test for each pair of waiting time and frame time, on the same fixture as the other routine
// tests.
class WaitForSecondsTable : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTable, GoesOnInTheFrameWhereTheGameTimeIsReached) {
    const SecondsCase c = GetParam();
    Step(2, c.dt); // start from a frame count and game time that are not zero
    probe->StartCoroutine(probe->Seconds(c.seconds));
    // One frame short of the expected one, only the note from the start may be there.
    Step(c.frames - 1, c.dt);
    EXPECT_EQ(probe->notes.size(), 1u) << "went on early";
    Step(1, c.dt);
    // For 1 s at 60 frames a second this reads done@62: 2 frames before the start and 60 of
    // waiting.
    EXPECT_EQ(probe->notes, Notes({"wait@2", "done@" + std::to_string(2 + c.frames)}));
}

// A time between two frames goes on in the later one: 0.25 s in steps of 0.1 takes 3 frames, as
// 0.2 is too little. Waiting 0 s still takes one frame. Steps such as 1/60 are not exact in
// binary, yet 1 s must take 60 of them and not 61.
INSTANTIATE_TEST_SUITE_P(Routine, WaitForSecondsTable,
                         ::testing::Values(SecondsCase{1.0f, 1.0f / 60.0f, 60}, SecondsCase{0.5f, 1.0f / 60.0f, 30},
                                           SecondsCase{0.3f, 0.1f, 3}, SecondsCase{0.25f, 0.1f, 3},
                                           SecondsCase{0.0f, 1.0f / 60.0f, 1}, SecondsCase{2.0f, 1.0f / 30.0f, 60}));

TEST_F(RoutineTest, WaitUntilIsFirstTestedNextFrameAndThenOncePerFrame) {
    int tests = 0;
    bool flag = true;
    // The condition already holds at the start, but it is not tested there: the count stays 0
    // until the first step.
    probe->StartCoroutine(probe->Until([&] {
        ++tests;
        return flag;
    }));
    EXPECT_EQ(tests, 0);
    Step();
    EXPECT_EQ(probe->notes, Notes({"until@1"}));
    EXPECT_EQ(tests, 1);

    probe->notes.clear();
    tests = 0;
    flag = false;
    probe->StartCoroutine(probe->Until([&] {
        ++tests;
        return flag;
    }));
    // Frames 2 to 5 each test the condition once and find it false. The flag then lets frame 6
    // through with the fifth test.
    Step(4);
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(probe->notes.empty());
    flag = true;
    Step();
    EXPECT_EQ(probe->notes, Notes({"until@6"}));
    EXPECT_EQ(tests, 5);
}

TEST_F(RoutineTest, WaitUntilStartedInUpdateIsNotTestedInThatFramesRoutinePhase) {
    struct Kicker : Component {
        Probe* probe = nullptr;
        void Update() override {
            // The condition is true from the outset, so only the rule that a new wait skips the
            // current frame's phase moves the note from frame 2 to frame 3.
            if (Time::FrameCount() == 2) probe->StartCoroutine(probe->Until([] { return true; }));
        }
    };
    go->AddComponent<Kicker>().probe = probe;
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"until@3"}));
}

TEST_F(RoutineTest, WaitWhileGoesOnOnceTheConditionIsFalse) {
    bool busy = true;
    probe->StartCoroutine(probe->While([&] { return busy; }));
    Step(3);
    EXPECT_TRUE(probe->notes.empty());
    busy = false;
    Step();
    EXPECT_EQ(probe->notes, Notes({"while@4"}));
    EXPECT_EQ(probe->framesDestroyed, 1);
}

TEST_F(RoutineTest, HidingEndsRoutinesForGoodEvenIfShownAgainAtOnce) {
    RoutineHandle a = probe->StartCoroutine(probe->Frames("A", 5));
    RoutineHandle b = probe->StartCoroutine(probe->Seconds(0.1f));
    Step();
    // Off and on again with no frame in between: the routines end inside SetActive(false) and do
    // not wait for a later phase to notice it.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(Routines::Count(), 0u);
    // 20 frames are about 0.33 s, long enough for the 0.1 s wait to have run out had it survived.
    Step(20);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "wait@0", "A1@1"}));
    EXPECT_EQ(probe->framesDestroyed, 2);
}

TEST_F(RoutineTest, HidingAParentEndsTheRoutinesOfComponentsBelowIt) {
    GameObject& child = GameObject::Create("Child", &go->transform());
    Probe& below = child.AddComponent<Probe>();
    below.StartCoroutine(below.Frames("A", 5));
    // The child itself is not switched off; it only becomes inactive through its parent, and that
    // is enough to end its routines.
    go->SetActive(false);
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(below.notes, Notes({"A0@0"}));
}

TEST_F(RoutineTest, ADisabledComponentKeepsItsRoutines) {
    probe->StartCoroutine(probe->Frames("A", 2));
    // Unlike hiding the object, switching off only the component leaves its routines running on
    // schedule.
    probe->SetEnabled(false);
    Step(2);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "A1@1", "Aend@2"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothingButWarn) {
    LogCapture log;
    go->SetActive(false);
    // The call to Holding builds the coroutine frame, with its Tracked, before StartCoroutine can
    // refuse it. Nothing of the body runs, and the frame is freed with the refused routine.
    RoutineHandle h = probe->StartCoroutine(probe->Holding(Tracked(), 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(probe->notes.empty());
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>({"Routine not started: the game object 'Runner' is inactive"}));
    go->SetActive(true);
    Step(2);
    EXPECT_TRUE(probe->notes.empty());
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAtOnce) {
    probe->StartCoroutine(probe->Frames("A", 5));
    GameObject& other = Make("Other");
    Probe& second = other.AddComponent<Probe>();
    second.StartCoroutine(second.Frames("B", 5));
    Step();
    Destroy(probe); // deferred, yet its routines get no further step this frame
    Destroy(&other);
    // The routines stop counting at once, although the component and the object are still there
    // until the destroys are flushed.
    EXPECT_EQ(Routines::Count(), 0u);
    Probe* gone = probe;
    int destroyedBefore = gone->framesDestroyed;
    // Runs the routine phase alone, without the rest of a frame. The ended routine's frame is
    // freed here, and no further note is made.
    Routines::Update();
    EXPECT_EQ(gone->framesDestroyed, destroyedBefore + 1);
    EXPECT_EQ(gone->notes, Notes({"A0@0", "A1@1"}));
    EXPECT_EQ(second.notes, Notes({"B0@0", "B1@1"}));
    // After this the destroyed components are gone, so their notes had to be read before.
    World::Get().FlushDestroys();
    Step(3);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    RoutineHandle a = probe->StartCoroutine(probe->Frames("A", 3));
    probe->StartCoroutine(probe->Frames("B", 3));
    Step();
    probe->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    // Stopped from outside, between two of its steps, the routine's frame is freed within the
    // call.
    EXPECT_EQ(probe->framesDestroyed, 1);
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "B0@0", "A1@1", "B1@1", "B2@2", "Bend@3"}));
}

TEST_F(RoutineTest, StopCoroutineOfAnotherComponentsRoutineIsIgnored) {
    Probe& other = go->AddComponent<Probe>();
    RoutineHandle a = probe->StartCoroutine(probe->Frames("A", 3));
    // Both components sit on the same object, but a routine belongs to the component that started
    // it.
    other.StopCoroutine(a);
    EXPECT_TRUE(a.IsRunning());
}

TEST_F(RoutineTest, StopAllCoroutinesLeavesOtherComponentsAlone) {
    Probe& other = go->AddComponent<Probe>();
    probe->StartCoroutine(probe->Frames("A", 3));
    probe->StartCoroutine(probe->Frames("B", 3));
    other.StartCoroutine(other.Frames("C", 1));
    probe->StopAllCoroutines();
    // Only C is left, which was started by the other component.
    EXPECT_EQ(Routines::Count(), 1u);
    Step(2);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "B0@0"}));
    EXPECT_EQ(other.notes, Notes({"C0@0", "Cend@1"}));
    EXPECT_EQ(probe->framesDestroyed, 2);
}

TEST_F(RoutineTest, ARoutineStoppingItselfFinishesItsStretchThenEnds) {
    RoutineHandle self;
    // The first stretch runs before the handle is assigned; the routine uses it in frame 1, after
    // the assignment.
    self = probe->StartCoroutine(probe->StopsItself(&self));
    Step(3);
    // The stop does not cut into the running code: the note after it is still made, and the
    // routine ends at its next wait without reaching the last note.
    EXPECT_EQ(probe->notes, Notes({"after stop@1"}));
    EXPECT_EQ(probe->framesDestroyed, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, TweenWaitGoesOnInThePhaseAfterTheTweenCompletes) {
    int completedAt = -1;
    Tween t = Tweens::MoveX(go->transform(), 1, 0.5f).OnComplete([&] { completedAt = int(Time::FrameCount()); });
    probe->StartCoroutine(probe->ForTween(t));
    // 0.5 s is 30 frames, so after 29 the tween is still running.
    Step(29);
    EXPECT_TRUE(probe->notes.empty());
    Step();
    EXPECT_EQ(completedAt, 30);
    // The same frame as the tween's completion, because tweens are advanced before the routine
    // phase. The second await finds the tween over and costs no further frame.
    EXPECT_EQ(probe->notes, Notes({"tween@30", "again@30"}));
}

TEST_F(RoutineTest, TweenWaitGoesOnWhenTheTweenIsKilled) {
    Tween a = Tweens::MoveX(go->transform(), 1, 5);
    Tween b = Tweens::MoveY(go->transform(), 1, 5);
    probe->StartCoroutine(probe->ForTween(a));
    Probe& other = go->AddComponent<Probe>();
    other.StartCoroutine(other.ForTween(b));
    Step(3);
    // Killed between frames 3 and 4, so the wait ends in frame 4's routine phase. The other
    // routine waits for its own tween and stays where it is until KillAll.
    a.Kill();
    Step();
    EXPECT_EQ(probe->notes, Notes({"tween@4", "again@4"}));
    EXPECT_TRUE(other.notes.empty());
    Tweens::KillAll();
    Step();
    EXPECT_EQ(other.notes, Notes({"tween@5", "again@5"}));
}

TEST_F(RoutineTest, AwaitsATweenMadeInTheAwaitExpression) {
    probe->StartCoroutine(probe->Grow());
    Step(30);
    EXPECT_EQ(probe->notes, Notes({"grown@30"}));
    EXPECT_EQ(probe->transform().LocalScale(), Vector3(2));
}

TEST_F(RoutineTest, AConditionThatThrowsEndsItsRoutine) {
    LogCapture log;
    RoutineHandle h = probe->StartCoroutine(probe->Until([]() -> bool { throw std::runtime_error("bad"); }));
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Errors(), std::vector<std::string>({"Routine ended by an exception in its wait condition: bad"}));
    // A failing condition takes only its own routine down; one started afterwards runs as usual.
    probe->StartCoroutine(probe->Frames("A", 1));
    Step();
    EXPECT_EQ(probe->notes, Notes({"A0@1", "Aend@2"}));
}

TEST_F(RoutineTest, AwaitingAnEndedTweenGoesStraightOn) {
    // A default-made Tween counts as ended, so both awaits pass inside StartCoroutine.
    probe->StartCoroutine(probe->ForTween(Tween()));
    EXPECT_EQ(probe->notes, Notes({"tween@0", "again@0"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndItsParentGoesOnWhenItEnds) {
    probe->StartCoroutine(probe->Nested());
    EXPECT_EQ(probe->notes, Notes({"P0@0", "C0@0"}));
    // Parent and nested routine are each counted.
    EXPECT_EQ(Routines::Count(), 2u);
    Step(2);
    // The parent goes on in the very phase in which the nested routine ends, so Cend and P1 share
    // frame 2.
    EXPECT_EQ(probe->notes, Notes({"P0@0", "C0@0", "C1@1", "Cend@2", "P1@2"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineEndingWithoutWaitingDoesNotSuspend) {
    probe->StartCoroutine(probe->NestedQuick());
    // All three notes are from frame 0: the parent went past the await within StartCoroutine.
    EXPECT_EQ(probe->notes, Notes({"P0@0", "Cend@0", "P1@0"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsItsNestedRoutine) {
    RoutineHandle parent = probe->StartCoroutine(probe->Nested());
    Step();
    probe->StopCoroutine(parent);
    EXPECT_EQ(Routines::Count(), 0u);
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"P0@0", "C0@0", "C1@1"}));
    // Both coroutine frames are freed, the parent's and the nested one's.
    EXPECT_EQ(probe->framesDestroyed, 2);
}

TEST_F(RoutineTest, AwaitingAHandleGoesOnWhenThatRoutineEnds) {
    RoutineHandle worker = probe->StartCoroutine(probe->Frames("W", 2));
    Probe& other = go->AddComponent<Probe>();
    other.StartCoroutine(other.AwaitHandle(worker));
    Step(2);
    EXPECT_EQ(other.notes, Notes({"joined@2"}));

    RoutineHandle stopped = probe->StartCoroutine(probe->Frames("S", 9));
    other.StartCoroutine(other.AwaitHandle(stopped));
    // The routine awaited is stopped and does not run to its end. That counts as ending too, and
    // the waiting one goes on in the next phase, frame 3.
    probe->StopCoroutine(stopped);
    Step();
    EXPECT_EQ(other.notes, Notes({"joined@2", "joined@3"}));
}

TEST_F(RoutineTest, ResetDropsEveryRoutineWithoutResumingIt) {
    probe->StartCoroutine(probe->Frames("A", 3));
    probe->StartCoroutine(probe->Nested());
    probe->StartCoroutine(probe->Holding(Tracked(), 5));
    EXPECT_EQ(Tracked::live, 1);
    Routines::Reset();
    EXPECT_EQ(Routines::Count(), 0u);
    // Three guards: A, the nesting parent and its child C. The routine that holds the Tracked has
    // no guard and shows up in the live count instead.
    EXPECT_EQ(probe->framesDestroyed, 3);
    EXPECT_EQ(Tracked::live, 0);
    Step(3);
    EXPECT_EQ(probe->notes, Notes({"A0@0", "P0@0", "C0@0"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    LogCapture log;
    // The throw comes after a wait, so it happens in frame 1's routine phase and not inside
    // StartCoroutine.
    RoutineHandle h = probe->StartCoroutine(probe->Throws());
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Errors(), std::vector<std::string>({"Routine ended by an exception: boom"}));
}

TEST_F(RoutineTest, AnUnstartedRoutineIsFreedWithItsObject) {
    {
        // Calling the coroutine only builds its frame: the parameter is alive, but no line of the
        // body runs before StartCoroutine. Leaving the block must free the frame through the
        // Routine object.
        Routine r = probe->Holding(Tracked(), 1);
        EXPECT_EQ(Tracked::live, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_TRUE(probe->notes.empty());
}

} // namespace
} // namespace engine::test
