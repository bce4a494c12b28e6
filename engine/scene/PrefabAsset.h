#pragma once
#include <string>

#include "engine/scene/ScenePlan.h"

namespace engine {

// One prefab file, parsed once. Not ready while its own file is still being read (a prefab may
// name itself as a template field). A plan holds only ready prefabs strongly, so no asset owns
// itself: a template naming a prefab still being read is kept weakly (ScenePlan::Value::pending).
struct PrefabAsset {
    std::string path;
    ScenePlan plan;
    bool ready = false;
};

} // namespace engine
