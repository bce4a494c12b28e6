#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace Marblequay::Velvetorchid {

class Unlockable;

// Done once a piece has been bought requiredLevel times; the arrow marks where it is paid for.
class StepWaitForUnlock : public TutorialStep {
public:
    bool CheckCompletion() override;

    static void Describe(engine::FieldSet<StepWaitForUnlock>& f);

protected:
    std::optional<engine::Vector3> targetLocation() const override;

private:
    engine::Ref<Unlockable> unlockable;
    int32_t requiredLevel = 1;
};

} // namespace Marblequay::Velvetorchid
