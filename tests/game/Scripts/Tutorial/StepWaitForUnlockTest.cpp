/*
 * Checks that the unlock step completes once its piece has been bought as often as required, even
 * if that happened before the step was first tested. Open loads the piece without running a frame,
 * so a case can buy before the first one. FrameDone then runs the tutorial and reports the frame
 * of completion.
 */
#include "game/Scripts/Tutorial/StepWaitForUnlock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

// A turned piece whose buying point lies in front of it, and the unlock step on it.
class StepWaitForUnlockTest : public tutorial_test::TutorialTest {
public:
    Unlockable* piece = nullptr;

    void Open(const std::string& settings = "") {
        Layout l;
        l.objects = R"(
          {"id": "piece", "name": "Piece", "transform": {"position": [6, 0, 0], "rotation": [0, 180, 0]},
           "components": [{"type": "Unlockable", "settings": {"buyingPoint": [0, 0, 3]}}]},)";
        l.steps = tutorial_test::Step("Buy", "StepWaitForUnlock", "buy",
                                      R"(, "unlockable": {"ref": "piece", "component": "Unlockable"})" + settings) +
                  "," + tutorial_test::Then();
        Load(l);
        // Passing true includes inactive objects, which is needed because an unbought piece is
        // hidden.
        for (Unlockable* u : FindObjectsOfType<Unlockable>(true)) piece = u;
    }
};

TEST_F(StepWaitForUnlockTest, DoneAtTheFirstTestOnceBoughtOftenEnough) {
    struct Case {
        const char* name;
        std::string settings;
        int boughtBefore;  // before the first frame
        int boughtLater;   // after 10 frames
        int doneFrame;     // 0: never
    };
    // Purchases made after ten frames are seen by the next test, hence frame 11. In the last case
    // one earlier and one later purchase add up to level 2, while a single one never suffices.
    const Case cases[] = {
        {"bought before the step", "", 1, 0, 1},
        {"bought while current", "", 0, 1, 11},
        {"not bought", "", 0, 0, 0},
        {"twice needed, once bought", R"(, "requiredLevel": 2)", 1, 0, 0},
        {"twice needed, twice bought", R"(, "requiredLevel": 2)", 1, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.settings);
        for (int i = 0; i < c.boughtBefore; ++i) piece->Unlock(false);
        const int done = FrameDone([&] {
            for (int i = 0; i < c.boughtLater; ++i) piece->Unlock(false);
        });
        EXPECT_EQ(done, c.doneFrame);
    }
}

TEST_F(StepWaitForUnlockTest, ArrowMarksTheBuyingPointOfTheHiddenPiece) {
    Open();
    world.Step();
    ASSERT_FALSE(piece->gameObject().ActiveSelf());
    // The piece stands at (6, 0, 0) and is turned half round, so its buying point three units
    // ahead comes to z = -3. The arrow has to use the turned point although the piece itself is
    // inactive.
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(6, 0, -3), 3.0f, 1e-5f));
}

} // namespace
