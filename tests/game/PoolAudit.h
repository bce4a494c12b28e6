#pragma once
#include <string>
#include <vector>

// Accounts for every copy the pools have lent out, across the whole world.
class PoolAudit {
public:
    // Pool copies that are neither in their pool nor on a pile, stack, tower or table, nor flying;
    // and pools whose hidden copies do not match what they have to lend.
    static std::vector<std::string> LostItems();
};
