/*
 * Switches between the game's scenes through SceneManager, by name and by build index, and checks
 * which objects and singletons exist after each switch. One test goes from the restaurant to the
 * menu and expects a log without warnings or errors. The other goes from the menu to the
 * restaurant and expects the same AudioManager to live on.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/UI/UIManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

TEST(GameScenes, EverySceneLoadsByNameAndByIndexWithoutAWord) {
    test::TestWorld world;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Restaurant01"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Restaurant01");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Path(), "scenes/Restaurant01.json");
    EXPECT_NE(World::Get().Find("Floor"), nullptr);
    EXPECT_EQ(World::Get().Find("Entrance")->Layer(), 8);
    EXPECT_NE(RestaurantManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance(), nullptr);
    world.Step(3);

    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainMenu");
    // What belonged to the restaurant must be gone after the switch: its floor can't be found and
    // its manager's Instance() reads null again.
    EXPECT_EQ(World::Get().Find("Floor"), nullptr);
    EXPECT_NE(World::Get().Find("Main Camera"), nullptr);
    EXPECT_EQ(RestaurantManager::Instance(), nullptr);
    world.Step(3);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
}

TEST(GameScenes, TheMenusSoundServiceCarriesIntoTheRestaurant) {
    test::TestWorld world;
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    world.Step(2);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Restaurant01"));
    world.Step(2);
    // The pointer shows that the menu's service stayed the current one; the count below shows that
    // no second one lingers beside it.
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AudioManager>(true).size(), 1u) << "the restaurant's own service removed itself";
    world.StepSeconds(2.0f);
    EXPECT_EQ(first->CurrentBGM()->Name(), "RestaurantMusic");
}

} // namespace
