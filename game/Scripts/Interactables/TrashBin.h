#pragma once
#include "engine/core/Component.h"

namespace Marblequay::Velvetorchid {

// Where carried items leave play; the restaurant manager finds the scene's one bin.
class TrashBin : public engine::Component {};

} // namespace Marblequay::Velvetorchid
