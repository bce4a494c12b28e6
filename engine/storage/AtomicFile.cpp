#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = AtomicFile::WithReason(what, err);
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : ".";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Close reports errors that a delayed write may only show here.
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

int g_failNextFolderSync = 0;

// Errors that mean the file system cannot sync a folder at all, not that a sync failed: EINVAL
// is fsync's answer for a kind of file it cannot sync (some FUSE and network file systems give
// it for folders), ENOTSUP/EOPNOTSUPP is what others give, and EROFS comes only from a
// read-only mount, where nothing of ours can be waiting to reach the disk. EIO, ENOSPC and
// EDQUOT are real failures: what was written may be lost.
bool CannotSyncFolders(int err) {
    return err == EINVAL || err == EROFS || err == ENOTSUP || err == EOPNOTSUPP;
}

bool IsFolder(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// 0, the errno of what failed, or -1 when a folder would not sync (`syncError` says which).
// Makes the missing parents first.
int MakeFolder(const std::filesystem::path& folder, std::string* syncError) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder)
        if (int err = MakeFolder(parent, syncError)) return err;
    if (::mkdir(folder.c_str(), 0755) != 0) {
        const int err = errno;
        // Made by someone else in between: as good as ours.
        return err == EEXIST && IsFolder(folder.c_str()) ? 0 : err;
    }
    // The new folder's name lives in its parent.
    std::string error;
    if (!AtomicFile::SyncFolder(parent.empty() ? "." : parent.string(), &error)) {
        if (syncError) *syncError = error;
        return -1;
    }
    return 0;
}

// 0 or the errno; never replaces anything at `to`.
int MoveWithoutReplacing(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: a hard link refuses an existing name just as surely.
    if (::link(from, to) == 0) {
        // Should the old name stay too, the copy aside is still whole and the next save replaces it.
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    // Nor hard links (FAT): look first. In a locked data folder nothing else makes names.
    struct stat st {};
    if (::lstat(to, &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// Past this many kept copies something is wrong with the folder, not with one file.
constexpr int kMaxAsideNames = 1000;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    const std::string folder = FolderOf(path);
    if (!CreateFolder(folder, error)) return false;

    const std::string temp = TemporaryPath(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) return Fail(error, "cannot create '" + temp + "'", errno);

    auto failAndClean = [&](const std::string& what) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, what, err);
    };
    if (!WriteAll(fd.get(), bytes)) return failAndClean("cannot write '" + temp + "'");
    if (::fsync(fd.get()) != 0) return failAndClean("cannot sync '" + temp + "'");
    if (fd.Close() != 0) return failAndClean("cannot close '" + temp + "'");
    if (::rename(temp.c_str(), path.c_str()) != 0) return failAndClean("cannot replace '" + path + "'");

    // The new name is only durable once the folder is synced: until then a crash may bring the
    // old file back, so a failed sync is a failed save.
    return SyncFolder(folder, error);
}

std::string AtomicFile::TemporaryPath(const std::string& path) {
    return path + std::string(kTemporaryMark) + std::to_string(::getpid());
}

bool AtomicFile::IsTemporaryName(const std::string& name) {
    const std::size_t at = name.rfind(kTemporaryMark);
    if (at == std::string::npos || at == 0) return false;
    const std::size_t pid = at + kTemporaryMark.size();
    return pid < name.size() && name.find_first_not_of("0123456789", pid) == std::string::npos;
}

std::string AtomicFile::WithReason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool AtomicFile::CreateFolder(const std::string& folder, std::string* error) {
    std::string syncError;
    const int err = MakeFolder(folder, &syncError);
    if (err == 0) return true;
    if (err < 0) {
        if (error) *error = syncError;
        return false;
    }
    return Fail(error, "cannot create folder '" + folder + "'", err);
}

bool AtomicFile::SyncFolder(const std::string& folder, std::string* error) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return Fail(error, "cannot sync folder '" + folder + "'", errno);
    int rc;
    if (g_failNextFolderSync != 0) {
        errno = g_failNextFolderSync;
        g_failNextFolderSync = 0;
        rc = -1;
    } else {
        while ((rc = ::fsync(dir.get())) != 0 && errno == EINTR) {
        }
    }
    if (rc == 0 || CannotSyncFolders(errno)) return true;
    return Fail(error, "cannot sync folder '" + folder + "'", errno);
}

std::optional<std::string> AtomicFile::KeepAside(const std::string& path, std::string* error) {
    const std::string folder = FolderOf(path);
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        const int err = MoveWithoutReplacing(path.c_str(), aside.c_str());
        if (err == EEXIST || err == ENOTEMPTY) continue;
        if (err != 0) {
            Fail(error, "cannot move it to '" + aside + "'", err);
            return std::nullopt;
        }
        std::string syncError;
        SyncFolder(folder, &syncError);
        if (error) *error = syncError;
        return aside;
    }
    if (error) *error = "every name from '" + path + ".bad' to '.bad." + std::to_string(kMaxAsideNames) + "' is taken";
    return std::nullopt;
}

void AtomicFile::FailNextFolderSync(int err) { g_failNextFolderSync = err; }

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::string& path, std::size_t maxBytes,
                                                          std::string* error, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // Non-blocking, so that a pipe put in the file's place cannot hold the game up.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        Fail(error, "cannot open '" + path + "'", errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        Fail(error, "cannot read '" + path + "'", errno);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        Fail(error, "cannot read '" + path + "'", EISDIR);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = "cannot read '" + path + "': not a regular file";
        return std::nullopt;
    }
    auto tooBig = [&] {
        if (error) *error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooBig();

    // Read to the end rather than trusting the size, but never past the bound.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot read '" + path + "'", errno);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooBig();
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

} // namespace engine
