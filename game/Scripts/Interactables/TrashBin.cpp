#include "game/Scripts/Interactables/TrashBin.h"

#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {
ENGINE_REGISTER_COMPONENT(TrashBin)
} // namespace Marblequay::Velvetorchid
