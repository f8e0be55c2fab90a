#pragma once

// The operating-system services the launcher's save-and-launch road uses, behind one
// replaceable object so that headless tests can stand in for the system.

#include <cstdint>
#include <string>

namespace platform {

// The services: system directory, file test, shell open and the change of the process's current
// directory.
class TPlatformServices {
public:
    virtual ~TPlatformServices() = default;

    // The system directory of this process (where the Direct3D runtime files live on Windows).
    virtual std::wstring SystemDirectoryPath() = 0;

    // True when the path names a file, not a folder; a symbolic link counts when its target
    // can be opened for reading or is held open by another process.
    virtual bool FileExists(const std::wstring& path) = 0;

    // Asks the shell to open a file (start a program) or a web address with its default verb;
    // returns at once, neither the outcome nor the started program is waited for.
    virtual void ShellOpen(const std::wstring& fileOrUrl) = 0;

    // Makes the folder the process's current directory, which relative paths (the game
    // executable) resolve in; false when it cannot. Not named SetCurrentDirectory: windows.h
    // would rename that to SetCurrentDirectoryW in some translation units and not in others.
    virtual bool ChangeCurrentDirectory(const std::wstring& path) = 0;
};

// The real services of this system.
class TSystemServices final : public TPlatformServices {
public:
    std::wstring SystemDirectoryPath() override;
    bool FileExists(const std::wstring& path) override;
    void ShellOpen(const std::wstring& fileOrUrl) override;
    bool ChangeCurrentDirectory(const std::wstring& path) override;
};

#ifdef _WIN32
// The file test once the system has given the path's attributes (GetFileAttributesW's answer,
// never INVALID_FILE_ATTRIBUTES): a folder is no file, anything else that is no reparse point is
// one, and a reparse point (a symbolic link, a junction) counts when what it resolves to opens as
// a file. Apart from FileExists so that the rule for links can be checked with the attributes a
// link has where the system makes no links (Wine 8 makes none).
bool FileExistsWithAttributes(const std::wstring& path, uint32_t attributes);
#endif

// The services every caller goes through: the system's, unless a test has put others here.
extern TPlatformServices* gServices;

inline TPlatformServices& Services() {
    return *gServices;
}

} // namespace platform
