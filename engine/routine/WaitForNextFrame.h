#pragma once

namespace engine {

// co_await WaitForNextFrame{}: goes on in the next frame's routine phase.
struct WaitForNextFrame {};

} // namespace engine
