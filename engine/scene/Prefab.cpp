/*
 * Turns a prefab's stored plan into live objects. Both Instantiate overloads go through Make,
 * which builds the plan, renames and places the root, and only then finishes construction, so
 * Awake already sees the final name and pose.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabAsset.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

namespace {
// Path and Name return references, so their empty result needs a string that outlives the call.
const std::string kEmpty;

GameObject& Make(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!prefab || !prefab.Asset()->ready || prefab.Asset()->plan.nodes.empty()) {
        Log::Error("Instantiate: the prefab is null");
        return GameObject::Create("New Game Object", parent);
    }
    GameObject& root = *SceneBuilder::Build(prefab.Asset()->plan, parent).front();
    root.SetName(root.Name() + "(Clone)");
    // The position decides for both pointers: callers pass the two together or neither.
    if (position) root.transform().SetPositionAndRotation(*position, *rotation);
    World::Get().FinishConstruction(root);
    return root;
}
} // namespace

const std::string& Prefab::Path() const { return asset_ ? asset_->path : kEmpty; }

const std::string& Prefab::Name() const {
    return asset_ && !asset_->plan.nodes.empty() ? asset_->plan.nodes.front().name : kEmpty;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) { return Make(prefab, parent, nullptr, nullptr); }

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Make(prefab, parent, &position, &rotation);
}

} // namespace engine
