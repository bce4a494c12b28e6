/*
 * Checks how an animator moves between Idle, Walk, Sit and Eat and how it blends their clips.
 * Tests set named bools and triggers and then step the world; changes take effect in the frames,
 * not in the setters. A change makes the new state current in its first frame and then shifts the
 * weight over 12 frames, and the next change waits until that is done.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorState;

class AnimatorStateTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        Animator::Install();
        animator = &world.Spawn<Animator>("Customer");
    }
    // Long enough for any change and the one it leads to.
    void Settle() { world.Step(30); }
    // Adds the weights of all four states. They should make 1 in each frame of a crossfade, or the
    // pose would be blended from too much or too little.
    float Sum() const {
        float sum = 0;
        for (const char* s : {"Idle", "Walk", "Sit", "Eat"}) sum += animator->StateWeight(s);
        return sum;
    }
    // Sits by trigger, which leaves the character seated after the trigger is used up. A failed
    // ASSERT leaves only this helper.
    void Sit() {
        animator->SetTrigger("Sit");
        Settle();
        ASSERT_EQ(animator->CurrentState(), AnimatorState::Sit);
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorStateTest, StartsFullyIdle) {
    world.Step();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
    EXPECT_STREQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->StateWeight("Idle"), 1.0f);
    EXPECT_FALSE(animator->IsInTransition());
}

// One change to test: how to reach the starting state, what sets the change off and the two states
// involved. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Crossfade {
    const char* name;
    std::function<void(Animator&)> before; // brings the animator into `from`
    std::function<void(Animator&)> change;
    AnimatorState from, to;
};

// Else gtest prints the bytes, pointers included, into the test's name.
void PrintTo(const Crossfade& c, std::ostream* os) {
    *os << engine::AnimatorStateName(c.from) << " to " << engine::AnimatorStateName(c.to);
}

// Each case gets a new animator from the inherited setup, so no parameter carries over from
// another case.
class AnimatorCrossfadeTest : public AnimatorStateTest, public ::testing::WithParamInterface<Crossfade> {};

// 0.2 s at 1/60 s: the new clip gains 1/12 a frame, the old one loses as much, and the change
// begins in the first frame after the parameter was set.
TEST_P(AnimatorCrossfadeTest, NewClipRampsUpOverTwelveFramesWhileTheOldFades) {
    const Crossfade& c = GetParam();
    c.before(*animator);
    Settle();
    ASSERT_EQ(animator->CurrentState(), c.from);
    ASSERT_FALSE(animator->IsInTransition());

    c.change(*animator);
    // In frame 3, for example, the new clip stands at 3/12 = 0.25 and the old one at 0.75. The new
    // state is already current in frame 1, and by frame 12 the transition counts as over.
    for (int frame = 1; frame <= 12; ++frame) {
        world.Step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(animator->CurrentState(), c.to);
        EXPECT_NEAR(animator->StateWeight(c.to), frame / 12.0f, 1e-5f);
        EXPECT_NEAR(animator->StateWeight(c.from), 1 - frame / 12.0f, 1e-5f);
        EXPECT_NEAR(Sum(), 1.0f, 1e-6f);
        EXPECT_EQ(animator->IsInTransition(), frame < 12);
    }
    // One frame more must change nothing. The weights are now compared exactly, so rounding from
    // the twelve additions must not remain.
    world.Step();
    EXPECT_EQ(animator->StateWeight(c.to), 1.0f);
    EXPECT_EQ(animator->StateWeight(c.from), 0.0f);
}

// For cases that start in Idle, where a new animator already is.
void Nothing(Animator&) {}

// In the case that sits from a walk, IsMoving stays true, so sitting must win over walking on.
INSTANTIATE_TEST_SUITE_P(
    States, AnimatorCrossfadeTest,
    ::testing::Values(
        Crossfade{"IdleToWalk", Nothing, [](Animator& a) { a.SetBool("IsMoving", true); }, AnimatorState::Idle,
                  AnimatorState::Walk},
        Crossfade{"WalkToIdle", [](Animator& a) { a.SetBool("IsMoving", true); },
                  [](Animator& a) { a.SetBool("IsMoving", false); }, AnimatorState::Walk, AnimatorState::Idle},
        Crossfade{"WalkToSit", [](Animator& a) { a.SetBool("IsMoving", true); }, [](Animator& a) { a.SetTrigger("Sit"); },
                  AnimatorState::Walk, AnimatorState::Sit},
        Crossfade{"SitToEat", [](Animator& a) { a.SetTrigger("Sit"); }, [](Animator& a) { a.SetTrigger("Eat"); },
                  AnimatorState::Sit, AnimatorState::Eat},
        Crossfade{"EatLeavesToIdle",
                  [](Animator& a) {
                      // Both triggers are set before the first frame. Sit is used at once and Eat
                      // waits for the end of that fade, so the two take 24 frames and fit into the
                      // 30 of Settle.
                      a.SetTrigger("Sit");
                      a.SetTrigger("Eat");
                  },
                  [](Animator& a) { a.SetTrigger("Leave"); }, AnimatorState::Eat, AnimatorState::Idle},
        Crossfade{"SitLeavesIntoWalk", [](Animator& a) { a.SetTrigger("Sit"); },
                  [](Animator& a) {
                      // IsMoving has no effect while seated, but it decides where Leave goes:
                      // straight to Walk, without a stop in Idle.
                      a.SetBool("IsMoving", true);
                      a.SetTrigger("Leave");
                  },
                  AnimatorState::Sit, AnimatorState::Walk}),
    [](const ::testing::TestParamInfo<Crossfade>& info) { return info.param.name; });

TEST_F(AnimatorStateTest, ATriggerIsUsedByOneChangeOnly) {
    animator->SetTrigger("Sit");
    animator->SetTrigger("Sit"); // setting it twice does not sit twice
    world.Step();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Sit);
    // GetBool also reads triggers: true while one is waiting, false once a change has used it.
    EXPECT_FALSE(animator->GetBool("Sit")) << "the change used the trigger up";
    Settle();
    animator->SetTrigger("Leave");
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
    EXPECT_FALSE(animator->GetBool("Leave"));
    // Idle could sit again here if the second SetTrigger had been stored as a second request.
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle) << "no second sit from the first trigger";
}

TEST_F(AnimatorStateTest, ATriggerWaitsUntilAStateCanUseIt) {
    animator->SetTrigger("Eat");
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle) << "eating needs a seat";
    // The trigger isn't lost when the current state has no use for it; it stays set until a state
    // can take it.
    EXPECT_TRUE(animator->GetBool("Eat"));
    animator->SetTrigger("Sit");
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Eat);
    EXPECT_FALSE(animator->GetBool("Eat"));
}

TEST_F(AnimatorStateTest, ResetTriggerTakesBackAnUnusedTrigger) {
    animator->SetTrigger("Sit");
    // Taken back before a frame has run, so no change has seen it yet.
    animator->ResetTrigger("Sit");
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
}

TEST_F(AnimatorStateTest, WalkingIsIgnoredWhileSeated) {
    Sit();
    animator->SetBool("IsMoving", true);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Sit);
}

// Here Sit and Eat are bools, not triggers. A seat taken by trigger lasts until Leave, while one
// held by a bool ends when the bool turns false, and Eat falls back to Sit rather than to Idle.
TEST_F(AnimatorStateTest, BoolsHoldSittingAndEatingWhileTheyAreTrue) {
    animator->SetBool("Sit", true);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Sit);
    animator->SetBool("Eat", true);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Eat);
    animator->SetBool("Eat", false);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Sit);
    animator->SetBool("Sit", false);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
}

TEST_F(AnimatorStateTest, AChangeDuringACrossfadeWaitsForItsEnd) {
    animator->SetBool("IsMoving", true);
    world.Step(3);
    animator->SetBool("IsMoving", false);
    // The 3 frames before and these 9 make up the 12 of the fade. The change back was asked for in
    // between but begins only in the thirteenth frame, at 1/12.
    world.Step(9); // the fade into Walk ends in this frame
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Walk);
    EXPECT_EQ(animator->StateWeight("Walk"), 1.0f);
    world.Step();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
    EXPECT_NEAR(animator->StateWeight("Idle"), 1 / 12.0f, 1e-5f);
}

TEST_F(AnimatorStateTest, NoCrossfadeSwitchesAtOnce) {
    animator->SetCrossfade(0);
    animator->SetBool("IsMoving", true);
    world.Step();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Walk);
    EXPECT_EQ(animator->StateWeight("Walk"), 1.0f);
    EXPECT_FALSE(animator->IsInTransition());
}

// Parameters can be set while the animator is disabled. They are kept and take effect in the first
// frame after it is enabled.
TEST_F(AnimatorStateTest, ADisabledAnimatorStandsStill) {
    animator->SetEnabled(false);
    animator->SetBool("IsMoving", true);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
    animator->SetEnabled(true);
    world.Step();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Walk);
}

TEST_F(AnimatorStateTest, ParametersKeepTheKindOfTheirFirstUse) {
    animator->SetBool("Sit", true);
    animator->SetTrigger("Sit");
    animator->SetFloat("Speed", 2.5f);
    animator->SetBool("Speed", true);
    // Sit was first set as a bool and Speed as a float, so the calls of another kind are refused
    // with a warning and leave the stored values alone.
    EXPECT_EQ(world.log().Warnings(), (std::vector<std::string>{"Animator parameter \"Sit\" is a bool, not a trigger",
                                                                "Animator parameter \"Speed\" is a float, not a bool"}));
    EXPECT_TRUE(animator->GetBool("Sit"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator->GetBool("Speed"));
    // A name that was never set reads as false or 0.
    EXPECT_FALSE(animator->GetBool("Unknown"));
    EXPECT_EQ(animator->GetFloat("Unknown"), 0.0f);
}

// The setup has already installed the pass. A second one would move the fade twice in a frame and
// give 2/12 here instead of 1/12.
TEST_F(AnimatorStateTest, InstallingAgainKeepsOnePassAFrame) {
    Animator::Install();
    animator->SetBool("IsMoving", true);
    world.Step();
    EXPECT_NEAR(animator->StateWeight("Walk"), 1 / 12.0f, 1e-5f);
}

TEST_F(AnimatorStateTest, AnAnimatorHiddenWithItsObjectSkipsItsFrames) {
    animator->SetBool("IsMoving", true);
    animator->gameObject().SetActive(false);
    Settle();
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Idle);
    animator->gameObject().SetActive(true);
    // Exactly the length of a fade. Full weight now means that the change began with the first
    // visible frame and made no progress while hidden.
    world.Step(12);
    EXPECT_EQ(animator->StateWeight("Walk"), 1.0f);
}

} // namespace
