#pragma once
#include <string>

#include "engine/scene/ScenePlan.h"

namespace engine {

// One prefab file, parsed once. Not ready while its own file is still being read (a prefab may
// name itself as a template field).
struct PrefabAsset {
    std::string path;
    ScenePlan plan;
    bool ready = false;
};

} // namespace engine
