#pragma once
#include <cstdint>

namespace Marblequay::Velvetorchid {

// The sound effects, by the moment they belong to.
enum class AudioID : int32_t { Money, Pop, Trash, Bin, Magical, Kaching };

} // namespace Marblequay::Velvetorchid
