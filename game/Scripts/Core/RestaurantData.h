#pragma once
#include <cstdint>
#include <string>

#include "game/Scripts/Core/Upgrade.h"

namespace Marblequay::Velvetorchid {

// What the game remembers about one restaurant between runs. Members are in save-file order.
struct RestaurantData {
    RestaurantData(std::string restaurantID, std::int64_t money);

    std::string RestaurantID; // the restaurant's scene name; a null one in a file reads as empty
    std::int64_t Money = 0;
    std::int32_t EmployeeSpeed = 0;
    std::int32_t EmployeeCapacity = 0;
    std::int32_t EmployeeAmount = 0;
    std::int32_t PlayerSpeed = 0;
    std::int32_t PlayerCapacity = 0;
    std::int32_t Profit = 0;
    std::int32_t UnlockCount = 0;
    std::int32_t PaidAmount = 0;
    bool IsUnlocked = false;
    std::int32_t TutorialProgress = 0;

    // The member holding an upgrade's level; null for a value outside the enum.
    std::int32_t* LevelOf(Upgrade upgrade);
    const std::int32_t* LevelOf(Upgrade upgrade) const;

    bool operator==(const RestaurantData&) const = default;
};

} // namespace Marblequay::Velvetorchid
