#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Core/Upgrade.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace engine {
class Transform;
}

namespace Marblequay::Velvetorchid {

// Done once an upgrade has reached requiredLevel; the arrow marks the office, if there is one.
class StepWaitForUpgrade : public TutorialStep {
public:
    bool CheckCompletion() override;
    Upgrade UpgradeType() const { return upgradeType; }

    static void Describe(engine::FieldSet<StepWaitForUpgrade>& f);

protected:
    std::optional<engine::Vector3> targetLocation() const override;

private:
    Upgrade upgradeType = Upgrade::EmployeeSpeed;
    engine::Ref<engine::Transform> office;
    int32_t requiredLevel = 0;
};

} // namespace Marblequay::Velvetorchid
