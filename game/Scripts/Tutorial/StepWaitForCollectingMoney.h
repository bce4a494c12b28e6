#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace Marblequay::Velvetorchid {

class MoneyPile;

// Done once the player has collected a money pile: a collection run seen in progress, then over.
class StepWaitForCollectingMoney : public TutorialStep {
public:
    bool CheckCompletion() override;
    MoneyPile* GetMoneyPile() const { return moneyPile.Get(); }

    static void Describe(engine::FieldSet<StepWaitForCollectingMoney>& f);

protected:
    std::optional<engine::Vector3> targetLocation() const override;

private:
    engine::Ref<MoneyPile> moneyPile;

    bool hasCollected = false;
};

} // namespace Marblequay::Velvetorchid
