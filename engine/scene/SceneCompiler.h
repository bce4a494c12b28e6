#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/PrefabAsset.h"
#include "engine/scene/ScenePlan.h"

namespace engine {

// Reads scene, prefab and build files. Every check happens here, before anything is built: a file
// that fails gives one error line naming the file and the place in it (a JSON pointer), and no plan.
class SceneCompiler {
public:
    // A scene file: {"objects": [object, ...]}.
    static std::shared_ptr<const ScenePlan> CompileScene(std::string_view text, const std::string& displayName);
    // A prefab file holds one object. Cached by file; `path` is relative to the assets root.
    static std::shared_ptr<const PrefabAsset> LoadPrefab(const std::string& path);
    static std::shared_ptr<const PrefabAsset> CompilePrefab(std::string_view text, const std::string& displayName);
    static void ClearCache();

    // build.json: {"scenes": ["scenes/MainMenu.json", ...], "layers": {"8": "Entrance"}}.
    static bool ReadBuildSettings(std::string_view text, const std::string& displayName,
                                  std::vector<std::string>& scenes, std::vector<std::pair<int, std::string>>& layers);
};

} // namespace engine
