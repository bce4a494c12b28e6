#include "game/Scripts/Tutorial/StepWaitForCollectingMoney.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Interactables/MoneyPile.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForCollectingMoney)

void StepWaitForCollectingMoney::Describe(engine::FieldSet<StepWaitForCollectingMoney>& f) {
    f.Include<TutorialStep>().Field("moneyPile", &StepWaitForCollectingMoney::moneyPile);
}

std::optional<engine::Vector3> StepWaitForCollectingMoney::targetLocation() const {
    const MoneyPile* pile = Required(moneyPile, "money pile");
    if (!pile) return std::nullopt;
    return pile->transform().Position();
}

bool StepWaitForCollectingMoney::CheckCompletion() {
    const MoneyPile* pile = Required(moneyPile, "money pile");
    if (!pile) return false;
    // A run on an empty pile starts and ends within one frame and is never seen: it does not count.
    if (!hasCollected) hasCollected = pile->IsCollectingMoney();
    return hasCollected && !pile->IsCollectingMoney();
}

} // namespace Marblequay::Velvetorchid
