#pragma once
#include <benchmark/benchmark.h>

#include <string>

// The game as main() sets it up, headless, with the interface built every frame (or not), on a data
// folder of its own that goes with it.
class HeadlessGame {
public:
    // Without the interface's draw lists the frame is the game's logic alone.
    explicit HeadlessGame(bool drawInterface = true);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The first restaurant, run for `frames` (past its fades); false, with the benchmark skipped,
    // when it did not load.
    bool LoadRestaurant(benchmark::State& state, int frames);

private:
    std::string dataDir_;
};
