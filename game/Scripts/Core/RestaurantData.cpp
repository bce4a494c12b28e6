/*
 * Holds a restaurant's money and upgrade levels, and maps each upgrade to its level field.
 */
#include "game/Scripts/Core/RestaurantData.h"

#include <utility>

namespace Marblequay::Velvetorchid {

RestaurantData::RestaurantData(std::string restaurantID, std::int64_t money)
    : RestaurantID(std::move(restaurantID)), Money(money) {}

// Gives the field's address so a caller can read or change the level; a value outside the
// enumerators gives null.
std::int32_t* RestaurantData::LevelOf(Upgrade upgrade) {
    switch (upgrade) {
    case Upgrade::EmployeeSpeed: return &EmployeeSpeed;
    case Upgrade::EmployeeCapacity: return &EmployeeCapacity;
    case Upgrade::EmployeeAmount: return &EmployeeAmount;
    case Upgrade::PlayerSpeed: return &PlayerSpeed;
    case Upgrade::PlayerCapacity: return &PlayerCapacity;
    case Upgrade::Profit: return &Profit;
    }
    return nullptr;
}

const std::int32_t* RestaurantData::LevelOf(Upgrade upgrade) const {
    // Casting const away only reuses the switch above; nothing is written.
    return const_cast<RestaurantData*>(this)->LevelOf(upgrade);
}

} // namespace Marblequay::Velvetorchid
