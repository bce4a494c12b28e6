/*
 * Builds tutorial scenes as JSON text, loads them and reads back what the running game shows. Step
 * strings are joined into a Layout, Scene wraps that in the fixed objects, and Load hands the
 * result to the test world. The fixture's queries look objects up by name on each call instead of
 * keeping pointers, so they stay usable after another Load. A saved record and the loaded scene
 * share the name Restaurant01.
 */
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/game/SceneJson.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace tutorial_test {

// The arguments are pasted in unescaped, so a quote or backslash in the message would break the
// JSON. `settings` lands inside the settings object and `more` after the components array, which
// is why both need their own leading comma.
std::string Step(const std::string& name, const std::string& type, const std::string& message,
                 const std::string& settings, const std::string& more) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"(", "settings": {"instructionMessage": ")" +
           message + "\"" + settings + "}}]" + more + "}";
}

// For 3 frames the duration is 2.5 frame times: two frames fall short and the third passes it. The
// half-frame margin also absorbs the rounding to six decimals by std::to_string.
std::string TimerStep(const std::string& name, const std::string& message, int frames) {
    // Half a frame short of `frames`, so the sum of float frame times reaches it exactly then.
    const float duration = (static_cast<float>(frames) - 0.5f) * test::TestWorld::kFrameTime;
    return Step(name, "StepWaitForTimer", message, R"(, "duration": )" + std::to_string(duration));
}

// "source" starts at z -100 and "far" at z 100, so the distance stays at 200 until a test moves
// one of them.
std::string WaitStep(const std::string& name, const std::string& message, const std::string& destination, bool show) {
    return Step(name, "StepWaitForDistance", message,
                R"(, "source": {"ref": "source"}, "destination": {"ref": ")" + destination + R"("}, "showDestination": )" +
                    (show ? "true" : "false"));
}

std::string Then() { return WaitStep("After", "after", "far", false); }

// At kPlayerAway.
std::string PlayerObject() { return SceneJson::FarPlayer(); }

// The optional parts and the layout's objects must end in a comma because fixed entries follow
// them. `steps` is last in its array and must not.
std::string Scene(const Layout& l) {
    const std::string manager = !l.manager ? "" : R"(
      {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
      {"prefab": "prefabs/SoundService.json"},)";
    // The UIManager finds its text through the id "line", while the fixture's Line() finds the
    // same object by its name, so the two must stay on one object.
    const std::string ui = !l.ui ? "" : R"(
      {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "UIManager", "settings": {"tutorialMessage": {"ref": "line", "component": "Text"}}}],
       "children": [{"id": "line", "name": "Tutorial Message", "components": [{"type": "Text"}]}]},)";
    return R"({"objects": [)" + manager + ui + R"(
      {"id": "source", "name": "Source", "transform": {"position": [0, 0, -100]}},
      {"id": "far", "name": "Far", "transform": {"position": [0, 0, 100]}},)" +
           l.objects + R"(
      {"name": "Tutorial", "components": [)" + l.ownSteps +
           R"({"type": "TutorialManager", "settings": {"arrowTemplate": {"prefab": "prefabs/TutorialArrow.json"}}}],
       "children": [)" + l.steps + "]}]}";
}

// An ASSERT leaves only this helper, so a caller that must stop on failure has to wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void TutorialTest::SaveProgress(int32_t progress) {
    RestaurantData record("Restaurant01", 1000);
    record.TutorialProgress = progress;
    ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
}

void TutorialTest::Load(const Layout& layout) {
    ASSERT_TRUE(world.LoadSceneFromString(Scene(layout), "Restaurant01"));
}

std::string TutorialTest::Line() {
    GameObject* line = World::Get().Find("Tutorial Message");
    Text* text = line ? line->GetComponent<Text>() : nullptr;
    // ASSERT macros cannot be used in a function that returns a value, so a missing label is
    // recorded as a failure and an empty line is returned.
    if (!text) {
        ADD_FAILURE() << "no tutorial line";
        return "";
    }
    return text->GetText();
}

int32_t TutorialTest::Progress() {
    RestaurantManager* manager = RestaurantManager::Instance();
    if (!manager) {
        ADD_FAILURE() << "no restaurant manager";
        // No test expects -1 as progress, so comparisons with 0 or 1 fail as well.
        return -1;
    }
    return manager->TutorialProgress();
}

GameObject* TutorialTest::Arrow() {
    std::vector<GameObject*> found;
    // The callback returns true for each object so that the walk goes on to the end and a second
    // arrow is counted too.
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        if (go.Name() == "TutorialArrow(Clone)") found.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    EXPECT_LE(found.size(), 1u) << "one arrow at most";
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> TutorialTest::TutorialWarnings() {
    std::vector<std::string> out;
    // The match is case-sensitive: "The tutorial step ..." is kept, while a line with only
    // "Tutorial" is dropped.
    for (const std::string& line : world.log().Warnings())
        if (line.find("tutorial") != std::string::npos) out.push_back(line);
    return out;
}

bool TutorialTest::TutorialAlive() {
    bool alive = false;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        // The whole name is compared, so "Tutorial Message" and "TutorialArrow(Clone)" do not
        // count as the tutorial.
        if (go.Name() == "Tutorial" && !go.IsDestroying()) alive = true;
        return !alive;
    });
    return alive;
}

Transform& TutorialTest::Source() { return test::Named("Source").transform(); }

// Source lands exactly on the target, a distance of zero; a step can notice it only in a later
// frame.
void TutorialTest::Reach(const std::string& target) {
    Source().SetPosition(test::Named(target).transform().Position());
}

void TutorialTest::ExpectArrowOver(const Vector3& target, float rise, float flatTolerance) {
    GameObject* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    const Vector3 at = arrow->transform().Position();
    if (flatTolerance == 0) {
        EXPECT_FLOAT_EQ(at.x, target.x);
        // The bob may put the arrow up to 0.5 either way, and 1e-5 allows for float rounding at
        // its ends. With target y 1 and rise 0, heights from 0.5 to 1.5 pass.
        EXPECT_NEAR(at.y, target.y + rise, 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(at.z, target.z);
    } else {
        EXPECT_NEAR(at.x, target.x, flatTolerance);
        EXPECT_NEAR(at.y, target.y + rise, 0.5f + 1e-5f);
        EXPECT_NEAR(at.z, target.z, flatTolerance);
    }
}

int TutorialTest::FrameDone(const std::function<void()>& purchase) {
    int done = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        // Ten frames pass first, so a result of 1 to 10 means the step finished without the
        // purchase, and 11 means it finished in the very next frame.
        if (frame == 11) purchase();
        world.Step();
        // Only the first frame is kept. Progress that jumps past 1 within one frame is not
        // counted, and the result stays 0.
        if (!done && Progress() == 1) done = frame;
    }
    return done;
}

int FramesToReach(float seconds) {
    float sum = 0.0f;
    int frames = 0;
    // Adding frame by frame repeats the rounding of a running timer, where a division could be one
    // frame off. Zero or negative seconds give 0 frames.
    while (sum < seconds) {
        sum += engine::test::TestWorld::kFrameTime;
        ++frames;
    }
    return frames;
}

} // namespace tutorial_test
