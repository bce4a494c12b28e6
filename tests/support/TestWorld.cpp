/*
 * Builds a repeatable engine for one test out of process-wide state and drives it through
 * Application::RunFrame. Creation resets what an earlier test left, then sets the frame time,
 * input, data folder and assets root before it loads the build settings; destruction resets again.
 * Because that state is shared by the whole process, two TestWorlds must not live at once. The
 * stepping helpers come down to Step, and the loading helpers hand over to SceneLoader.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/ads/RewardedAds.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

namespace {
// Runs at both ends of a TestWorld's life, so any engine state kept in a global needs its reset
// here, or it leaks into the next test.
void ResetEngine() {
    // Routines and tweens hold handles into components: drop them before the objects.
    Routines::Reset();
    Tweens::Reset();
    World::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    SceneManager::Reset();
    SceneLoader::ClearCache();
    Layers::Reset();
    Audio::Reset();
    Physics::Reset();
    UiSystem::Get().ResetPointer();
    ads::RewardedAds::Reset();
}
} // namespace

// The visitor returns false once `found` is set, which ends the search. With duplicate names the
// result is whichever object the world visits first; CountNamed tells whether a name is unique.
GameObject& Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        if (go.Name() == name) found = const_cast<GameObject*>(&go);
        return !found;
    });
    if (!found) {
        ADD_FAILURE() << "no object " << name;
        // The caller needs a reference, so a miss adds a stand-alone object to the world and lets
        // the test run on with its failure recorded.
        return GameObject::Create("missing");
    }
    return *found;
}

int CountNamed(const std::string& name) {
    int n = 0;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        n += go.Name() == name ? 1 : 0;
        return true;
    });
    return n;
}

TestWorld::TestWorld(uint32_t seed) : input_(std::make_shared<ScriptedInput>()), dataFolder_("restaurant-test") {
    ResetEngine();
    Random::InitState(seed);
    Application::SetHeadless(true);
    Application::SetFixedFrameTime(kFrameTime);
    Input::SetSource(input_);
    // As in the game's own start: the test buttons exist, without keys unless a test binds them.
    Input::BindButton("TestMoney", KeyCode::None);
    Input::BindButton("InstantUnlock", KeyCode::None);
    // Triggers, navigation and the ad service are part of every game frame, as in main().
    Physics::Install();
    NavMeshAgent::Install();
    ads::RewardedAds::Install();
    // Tests choose their own ad failures; a player's RESTAURANT_AD_FAILURE does not reach them.
    ads::RewardedAds::SetFailureMode("");
    // The folder is changed before the reload, and the destructor keeps the same order.
    // dataFolder_ is a member, so it already exists when this body runs.
    Storage::SetPersistentDataPath(DataDir());
    Preferences::Reload();
    // The root has to be set before LoadBuildSettings below, which reads build.json from the
    // assets.
    Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
    SceneLoader::Install();
    EXPECT_TRUE(SceneLoader::LoadBuildSettings()) << "assets/build.json";
}

// This body runs before the members are destroyed, so the engine is reset while the data folder
// still exists, and log_ can still be read for the report.
TestWorld::~TestWorld() {
    ResetEngine();
    Storage::SetPersistentDataPath("");
    Preferences::Reload();
    if (::testing::Test::HasFailure())
        for (const LogLine& line : log_.Lines())
            std::fprintf(stderr, "  log [%s] %s\n", Log::LevelName(line.level), line.text.c_str());
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) Application::RunFrame();
}

bool TestWorld::ArriveIn(const std::string& scene) {
    // The limit of 600 frames is ten seconds at 1/60 s. FramesUntil steps before it tests, so even
    // a scene that is already active costs one frame, plus the one below.
    if (FramesUntil([&] { return SceneManager::GetActiveScene().Name() == scene; }, 600) > 0) {
        Step();
        return true;
    }
    ADD_FAILURE() << "still in " << SceneManager::GetActiveScene().Name() << ", not " << scene;
    return false;
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds up to whole frames, less a small slack so that float error does not add one: 0.5 s
    // gives 30 frames even if the division yields 30.00001, while 0.51 s gives 30.6 and so 31.
    Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4f)));
}

bool TestWorld::LoadScene(const std::string& path) {
    std::string name = SceneManager::SceneNameFromPath(path);
    return SceneLoader::LoadScene(path, name, SceneManager::GetBuildIndexByName(name));
}

bool TestWorld::LoadSceneFromString(std::string_view json, const std::string& sceneName) {
    return SceneLoader::LoadSceneFromString(json, sceneName);
}

GameObject& TestWorld::Instantiate(const std::string& prefabPath, Transform* parent) {
    Prefab prefab = SceneLoader::LoadPrefab(prefabPath);
    if (!prefab) {
        ADD_FAILURE() << "prefab " << prefabPath << " did not load";
    }
    // Reached even with an empty prefab, since a reference must be returned; the failure is
    // already recorded.
    return engine::Instantiate(prefab, parent);
}

GameObject& TestWorld::InstantiateFromString(std::string_view json, Transform* parent) {
    Prefab prefab = SceneLoader::PrefabFromString(json);
    if (!prefab) {
        ADD_FAILURE() << "prefab text did not load";
    }
    return engine::Instantiate(prefab, parent);
}

// Call this before loading scenes or prefabs. The cache is cleared because its entries came from
// the former root, and the build list is emptied so that no real scene stays listed when the test
// data has no build.json.
void TestWorld::UseTestAssets() {
    Assets::SetRoot(TestDataPath(), "tests/support/data");
    SceneLoader::ClearCache();
    SceneManager::SetBuildList({});
    if (std::filesystem::exists(TestDataPath("build.json"))) {
        EXPECT_TRUE(SceneLoader::LoadBuildSettings());
    }
}

std::string TestWorld::TestDataPath(const std::string& relative) {
    std::string root = std::string(RESTAURANT_SOURCE_DIR) + "/tests/support/data";
    return relative.empty() ? root : root + "/" + relative;
}

} // namespace engine::test
