/*
 * Checks that the food step completes once the counter's food stack holds the required number of
 * items. Open loads the counter, its separate stack and the step, and runs one frame; AddFood then
 * drops items on the stack, and progress shows whether the count was enough.
 */
#include "game/Scripts/Tutorial/StepWaitForFoodCount.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

// An unbought counter whose food stack stands apart, and the food step on it.
class StepWaitForFoodCountTest : public tutorial_test::TutorialTest {
public:
    ObjectStack* food = nullptr;

    void Open(const std::string& settings = "") {
        Layout l;
        // The stack stands at (-2, 1, 1) and the counter at (4, 0, 0), so the arrow test can tell
        // which of the two is marked.
        l.objects = R"(
          {"id": "food", "name": "Food Stack", "transform": {"position": [-2, 1, 1]},
           "components": [{"type": "ObjectStack", "settings": {"stackType": "Food"}}]},
          {"id": "counter", "name": "Counter", "transform": {"position": [4, 0, 0]}, "components": [{"type": "CounterTable", "settings": {
             "foodStack": {"ref": "food", "component": "ObjectStack"}}}]},)";
        l.steps = tutorial_test::Step("Fill", "StepWaitForFoodCount", "fill",
                                      R"(, "counter": {"ref": "counter", "component": "CounterTable"})" + settings) +
                  "," + tutorial_test::Then();
        Load(l);
        food = test::Named("Food Stack").GetComponent<ObjectStack>();
        world.Step();
    }
    void AddFood(int n) {
        for (int i = 0; i < n; ++i) food->AddToStack(GameObject::Create("Burger"));
    }
};

TEST_F(StepWaitForFoodCountTest, DoneOnceTheStackHoldsTheRequiredCountHoppingItemsIncluded) {
    struct Case {
        std::string settings;
        int short_, enough;
    };
    // Without a setting five items are needed, so four must fall short. The zero case is already
    // done in the frame that Open runs, before any food is added.
    const Case cases[] = {{"", 4, 5}, {R"(, "requiredCount": 2)", 1, 2}, {R"(, "requiredCount": 0)", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("required " + std::to_string(c.enough));
        Open(c.settings);
        if (c.enough == 0) {
            EXPECT_EQ(Progress(), 1) << "an empty stack is enough";
            continue;
        }
        AddFood(c.short_);
        // Half a second passes with one item too few, which shows that time alone does not
        // complete the step.
        world.Step(30);
        EXPECT_EQ(Progress(), 0);
        AddFood(c.enough - c.short_);
        // A single frame after adding is too short for the hop to finish, so completion here means
        // that items count from the moment they are added.
        world.Step();
        EXPECT_EQ(Progress(), 1) << "the last item is still hopping on";
    }
}

TEST_F(StepWaitForFoodCountTest, ArrowStandsOverTheFoodStack) {
    Open();
    world.Step();
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(-2, 1, 1), 3.0f));
}

} // namespace
