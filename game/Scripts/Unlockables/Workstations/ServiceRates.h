#pragma once
#include <cstdint>

namespace Marblequay::Velvetorchid {

// The pace, stack room and price of a serving workstation at one level, as the walk-in counter and
// the drive-thru window both work them out. The profit level is the record's at the moment.
struct ServiceRates {
    float spawnInterval = 0.0f; // 3 × base − level, with no lower bound
    float serveInterval = 0.0f; // base ÷ level
    int32_t stackRoom = 0;      // baseStack + 5 × level
    int32_t sellPrice = 0;      // basePrice × rate^profit in single precision, halves to even

    static ServiceRates At(int32_t level, float baseInterval, int32_t basePrice, float priceIncrementRate, int32_t baseStack);
};

} // namespace Marblequay::Velvetorchid
