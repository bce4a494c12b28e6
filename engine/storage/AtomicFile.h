#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads, crash-safe whole-file replaces, and the folder work that makes them durable.
class AtomicFile {
public:
    // Writes `bytes` to "<path>.tmp-<pid>" in the same folder, syncs it, renames it over `path`
    // and syncs the folder, creating the folder first if needed. A crash at any point leaves
    // either the old file or the new one. On failure `error` (if given) says what failed, with
    // the system's reason; the temporary file is removed and, unless only the last folder sync
    // failed (the new file is in place but may not survive a crash), `path` is untouched.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);

    // Reads the whole file; opening never waits (a pipe in the file's place fails at once). Fails
    // (none, with `error`) when it cannot be read or holds more than `maxBytes`, setting
    // `tooLarge` (if given) in that last case, where the reading itself went well. Never
    // allocates more than the file holds.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                         std::string* error, bool* tooLarge = nullptr);

    // Creates `folder` and its missing parents, syncing the folder that holds each new one.
    static bool CreateFolder(const std::string& folder, std::string* error);
    // Makes the names made, moved or removed in `folder` survive a crash. A file system that
    // cannot sync a folder at all counts as done.
    static bool SyncFolder(const std::string& folder, std::string* error);

    // Moves `path` out of the way to the first free name of "<path>.bad", "<path>.bad.2",
    // "<path>.bad.3", ..., never replacing anything there, then syncs the folder. Gives the new
    // name once the file is moved; `error` is then empty, or says why the folder sync failed.
    // None, with `error`, when it could not be moved (the file is where it was).
    static std::optional<std::string> KeepAside(const std::string& path, std::string* error);

    // "<path>.tmp-<pid>": where Write puts the new bytes before they replace `path`.
    static std::string TemporaryPath(const std::string& path);
    // A file name of that form (a name, ".tmp-", then a process id): what a Write cut short leaves.
    static bool IsTemporaryName(const std::string& name);

    // "<what>: <the system's reason for err>", as every error of these reads.
    static std::string WithReason(const std::string& what, int err);

    // For tests: the next folder sync fails with `err`, as if the system had said so.
    static void FailNextFolderSync(int err);
};

} // namespace engine
