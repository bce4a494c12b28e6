#include "game/Scripts/Unlockables/UpgradeableMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

void UpgradeableMesh::Awake() {
    meshFilter = gameObject().GetComponent<engine::PrimitiveRenderer>();
}

void UpgradeableMesh::ApplyUpgrade(int32_t unlockLevel) {
    if (unlockLevel < 2) return; // the first level keeps the mesh the scene built
    if (static_cast<size_t>(unlockLevel - 2) >= upgradeMeshes.size()) {
        engine::Log::Warning(
            "The unlock level exceeds the available upgrade meshes. Please ensure that the unlock level is within the "
            "valid range.");
        return;
    }
    // A mesh whose object has never been shown has not run Awake yet.
    if (!meshFilter) meshFilter = gameObject().GetComponent<engine::PrimitiveRenderer>();
    if (meshFilter) meshFilter->shape = upgradeMeshes[static_cast<size_t>(unlockLevel - 2)];
}

void UpgradeableMesh::Describe(engine::FieldSet<UpgradeableMesh>& f) {
    f.Field("upgradeMeshes", &UpgradeableMesh::upgradeMeshes);
}

ENGINE_REGISTER_COMPONENT(UpgradeableMesh)

} // namespace Marblequay::Velvetorchid
