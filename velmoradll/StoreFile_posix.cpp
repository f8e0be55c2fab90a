#include "velmoradll/StoreFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmoradll {

namespace {

// A settings file is a few kilobytes; anything this large is not one and is left alone.
constexpr off_t cMaxStoreSize = 64 * 1024 * 1024;

// Owns a file descriptor.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : fd(descriptor) {}
    ~TDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd; }
    bool Close() {
        int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }

private:
    int fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

TFileContents ReadWholeFile(const std::filesystem::path& file) {
    TDescriptor fd(OpenRetrying(file.c_str(), O_RDONLY));
    if (fd.Get() < 0)
        return {errno == ENOENT || errno == ENOTDIR ? TFileState::Missing : TFileState::Unreadable,
                {}};
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > cMaxStoreSize)
        return {TFileState::Unreadable, {}};
    TFileContents contents{TFileState::Read, {}};
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || static_cast<off_t>(contents.text.size()) + n > cMaxStoreSize)
            return {TFileState::Unreadable, {}};
        if (n == 0)
            break;
        contents.text.append(chunk, static_cast<std::size_t>(n));
    }
    return contents;
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view text,
                      const std::filesystem::path& permissionsFrom) {
    mode_t mode = 0644;
    struct stat info {};
    if (::stat(permissionsFrom.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    TDescriptor fd(OpenRetrying(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode));
    if (fd.Get() < 0)
        return false;
    ::fchmod(fd.Get(), mode); // an older temporary file may have other permissions
    while (!text.empty()) {
        ssize_t n = ::write(fd.Get(), text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::fsync(fd.Get()) == 0 && fd.Close();
}

bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The rename itself is durable only once the folder is flushed.
    std::filesystem::path folder = to.parent_path().empty() ? "." : to.parent_path();
    TDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return true;
}

void RemoveFileQuietly(const std::filesystem::path& file) {
    ::unlink(file.c_str());
}

std::filesystem::path DefaultStorePath() {
    if (const char* store = std::getenv("VELMORA_STORE"); store && *store)
        return store;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "velmora" / "Velmora.ini";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "velmora" / "Velmora.ini";
    return {};
}

TFileLock::TFileLock(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
    int fd = OpenRetrying(file.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0)
        return;
    handle = fd;
    // flock belongs to the open file description, so two locks of one process also exclude
    // each other. Polling keeps the wait bounded.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TFileLock::~TFileLock() {
    if (handle >= 0)
        ::close(static_cast<int>(handle)); // releases the lock
}

} // namespace velmoradll
