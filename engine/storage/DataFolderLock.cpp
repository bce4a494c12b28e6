#include "engine/storage/DataFolderLock.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

namespace {

int g_fd = -1;

DataFolderLock::Outcome Unwritable(const std::string& folder, const std::string& reason) {
    Log::Error("Progress cannot be saved: the data folder '" + folder + "' cannot be written (" + reason + ")");
    return DataFolderLock::Outcome::Unwritable;
}

// The id the holder wrote, or empty (it may not have written it yet).
std::string HolderId(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string id;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
    return id;
}

// With the lock held no other copy is writing here, so every temporary is a leftover, whatever
// its process id says now (ids are reused, and in a container every run may get the same one).
void RemoveLeftovers(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // Never a link: AtomicFile makes none, so one with that name is somebody else's.
        if (!AtomicFile::IsTemporaryName(name) ||
            it->symlink_status(typeError).type() != std::filesystem::file_type::regular)
            continue;
        const std::string path = it->path().string();
        if (::unlink(path.c_str()) == 0)
            Log::Info("Removed '" + path + "', a save that an earlier run left unfinished");
        else
            Log::Warning("Could not remove '" + path + "', a save that an earlier run left unfinished: " +
                         std::strerror(errno));
    }
}

} // namespace

DataFolderLock::Outcome DataFolderLock::Acquire() {
    Release();
    const std::string folder = Storage::PersistentDataPath();
    std::string error;
    if (!AtomicFile::CreateFolder(folder, &error)) return Unwritable(folder, error);

    const std::string path = Storage::PathFor(kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Unwritable(folder, AtomicFile::WithReason("cannot create '" + path + "'", errno));

    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0 && errno == EWOULDBLOCK) {
        const std::string holder = HolderId(fd);
        ::close(fd);
        Log::Error("Another copy of the game is using the data folder '" + folder + "'" +
                   (holder.empty() ? "" : " (process " + holder + ")") +
                   "; close it first, or give this one another --data-dir");
        return Outcome::InUse;
    }
    if (rc != 0) {
        Log::Warning(AtomicFile::WithReason("Cannot lock the data folder '" + folder + "'", errno) +
                     "; a second copy of the game on it would not be noticed");
        ::close(fd);
        return Outcome::Unlocked;
    }
    g_fd = fd;

    // Writing the id is also the proof that the folder takes writes, before any save needs it.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0)
        return Unwritable(folder, AtomicFile::WithReason("cannot write '" + path + "'", errno));
    const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
    if (written != static_cast<ssize_t>(id.size()))
        return Unwritable(folder, AtomicFile::WithReason("cannot write '" + path + "'", written < 0 ? errno : ENOSPC));

    RemoveLeftovers(folder);
    return Outcome::Held;
}

void DataFolderLock::Release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
}

} // namespace engine
