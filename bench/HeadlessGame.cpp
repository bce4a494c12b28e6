#include "bench/HeadlessGame.h"

#include <filesystem>
#include <unistd.h>

#include "engine/ads/RewardedAds.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

HeadlessGame::HeadlessGame(bool drawInterface)
    : dataDir_((std::filesystem::temp_directory_path() / ("restaurant-bench-" + std::to_string(getpid()))).string()) {
    Application::Reset();
    Application::SetHeadless(true);
    Input::BindButton("TestMoney", KeyCode::None);
    Input::BindButton("InstantUnlock", KeyCode::None);
    Storage::SetPersistentDataPath(dataDir_);
    Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
    Random::InitState(1);
    SceneLoader::Install();
    SceneLoader::LoadBuildSettings();
    UiSystem::Get().Install(drawInterface);
    Audio::Install();
    Physics::Install();
    NavMeshAgent::Install();
    Animator::Install();
    ads::RewardedAds::Install();
}

HeadlessGame::~HeadlessGame() {
    Routines::Reset();
    Tweens::Reset();
    World::Reset();
    Application::Reset();
    Audio::Shutdown();
    std::filesystem::remove_all(dataDir_);
    Storage::SetPersistentDataPath("");
}

bool HeadlessGame::LoadRestaurant(benchmark::State& state, int frames) {
    if (!SceneManager::LoadSceneNow("Restaurant01")) {
        state.SkipWithError("Restaurant01 did not load");
        return false;
    }
    for (int i = 0; i < frames; ++i) Application::RunFrame();
    return true;
}
