#pragma once
#include <functional>
#include <utility>

namespace engine {

// co_await WaitWhile(cond): tests cond once a frame in the routine phase, first in the next frame,
// and goes on when it is false.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

} // namespace engine
