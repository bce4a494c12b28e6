#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace tutorial_test {

// A step object holding one step of `type`, with its line and more settings (each starting with a comma).
std::string Step(const std::string& name, const std::string& type, const std::string& message,
                 const std::string& settings = "", const std::string& more = "");
// A timer step that is current for exactly `frames` frames of the fixed frame time.
std::string TimerStep(const std::string& name, const std::string& message, int frames);
// A step that is never done, whose arrow point is `destination` (an object id) when `show`.
std::string WaitStep(const std::string& name, const std::string& message, const std::string& destination, bool show);

// The step after the one under test: never done, no arrow. Its line is "after".
std::string Then();
// The player far from everything, with its carried tower, as the piles and spots need it; followed by a comma.
std::string PlayerObject();
// Where PlayerObject stands the player.
inline const engine::Vector3 kPlayerAway(0, 0, 40);

// Frames of the fixed frame time until their float sum reaches `seconds`, as the steps' timers add them.
int FramesToReach(float seconds);

struct Layout {
    std::string objects;      // more scene objects, each followed by a comma
    std::string steps;        // the tutorial object's children, comma separated
    std::string ownSteps;     // components on the tutorial object itself, each followed by a comma
    bool manager = true;
    bool ui = true;
};

// The scene "Restaurant01": the manager, the sound service, the interface with its tutorial line,
// a far-away "Source" that WaitSteps measure from and a "Far" object further still, the layout's
// objects, then the tutorial.
std::string Scene(const Layout& layout);

class TutorialTest : public ::testing::Test {
public:
    engine::test::TestWorld world;

    // A record for Restaurant01 holding this tutorial progress.
    void SaveProgress(int32_t progress);
    // Loads the scene; its first frame has not run yet.
    void Load(const Layout& layout);
    std::string Line();
    int32_t Progress();
    // The one arrow, shown or hidden; null when none exists. More than one fails the test.
    engine::GameObject* Arrow();
    // The warnings about the tutorial, leaving out the restaurant's own about its bare scene.
    std::vector<std::string> TutorialWarnings();
    // The tutorial object still exists (not even waiting for its destroy).
    bool TutorialAlive();
    // The "Source" object that WaitSteps measure from, and it moved onto the object named `target`.
    engine::Transform& Source();
    void Reach(const std::string& target);
    // The arrow stands `rise` over `target`, bobbing half a unit; across within `flatTolerance`, or
    // exactly when it is 0. A missing arrow is a fatal failure.
    void ExpectArrowOver(const engine::Vector3& target, float rise, float flatTolerance = 0);
    // Steps 20 frames, running `purchase` just before the 11th; the first frame after which the
    // progress reads 1, or 0 for none.
    int FrameDone(const std::function<void()>& purchase);
};

} // namespace tutorial_test
