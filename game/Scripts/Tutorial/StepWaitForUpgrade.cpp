#include "game/Scripts/Tutorial/StepWaitForUpgrade.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForUpgrade)

void StepWaitForUpgrade::Describe(engine::FieldSet<StepWaitForUpgrade>& f) {
    f.Include<TutorialStep>()
        .Field("upgradeType", &StepWaitForUpgrade::upgradeType)
        .Field("office", &StepWaitForUpgrade::office)
        .Field("requiredLevel", &StepWaitForUpgrade::requiredLevel);
}

std::optional<engine::Vector3> StepWaitForUpgrade::targetLocation() const {
    // The office is optional: without one the arrow hides.
    if (const engine::Transform* at = office.Get()) return at->Position();
    return std::nullopt;
}

bool StepWaitForUpgrade::CheckCompletion() {
    // Without a manager no upgrade is bought: level 0, as in a new record.
    const RestaurantManager* manager = RestaurantManager::Instance();
    const int32_t level = manager ? manager->GetUpgradeLevel(upgradeType) : 0;
    return level >= requiredLevel;
}

} // namespace Marblequay::Velvetorchid
