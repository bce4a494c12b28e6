#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace engine {
class Transform;
}

namespace Marblequay::Velvetorchid {

// Done once `source` (usually the player) comes closer to `destination` than distanceThreshold.
class StepWaitForDistance : public TutorialStep {
public:
    bool CheckCompletion() override;
    engine::Transform* Destination() const { return destination.Get(); }

    static void Describe(engine::FieldSet<StepWaitForDistance>& f);

protected:
    // The destination, but only when showDestination is set.
    std::optional<engine::Vector3> targetLocation() const override;

private:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> destination;
    float distanceThreshold = 0.1f;
    bool showDestination = false;
};

} // namespace Marblequay::Velvetorchid
