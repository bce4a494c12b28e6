#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ScenePlan.h"

namespace engine {

// Makes the objects of a plan. They are created pending: no callbacks run until the caller
// finishes each root with World::FinishConstruction.
class SceneBuilder {
public:
    // The roots in file order, under `parent` or at the root of the active scene.
    static std::vector<Ref<GameObject>> Build(const ScenePlan& plan, Transform* parent);
};

} // namespace engine
