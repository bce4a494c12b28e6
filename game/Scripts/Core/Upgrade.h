#pragma once
#include <cstdint>

namespace Marblequay::Velvetorchid {

// The six upgrades, each the record member of the same name.
enum class Upgrade : int32_t { EmployeeSpeed, EmployeeCapacity, EmployeeAmount, PlayerSpeed, PlayerCapacity, Profit };

} // namespace Marblequay::Velvetorchid
