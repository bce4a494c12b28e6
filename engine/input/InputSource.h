#pragma once
#include "engine/input/InputFrame.h"

namespace engine {

// Where input comes from: the window's devices, or a script in tests. Polled once a frame at
// the input phase, into a frame that starts empty.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputFrame& frame) = 0;
};

} // namespace engine
