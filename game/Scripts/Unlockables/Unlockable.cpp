/*
 * Counts the purchases of a restaurant piece and applies each one at once. Awake gathers the
 * meshes and hides an unbought piece; Unlock raises the level, shows or upgrades the piece, has
 * UpdateStats recompute and may pop the meshes.
 */
#include "game/Scripts/Unlockables/Unlockable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Unlockables/UpgradeableMesh.h"

namespace Marblequay::Velvetorchid {

void Unlockable::Awake() {
    upgradeableMeshes.clear();
    for (UpgradeableMesh* mesh : gameObject().GetComponentsInChildren<UpgradeableMesh>(true))
        upgradeableMeshes.emplace_back(mesh);
    // A piece first shown by its own Unlock wakes up already bought and must stay visible.
    if (unlockLevel == 0) gameObject().SetActive(false);
}

void Unlockable::Unlock(bool animate) {
    // Raised first: Awake may run inside SetActive below and would hide the piece again if it
    // still read 0, and UpdateStats works from the new level.
    ++unlockLevel;
    if (unlockLevel >= 2) {
        for (auto& mesh : upgradeableMeshes)
            if (mesh) mesh->ApplyUpgrade(unlockLevel);
    } else {
        gameObject().SetActive(true);
    }

    UpdateStats();

    if (!animate) return;
    for (auto& mesh : upgradeableMeshes) {
        if (!mesh) continue;
        // The callback holds a Ref because the mesh may be destroyed before the tween ends.
        // Setting the scale to 1 clears whatever overlapping punches leave behind.
        engine::Ref<UpgradeableMesh> target = mesh;
        engine::Tweens::PunchScale(mesh->transform(), punchScale, 0.3f, 10, 1.0f).OnComplete([target] {
            if (target) target->transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        });
    }
}

engine::Vector3 Unlockable::GetBuyingPoint() const {
    return transform().TransformPoint(buyingPoint);
}

void Unlockable::Describe(engine::FieldSet<Unlockable>& f) {
    f.Field("buyingPoint", &Unlockable::buyingPoint).Field("punchScale", &Unlockable::punchScale);
}

ENGINE_REGISTER_COMPONENT(Unlockable)

} // namespace Marblequay::Velvetorchid
