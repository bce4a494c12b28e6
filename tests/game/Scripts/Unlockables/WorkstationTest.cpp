#include "game/Scripts/Unlockables/Workstation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Interactables/WorkingSpot.h"
#include "tests/game/SceneJson.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

const Vector3 kAway(0, 0, 40);

// A turned station with its working spot in front and its worker figure behind the desk, and
// the player standing far away.
class WorkstationTest : public ::testing::Test {
public:
    test::TestWorld world;
    Workstation* station = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [)" + SceneJson::FarPlayer() + R"(
          {"name": "Counter", "transform": {"position": [6, 0, 0], "rotation": [0, 180, 0]}, "components": [
            {"type": "Workstation", "settings": {"buyingPoint": [0, 0, 3],
              "workingSpot": {"ref": "spot", "component": "WorkingSpot"}, "worker": {"ref": "worker"}}}],
           "children": [
             {"id": "spot", "name": "Spot", "transform": {"position": [0, 0, 1.5]}, "components": [
               {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.5, 1, 1.5], "center": [0, 0.5, 0]}},
               {"type": "WorkingSpot"}]},
             {"id": "worker", "name": "Worker", "transform": {"position": [0, 0, -1]}}]}]})",
                                              "Stations"));
        World::Get().ForEachObject(true, [&](const GameObject& go) {
            if (auto* s = go.GetComponent<Workstation>()) station = s;
            return true;
        });
        player = World::Get().Find("Player");
        ASSERT_TRUE(station && player);
        world.Step();
    }
    GameObject& Worker() { return *station->Worker(); }
    GameObject& Spot() { return station->GetWorkingSpot()->gameObject(); }
    void StandOnSpot() {
        player->transform().SetPosition(station->WorkingPoint());
        world.Step();
    }
    void WalkAway() {
        player->transform().SetPosition(kAway);
        world.Step();
    }
};

TEST_F(WorkstationTest, TheWorkingPointIsTheSpotsWorldPositionEvenWhileHidden) {
    EXPECT_FALSE(station->gameObject().ActiveSelf());
    EXPECT_TRUE(Math::Approximately(station->WorkingPoint(), Vector3(6, 0, -1.5)));
    EXPECT_TRUE(Math::Approximately(station->GetBuyingPoint(), Vector3(6, 0, -3)));
}

TEST_F(WorkstationTest, AtLevelOneOnlyThePlayerOnTheSpotMakesItWork) {
    station->Unlock(false);
    EXPECT_TRUE(Spot().ActiveSelf());
    EXPECT_FALSE(Worker().ActiveSelf()) << "the figure that the scene shows is hidden until level 2";
    EXPECT_FALSE(station->HasWorker());
    StandOnSpot();
    EXPECT_TRUE(station->HasWorker());
    WalkAway();
    EXPECT_FALSE(station->HasWorker());
}

TEST_F(WorkstationTest, FromLevelTwoItsOwnWorkerWorksWithNobodyOnTheSpot) {
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate);
        SetUp();
        station->Unlock(animate);
        StandOnSpot();
        ASSERT_TRUE(station->HasWorker());
        station->Unlock(animate);
        EXPECT_EQ(station->UnlockLevel(), 2);
        EXPECT_TRUE(Worker().ActiveSelf());
        EXPECT_FALSE(Spot().ActiveSelf());
        WalkAway();
        EXPECT_TRUE(station->HasWorker());
        station->Unlock(animate);
        EXPECT_TRUE(Worker().ActiveSelf()) << "later levels keep the worker";
        EXPECT_FALSE(Spot().ActiveSelf());
        EXPECT_TRUE(station->HasWorker());
        EXPECT_EQ(Tweens::Count(), 0u) << "a station without upgradeable meshes never pops";
    }
}

} // namespace
