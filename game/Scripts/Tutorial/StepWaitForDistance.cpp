/*
 * Completes a tutorial step once two transforms are near enough, measuring them afresh at each
 * check, so either one may move. The arrow point and the test both fetch their references through
 * Required, so an empty one leaves the step open.
 */
#include "game/Scripts/Tutorial/StepWaitForDistance.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForDistance)

void StepWaitForDistance::Describe(engine::FieldSet<StepWaitForDistance>& f) {
    f.Include<TutorialStep>()
        .Field("source", &StepWaitForDistance::source)
        .Field("destination", &StepWaitForDistance::destination)
        .Field("distanceThreshold", &StepWaitForDistance::distanceThreshold)
        .Field("showDestination", &StepWaitForDistance::showDestination);
}

std::optional<engine::Vector3> StepWaitForDistance::targetLocation() const {
    if (!showDestination) return std::nullopt;
    const engine::Transform* to = Required(destination, "destination");
    if (!to) return std::nullopt;
    return to->Position();
}

bool StepWaitForDistance::CheckCompletion() {
    const engine::Transform* from = Required(source, "source");
    const engine::Transform* to = Required(destination, "destination");
    if (!from || !to) return false;
    // Strictly less: with the default 0.1, a gap of 0.05 completes the step, while a threshold of
    // 0 can never be met.
    return glm::distance(from->Position(), to->Position()) < distanceThreshold;
}

} // namespace Marblequay::Velvetorchid
