#pragma once

// The few file operations the settings store needs, done with each system's own calls
// (wide-character paths on Windows).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmoradll {

enum class TFileState {
    Missing,   // no such file: reads give defaults, a write creates it
    Read,      // text holds the whole file
    Unreadable // exists but cannot be read (locked, no access, a folder, too large)
};

struct TFileContents {
    TFileState state = TFileState::Missing;
    std::string text;
};

TFileContents ReadWholeFile(const std::filesystem::path& file);

// Creates or truncates the file, writes the text and flushes it to the disk. On Linux the new
// file takes the permissions of permissionsFrom when that exists.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view text,
                      const std::filesystem::path& permissionsFrom);

// Puts from in the place of to in one step: a reader sees either the old or the new file.
bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

void RemoveFileQuietly(const std::filesystem::path& file);

// Where the settings live: the file named by VELMORA_STORE when set, else the user's own
// settings folder (%LOCALAPPDATA%\Velmora\Velmora.ini on Windows,
// $XDG_CONFIG_HOME/velmora/Velmora.ini or ~/.config/velmora/Velmora.ini on Linux).
// Empty when no place is known.
std::filesystem::path DefaultStorePath();

// An exclusive lock on a file, held by this object across processes (LockFileEx / flock) and
// between two objects of the same process. Waits up to the timeout for another holder.
class TFileLock {
public:
    TFileLock(const std::filesystem::path& file, std::chrono::milliseconds timeout);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    bool Held() const { return held; }

private:
    std::intptr_t handle = -1; // HANDLE or file descriptor
    bool held = false;
};

} // namespace velmoradll
