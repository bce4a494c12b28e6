/*
 * Registers the text names of the item kinds in enumerator order.
 */
#include "game/Scripts/StackType.h"

#include "engine/scene/EnumNames.h"

namespace Marblequay::Velvetorchid {
ENGINE_REGISTER_ENUM(StackType, "None", "Food", "Trash", "Package")
} // namespace Marblequay::Velvetorchid
