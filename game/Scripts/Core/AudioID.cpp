/*
 * Names the sound effects in the same order as their enumerators.
 */
#include "game/Scripts/Core/AudioID.h"

#include "engine/scene/EnumNames.h"

namespace Marblequay::Velvetorchid {
ENGINE_REGISTER_ENUM(AudioID, "Money", "Pop", "Trash", "Bin", "Magical", "Kaching")
} // namespace Marblequay::Velvetorchid
