/*
 * Records everything that happens in a frame into one shared journal and compares it with the
 * expected order. Hooks write the name of each engine phase, while a component writes its own
 * callbacks, a tween step and a routine step, so the journal shows how the two interleave. SetUp
 * steps one frame and then clears the journal, so each test starts with the component already
 * started.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessFixture.h"

namespace frameorder {

using Lines = std::vector<std::string>;

// A single list shared by the hooks and the components. It outlives each test, which is why SetUp
// clears it first.
Lines& Journal() {
    static Lines journal;
    return journal;
}

// Updates, a tween and a routine of its own, and a destroy and a scene load when asked.
class Stepper : public engine::Component {
public:
    void Awake() override { Journal().push_back(gameObject().Name() + ".Awake"); }
    void Start() override {
        // The tween lasts 100 s, or 6000 frames at 1/60 s, so it is still running in every test
        // and writes one line a frame.
        engine::Tweens::To([] { return 0.0f; }, [](float) { Journal().push_back("tween"); }, 1.0f, 100.0f, this);
        StartCoroutine(Loop());
    }
    void Update() override {
        Journal().push_back("Update");
        if (destroyVictim) engine::Destroy(engine::World::Get().Find("Victim"));
        if (loadScene) engine::SceneManager::LoadScene("Second");
        // Cleared after use, so each request is made in one frame only.
        destroyVictim = loadScene = false;
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnDestroy() override { Journal().push_back(gameObject().Name() + ".OnDestroy"); }

    bool destroyVictim = false;
    bool loadScene = false;

private:
    engine::Routine Loop() {
        for (;;) {
            // The wait is what hands control back each time round; without it the loop would never
            // end.
            co_await engine::WaitForNextFrame{};
            Journal().push_back("routine");
        }
    }
};

} // namespace frameorder

ENGINE_REGISTER_COMPONENT(frameorder::Stepper)

namespace {

using engine::Application;
using frameorder::Journal;
using frameorder::Lines;
using Phase = Application::Phase;

class FrameOrderTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        Journal().clear();
        world.UseTestAssets();
        // One hook per phase, each writing only its name. Update, tweens, routines and LateUpdate
        // have no hook here and show up through the component.
        for (auto [phase, name] : std::initializer_list<std::pair<Phase, const char*>>{
                 {Phase::Events, "events"}, {Phase::Input, "input"}, {Phase::Physics, "physics"},
                 {Phase::Navigation, "navigation"}, {Phase::Animation, "animation"},
                 {Phase::UI, "ui"}, {Phase::Render, "render"}, {Phase::EndOfFrame, "end"}})
            Application::AddPhaseHook(phase, [name] { Journal().push_back(name); });
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
            {"name": "Stepper", "components": [{"type": "Stepper"}]},
            {"name": "Victim", "components": [{"type": "Stepper"}]}]})"));
        stepper = engine::World::Get().Find("Stepper")->GetComponent<frameorder::Stepper>();
        // Disabled before the first frame, so it adds no updates, tween or routine to the journal.
        // It still reports its OnDestroy, which is what the destroy test looks for.
        engine::World::Get().Find("Victim")->GetComponent<frameorder::Stepper>()->SetEnabled(false);
        world.Step(); // the Starts, and the first tween and routine steps
        Journal().clear();
    }
    frameorder::Stepper* stepper = nullptr;
};

TEST_F(FrameOrderTest, PhasesRunInTheGamesOrder) {
    world.Step();
    // Tweens and routines run after Update and before navigation and animation, so values they
    // change are already in place when those phases run.
    EXPECT_EQ(Journal(), (Lines{"events", "input", "physics", "Update", "tween", "routine", "navigation", "animation", "LateUpdate", "ui",
                                "render", "end"}));
}

TEST_F(FrameOrderTest, DestroysComeAfterRenderAndTheSceneLoadAfterThem) {
    stepper->destroyVictim = true;
    stepper->loadScene = true;
    world.Step();
    // Both requests are made in Update, yet the frame runs on through render first. The destroyed
    // object goes next, then the scene load removes the remaining one, and the end-of-frame hook
    // comes last.
    EXPECT_EQ(Journal(), (Lines{"events", "input", "physics", "Update", "tween", "routine", "navigation", "animation", "LateUpdate", "ui",
                                "render", "Victim.OnDestroy", "Stepper.OnDestroy", "end"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Second");
}

TEST_F(FrameOrderTest, HeadlessFramesHaveTheFixedFrameTime) {
    Application::SetFixedFrameTime(0.25f);
    int64_t before = engine::Time::FrameCount();
    world.Step(4);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.25f);
    EXPECT_EQ(engine::Time::FrameCount(), before + 4);
    // The first term is the frame stepped in SetUp at the default time; the four frames of 0.25 s
    // add the second.
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), 1.0f / 60.0f + 1.0f);
}

TEST_F(FrameOrderTest, HooksMayBeRemovedEvenFromInsideAHook) {
    int runs = 0;
    int id = 0;
    // The hook needs its own id, which is known only after registration, so it captures the
    // variable by reference. That works because the hook first runs in the Step below. Three
    // frames with one run show that the removal took effect.
    id = Application::AddPhaseHook(Phase::Physics, [&] {
        ++runs;
        Application::RemovePhaseHook(id);
    });
    world.Step(3);
    EXPECT_EQ(runs, 1);
}

} // namespace
