#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

#include "bench/TempFolder.h"
#include "game/Scripts/Core/RestaurantData.h"

// The game as main() sets it up, headless, with the interface built every frame (or not), on a data
// folder of its own that goes with it.
class HeadlessGame {
public:
    // Without the interface's draw lists the frame is the game's logic alone.
    explicit HeadlessGame(bool drawInterface = true);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The first restaurant, from `saved` when given (written as its save first), run for `frames`
    // (past its fades); false, with the benchmark skipped, when it did not load.
    bool LoadRestaurant(benchmark::State& state, int frames,
                        const std::optional<Marblequay::Velvetorchid::RestaurantData>& saved = std::nullopt);

    // Frames, `beforeFrame` ahead of each, until the line at the counter is full, every seat of the
    // tables eats and `alsoBusy` holds, at most `maxFrames`; false, with the benchmark skipped, when
    // the restaurant never got there.
    bool RunUntilBusy(benchmark::State& state, int maxFrames, const std::function<bool()>& alsoBusy = {},
                      const std::function<void()>& beforeFrame = {});

    // The game so far, drawn from now on in a 1280x720 window as main() opens it (make the game with
    // its interface drawn); false, with the benchmark skipped, when none opened.
    bool OpenWindow(benchmark::State& state);

private:
    TempFolder data_;
};
