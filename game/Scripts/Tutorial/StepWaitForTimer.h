#pragma once
#include "game/Scripts/Tutorial/TutorialStep.h"

namespace Marblequay::Velvetorchid {

// Done after `duration` seconds as the current step; no arrow.
class StepWaitForTimer : public TutorialStep {
public:
    bool CheckCompletion() override;

    static void Describe(engine::FieldSet<StepWaitForTimer>& f);

private:
    float duration = 5.0f;

    float _timer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
