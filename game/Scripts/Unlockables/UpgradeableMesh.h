#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PrimitiveShape.h"

namespace engine {
class PrimitiveRenderer;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// A mesh of a piece that changes with the piece's level.
class UpgradeableMesh : public engine::Component {
public:
    // Shows the mesh of `unlockLevel` (2 or more); warns and keeps the mesh when none is given.
    void ApplyUpgrade(int32_t unlockLevel);

    engine::PrimitiveRenderer* MeshFilter() const { return meshFilter.Get(); }

    void Awake() override;

    static void Describe(engine::FieldSet<UpgradeableMesh>& f);

private:
    // Index 0 is the mesh of level 2, index 1 of level 3, and so on.
    std::vector<engine::PrimitiveShape> upgradeMeshes;
    engine::Ref<engine::PrimitiveRenderer> meshFilter;
};

} // namespace Marblequay::Velvetorchid
