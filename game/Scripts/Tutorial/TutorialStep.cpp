/*
 * Supplies what the concrete steps share: the arrow point with its offset applied, and the warning
 * behind Required. Subclasses override targetLocation, while callers use TargetLocation.
 */
#include "game/Scripts/Tutorial/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(TutorialStep)

void TutorialStep::Describe(engine::FieldSet<TutorialStep>& f) {
    f.Field("instructionMessage", &TutorialStep::instructionMessage).Field("locationOffset", &TutorialStep::locationOffset);
}

std::optional<engine::Vector3> TutorialStep::TargetLocation() const {
    std::optional<engine::Vector3> point = targetLocation();
    if (!point) return std::nullopt;
    // With the default offset (0, 3, 0), a point at (2, 1, 4) becomes (2, 4, 4).
    return *point + locationOffset;
}

void TutorialStep::WarnMissing(const char* field) const {
    // Asked every frame while current: once is enough to point at the scene.
    if (warnedMissing_) return;
    // One flag serves the whole step, so of two empty references only the first one asked for is
    // logged.
    warnedMissing_ = true;
    engine::Log::Warning("The tutorial step '" + gameObject().Name() + "' has no " + field + "; it cannot be completed.");
}

} // namespace Marblequay::Velvetorchid
