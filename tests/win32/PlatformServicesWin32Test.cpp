#include "platform/ExecutablePath.h"
#include "platform/PlatformServices.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <thread>
#include <windows.h>

using namespace platform;

namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring ReadUtf8(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
}

} // namespace

TEST(PlatformServicesWin32, SystemDirectoryIsAnExistingFolderWithTheSystemLibraries) {
    TSystemServices services;
    const std::wstring system = services.SystemDirectoryPath();
    ASSERT_FALSE(system.empty());
    EXPECT_TRUE(IsFolder(system)) << fs::path(system).string();
    EXPECT_FALSE(services.FileExists(system));
    // The way the launcher tests for the runtime: the system directory, a separator, a name.
    EXPECT_TRUE(services.FileExists(system + L"\\kernel32.dll"));
}

TEST(PlatformServicesWin32, FileHeldOpenWithoutSharingStillExists) {
    TScratchFolder scratch(L"velmora-held-open");
    const fs::path file = scratch.path / "d3d9.dll";
    std::ofstream(file) << "x";
    const std::unique_ptr<void, decltype(&CloseHandle)> held(
        CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        &CloseHandle);
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(TSystemServices().FileExists(file.wstring()));
}

TEST(PlatformServicesWin32, LinkExistsWhenItsTargetIsAFile) {
    TScratchFolder scratch(L"velmora-links");
    std::ofstream(scratch.path / "d3d9.dll") << "x";
    fs::create_directory(scratch.path / "folder");
    struct TCase {
        const wchar_t* link;
        const wchar_t* target;
        DWORD flags;
        bool exists;
    };
    const TCase cases[] = {
        {L"to-file.dll", L"d3d9.dll", 0, true},
        {L"to-nothing.dll", L"missing.dll", 0, false},
        {L"to-folder", L"folder", SYMBOLIC_LINK_FLAG_DIRECTORY, false},
    };
    TSystemServices services;
    for (const auto& c : cases) {
        const fs::path link = scratch.path / c.link;
        CreateSymbolicLinkW(link.c_str(), (scratch.path / c.target).c_str(),
                            c.flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        // The link itself, not its target: absent when the system made none. Windows only: Wine
        // 8 reports success without making one and makes no other reparse point either
        // (FSCTL_SET_REPARSE_POINT, a junction's, fails with ERROR_NOT_SUPPORTED), and a hard
        // link is no reparse point; Windows without developer mode refuses to make one. Under
        // Wine the rule for links runs in WhatALinkResolvesToDecidesWhetherItIsAFile.
        if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "Windows only: this system makes no symbolic links (Wine makes "
                            "none, Windows only in developer mode or for an administrator)";
        EXPECT_EQ(services.FileExists(link.wstring()), c.exists) << link.string();
    }
}

// The rule for links with the attributes a link has and, as its path, where it leads: opening a
// link without FILE_FLAG_OPEN_REPARSE_POINT opens what it resolves to, so a path to the target
// itself is opened the same way. Runs where no link can be made, Wine included.
TEST(PlatformServicesWin32, WhatALinkResolvesToDecidesWhetherItIsAFile) {
    TScratchFolder scratch(L"velmora-link-rule");
    const fs::path file = scratch.path / "d3d9.dll";
    std::ofstream(file) << "x";
    const fs::path held = scratch.path / "d3dx9_35.dll";
    std::ofstream(held) << "x";
    fs::create_directory(scratch.path / "folder");
    const std::unique_ptr<void, decltype(&CloseHandle)> holding(
        CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        &CloseHandle);
    ASSERT_NE(holding.get(), INVALID_HANDLE_VALUE);

    // A symbolic link to a file has no folder flag, whatever its target is; a symbolic link to a
    // folder and a junction have it.
    constexpr DWORD cFileLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE;
    constexpr DWORD cFolderLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    struct TCase {
        const char* what;
        fs::path target;
        DWORD attributes;
        bool exists;
    };
    const TCase cases[] = {
        {"a link to a file", file, cFileLink, true},
        {"a link to a file held open without sharing", held, cFileLink, true},
        {"a link to nothing", scratch.path / "missing.dll", cFileLink, false},
        {"a link to a file in a missing folder", scratch.path / "none" / "d3d9.dll", cFileLink,
         false},
        {"a file link whose target is a folder", scratch.path / "folder", cFileLink, false},
        {"a folder link or a junction, wherever it leads", file, cFolderLink, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExistsWithAttributes(c.target.wstring(), c.attributes), c.exists) << c.what;
}

// The stand-in game (testdata\Velmora.exe) writes Velmora.marker beside itself: its working
// directory, a new line, its command line. While Velmora.hold exists beside it, it waits first.
TEST(PlatformServicesWin32, ShellOpenStartsTheGameInTheCurrentDirectoryWithoutWaiting) {
    const fs::path standIn = fs::path(OwnExecutableFolder()) / "testdata" / "Velmora.exe";
    ASSERT_TRUE(fs::exists(standIn)) << standIn.string();
    TScratchFolder scratch(L"velmora-shell-open");
    fs::copy_file(standIn, scratch.path / "Velmora.exe");
    const fs::path hold = scratch.path / "Velmora.hold";
    const fs::path marker = scratch.path / "Velmora.marker";
    std::ofstream(hold) << "wait";

    TSystemServices services;
    {
        TScopedCurrentDirectory current(scratch.path);
        services.ShellOpen(L"Velmora.exe");
    }
    // Had ShellOpen waited for the game to end, the game would have given up holding and left
    // its marker by now.
    EXPECT_FALSE(fs::exists(marker)) << "ShellOpen waited for the game";

    fs::remove(hold);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(marker)) << "the game did not start";

    const std::wstring report = ReadUtf8(marker);
    const size_t newline = report.find(L'\n');
    ASSERT_NE(newline, std::wstring::npos) << fs::path(report).string();
    EXPECT_TRUE(fs::equivalent(fs::path(report.substr(0, newline)), scratch.path))
        << "working directory: " << fs::path(report.substr(0, newline)).string();
    EXPECT_NE(report.find(L"Velmora.exe", newline), std::wstring::npos)
        << "command line: " << fs::path(report.substr(newline + 1)).string();

    // The game has ended once its marker is there; give it a moment to release its image before
    // the folder is removed.
    std::error_code ec;
    for (int i = 0; i < 40 && !fs::remove(scratch.path / "Velmora.exe", ec); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
