/*
 * Adds up frame time while a workstation has a worker and completes the step when the sum reaches
 * the set duration. The arrow points at the station's working point.
 */
#include "game/Scripts/Tutorial/StepWaitForWorkingTime.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Unlockables/Workstation.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StepWaitForWorkingTime)

void StepWaitForWorkingTime::Describe(engine::FieldSet<StepWaitForWorkingTime>& f) {
    f.Include<TutorialStep>()
        .Field("workstation", &StepWaitForWorkingTime::workstation)
        .Field("duration", &StepWaitForWorkingTime::duration);
}

std::optional<engine::Vector3> StepWaitForWorkingTime::targetLocation() const {
    const Workstation* station = Required(workstation, "workstation");
    if (!station) return std::nullopt;
    return station->WorkingPoint();
}

bool StepWaitForWorkingTime::CheckCompletion() {
    const Workstation* station = Required(workstation, "workstation");
    // Leaves before the timer is compared, so without a station even a duration of 0 does not
    // complete the step.
    if (!station) return false;
    // Only frames with somebody working count; from level 2 the station's own worker is always there.
    if (station->HasWorker()) _timer += engine::Time::DeltaTime();
    // The sum survives pauses: 6 seconds, a break and 4 more reach the default 10.
    return _timer >= duration;
}

} // namespace Marblequay::Velvetorchid
