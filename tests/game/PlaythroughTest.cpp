#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Tutorial/TutorialManager.h"
#include "tests/game/ScriptedPlayer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// A whole restaurant is bought well within this much game time, or something keeps the player from
// earning: a stuck walk, a stack that never fills, customers that never pay.
constexpr float kRestaurantLimit = 60 * 60.0f;

// Plays the active restaurant to the end of its unlock list and reports how long that took.
void PlayToTheEnd(playthrough::ScriptedPlayer& player, const std::string& restaurant) {
    ASSERT_TRUE(player.Ready());
    EXPECT_TRUE(player.PlayUntilComplete(kRestaurantLimit))
        << restaurant << " not complete after " << kRestaurantLimit / 60 << " game minutes";
    if (::testing::Test::HasFatalFailure()) return;
    float minutes = (Time::GameTime() - player.StartTime()) / 60.0f;
    std::printf("%s: complete after %.1f game minutes; %d pieces, %d upgrades, %lld money collected, %d saves read back\n",
                restaurant.c_str(), minutes, player.PiecesBought(), player.UpgradesBought(),
                static_cast<long long>(player.MoneyCollected()), player.SavesChecked());
    for (const auto& [errand, times] : player.Errands()) std::printf("  %-40s %d\n", errand.c_str(), times);
    ::testing::Test::RecordProperty(restaurant + "_minutes", std::to_string(minutes));
}

// The game played through by a newcomer from a new save: the menu, the whole first restaurant with
// its tutorial, the map, and the whole second one.
TEST(Playthrough, FromTheMenuThroughBothRestaurants) {
    test::TestWorld world(std::getenv("PLAYTHROUGH_SEED") ? std::atoi(std::getenv("PLAYTHROUGH_SEED")) : 20261230);
    Animator::Install();
    ASSERT_FALSE(SaveSystem::GetLatestSaveFileName()) << "a new player has no save";
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    world.Step();
    GameObject* start = World::Get().Find("Start Button");
    ASSERT_TRUE(start && start->GetComponent<Button>()->Click());
    ASSERT_TRUE(world.ArriveIn("Restaurant01"));
    ASSERT_NE(FindObjectOfType<TutorialManager>(), nullptr) << "a new restaurant teaches the game";

    {
        playthrough::ScriptedPlayer player(world);
        PlayToTheEnd(player, "Restaurant01");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(FindObjectOfType<TutorialManager>(true), nullptr) << "the tutorial was finished on the way";
        EXPECT_GT(player.UpgradesBought(), 0);
        ASSERT_TRUE(player.TravelByMap(2, "Restaurant02"));
    }
    ASSERT_EQ(SceneManager::GetActiveScene().Name(), "Restaurant02");
    std::optional<RestaurantData> first = SaveSystem::LoadData("Restaurant01");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsUnlocked);
    EXPECT_GT(first->TutorialProgress, 0);
    EXPECT_EQ(FindObjectOfType<TutorialManager>(true), nullptr) << "the second restaurant has no tutorial";

    {
        playthrough::ScriptedPlayer player(world);
        PlayToTheEnd(player, "Restaurant02");
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

} // namespace
