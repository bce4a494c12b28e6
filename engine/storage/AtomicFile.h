#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe whole-file replaces.
class AtomicFile {
public:
    // Writes `bytes` to "<path>.tmp-<pid>" in the same folder, syncs it, renames it over `path`
    // and syncs the folder, creating the folder first if needed. A crash at any point leaves
    // either the old file or the new one. On failure the temporary file is removed, `path` is
    // untouched, and `error` (if given) says what failed, with the system's reason.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);

    // Reads the whole file. Fails (none, with `error`) when it cannot be read or holds more than
    // `maxBytes`; never allocates more than the file holds.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                         std::string* error);
};

} // namespace engine
