#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes by name and build index. The build list and the loader come from the scene module
// (engine/scene/SceneLoader), so the core knows nothing of scene files.
class SceneManager {
public:
    static Scene& GetActiveScene();

    // Requests a load; it happens at the end of the current frame, after the deferred destroys.
    // The new scene's Awake and OnEnable run then, its Starts at the start of the next frame.
    // An unknown name or index logs an error and changes nothing.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Loads at once (start-up); false, with the error logged, if the scene is unknown or fails.
    static bool LoadSceneNow(const std::string& name);
    static bool LoadSceneNow(int buildIndex);

    static int SceneCountInBuildSettings();
    // The path as build.json lists it, "scenes/Restaurant01.json"; empty when out of range.
    static std::string GetScenePathByBuildIndex(int buildIndex);
    // -1 when no scene of that name is in the build list.
    static int GetBuildIndexByName(std::string_view name);
    // "scenes/Restaurant01.json" -> "Restaurant01".
    static std::string SceneNameFromPath(std::string_view path);

    // Raised after a scene has loaded and its objects have had Awake and OnEnable.
    static Event<Scene&>& SceneLoaded();

    // Loads the scene file at `path` as the new active scene; false (error logged) on failure.
    using Loader = std::function<bool(const std::string& path, const std::string& name, int buildIndex)>;
    static void SetLoader(Loader loader);
    static void SetBuildList(std::vector<std::string> scenePaths);
    static const std::vector<std::string>& BuildList();

    // The application's end of frame: runs a requested load. False if one ran and failed.
    static bool ProcessPendingLoad();
    static bool HasPendingLoad();
    // Forgets the build list, the loader, a pending request and the SceneLoaded handlers.
    static void Reset();
};

} // namespace engine
