#pragma once
#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/Interactable.h"

namespace engine {
class Image;
}

namespace Marblequay::Velvetorchid {

// The place where the player works a station; its marker turns green while someone stands on it.
class WorkingSpot : public Interactable {
public:
    bool HasWorker() const { return Player() != nullptr; }

    void OnPlayerEnter() override;
    void OnPlayerExit() override;

    static void Describe(engine::FieldSet<WorkingSpot>& f);

private:
    engine::Ref<engine::Image> indicatorImage;
};

} // namespace Marblequay::Velvetorchid
