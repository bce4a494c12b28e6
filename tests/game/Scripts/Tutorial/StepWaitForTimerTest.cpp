/*
 * Checks that a timer step measures time from the first frame in which it is current, not from the
 * start of the scene. Each case loads a timer, with or without a step ahead of it, and looks at
 * progress one frame before the duration is reached and in the frame that reaches it.
 */
#include "game/Scripts/Tutorial/StepWaitForTimer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::FramesToReach;
using tutorial_test::Layout;

namespace {

class StepWaitForTimerTest : public tutorial_test::TutorialTest {};

TEST_F(StepWaitForTimerTest, CountsFromItsOwnFirstFrame) {
    struct Case {
        const char* name;
        int waitFrames; // frames with an earlier step current, 0 for none
        std::string settings;
        float duration;
    };
    // The wait of 180 frames is three seconds; were those counted, a five-second timer would
    // finish 180 frames early and fail the check.
    const Case cases[] = {
        {"first step", 0, "", 5.0f},
        {"after three seconds of another step", 180, "", 5.0f},
        {"short, after another step", 40, R"(, "duration": 0.25)", 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l;
        l.objects = R"({"id": "gate", "name": "Gate", "transform": {"position": [-20, 0, 0]}},)";
        if (c.waitFrames) l.steps = tutorial_test::WaitStep("Wait", "wait", "gate", false) + ",";
        l.steps += tutorial_test::Step("Timer", "StepWaitForTimer", "timer", c.settings) + "," + tutorial_test::Then();
        Load(l);
        // Progress counts finished steps, so it stands at 1 while the timer runs behind a wait
        // step and at 0 when the timer comes first.
        const int32_t timer = c.waitFrames ? 1 : 0;
        if (c.waitFrames) {
            world.Step(c.waitFrames);
            ASSERT_EQ(Line(), "wait");
            Reach("Gate");
            // This frame finishes the wait and only puts the timer's line up; the timer's own
            // counting begins with the next one.
            world.Step();
            ASSERT_EQ(Line(), "timer");
        }
        const int frames = FramesToReach(c.duration);
        world.Step(frames - 1);
        EXPECT_EQ(Progress(), timer);
        world.Step();
        EXPECT_EQ(Progress(), timer + 1);
        EXPECT_EQ(Arrow(), nullptr) << "a timer has no point";
    }
}

} // namespace
