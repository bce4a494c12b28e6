#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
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
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot create folder '" + folder.string() + "'", ec.value());

    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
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

    // The new name is only durable once the folder is synced. Best effort: the file is already
    // replaced, so a folder that refuses to sync is no reason to report failure.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::string& path, std::size_t maxBytes,
                                                          std::string* error) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        Fail(error, "cannot open '" + path + "'", errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        Fail(error, "cannot read '" + path + "'", errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(error, "cannot read '" + path + "'", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        if (error) *error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }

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
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            if (error) *error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

} // namespace engine
