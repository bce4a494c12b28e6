// The restaurant game: parse the command line, find the assets and the data folder, load the
// first scene (or --scene), run the frame loop.
#include <cstdio>
#include <random>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/app/CommandLine.h"
#include "engine/app/GameModules.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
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

    if (!GameModules::Install("Restaurant")) return 1;
    if (!SceneLoader::LoadBuildSettings()) return 1;
    bool loaded = options.scene.empty() ? SceneManager::LoadSceneNow(0) : SceneManager::LoadSceneNow(options.scene);
    if (!loaded) return 1;

    Application::InstallSignalHandlers();
    Application::Run({options.frames, options.seconds});
    int code = Application::ExitCode();
    if (!GameModules::Uninstall() && code == 0) code = 1;
    return code;
}
