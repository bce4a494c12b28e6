/*
 * Checks when an animator reports footsteps and runs its IK pass, and which components hear of
 * them. The fixture puts an animator and a probe on one object; the tests set animator parameters,
 * step the world and then read what the probe recorded. Expected times are counted in frames of
 * 1/60 s, so the 0.2 s crossfade takes 12 frames and a walking step comes every 18.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimTestComponents.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using animtest::AnimationProbe;
using engine::Animator;
using engine::GameObject;
using engine::Time;

class AnimatorEventsTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        Animator::Install();
        GameObject& go = GameObject::Create("Player");
        animator = &go.AddComponent<Animator>(); // a 0.6 s walk, two steps a cycle, 0.2 s crossfades
        probe = &go.AddComponent<AnimationProbe>();
        // This frame already gives the probe an IK pass, so tests that count passes compare with
        // an earlier reading.
        world.Step();
    }
    void WalkUntilSettled() {
        animator->SetBool("IsMoving", true);
        // Well past the 12 frames of the crossfade, so the walk has its full weight.
        world.Step(40);
        ASSERT_EQ(animator->StateWeight("Walk"), 1.0f);
    }

    Animator* animator = nullptr;
    AnimationProbe* probe = nullptr;
};

TEST_F(AnimatorEventsTest, TheFirstStepOfAWalkIsFaintAndTheRestFull) {
    animator->SetBool("IsMoving", true);
    world.Step();
    ASSERT_EQ(probe->events.size(), 1u) << "a foot goes down as the walk starts";
    EXPECT_EQ(probe->events[0].name, "OnStep");
    // The first of the fade's 12 frames gives the walk 1/12 of the weight, about 0.08, and the
    // step carries that weight.
    EXPECT_NEAR(probe->events[0].weight, 1 / 12.0f, 1e-5f);
    EXPECT_LT(probe->events[0].weight, 0.5f) << "too faint for a footstep sound";

    world.Step(599); // ten seconds of walking in all
    // One step every 0.3 s (each foot once a 0.6 s cycle): at 0, 0.3, ... 9.9 s.
    ASSERT_EQ(probe->events.size(), 34u);
    // The second step comes 18 frames after the first, when the 12-frame fade is over, so each
    // step from here on has full weight.
    for (size_t i = 1; i < probe->events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probe->events[i].name, "OnStep");
        EXPECT_EQ(probe->events[i].weight, 1.0f);
        EXPECT_EQ(probe->events[i].frame - probe->events[i - 1].frame, 18);
    }
}

TEST_F(AnimatorEventsTest, AWalkFadingOutStillStepsWithItsFadingWeight) {
    WalkUntilSettled();
    const long lastStep = probe->events.back().frame;
    probe->events.clear();
    while (Time::FrameCount() < lastStep + 9) world.Step();
    // The fade begins in the next frame, 10 after the last step, so the step due at 18 falls in
    // its ninth frame. By then the walk has lost 9/12 and the step carries the remaining 3/12.
    animator->SetBool("IsMoving", false);
    world.Step(40);
    // The next step was due 18 frames after the last, in the ninth frame of the fade.
    ASSERT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->events[0].frame, lastStep + 18);
    EXPECT_NEAR(probe->events[0].weight, 3 / 12.0f, 1e-5f);
}

TEST_F(AnimatorEventsTest, OnlyTheWalkClipSteps) {
    // Both triggers are set at once. Eating waits until the character sits, so the 200 frames
    // cover both clips.
    animator->SetTrigger("Sit");
    animator->SetTrigger("Eat");
    world.Step(200);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(AnimatorEventsTest, StepCountFollowsTheClipSettings) {
    // Four steps in a 1 s cycle come 0.25 s apart. In 2 s that makes 8, and the ninth would fall
    // in the frame after the last one stepped.
    animator->SetWalkCycle(1.0f);
    animator->SetStepsPerCycle(4);
    animator->SetCrossfade(0);
    animator->SetBool("IsMoving", true);
    world.Step(120); // 2 s: steps at 0, 0.25, ... 1.75
    EXPECT_EQ(probe->events.size(), 8u);
}

TEST_F(AnimatorEventsTest, TheIKPassComesOncePerFrameBetweenUpdateAndLateUpdate) {
    std::vector<std::string> journal;
    probe->journal = &journal;
    const int before = probe->ikCalls;
    world.Step(3);
    EXPECT_EQ(probe->ikCalls - before, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "OnAnimatorIK", "LateUpdate", "Update", "OnAnimatorIK",
                                                 "LateUpdate", "Update", "OnAnimatorIK", "LateUpdate"}));
    // Covers the pass from the setup as well.
    for (int layer : probe->layers) EXPECT_EQ(layer, 0);
}

TEST_F(AnimatorEventsTest, CallbacksReachTheLiveComponentsOfTheAnimatorsObjectOnly) {
    // Two probes on the same object must both be called. The disabled one, the one on another
    // object and the one on a child must not.
    auto& second = animator->gameObject().AddComponent<AnimationProbe>();
    auto& disabled = animator->gameObject().AddComponent<AnimationProbe>();
    disabled.SetEnabled(false);
    auto& elsewhere = world.Spawn<AnimationProbe>("Bystander");
    auto& child = GameObject::Create("Child", &animator->transform()).AddComponent<AnimationProbe>();
    WalkUntilSettled();
    EXPECT_EQ(second.events.size(), probe->events.size());
    // Not compared with the first probe's count, which includes the setup frame.
    EXPECT_GT(second.ikCalls, 0);
    for (AnimationProbe* p : {&disabled, &elsewhere, &child}) {
        EXPECT_TRUE(p->events.empty());
        EXPECT_EQ(p->ikCalls, 0);
    }
}

// Events come before the IK pass of the same frame, so switching the animator off in the handler
// must cancel that pass too. A second step would fall within the 30 frames, and it must not come.
TEST_F(AnimatorEventsTest, AHandlerThatDisablesTheAnimatorEndsItsFrame) {
    probe->onEvent = [this](AnimationProbe&) { animator->SetEnabled(false); };
    const int before = probe->ikCalls;
    animator->SetBool("IsMoving", true);
    world.Step(30);
    EXPECT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->ikCalls, before) << "no IK pass after the animator was switched off";
}

TEST_F(AnimatorEventsTest, AHandlerMayDestroyTheCharacter) {
    // The object goes away while the animator is still calling its components. The second frame
    // shows that the pass carries on without it.
    probe->onEvent = [](AnimationProbe& p) { engine::Destroy(&p.gameObject()); };
    animator->SetBool("IsMoving", true);
    world.Step(2);
    EXPECT_EQ(engine::World::Get().Find("Player"), nullptr);
}

TEST_F(AnimatorEventsTest, AnAnimatorAddedDuringThePassStartsNextFrame) {
    GameObject* added = nullptr;
    probe->onIK = [&](AnimationProbe&) {
        // The handler runs on each IK pass, so this keeps it from creating a second object.
        if (added) return;
        added = &GameObject::Create("Late");
        added->AddComponent<Animator>();
        added->AddComponent<AnimationProbe>();
    };
    world.Step();
    ASSERT_NE(added, nullptr);
    auto* lateProbe = added->GetComponent<AnimationProbe>();
    EXPECT_EQ(lateProbe->ikCalls, 0);
    world.Step();
    EXPECT_EQ(lateProbe->ikCalls, 1);
}

} // namespace
