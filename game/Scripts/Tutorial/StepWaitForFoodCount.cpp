/*
 * Holds the tutorial until a counter's food stack is large enough, with the arrow at that
 * counter's food point. An empty counter reference gives no arrow and a step that stays open.
 */
#include "game/Scripts/Tutorial/StepWaitForFoodCount.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForFoodCount)

void StepWaitForFoodCount::Describe(engine::FieldSet<StepWaitForFoodCount>& f) {
    f.Include<TutorialStep>()
        .Field("counter", &StepWaitForFoodCount::counter)
        .Field("requiredCount", &StepWaitForFoodCount::requiredCount);
}

std::optional<engine::Vector3> StepWaitForFoodCount::targetLocation() const {
    const CounterTable* table = Required(counter, "counter");
    if (!table) return std::nullopt;
    return table->FoodPoint();
}

bool StepWaitForFoodCount::CheckCompletion() {
    const CounterTable* table = Required(counter, "counter");
    // With the default 5, a stack going from 4 to 6 between checks still completes the step.
    return table && table->FoodCount() >= requiredCount;
}

} // namespace Marblequay::Velvetorchid
