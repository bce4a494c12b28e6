/*
 * Checks that the upgrade step completes once the chosen upgrade has reached the required level,
 * whether it was bought now or loaded from a save. Each case writes a saved record, opens the
 * scene and lets FrameDone buy upgrades after ten frames. The last test covers the optional
 * office, which gives the arrow its place.
 */
#include "game/Scripts/Tutorial/StepWaitForUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Core/Upgrade.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

// An office the upgrade step may point at, and the step with `settings` (each starting with a comma).
class StepWaitForUpgradeTest : public tutorial_test::TutorialTest {
public:
    // No frame is run here, so an upgrade already at its level is found in frame 1, counted by
    // FrameDone.
    void Open(const std::string& settings) {
        Layout l;
        l.objects = R"({"id": "office", "name": "Office", "transform": {"position": [-8, 0, 12]}},)";
        l.steps = tutorial_test::Step("Upgrade", "StepWaitForUpgrade", "upgrade", settings) + "," + tutorial_test::Then();
        Load(l);
    }
    // The instance is fetched at each call, as every Open loads a new scene.
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
};

TEST_F(StepWaitForUpgradeTest, DoneOnceTheChosenUpgradeReachesTheRequiredLevel) {
    struct Case {
        const char* name;
        std::string settings;
        int32_t savedPlayerSpeed;
        std::vector<Upgrade> bought; // after 10 frames
        int doneFrame;               // 0: never
    };
    // The second case names no upgrade and completes on EmployeeSpeed, which is therefore the
    // default. Buying Profit alone does nothing for a step that asks for PlayerSpeed.
    const Case cases[] = {
        {"level 0 needs nothing", "", 0, {}, 1},
        {"level 1 of the default, bought", R"(, "requiredLevel": 1)", 0, {Upgrade::EmployeeSpeed}, 11},
        {"level 1, another bought", R"(, "upgradeType": "PlayerSpeed", "requiredLevel": 1)", 0, {Upgrade::Profit}, 0},
        {"level 1, bought", R"(, "upgradeType": "PlayerSpeed", "requiredLevel": 1)", 0, {Upgrade::Profit, Upgrade::PlayerSpeed}, 11},
        {"level 1, bought in an earlier visit", R"(, "upgradeType": "PlayerSpeed", "requiredLevel": 1)", 1, {}, 1},
        {"level 2, once bought", R"(, "upgradeType": "PlayerSpeed", "requiredLevel": 2)", 0, {Upgrade::PlayerSpeed}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is written anew for each case and before Open, because the scene takes its
        // levels from the save and must not inherit those of the case before.
        RestaurantData record("Restaurant01", 100000);
        record.PlayerSpeed = c.savedPlayerSpeed;
        ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
        Open(c.settings);
        const int done = FrameDone([&] {
            for (Upgrade u : c.bought) Manager().PurchaseUpgrade(u);
        });
        EXPECT_EQ(done, c.doneFrame);
    }
}

TEST_F(StepWaitForUpgradeTest, ArrowOverTheOfficeWhileItExistsAndNoneWithout) {
    // Level 1 is required and nothing is bought, which keeps the step current; at level 0 it would
    // be done in the first frame and the arrow could not be watched.
    Open(R"(, "requiredLevel": 1)");
    world.Step();
    EXPECT_EQ(Arrow(), nullptr) << "no office given";

    Open(R"(, "requiredLevel": 1, "office": {"ref": "office"})");
    world.Step();
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(-8, 0, 12), 3.0f));

    // Losing the office takes the arrow's point away but not the step: the arrow object remains,
    // inactive, and progress stays at 0.
    Destroy(&test::Named("Office"));
    world.Step(2);
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_FALSE(Arrow()->ActiveSelf());
    EXPECT_EQ(Progress(), 0);
    EXPECT_TRUE(TutorialWarnings().empty()) << "the office may be left out";
}

} // namespace
