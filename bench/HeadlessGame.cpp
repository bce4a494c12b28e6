/*
 * Sets up the game for benchmarks through the engine's global services, then drives it frame by
 * frame. The constructor prepares services and modules, a restaurant is loaded next, and only then
 * can it be run until busy or moved into a window. Failures mark the benchmark as skipped and come
 * back as false, so the caller has to return. As the services are global, one such game may exist
 * at a time.
 */
#include "bench/HeadlessGame.h"

#include <cstdint>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/GameModules.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Unlockables/Seating.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

HeadlessGame::HeadlessGame(bool drawInterface) : data_("bench") {
    Application::Reset();
    Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
    Storage::SetPersistentDataPath(data_.Path());
    // A fixed seed keeps runs comparable with each other.
    Random::InitState(1);
    CommandLine::Options options;
    options.headless = true;
    Application::Configure(options);
    Input::BindButton("TestMoney", KeyCode::None);
    Input::BindButton("InstantUnlock", KeyCode::None);
    GameModules::Install("Restaurant", drawInterface);
    SceneLoader::LoadBuildSettings();
}

HeadlessGame::~HeadlessGame() {
    Routines::Reset();
    Tweens::Reset();
    GameModules::Uninstall();
    Application::Reset();
    // A window may have left its own size.
    Screen::SetSize(1280, 720);
    Storage::SetPersistentDataPath("");
}

bool HeadlessGame::LoadRestaurant(benchmark::State& state, int frames, const std::optional<RestaurantData>& saved) {
    // Written before the scene loads, under the same name, so the load can pick it up.
    if (saved) SaveSystem::SaveData(*saved, "Restaurant01");
    if (!SceneManager::LoadSceneNow("Restaurant01")) {
        state.SkipWithError("Restaurant01 did not load");
        return false;
    }
    for (int i = 0; i < frames; ++i) Application::RunFrame();
    return true;
}

bool HeadlessGame::RunUntilBusy(benchmark::State& state, int maxFrames, const std::function<bool()>& alsoBusy,
                                const std::function<void()>& beforeFrame) {
    // Looked up once for the whole run, so a restaurant with its counter must be loaded first.
    CounterTable* counter = FindObjectOfType<CounterTable>();
    std::vector<Seating*> tables = FindObjectsOfType<Seating>();
    auto busy = [&] {
        if (static_cast<int32_t>(counter->Customers().size()) < counter->LineCapacity()) return false;
        // A table with four seats and three customers, or a full one with no food yet, keeps the
        // restaurant from counting as busy.
        for (Seating* t : tables)
            if (t->Customers().size() < t->Seats().size() || t->Foods().empty()) return false;
        return !alsoBusy || alsoBusy();
    };
    for (int frame = 0; frame < maxFrames && !busy(); ++frame) {
        if (beforeFrame) beforeFrame();
        Application::RunFrame();
    }
    // Asked again because the loop also ends at maxFrames; a restaurant that got busy on the very
    // last frame still succeeds.
    if (!busy()) {
        state.SkipWithError("the restaurant never got busy");
        return false;
    }
    return true;
}

bool HeadlessGame::OpenWindow(benchmark::State& state) {
    CommandLine::Options options;
    options.headless = false;
    options.width = 1280;
    options.height = 720;
    // Without this the display's refresh rate could hold back the frames being timed.
    QualitySettings::SetVSyncCount(0);
    Application::Configure(options);
    if (!GameModules::OpenWindow("Restaurant")) {
        state.SkipWithError("no window");
        return false;
    }
    return true;
}
