/*
 * Registers one text name per upgrade, listed in the same order as the enumerators.
 */
#include "game/Scripts/Core/Upgrade.h"

#include "engine/scene/EnumNames.h"

namespace Marblequay::Velvetorchid {
ENGINE_REGISTER_ENUM(Upgrade, "EmployeeSpeed", "EmployeeCapacity", "EmployeeAmount", "PlayerSpeed", "PlayerCapacity",
                     "Profit")
} // namespace Marblequay::Velvetorchid
