/*
 * Checks how the working-time step adds up its ten seconds at different station levels. Open loads
 * the station, its spot and the step, and buys the station the given number of times. StandOnSpot
 * and WalkAway then decide which frames the player spends working, and progress shows how many of
 * them were counted.
 */
#include "game/Scripts/Tutorial/StepWaitForWorkingTime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Unlockables/Workstation.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::FramesToReach;
using tutorial_test::Layout;

namespace {

// The player far away, a turned workstation with its working spot in front, and the step on it.
class StepWaitForWorkingTimeTest : public tutorial_test::TutorialTest {
public:
    Workstation* station = nullptr;
    GameObject* player = nullptr;

    void Open(int32_t level) {
        Layout l;
        l.objects = tutorial_test::PlayerObject() + R"(
          {"id": "station", "name": "Station", "transform": {"position": [6, 0, 0], "rotation": [0, 180, 0]}, "components": [
            {"type": "Workstation", "settings": {"workingSpot": {"ref": "spot", "component": "WorkingSpot"}, "worker": {"ref": "worker"}}}],
           "children": [
             {"id": "spot", "name": "Spot", "transform": {"position": [0, 0, 1.5]}, "components": [
               {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.5, 1, 1.5], "center": [0, 0.5, 0]}},
               {"type": "WorkingSpot"}]},
             {"id": "worker", "name": "Worker", "transform": {"position": [0, 0, -1]}}]},)";
        l.steps = tutorial_test::Step("Work", "StepWaitForWorkingTime", "work",
                                      R"(, "workstation": {"ref": "station", "component": "Workstation"})") +
                  "," + tutorial_test::Then();
        Load(l);
        // The search includes inactive objects, so the station can be fetched before it has been
        // bought; each Unlock below raises it by one level.
        station = FindObjectOfType<Workstation>(true);
        player = &test::Named("Player");
        for (int32_t i = 0; i < level; ++i) station->Unlock(false);
    }
    void StandOnSpot() { player->transform().SetPosition(station->WorkingPoint()); }
    void WalkAway() { player->transform().SetPosition(tutorial_test::kPlayerAway); }
};

TEST_F(StepWaitForWorkingTimeTest, AtLevelOneOnlyFramesOnTheSpotCountAcrossVisits) {
    const int needed = FramesToReach(10.0f);
    Open(1);
    world.Step(50);
    StandOnSpot();
    world.Step(200);
    WalkAway();
    world.Step(300);
    StandOnSpot();
    world.Step(150);
    WalkAway();
    world.Step(100);
    StandOnSpot();
    // The visits of 200 and 150 frames make 350, and the last one is cut to end a single frame
    // short. Another 450 frames were spent away; had those counted, the step would have been done
    // long before this check.
    world.Step(needed - 350 - 1);
    EXPECT_EQ(Progress(), 0) << "one frame on the spot short";
    world.Step();
    EXPECT_EQ(Progress(), 1);
}

TEST_F(StepWaitForWorkingTimeTest, FromLevelTwoEveryFrameCounts) {
    const int needed = FramesToReach(10.0f);
    Open(2);
    // The player is never sent to the spot here, so from level 2 on the time must run without
    // anyone standing there.
    world.Step(needed - 1);
    EXPECT_EQ(Progress(), 0);
    world.Step();
    EXPECT_EQ(Progress(), 1);
}

TEST_F(StepWaitForWorkingTimeTest, ANeverBoughtStationDoesNotCount) {
    Open(0);
    StandOnSpot();
    // The player stands on the spot for the whole ten seconds and a second more, so only the
    // missing purchase can hold the step back.
    world.Step(FramesToReach(10.0f) + 60);
    EXPECT_EQ(Progress(), 0);
}

TEST_F(StepWaitForWorkingTimeTest, ArrowMarksTheWorkingSpot) {
    Open(0);
    world.Step();
    // The spot lies 1.5 units ahead of a station at (6, 0, 0) that is turned half round, which
    // puts it at z = -1.5. The arrow is there even though the station has not been bought.
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(6, 0, -1.5f), 3.0f, 1e-5f));
}

} // namespace
