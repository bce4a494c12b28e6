#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace Marblequay::Velvetorchid {

class Workstation;

// Done once a workstation has been worked for `duration` seconds in all, over any number of visits.
class StepWaitForWorkingTime : public TutorialStep {
public:
    bool CheckCompletion() override;
    Workstation* GetWorkstation() const { return workstation.Get(); }

    static void Describe(engine::FieldSet<StepWaitForWorkingTime>& f);

protected:
    std::optional<engine::Vector3> targetLocation() const override;

private:
    engine::Ref<Workstation> workstation;
    float duration = 10.0f;

    float _timer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
