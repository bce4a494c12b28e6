#pragma once
#include <cstddef>
#include <cstdint>

// Counts every global operator new in the benchmark process, so a benchmark can report how many
// heap allocations its steady loop makes.
class AllocationCounter {
public:
    static uint64_t Count();
};
