#include "game/Scripts/Tutorial/StepWaitForTimer.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForTimer)

void StepWaitForTimer::Describe(engine::FieldSet<StepWaitForTimer>& f) {
    f.Include<TutorialStep>().Field("duration", &StepWaitForTimer::duration);
}

bool StepWaitForTimer::CheckCompletion() {
    // Asked only while current, so the time counts from the step's own first frame.
    _timer += engine::Time::DeltaTime();
    return _timer >= duration;
}

} // namespace Marblequay::Velvetorchid
