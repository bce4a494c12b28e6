/*
 * Plays the opening of the restaurant scene in a headless world: a stick-driven player walks to
 * the pay zone until three pieces are bought, then the same scene is loaded again and must show
 * them. The second half relies on the save that the first half left, so both loads run in one
 * TestWorld. Pieces are looked up by object name afresh for each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"
#include "game/Scripts/Unlockables/UpgradeableMesh.h"
#include "tests/support/StickWalker.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The search includes inactive objects, because a piece stays inactive until it is bought. An
// unknown name gives null and callers use the result directly, so names must match the scene's
// exactly.
Unlockable* Piece(const std::string& name) {
    for (Unlockable* u : FindObjectsOfType<Unlockable>(true))
        if (u->gameObject().Name() == name) return u;
    return nullptr;
}

// A newcomer walks into the pay zone three times and the first three pieces pop in; the next start
// brings them back without a sound or a tween.
TEST(Unlocking, ANewRestaurantBuysItsFirstThreePiecesAndARestartRestoresThem) {
    test::TestWorld world;
    Animator::Install();
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    world.Step();
    auto* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    RestaurantManager& manager = *RestaurantManager::Instance();
    const std::vector<std::string> firstThree{"Burger Machine", "Counter", "Table 1"};
    for (const std::string& name : firstThree) ASSERT_FALSE(Piece(name)->gameObject().ActiveSelf()) << name;

    for (int bought = 0; bought < 3; ++bought) {
        // The buyer's position is read again each round, so the walk still finds the zone if it
        // stands elsewhere for the next piece.
        Vector3 zone = manager.GetUnlockableBuyer()->transform().Position();
        ASSERT_TRUE(test::StickWalker(world, player->transform()).WalkTo(zone.x, zone.z, 0.3f)) << "to zone " << bought;
        // Waits at most 600 frames, ten seconds at 1/60 s, and stops once the count moves, so the
        // check below sees exactly one purchase.
        for (int frame = 0; frame < 60 * 10 && manager.UnlockCount() == bought; ++frame) world.Step();
        ASSERT_EQ(manager.UnlockCount(), bought + 1) << firstThree[bought] << " was not bought";
        EXPECT_TRUE(Piece(firstThree[bought])->gameObject().ActiveSelf());
        // Step off to a free spot of the floor, so the next purchase starts on a fresh entry.
        ASSERT_TRUE(test::StickWalker(world, player->transform()).WalkTo(1.5f, -6.0f, 0.3f));
    }
    // The three purchases cost 75 + 80 + 90 = 245, which leaves 755 of 1000.
    EXPECT_EQ(manager.GetMoney(), 1000 - (75 + 80 + 90));
    auto saved = SaveSystem::LoadData("Restaurant01");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->UnlockCount, 3);
    EXPECT_EQ(saved->Money, 1000 - (75 + 80 + 90));

    // This load replaces the active scene, so `manager` and `player` are not used past here; the
    // checks ask for the instance again.
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    world.Step();
    for (const std::string& name : firstThree) {
        EXPECT_TRUE(Piece(name)->gameObject().ActiveSelf()) << name << " restored";
        EXPECT_EQ(Piece(name)->UnlockLevel(), 1);
        for (UpgradeableMesh* mesh : Piece(name)->gameObject().GetComponentsInChildren<UpgradeableMesh>(true))
            EXPECT_FALSE(Tweens::IsTweening(mesh->transform())) << name << " pops in only when bought";
    }
    // The fourth piece must be on offer at the buyer while still inactive.
    EXPECT_FALSE(Piece("Donut Fryer")->gameObject().ActiveSelf());
    EXPECT_EQ(RestaurantManager::Instance()->UnlockCount(), 3);
    EXPECT_EQ(RestaurantManager::Instance()->GetUnlockableBuyer()->GetUnlockable(), Piece("Donut Fryer"));
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

} // namespace
