/*
 * Checks that the distance step completes when its source is strictly closer to its destination
 * than the threshold, measured in all three dimensions. Open loads a walker and a goal far apart
 * with the given settings, the tests then place both and run a frame, and progress tells whether
 * the step was done. The arrow over the goal is tested separately, since it appears only when
 * asked for.
 */
#include "game/Scripts/Tutorial/StepWaitForDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

class StepWaitForDistanceTest : public tutorial_test::TutorialTest {
public:
    // A walker and a goal, and the distance step between them with `settings` (each starting with a comma).
    void Open(const std::string& settings) {
        // The two start about 32.8 units apart, beyond the largest threshold used here, so the
        // step cannot complete before a test moves them.
        Layout l;
        l.objects = R"(
          {"id": "walker", "name": "Walker", "transform": {"position": [0, 0, -30]}},
          {"id": "goal", "name": "Goal", "transform": {"position": [7, 1, 2]}},)";
        l.steps = tutorial_test::Step("Walk", "StepWaitForDistance", "walk",
                                      R"(, "source": {"ref": "walker"}, "destination": {"ref": "goal"})" + settings) +
                  "," + tutorial_test::Then();
        Load(l);
        world.Step();
    }
    // Both objects are looked up at each call because every Open replaces the scene.
    Transform& Walker() { return test::Named("Walker").transform(); }
    Transform& Goal() { return test::Named("Goal").transform(); }
};

TEST_F(StepWaitForDistanceTest, DoneOnlyCloserThanTheThreshold) {
    struct Case {
        const char* name;
        std::string settings;
        Vector3 from, to;
        bool done;
    };
    // The nearest float below 0.1 is the closest a value can come to the edge, so this pair of
    // cases tells "less than" from "less than or equal".
    const float justUnder = std::nextafter(0.1f, 0.0f);
    // The slanted cases use a 3-4-5 triangle: from (1, 2) to (4, 6) is exactly 5, and lowering the
    // goal to 5.99 gives about 4.99. In the height case a flat distance would be 0 and wrongly
    // pass.
    const Case cases[] = {
        {"exactly the default 0.1", "", {0, 0, 0}, {0.1f, 0, 0}, false},
        {"just under the default", "", {0, 0, 0}, {justUnder, 0, 0}, true},
        {"on the spot", "", {3, 0, 3}, {3, 0, 3}, true},
        {"exactly 5 on a slant", R"(, "distanceThreshold": 5)", {1, 2, 0}, {4, 6, 0}, false},
        {"under 5 on a slant", R"(, "distanceThreshold": 5)", {1, 2, 0}, {4, 5.99f, 0}, true},
        {"height counts", R"(, "distanceThreshold": 1)", {0, 0, 0}, {0, 1.5f, 0}, false},
        {"the arrow setting changes nothing", R"(, "showDestination": true)", {0, 0, 0}, {0, 0, 0.05f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.settings);
        world.Step(3);
        ASSERT_EQ(Progress(), 0);
        Walker().SetPosition(c.from);
        Goal().SetPosition(c.to);
        world.Step();
        EXPECT_EQ(Progress(), c.done ? 1 : 0);
        // Five more frames show that an unfinished case is not just late and that a finished one
        // moves on by a single step.
        world.Step(5);
        EXPECT_EQ(Progress(), c.done ? 1 : 0);
    }
}

TEST_F(StepWaitForDistanceTest, ExactlyTheDefaultThresholdIsWhatTheCaseAbovePuts) {
    // The table's edge only means something if the distance there is 0.1 exactly.
    EXPECT_EQ(glm::distance(Vector3(0, 0, 0), Vector3(0.1f, 0, 0)), 0.1f);
    EXPECT_EQ(glm::distance(Vector3(1, 2, 0), Vector3(4, 6, 0)), 5.0f);
}

TEST_F(StepWaitForDistanceTest, ArrowOverTheDestinationOnlyWhenShown) {
    Open("");
    world.Step(3);
    EXPECT_EQ(Arrow(), nullptr);

    Open(R"(, "showDestination": true)");
    ASSERT_NE(Arrow(), nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        // The goal moves two units each frame before the step, so an arrow that followed a frame
        // late would fail. The walker stays far off, which keeps the step current.
        Goal().SetPosition(Vector3(-2.0f * static_cast<float>(frame), 0, 9));
        world.Step();
        ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(-2.0f * static_cast<float>(frame), 0, 9), 3.0f));
    }
}

} // namespace
