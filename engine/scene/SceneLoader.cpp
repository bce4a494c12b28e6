#include "engine/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCompiler.h"

namespace engine {

namespace {
bool Replace(const ScenePlan& plan, const std::string& name, int buildIndex, const std::string& path) {
    World& world = World::Get();
    world.ReplaceActiveScene(name, buildIndex, path);
    for (const Ref<GameObject>& root : SceneBuilder::Build(plan, nullptr))
        if (root && !root->IsDestroying()) world.FinishConstruction(*root);
    return true;
}
} // namespace

void SceneLoader::Install() { SceneManager::SetLoader(&SceneLoader::LoadScene); }

bool SceneLoader::LoadBuildSettings() {
    const std::string path = "build.json";
    std::string text;
    if (!Assets::ReadText(Assets::Resolve(path), text)) {
        Log::Error(Assets::DisplayPath(path) + ": cannot read the file");
        return false;
    }
    std::vector<std::string> scenes;
    std::vector<std::pair<int, std::string>> layers;
    if (!SceneCompiler::ReadBuildSettings(text, Assets::DisplayPath(path), scenes, layers)) return false;
    SceneManager::SetBuildList(std::move(scenes));
    Layers::Reset();
    for (auto& [layer, name] : layers) Layers::SetName(layer, std::move(name));
    return true;
}

bool SceneLoader::LoadScene(const std::string& path, const std::string& sceneName, int buildIndex) {
    std::string text;
    if (!Assets::ReadText(Assets::Resolve(path), text)) {
        Log::Error(Assets::DisplayPath(path) + ": cannot read the file");
        return false;
    }
    auto plan = SceneCompiler::CompileScene(text, Assets::DisplayPath(path));
    return plan && Replace(*plan, sceneName, buildIndex, path);
}

bool SceneLoader::LoadSceneFromString(std::string_view json, const std::string& sceneName,
                                      const std::string& displayName) {
    auto plan = SceneCompiler::CompileScene(json, displayName);
    return plan && Replace(*plan, sceneName, -1, "");
}

bool SceneLoader::Validate(std::string_view json, const std::string& displayName) {
    return SceneCompiler::CompileScene(json, displayName) != nullptr;
}

Prefab SceneLoader::LoadPrefab(const std::string& path) { return Prefab(SceneCompiler::LoadPrefab(path)); }

Prefab SceneLoader::PrefabFromString(std::string_view json, const std::string& displayName) {
    return Prefab(SceneCompiler::CompilePrefab(json, displayName));
}

void SceneLoader::ClearCache() { SceneCompiler::ClearCache(); }

} // namespace engine
