#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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
    static bool Near(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b) < 1e-4f; }
};

} // namespace tutorial_test
