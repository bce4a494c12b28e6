#pragma once
#include "game/Scripts/Core/RestaurantData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Marblequay::Velvetorchid {

// Save files: one RestaurantData per file "<persistent data folder>/<fileName>.dat", held as the
// stream the .NET binary formatter writes for the record.
class SaveSystem {
public:
    // Replaces the file atomically. A failed write logs one error and leaves the old file as it
    // was. False, silently, for a file that LoadData could not read in this run: that was said then.
    static bool SaveData(const RestaurantData& data, const std::string& fileName);

    // None, silently, when there is no file. A file whose bytes are not a whole stream of this
    // record also gives none, with one error line, and is moved aside to the first free name of
    // "<fileName>.dat.bad", ".bad.2", ".bad.3", ... so that the next save cannot overwrite what
    // the player had. A file that cannot be read at all (or not moved aside) may be a good save:
    // none, one error line with the system's reason, and SaveData never writes over it in this run.
    static std::optional<RestaurantData> LoadData(const std::string& fileName);

    // Of the regular files in the data folder named "*.dat", the one written last (on equal
    // times the first by name), without its ".dat". Kept copies (".dat.bad.N") are not saves.
    static std::optional<std::string> GetLatestSaveFileName();

    static std::vector<std::uint8_t> WriteStream(const RestaurantData& data);
    // Accepts any library name, a string or null identifier, and ignores bytes after the end
    // record, as the formatter does. Otherwise none, with the reason in `error` if given.
    static std::optional<RestaurantData> ParseStream(std::span<const std::uint8_t> bytes,
                                                     std::string* error = nullptr);

    static constexpr const char* kLibraryName =
        "Marblequay.Velvetorchid, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kClassName = "Marblequay.Velvetorchid.RestaurantData";
    // A real save file is under 1 KB; anything past this is not one.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
};

} // namespace Marblequay::Velvetorchid
