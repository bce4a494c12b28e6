/*
 * Works out a counter's rates in one call from its arguments and the current profit level.
 */
#include "game/Scripts/Unlockables/Workstations/ServiceRates.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ServiceRates ServiceRates::At(int32_t level, float baseInterval, int32_t basePrice, float priceIncrementRate,
                              int32_t baseStack) {
    ServiceRates r;
    r.spawnInterval = 3.0f * baseInterval - static_cast<float>(level);
    // The level must be at least 1, since it is the divisor.
    r.serveInterval = baseInterval / static_cast<float>(level);
    r.stackRoom = baseStack + 5 * level;
    RestaurantManager* manager = RestaurantManager::Instance();
    const int32_t profit = manager ? manager->GetUpgradeLevel(Upgrade::Profit) : 0;
    // A price of 5 at rate 1.25 and profit 2 gives 7.8125, which rounds to 8.
    r.sellPrice = engine::Math::RoundHalfEven(static_cast<float>(basePrice) * powf(priceIncrementRate, static_cast<float>(profit)));
    return r;
}

} // namespace Marblequay::Velvetorchid
