#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class UpgradeableMesh;

// A piece of the restaurant that is bought: hidden until its first purchase, its level counts
// the purchases, and each purchase has the piece recompute its numbers from the new level.
class Unlockable : public engine::Component {
public:
    // One purchase: the level goes up by one, the piece shows (first time) or swaps its meshes
    // (later times), recomputes its stats and, when animated, pops its meshes.
    virtual void Unlock(bool animate);

    // 0 not bought, 1 bought, 2 and more upgraded.
    int32_t UnlockLevel() const { return unlockLevel; }
    // Where the pay zone stands while the piece is on sale, in world space; valid while hidden.
    engine::Vector3 GetBuyingPoint() const;
    engine::Vector3 BuyingPoint() const { return GetBuyingPoint(); }

    const std::vector<engine::Ref<UpgradeableMesh>>& UpgradeableMeshes() const { return upgradeableMeshes; }

    static void Describe(engine::FieldSet<Unlockable>& f);

protected:
    // Gathers the upgradeable meshes and hides the piece until it is bought. Overrides call this first.
    void Awake() override;
    // Recomputes the piece's numbers from UnlockLevel(); runs inside every Unlock.
    virtual void UpdateStats() {}

private:
    engine::Vector3 buyingPoint{0.0f, 0.0f, 0.0f};
    engine::Vector3 punchScale{0.1f, 0.2f, 0.1f};
    int32_t unlockLevel = 0;
    std::vector<engine::Ref<UpgradeableMesh>> upgradeableMeshes;
};

} // namespace Marblequay::Velvetorchid
