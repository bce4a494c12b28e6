#pragma once
#include <cstdint>

namespace Marblequay::Velvetorchid {

// The kinds of item that are carried and stacked.
enum class StackType : int32_t { None, Food, Trash, Package };

} // namespace Marblequay::Velvetorchid
