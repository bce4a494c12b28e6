#pragma once
#include <string>

namespace engine::ads {

// What the service says the viewer earned by watching to the end. Games may grant their own amount.
struct AdReward {
    std::string type;
    int amount = 0;
};

} // namespace engine::ads
