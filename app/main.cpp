// The restaurant game: parse the command line, find the assets and the data folder, load the
// first scene (or --scene), run the frame loop.
#include <cstdio>
#include <random>

#include "engine/ads/RewardedAds.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/SdlInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiSystem.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Storage.h"

int main(int argc, char** argv) {
    using namespace engine;
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (parsed.help) {
        std::printf("%s\n", CommandLine::Usage());
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "restaurant: %s\n%s\n", parsed.error.c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine::Options& options = parsed.options;

    Assets::SetRoot(Assets::DefaultRoot(RESTAURANT_SOURCE_DIR));
    if (!options.dataDir.empty()) Storage::SetPersistentDataPath(options.dataDir);
    // Before anything is loaded or saved, and before a window opens for a copy that cannot run.
    if (DataFolderLock::Acquire() == DataFolderLock::Outcome::InUse) return 1;
    Random::InitState(options.seed ? *options.seed : std::random_device{}());
    Application::Configure(options);

    // The test buttons exist in every run, so asking for them is quiet; only --dev gives them keys.
    Input::BindButton("TestMoney", options.dev ? KeyCode::M : KeyCode::None);
    Input::BindButton("InstantUnlock", options.dev ? KeyCode::U : KeyCode::None);

    if (!RenderModule::Install("Restaurant")) return 1;
    bool windowed = RenderModule::GetWindow() != nullptr;
    std::shared_ptr<SdlInput> keyboardAndMouse;
    if (windowed) keyboardAndMouse = SdlInput::Attach(*RenderModule::GetWindow());
    UiSystem::Get().Install(windowed);
    // After the interface, so a touch on a button never moves the player.
    OnScreenJoystick::Install();
    if (windowed) {
        UiSystem::Get().InitGraphics();
        RenderModule::SetOverlay([] { UiSystem::Get().RenderDrawData(); });
    }
    Audio::Install();
    Physics::Install();
    NavMeshAgent::Install();
    Animator::Install();
    ads::RewardedAds::Install();

    SceneLoader::Install();
    if (!SceneLoader::LoadBuildSettings()) return 1;
    bool loaded = options.scene.empty() ? SceneManager::LoadSceneNow(0) : SceneManager::LoadSceneNow(options.scene);
    if (!loaded) return 1;

    Application::InstallSignalHandlers();
    Application::Run({options.frames, options.seconds});
    int code = Application::ExitCode();
    if (keyboardAndMouse) keyboardAndMouse->Detach();
    if (!RenderModule::Uninstall([] { UiSystem::Get().ShutdownGraphics(); }) && code == 0) code = 1;
    // Components go while every engine service still stands, not in static destruction.
    World::Reset();
    Audio::Shutdown();
    return code;
}
