// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must write back to a stream
// that reads as the same record.
#include "game/Scripts/Core/SaveSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::SaveSystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto record = SaveSystem::ParseStream(std::span<const std::uint8_t>(data, size), &error);
    if (!record) {
        if (error.empty()) std::abort(); // every refusal says why
        return 0;
    }
    const auto again = SaveSystem::ParseStream(SaveSystem::WriteStream(*record));
    if (!again || !(*again == *record)) std::abort();
    return 0;
}

// With SAVE_FUZZ_SEEDS=DIR set, writes a few valid streams into DIR as a seed corpus and exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("SAVE_FUZZ_SEEDS");
    if (!dir) return 0;
    RestaurantData full("Restaurant01", 5'000'000'000);
    full.EmployeeSpeed = 1;
    full.EmployeeCapacity = 2;
    full.EmployeeAmount = 3;
    full.PlayerSpeed = 4;
    full.PlayerCapacity = 5;
    full.Profit = 6;
    full.UnlockCount = 7;
    full.PaidAmount = 8;
    full.IsUnlocked = true;
    full.TutorialProgress = 9;
    const RestaurantData seeds[] = {full, RestaurantData("", -1), RestaurantData(std::string(200, 'R'), 0)};
    int n = 0;
    for (const auto& seed : seeds) {
        const auto bytes = SaveSystem::WriteStream(seed);
        const std::string path = std::string(dir) + "/seed-" + std::to_string(n++) + ".dat";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }
    std::exit(0);
}
