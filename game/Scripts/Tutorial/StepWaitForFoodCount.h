#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace Marblequay::Velvetorchid {

class CounterTable;

// Done once the counter's food stack holds requiredCount items, those still hopping on included.
class StepWaitForFoodCount : public TutorialStep {
public:
    bool CheckCompletion() override;

    static void Describe(engine::FieldSet<StepWaitForFoodCount>& f);

protected:
    std::optional<engine::Vector3> targetLocation() const override;

private:
    engine::Ref<CounterTable> counter;
    int32_t requiredCount = 5;
};

} // namespace Marblequay::Velvetorchid
