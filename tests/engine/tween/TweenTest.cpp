/*
 * Drives the tween library one update at a time and checks where targets stand, when completions
 * run and what a handle reports once its tween has ended. At the default step sixty updates make a
 * second, so durations turn into frame counts: 0.5 s is over in update 30. The tests share a
 * fixture with a box to animate, and completions record the frame counter to show which update ran
 * them. End values are mostly compared exactly, values on the way within a tolerance. Many
 * callbacks hold test locals by reference, so the order of declaration, creation and stepping
 * matters.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/FrameTest.h"

namespace engine::test {
namespace {

// Gives the tests a box to animate. The pointer is null until SetUp has run, so tr() must not be
// used from a constructor or a member initialiser.
class TweenTest : public FrameTest {
protected:
    // The base class is set up first, because Make belongs to it.
    void SetUp() override {
        FrameTest::SetUp();
        go = &Make("Box");
    }
    Transform& tr() { return go->transform(); }
    GameObject* go = nullptr;
};

// Expected frames such as 60 after sixty steps hold only if the counter stands at zero when a test
// begins. The cast to int lets tests use -1 for "has not happened".
int Frame() { return static_cast<int>(Time::FrameCount()); }

TEST_F(TweenTest, MoveEndsExactlyAtItsEndInTheUpdateWhereItsTimeIsUp) {
    // -1 is no valid frame, so a completion that never runs fails the comparison with 60 below.
    int completedAt = -1, completions = 0;
    Tween t = Tweens::Move(tr(), Vector3(1.1f, 2.3f, -0.7f), 1.0f).OnComplete([&] {
        completedAt = Frame();
        ++completions;
    });
    // One update short of the end, the default ease has covered 1 - (1/60)^2, about 0.9997 of the
    // way. Only an exact comparison can tell that from the end point.
    Step(59);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NE(tr().Position(), Vector3(1.1f, 2.3f, -0.7f));
    Step();
    EXPECT_EQ(completedAt, 60);
    // Sixty float steps of a sixtieth need not add up to exactly 1. The tween must still finish in
    // update 60, and on the given end value itself, so there is no tolerance here.
    EXPECT_EQ(tr().Position(), Vector3(1.1f, 2.3f, -0.7f));
    EXPECT_FALSE(t.IsActive());
    // Extra updates after the end show that the completion does not run again and that the
    // finished tween is no longer counted.
    Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::MoveX(tr(), 1, 1);
    // Halfway through, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    Step(30);
    EXPECT_NEAR(tr().Position().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, NeverCompletesInTheCallThatMakesIt) {
    int done = 0;
    // OnComplete is chained onto the handle that Move returns. If a zero-length tween finished
    // inside Move, the callback would be attached too late to run, so even this one has to wait
    // for an update.
    Tween t = Tweens::Move(tr(), Vector3(1, 0, 0), 0).OnComplete([&] { ++done; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tr().Position(), Vector3(0));
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tr().Position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, ATweenMadeInACompletionFirstStepsInTheNextUpdate) {
    int madeDone = -1;
    Tween made;
    Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] {
        // With a duration of zero the new tween ends in the first update that steps it, which
        // makes that update visible. It is made during update 30, so it must finish in 31 and not
        // later in the same pass.
        made = Tweens::MoveY(tr(), 1, 0).OnComplete([&] { madeDone = Frame(); });
    });
    Step(30);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(tr().Position().y, 0.0f);
    Step();
    EXPECT_EQ(madeDone, 31);
    EXPECT_EQ(tr().Position().y, 1.0f);
}

TEST_F(TweenTest, TheLaterTweenPrevailsWhileBothRunAndEachCompletesOnItsOwnTime) {
    int aDone = -1, bDone = -1;
    Tweens::MoveX(tr(), 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { aDone = Frame(); });
    // B is made second and so writes x after A in each update. In update 1 A has already put x at
    // 10/60 when B reads its start.
    Tweens::MoveX(tr(), -10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { bDone = Frame(); });
    const float bStart = 10.0f / 60.0f; // B starts where A put it in the first update
    for (int k = 1; k <= 60; ++k) {
        Step();
        // At k = 15 B is halfway from 0.167 to -10, at about -4.92, and at k = 30 it reaches -10.
        // At k = 31 x jumps to 10 * 31/60, about 5.17, because A kept running underneath.
        float expected = k <= 30 ? bStart + (-10 - bStart) * (k / 30.0f) : 10.0f * (k / 60.0f);
        // ASSERT stops at the first wrong frame, so one mistake does not report up to sixty
        // failures.
        ASSERT_NEAR(tr().Position().x, expected, 1e-3f) << "frame " << k;
    }
    EXPECT_EQ(bDone, 30);
    EXPECT_EQ(aDone, 60);
    EXPECT_EQ(tr().Position().x, 10.0f);
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOtherTweens) {
    Tweens::MoveX(tr(), 2, 1).SetEase(Ease::Linear);
    Tweens::MoveY(tr(), 4, 1).SetEase(Ease::Linear);
    // Halfway, x is 1 and y is 2. If either tween wrote the whole position from the start it had
    // stored, it would wipe out the other's axis.
    Step(30);
    ExpectNear(tr().Position(), Vector3(1, 2, 0));
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpace) {
    GameObject& parent = Make("Parent", Vector3(10, 0, 0));
    tr().SetParent(&parent.transform(), false);
    Tweens::LocalMove(tr(), Vector3(0, 1, 0), 0.5f);
    // The parent moves at the same time. The local end point stays (0, 1, 0), while the world
    // position adds the parent's (10, 0, 3) to it.
    Tweens::MoveZ(parent.transform(), 3, 0.5f);
    Step(30);
    EXPECT_EQ(tr().LocalPosition(), Vector3(0, 1, 0));
    ExpectNear(tr().Position(), Vector3(10, 1, 3));
}

TEST_F(TweenTest, JumpLandsOnTheEndPointFixedAtTheStart) {
    GameObject& slot = Make("Slot", Vector3(5, 1, 0));
    // The end point is the slot's position at the time of this call. A jump that followed the slot
    // would finish at (9, 9, 9) instead.
    Tween jump = Tweens::Jump(tr(), slot.transform().Position(), 2.0f, 1, 1.0f);
    Step(10);
    slot.transform().SetPosition(Vector3(9, 9, 9)); // where the item was headed moves on
    Step(50);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(tr().Position(), Vector3(5, 1, 0));
}

TEST_F(TweenTest, EachHopPeaksAtThePowerAboveTheStraightLine) {
    tr().SetPosition(Vector3(0, 0, 0));
    // Two hops in 60 updates take 30 each, so they peak at updates 15 and 45. At 15 the straight
    // line is a quarter done, at (1.5, 0.75), and the power of 2 is added to y.
    Tweens::Jump(tr(), Vector3(6, 3, 0), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(15); // top of the first hop
    ExpectNear(tr().Position(), Vector3(1.5f, 0.75f + 2.0f, 0));
    Step(15); // between the hops: on the line
    ExpectNear(tr().Position(), Vector3(3, 1.5f, 0));
    Step(15);
    ExpectNear(tr().Position(), Vector3(4.5f, 2.25f + 2.0f, 0));
    Step(15);
    EXPECT_EQ(tr().Position(), Vector3(6, 3, 0));
}

TEST_F(TweenTest, LocalJumpUsesLocalPositions) {
    GameObject& parent = Make("Parent", Vector3(0, 10, 0));
    // The box keeps its local position of zero under the parent, so the jump starts from local (0,
    // 0, 0). At the top, y is 1 locally but 11 in the world.
    tr().SetParent(&parent.transform(), false);
    Tweens::LocalJump(tr(), Vector3(2, 0, 0), 1.0f, 1, 0.5f).SetEase(Ease::Linear);
    Step(15);
    ExpectNear(tr().LocalPosition(), Vector3(1, 1, 0));
    Step(15);
    EXPECT_EQ(tr().LocalPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, DelayWaitsThenTakesTheStartFromWhereTheTargetIsThen) {
    int done = -1;
    // The delay takes updates 1 to 30 and the move the sixty after it, hence completion in update
    // 90.
    Tweens::MoveX(tr(), 3, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = Frame(); });
    Step(10);
    EXPECT_EQ(tr().Position().x, 0.0f);
    // Moving the box during the delay tells the two possible starts apart. Update 60 is halfway
    // through the move: from 1 to 3 that is 2, but a start stored at creation would give 1.5.
    tr().SetPosition(Vector3(1, 0, 0));
    Step(20);
    EXPECT_NEAR(tr().Position().x, 1.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(tr().Position().x, 2.0f, 1e-4f);
    Step(30);
    EXPECT_EQ(done, 90);
    EXPECT_EQ(tr().Position().x, 3.0f);
}

TEST_F(TweenTest, ScaleToAVectorOrUniformly) {
    Tweens::Scale(tr(), Vector3(2, 3, 4), 0.5f);
    Step(30);
    EXPECT_EQ(tr().LocalScale(), Vector3(2, 3, 4));
    // The overload with a single float scales the three axes alike, here from the uneven (2, 3, 4)
    // left by the first tween.
    Tweens::Scale(tr(), 0.5f, 0.5f);
    Step(30);
    EXPECT_EQ(tr().LocalScale(), Vector3(0.5f));
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndReturnsExactlyToIt) {
    // An uneven scale shows that each axis returns to its own start and not to a common value.
    tr().SetLocalScale(Vector3(2, 1.5f, 0.75f));
    Tweens::PunchScale(tr(), Vector3(0.5f), 0.5f, 10, 1.0f);
    float highest = 0, lowest = 0;
    // Stops one update before the end, so that the swing is measured here and the exact return is
    // checked by the single step after the loop.
    for (int i = 0; i < 29; ++i) {
        Step();
        float d = tr().LocalScale().x - 2.0f;
        highest = std::max(highest, d);
        lowest = std::min(lowest, d);
    }
    EXPECT_GT(highest, 0.2f);
    EXPECT_LT(lowest, -0.1f);
    Step();
    EXPECT_EQ(tr().LocalScale(), Vector3(2, 1.5f, 0.75f));
}

TEST_F(TweenTest, PunchWithoutElasticityNeverDipsBelowTheStart) {
    // The last argument is 0 here and 1 in the test above, where the scale had to swing below its
    // start.
    Tweens::PunchScale(tr(), Vector3(1), 0.5f, 6, 0.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) {
        Step();
        // No tolerance: the start scale is 1, and even a rounding error below it would fail.
        EXPECT_GE(tr().LocalScale().x, 1.0f);
    }
    EXPECT_EQ(tr().LocalScale(), Vector3(1));
}

TEST_F(TweenTest, RotateToEulerAnglesTheShortWay) {
    Tweens::Rotate(tr(), Vector3(0, 90, 0), 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_LT(Math::Angle(tr().Rotation(), Math::Euler(0, 45, 0)), 0.01f);
    Step(30);
    EXPECT_EQ(tr().Rotation(), Math::Euler(0, 90, 0));
    // The two ends are 180 degrees apart, so both ways round are equally long. The check at the
    // halfway point expects the one that passes through no rotation.
    Tweens::LocalRotate(tr(), Math::Euler(0, -90, 0), 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Identity()), 0.01f);
}

TEST_F(TweenTest, EndlessAdditiveSpinKeepsAddingEachRound) {
    Tweens::LocalRotateAdd(tr(), Vector3(0, 90, 0), 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Steps of 0.125 s are exact in binary, so two of them make exactly one round of 0.25 s. Three
    // steps are 1.5 rounds, or 135 degrees; going back to the first start on each restart would
    // give 45.
    Step(3, 0.125f);
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 135, 0)), 0.01f);
    Step(2, 0.125f);
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 225, 0)), 0.01f);
    Step(37, 0.125f); // 5.25 s: 21 rounds of 90 degrees
    // 21 rounds make 1890 degrees, which is five full turns and 90 more. The tolerance is wider
    // because rounding errors may gather over the rounds.
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 21 * 90, 0)), 0.05f);
    EXPECT_EQ(Tweens::Count(), 1u);
}

TEST_F(TweenTest, AdditiveRotationStartsFromTheRotationItFinds) {
    tr().SetLocalRotation(Math::Euler(0, 30, 0));
    Tweens::LocalRotateAdd(tr(), Vector3(0, 0, 90), 0.5f);
    Step(30);
    // The added turn stands on the right of the product, so it is about the box's own axes after
    // its 30 degrees. With the factors swapped the result would be another rotation.
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 30, 0) * Math::Euler(0, 0, 90)), 0.01f);
}

TEST_F(TweenTest, OverlappingAdditiveRotationsAddUpOrCancel) {
    Tweens::LocalRotateAdd(tr(), Vector3(0, 90, 0), 0.5f);
    Step(10);
    // Overlaps the first turn for updates 11 to 30 and ends in update 40. Both turns must count in
    // full, 90 + 90 = 180, unlike two moves of one axis, where the later one prevails.
    Tweens::LocalRotateAdd(tr(), Vector3(0, 90, 0), 0.5f);
    Step(40);
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 180, 0)), 0.01f);
    Tweens::LocalRotateAdd(tr(), Vector3(0, 90, 0), 0.5f);
    // Equal and opposite turns made together leave the box at the 180 degrees it had before.
    Tweens::LocalRotateAdd(tr(), Vector3(0, -90, 0), 0.5f);
    Step(30);
    EXPECT_LT(Math::Angle(tr().LocalRotation(), Math::Euler(0, 180, 0)), 0.01f);
}

TEST_F(TweenTest, PathVisitsItsPointsAtConstantSpeedAndEndsAtTheLast) {
    // Legs of 1, 2 and 2: a fifth of the time per unit of length.
    Tweens::Path(tr(), {Vector3(1, 0, 0), Vector3(1, 0, 2), Vector3(3, 0, 2)}, 1.0f).SetEase(Ease::Linear);
    // Sixty updates over a length of 5 make 12 per unit. The first leg runs from where the box
    // stands, here the origin. With equal time for each leg, the first point would be reached only
    // in update 20.
    Step(12);
    ExpectNear(tr().Position(), Vector3(1, 0, 0));
    Step(12);
    ExpectNear(tr().Position(), Vector3(1, 0, 1));
    Step(12);
    ExpectNear(tr().Position(), Vector3(1, 0, 2));
    Step(12);
    ExpectNear(tr().Position(), Vector3(2, 0, 2));
    Step(12);
    EXPECT_EQ(tr().Position(), Vector3(3, 0, 2));
}

TEST_F(TweenTest, ValueColourAndAlphaTweens) {
    float value = 2;
    Color colour{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear);
    // Only alpha belongs to this tween. It has to read the colour anew when it writes, or it would
    // undo the change made to red further down.
    Tweens::ToAlpha([&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(faded.a, 0.5f, 1e-4f);
    faded.r = 0.9f; // someone else tints it meanwhile: the alpha tween leaves that alone
    Step(30);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
    EXPECT_EQ(faded, (Color{0.9f, 0.4f, 0.6f, 0}));
}

// One row of the loop table. The loops field is the total number of rounds, with -1 for endless,
// and frame is the number of updates stepped, 30 to a round.
struct LoopCase {
    LoopType type;
    int loops;
    int frame;
    float expected;
    bool active;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LoopCase.
// Without it a row would be printed as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops << " loops, frame " << c.frame;
}

class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, ValueAtFrame) {
    const LoopCase c = GetParam();
    float value = 0;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type);
    Step(c.frame);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(t.IsActive(), c.active);
}

// Restart at update 40 is 10 updates into its second round, so 1/3. Yoyo at 40 is on its way back,
// so 1 - 1/3 = 2/3. An even number of yoyo rounds ends at the start value, an odd number at the
// end value. Endless yoyo at 640 has 21 rounds behind it and runs backwards, so 2/3 again.
INSTANTIATE_TEST_SUITE_P(
    Tween, LoopTable,
    ::testing::Values(LoopCase{LoopType::Restart, 2, 10, 1 / 3.0f, true},
                      LoopCase{LoopType::Restart, 2, 40, 1 / 3.0f, true},
                      LoopCase{LoopType::Restart, 2, 59, 29 / 30.0f, true}, LoopCase{LoopType::Restart, 2, 60, 1, false},
                      LoopCase{LoopType::Yoyo, 3, 10, 1 / 3.0f, true}, LoopCase{LoopType::Yoyo, 3, 30, 1, true},
                      LoopCase{LoopType::Yoyo, 3, 40, 2 / 3.0f, true}, LoopCase{LoopType::Yoyo, 3, 60, 0, true},
                      LoopCase{LoopType::Yoyo, 3, 70, 1 / 3.0f, true}, LoopCase{LoopType::Yoyo, 3, 90, 1, false},
                      LoopCase{LoopType::Yoyo, 2, 60, 0, false}, LoopCase{LoopType::Restart, -1, 610, 1 / 3.0f, true},
                      LoopCase{LoopType::Yoyo, -1, 640, 2 / 3.0f, true}));

TEST_F(TweenTest, LoopsCompleteOnceAfterTheLastRound) {
    int done = 0;
    Tween t = Tweens::MoveX(tr(), 1, 0.25f).SetLoops(4).OnComplete([&] { ++done; });
    // A round takes 15 updates, so 45 of them finish three rounds and leave the fourth to run.
    Step(45);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_EQ(done, 0);
    Step(15);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillAllRunsNoCompletion) {
    int done = 0;
    Tweens::MoveX(tr(), 1, 1).OnComplete([&] { ++done; });
    Tweens::Scale(tr(), 2, 1).OnComplete([&] { ++done; });
    // An endless tween would still be counted after KillAll if only those with an end were
    // removed.
    Tweens::LocalRotateAdd(tr(), Vector3(0, 360, 0), 1).SetLoops(-1);
    Step(10);
    Vector3 where = tr().Position();
    Tweens::KillAll();
    EXPECT_EQ(Tweens::Count(), 0u);
    Step(100);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tr().Position(), where);
}

TEST_F(TweenTest, KillAllWithCompleteJumpsToTheEndsAndCompletes) {
    int done = 0;
    Tweens::MoveX(tr(), 1, 1).OnComplete([&] { ++done; });
    // After ten updates this tween is still inside its delay of 3 s. Completing it has to skip the
    // wait as well as the scaling.
    Tweens::Scale(tr(), 2, 1).SetDelay(3).OnComplete([&] { ++done; });
    Step(10);
    Tweens::KillAll(true);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(tr().Position().x, 1.0f);
    EXPECT_EQ(tr().LocalScale(), Vector3(2));
    Step(100);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    GameObject& other = Make("Other");
    int done = 0;
    float value = 0;
    // A plain component serves as the key for a value tween, which has no target of its own to be
    // found by.
    auto& probe = other.AddComponent<Component>();
    Tweens::MoveX(tr(), 1, 1).OnComplete([&] { ++done; });
    Tweens::Scale(tr(), 2, 1).OnComplete([&] { ++done; });
    Tween keep = Tweens::MoveX(other.transform(), 1, 1);
    Tween valued = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1, &probe);
    EXPECT_TRUE(Tweens::IsTweening(tr()));
    EXPECT_FALSE(Tweens::IsTweening(*go)); // the key is the exact object given: here the transform
    // Kill returns how many tweens it ended: the move and the scale, but not those of the other
    // object.
    EXPECT_EQ(Tweens::Kill(tr()), 2);
    EXPECT_FALSE(Tweens::IsTweening(tr()));
    EXPECT_TRUE(keep.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(probe));
    Tweens::Kill(&probe);
    EXPECT_FALSE(valued.IsActive());
    Step(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(other.transform().Position().x, 1.0f);
}

TEST_F(TweenTest, KillByTargetWithCompleteRunsTheCompletion) {
    int done = 0;
    Tweens::MoveX(tr(), 1, 1).OnComplete([&] { ++done; });
    // No update has run yet, so completing must work on a tween that has never been stepped.
    EXPECT_EQ(Tweens::Kill(tr(), true), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tr().Position().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    int done = 0;
    Tween t = Tweens::MoveX(tr(), 1, 1).OnComplete([&] { ++done; });
    Step(10);
    // Destroy takes effect only at the flush below. From then on the fixture's pointer must not be
    // followed, so the last checks use just the counter and the number of tweens.
    Destroy(go);
    Tweens::Update(kDt); // still in the world until the frame ends, yet its tweens are over
    EXPECT_FALSE(t.IsActive());
    World::Get().FlushDestroys();
    Step(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, DestroyedComponentTargetStopsItsValueTween) {
    auto& owner = go->AddComponent<Component>();
    float value = 0;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1, &owner);
    Step(10);
    // Only the component goes and its game object lives on, so the tween has to watch the exact
    // object it was given.
    Destroy(&owner);
    Step();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweensKeepRunningOnHiddenObjects) {
    int done = 0;
    Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] { ++done; });
    go->SetActive(false);
    Step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tr().Position().x, 1.0f);
}

TEST_F(TweenTest, CompletionMayKillAllIncludingTweensStillDueThisUpdate) {
    int aDone = 0, bDone = 0;
    Tween b;
    Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] {
        ++aDone;
        Tweens::KillAll();
    });
    // Both tweens are due in update 30, and the first one's completion runs before this one is
    // stepped. The kill must hold within the same pass.
    b = Tweens::MoveY(tr(), 1, 0.5f).OnComplete([&] { ++bDone; });
    Step(40);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillingInsideCallbacksNeverCompletesTwice) {
    int aDone = 0, cDone = 0;
    Tween a, c;
    // The callback reads both handles by reference when it runs in update 30. By then they have
    // been assigned, although c still is empty on this line.
    a = Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] {
        ++aDone;
        a.Kill(true); // itself, already over
        c.Kill(true); // a later one: completes now, not again when its time comes
    });
    c = Tweens::MoveY(tr(), 1, 1.0f).OnComplete([&] { ++cDone; });
    Step(30);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(tr().Position().y, 1.0f);
    // Runs on to update 90, past update 60, where c would have ended by itself.
    Step(60);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(cDone, 1);
}

TEST_F(TweenTest, ASetterKillingItsOwnTweenIsSafe) {
    float value = 0;
    Tween t;
    // The handle is declared beforehand so that the setter can name it. With the default ease the
    // value first passes 0.5 in update 18, at 1 - 0.7^2 = 0.51, and stays there after the kill.
    t = Tweens::To([&] { return value; }, [&](float v) {
            value = v;
            if (v > 0.5f) t.Kill();
        }, 1, 1);
    Step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    int done = -1;
    Tween t = Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] { done = Frame(); });
    Step(10);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Step(30);
    t.Play();
    // Ten updates before the pause and twenty after it make up the 0.5 s. The thirty in between do
    // not count, so the end falls in update 60.
    Step(20);
    EXPECT_EQ(done, 60);
}

TEST_F(TweenTest, AnEndedTweensHandleReadsInactiveAndIgnoresCalls) {
    Tween t = Tweens::MoveX(tr(), 1, 0.25f);
    EXPECT_EQ(t.Duration(), 0.25f);
    Step(6);
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-5f);
    EXPECT_EQ(t.Target(), &tr());
    Step(10);
    EXPECT_FALSE(t.IsActive());
    Tween later = Tweens::MoveY(tr(), 1, 1); // may reuse the ended tween's place
    t.Kill(true);
    // The chained call shows that SetLoops on an ended handle still returns something that can be
    // called.
    t.SetLoops(-1).Pause();
    EXPECT_TRUE(later.IsPlaying());
    // The old handle reads zero and not the 1 s of the later tween, even if that tween took over
    // its place.
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_NE(t, later);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, ResetFromACallbackOnlyEndsTheTweens) {
    int later = 0;
    // Both tweens are due in update 15, so Reset runs in the middle of the pass that would
    // complete the second one.
    Tweens::MoveX(tr(), 1, 0.25f).OnComplete([&] { Tweens::Reset(); });
    Tween b = Tweens::MoveY(tr(), 1, 0.25f).OnComplete([&] { ++later; });
    Step(15);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(later, 0);
    // A tween made after the reset must run normally, so resetting during an update may not leave
    // the system stopped.
    Tween fresh = Tweens::MoveZ(tr(), 1, 0.25f);
    Step(15);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(tr().Position().z, 1.0f);
}

TEST_F(TweenTest, ResetDropsEverythingWithoutCompletions) {
    int done = 0;
    Tween t = Tweens::MoveX(tr(), 1, 0.5f).OnComplete([&] { ++done; });
    Tweens::Reset();
    EXPECT_FALSE(t.IsActive());
    // The new end of 2 differs from the dropped tween's 1, so the final position shows which of
    // them ran.
    Tween fresh = Tweens::MoveX(tr(), 2, 0.5f);
    EXPECT_FALSE(t.IsActive()); // a stale handle never matches a tween made later in its place
    EXPECT_TRUE(fresh.IsActive());
    Step(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tr().Position().x, 2.0f);
}

} // namespace
} // namespace engine::test
