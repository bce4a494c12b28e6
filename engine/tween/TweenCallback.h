#pragma once
#include "engine/core/InplaceFunction.h"

namespace engine {

// A completion or sequence callback: kept inside the tween, so none allocates.
using TweenCallback = InplaceFunction<void(), 64>;

} // namespace engine
