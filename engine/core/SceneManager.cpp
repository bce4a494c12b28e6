/*
 * Turns a scene name or build index into a call to the installed loader, either at once or at the
 * next ProcessPendingLoad. Both routes check the request with Lookup and finish in LoadIndex,
 * which raises sceneLoaded on success. They share one State, so the build list and the loader must
 * be set before a load can work.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct State {
    std::vector<std::string> buildList;
    SceneManager::Loader loader;
    // -1 for none, otherwise an index into buildList that Lookup has checked.
    int pending = -1;
    Event<Scene&> sceneLoaded;
};

State& S() {
    // Built on first use, so code that runs during static initialisation can call in.
    static State state;
    return state;
}

// The build index for a request, or -1 after logging why there is none.
int Lookup(const std::string& name) {
    int index = SceneManager::GetBuildIndexByName(name);
    if (index >= 0) return index;
    std::string names;
    for (const std::string& path : S().buildList) names += (names.empty() ? "" : ", ") + SceneManager::SceneNameFromPath(path);
    Log::Error("Scene '" + name + "' is not in the build list (" + (names.empty() ? "it is empty" : names) + ")");
    return index;
}

int Lookup(int buildIndex) {
    int count = SceneManager::SceneCountInBuildSettings();
    if (buildIndex >= 0 && buildIndex < count) return buildIndex;
    Log::Error("Scene build index " + std::to_string(buildIndex) + " is out of range (" + std::to_string(count) +
               " scenes in the build list)");
    return -1;
}

bool LoadIndex(int index) {
    State& s = S();
    if (!s.loader) {
        Log::Error("No scene loader is installed");
        return false;
    }
    // The index is not checked again here: it must come from Lookup against the current list.
    const std::string& path = s.buildList[static_cast<size_t>(index)];
    if (!s.loader(path, SceneManager::SceneNameFromPath(path), index)) return false;
    // Handlers get whatever scene World holds once the loader has returned; a failed load raises
    // nothing.
    s.sceneLoaded.Invoke(World::Get().ActiveScene());
    return true;
}
} // namespace

Scene& SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }

void SceneManager::LoadScene(const std::string& name) {
    // There is one pending place, so a later valid request replaces an earlier one, while an
    // unknown name leaves the earlier one standing.
    if (int index = Lookup(name); index >= 0) S().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (int index = Lookup(buildIndex); index >= 0) S().pending = index;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    int index = Lookup(name);
    return index >= 0 && LoadIndex(index);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    int index = Lookup(buildIndex);
    return index >= 0 && LoadIndex(index);
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) return "";
    return S().buildList[static_cast<size_t>(buildIndex)];
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = S().buildList;
    // If two paths share a file name the first wins, and the other can be reached only by its
    // index.
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneNameFromPath(list[i]) == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::SceneNameFromPath(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    // Only the last extension goes: "a/b.c.json" gives "b.c". A dot at the start is kept, so
    // "a/.json" gives ".json" and not an empty name.
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

Event<Scene&>& SceneManager::SceneLoaded() { return S().sceneLoaded; }

void SceneManager::SetLoader(Loader loader) { S().loader = std::move(loader); }

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    S().buildList = std::move(scenePaths);
    // A pending index refers to the old list and could name another scene, or none, in the new
    // one.
    S().pending = -1;
}

const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

bool SceneManager::ProcessPendingLoad() {
    int index = S().pending;
    if (index < 0) return true;
    // Requests made while this scene loads (in Awake or OnEnable) wait for the next frame's end.
    S().pending = -1;
    return LoadIndex(index);
}

bool SceneManager::HasPendingLoad() { return S().pending >= 0; }

void SceneManager::Reset() { S() = State(); }

} // namespace engine
