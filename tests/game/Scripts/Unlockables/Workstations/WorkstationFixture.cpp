/*
 * Loads a station's scene and drives it from outside, by buying levels and moving the player.
 * LoadScene sets `player`, but the derived test has to set `station` before unlocking or standing
 * on the spot.
 */
#include "tests/game/Scripts/Unlockables/Workstations/WorkstationFixture.h"

#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/SaveSystem.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace workstation_test {

void WorkstationFixture::LoadScene(const std::string& json, const std::string& sceneName) {
    // Cleared before the load, so warnings raised while loading stay readable.
    world.log().Clear();
    ASSERT_TRUE(world.LoadSceneFromString(json, sceneName));
    Application::SetFixedFrameTime(kFrame);
    player = World::Get().Find("Player");
}

void WorkstationFixture::SaveProfit(int32_t profit) {
    RestaurantData saved(kSavedScene, 1000);
    saved.Profit = profit;
    ASSERT_TRUE(SaveSystem::SaveData(saved, kSavedScene));
}

// Buys one level at a time and does nothing if the level is already reached.
void WorkstationFixture::UnlockTo(int32_t level) {
    while (station->UnlockLevel() < level) station->Unlock(false);
}

void WorkstationFixture::StandOnSpot() { player->transform().SetPosition(station->WorkingPoint()); }

void WorkstationFixture::WalkAway() { player->transform().SetPosition(kAway); }

} // namespace workstation_test
