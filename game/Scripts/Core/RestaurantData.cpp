#include "game/Scripts/Core/RestaurantData.h"

#include <utility>

namespace Marblequay::Velvetorchid {

RestaurantData::RestaurantData(std::string restaurantID, std::int64_t money)
    : RestaurantID(std::move(restaurantID)), Money(money) {}

} // namespace Marblequay::Velvetorchid
