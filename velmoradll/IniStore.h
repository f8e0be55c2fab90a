#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmoradll {

// The settings file on disk, shared with the running game. Every read sees the file as it is
// now. Every write takes the lock file beside the store, re-reads the file, changes the one key,
// writes the whole text to a temporary file beside the store, flushes it to the disk and puts it
// in the old file's place in one step: other writers' keys are never lost, and a crash at any
// moment leaves either the old or the new complete file. A file that cannot be read gives no
// values and is never written over.
class TIniStore {
public:
    explicit TIniStore(std::filesystem::path storeFile);

    const std::filesystem::path& File() const { return file; }
    std::filesystem::path TemporaryFile() const;
    std::filesystem::path LockFile() const;

    // The stored value, or nothing when the key, the file or the place is missing, or the file
    // cannot be read.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Stores the value; false when it was not stored (no place, lock not taken within the
    // timeout, file unreadable, names not writable, disk error). The old file then stays.
    bool Write(std::string_view section, std::string_view key, std::string_view value) const;

    // How long a write waits for another writer.
    std::chrono::milliseconds lockTimeout{5000};

    // Test seam: runs once the new text is flushed to the temporary file, just before it
    // replaces the store. A test throws here to stand for a crash at the worst moment.
    std::function<void()> beforeReplace;

private:
    std::filesystem::path file;
};

} // namespace velmoradll
