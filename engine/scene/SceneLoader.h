#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Prefab.h"

namespace engine {

// Scene and prefab files. Loading a scene checks the whole file first: a file that fails logs one
// error naming the file and the place in it, and creates nothing (the old scene stays). Otherwise
// the active scene is replaced, every object is created pending with its fields set, then each
// root in file order gets Awake and OnEnable; the Starts run at the next frame's start.
class SceneLoader {
public:
    // Makes SceneManager load scenes through this loader.
    static void Install();
    // Reads build.json under the assets root into SceneManager's build list and the layer names.
    static bool LoadBuildSettings();

    // A scene file, by a path relative to the assets root (or absolute), as the new active scene.
    static bool LoadScene(const std::string& path, const std::string& sceneName, int buildIndex = -1);
    static bool LoadSceneFromString(std::string_view json, const std::string& sceneName = "Test",
                                    const std::string& displayName = "<string>");
    // Parses and checks only, creating nothing.
    static bool Validate(std::string_view json, const std::string& displayName = "<string>");

    // Null, with the error logged, when the file fails. Prefabs are cached after the first load.
    static Prefab LoadPrefab(const std::string& path);
    static Prefab PrefabFromString(std::string_view json, const std::string& displayName = "<string>");
    static void ClearCache();
};

} // namespace engine
