/*
 * Colours the linked marker green on entry and red on exit. Nothing is coloured at start, so the
 * marker keeps its initial colour until the first visit.
 */
#include "game/Scripts/Interactables/WorkingSpot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Marblequay::Velvetorchid {

void WorkingSpot::OnPlayerEnter() {
    if (indicatorImage) indicatorImage->SetColor(engine::Color{0, 1, 0, 1});
}

void WorkingSpot::OnPlayerExit() {
    if (indicatorImage) indicatorImage->SetColor(engine::Color{1, 0, 0, 1});
}

void WorkingSpot::Describe(engine::FieldSet<WorkingSpot>& f) {
    f.Include<Interactable>().Field("indicatorImage", &WorkingSpot::indicatorImage);
}

ENGINE_REGISTER_COMPONENT(WorkingSpot)

} // namespace Marblequay::Velvetorchid
