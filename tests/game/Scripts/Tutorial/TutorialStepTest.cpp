/*
 * Checks behaviour that tutorial steps share, using small scenes with the step under test as a
 * child of the tutorial object. Each test builds a Layout, loads it, runs frames, then reads the
 * arrow, message, progress and warnings through the fixture.
 */
#include "game/Scripts/Tutorial/TutorialStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

class TutorialStepTest : public tutorial_test::TutorialTest {};

TEST_F(TutorialStepTest, TheOffsetIsAddedToTheStepsPoint) {
    Layout l;
    l.objects = R"({"id": "goal", "name": "Goal", "transform": {"position": [1, 2, 3]}},)";
    l.steps = tutorial_test::Step("Walk", "StepWaitForDistance", "walk",
                                  R"(, "source": {"ref": "source"}, "destination": {"ref": "goal"}, "showDestination": true,
                                     "locationOffset": [0.5, -1, 2])");
    Load(l);
    world.Step();
    // Goal (1, 2, 3) plus offset (0.5, -1, 2) gives (1.5, 1, 5), with no further rise.
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(1.5f, 1.0f, 5.0f), 0.0f));
}

TEST_F(TutorialStepTest, AMissingReferenceWarnsOnceAndTheStepIsNeverDone) {
    struct Case {
        std::string type, settings, field;
    };
    // Counts, levels and durations of 0 leave nothing else to wait for, so the missing reference
    // alone must hold the step back.
    const Case cases[] = {
        {"StepWaitForCollectingMoney", "", "money pile"},
        {"StepWaitForDistance", R"(, "destination": {"ref": "far"}, "showDestination": true)", "source"},
        {"StepWaitForDistance", R"(, "source": {"ref": "source"})", "destination"},
        {"StepWaitForFoodCount", R"(, "requiredCount": 0)", "counter"},
        {"StepWaitForUnlock", R"(, "requiredLevel": 0)", "unlockable"},
        {"StepWaitForWorkingTime", R"(, "duration": 0)", "workstation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " without " + c.field);
        // The cases share one world, so warnings from the previous case would otherwise be counted
        // again.
        world.log().Clear();
        Layout l;
        // With a following step, a wrong completion would show as the line "after".
        l.steps = tutorial_test::Step("Broken Step", c.type, "broken", c.settings) + "," + tutorial_test::Then();
        Load(l);
        world.Step(60);
        EXPECT_EQ(Progress(), 0);
        EXPECT_EQ(Line(), "broken");
        // Without a source the step still has a destination to show, so an arrow is not ruled out
        // there.
        if (c.field != "source") {
            EXPECT_EQ(Arrow(), nullptr);
        }
        EXPECT_EQ(TutorialWarnings(),
                  std::vector<std::string>{"The tutorial step 'Broken Step' has no " + c.field + "; it cannot be completed."});
    }
}

} // namespace
