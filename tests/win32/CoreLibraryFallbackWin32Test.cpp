// Binding the core library on a Windows whose LoadLibraryExW refuses the LOAD_LIBRARY_SEARCH_
// flags as an invalid parameter, as Windows 7 without update KB2533623 does.

#include "corelib/OpenLibrary_win.h"
#include "corelib/VelmoraDLL_Import.h"
#include "platform/ExecutablePath.h"
#include "platform/Utf8.h"
#include "tests/support/CoreOverride.h"
#include "tests/support/LoadLibraryOverride.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

using namespace corelib;

namespace {

namespace fs = std::filesystem;

constexpr DWORD cSearchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                               LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_USER_DIRS |
                               LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;

// The flags of every load call the binding made, in order.
std::vector<DWORD> gCalls;

HMODULE WINAPI LoadWithoutSearchFlags(LPCWSTR path, HANDLE reserved, DWORD flags) {
    gCalls.push_back(flags);
    if (flags & cSearchFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryExW(path, reserved, flags);
}

DWORD gRefusal = 0;

HMODULE WINAPI LoadRefusing(LPCWSTR, HANDLE, DWORD flags) {
    gCalls.push_back(flags);
    SetLastError(gRefusal);
    return nullptr;
}

std::string SystemText(DWORD code) {
    wchar_t text[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, 512, nullptr);
    std::wstring message = text;
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return platform::ToUtf8(message);
}

std::wstring DllDirectory() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetDllDirectoryW(MAX_PATH + 1, folder);
    return folder;
}

fs::path TestData() {
    return fs::path(platform::OwnExecutableFolder()) / "testdata";
}

// What the binding says when it refuses the library, which the message must name; the test
// fails, saying why the load must fail, when it does not.
std::string RefusalOf(const fs::path& library, const char* whyItMustFail) {
    try {
        LoadCoreLibrary(library);
    } catch (const ECoreLibraryError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(platform::ToUtf8(library.wstring())), std::string::npos) << message;
        return message;
    }
    ADD_FAILURE() << whyItMustFail;
    return {};
}

// The binding keeps a bound library loaded for the process; unloading it afterwards unloads its
// imports too, so that the next test finds them unloaded, as a fresh launcher does.
class TUnloadedAfterwards {
public:
    explicit TUnloadedAfterwards(fs::path library) : path(std::move(library)) {}
    ~TUnloadedAfterwards() {
        if (HMODULE module = GetModuleHandleW(path.c_str()))
            FreeLibrary(module);
    }
    TUnloadedAfterwards(const TUnloadedAfterwards&) = delete;
    TUnloadedAfterwards& operator=(const TUnloadedAfterwards&) = delete;

private:
    const fs::path path;
};

class CoreLibraryFallbackWin32 : public testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }

    TScopedCoreOverride keepPrevious{Core()};
};

// The game ships the DLLs its library imports beside its executable: the older way finds them
// there too. GameRuntime.dll sits beside this test program only, not beside the library, nor in
// the current directory, which the search would otherwise reach.
TEST_F(CoreLibraryFallbackWin32, RefusedSearchFlagsLoadTheOlderWayAndBind) {
    const fs::path library = TestData() / "dependent" / "VelmoraDLL.dll";
    const TScratchFolder elsewhere(L"velmora-fallback-elsewhere");
    const TScopedCurrentDirectory current(elsewhere.path);
    ASSERT_EQ(GetModuleHandleW(L"GameRuntime.dll"), nullptr) << "loaded before: proves nothing";
    const TUnloadedAfterwards unload(library);
    const std::wstring dllDirectoryBefore = DllDirectory();
    {
        const TScopedLoadLibraryOverride windows7(&LoadWithoutSearchFlags);
        LoadCoreLibrary(library);
    }
    ASSERT_NE(Core().MAP_RandomSeed, nullptr);
    EXPECT_EQ(Core().MAP_RandomSeed(), 4242) << "the seed comes from GameRuntime.dll";
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1], DWORD(LOAD_WITH_ALTERED_SEARCH_PATH));
    // The DLL directory is handed down to the game: the binding leaves it as it was.
    EXPECT_EQ(DllDirectory(), dllDirectoryBefore);
}

// Where the import of a library sits decides whether the older way loads it: beside the library,
// yes; only in the current directory, never, and the message names the library and why.
TEST_F(CoreLibraryFallbackWin32, OlderWayFindsImportsBesideTheLibraryNeverInTheCurrentDirectory) {
    struct TCase {
        const char* name;
        bool importBesideTheLibrary;
    };
    for (const TCase& c : {TCase{"beside", true}, TCase{"current-directory", false}}) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        TScratchFolder scratch(fs::path(L"velmora-fallback-") += c.name);
        fs::create_directories(scratch.path / "library");
        fs::create_directories(scratch.path / "current");
        const fs::path library = scratch.path / "library" / "PlantedCore.dll";
        fs::copy_file(TestData() / "planted" / "PlantedCore.dll", library);
        fs::copy_file(TestData() / "planted" / "PlantedRuntime.dll",
                      scratch.path / (c.importBesideTheLibrary ? "library" : "current") /
                          "PlantedRuntime.dll");
        const TScopedCurrentDirectory current(scratch.path / "current");
        ASSERT_EQ(GetModuleHandleW(L"PlantedRuntime.dll"), nullptr) << "loaded before";
        const TUnloadedAfterwards unload(library);

        const TScopedLoadLibraryOverride windows7(&LoadWithoutSearchFlags);
        if (c.importBesideTheLibrary) {
            LoadCoreLibrary(library);
            EXPECT_EQ(Core().MAP_RandomSeed(), 4242);
            continue;
        }
        const std::string message =
            RefusalOf(library, "an import taken from the current directory");
        EXPECT_NE(message.find(SystemText(ERROR_MOD_NOT_FOUND)), std::string::npos) << message;
        EXPECT_EQ(message.find(SystemText(ERROR_INVALID_PARAMETER)), std::string::npos)
            << "the first refusal is no reason the reader can act on: " << message;
        EXPECT_EQ(gCalls.size(), 2u);
        // With the current directory in the search order the same load succeeds: the refusal
        // above came from the search order, not from the files.
        HMODULE loaded = LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        EXPECT_NE(loaded, nullptr) << "the control load failed: the case proves nothing";
        if (loaded)
            FreeLibrary(loaded);
    }
}

// Only the refusal of the flags is a reason to try the older way; any other failure is the
// library's own and is reported as it is, naming the file.
TEST_F(CoreLibraryFallbackWin32, OtherFailuresAreNotRetried) {
    const fs::path library = TestData() / "dependent" / "VelmoraDLL.dll";
    for (DWORD refusal : {DWORD(ERROR_MOD_NOT_FOUND), DWORD(ERROR_FILE_NOT_FOUND),
                          DWORD(ERROR_ACCESS_DENIED), DWORD(ERROR_BAD_EXE_FORMAT)}) {
        SCOPED_TRACE(refusal);
        gCalls.clear();
        gRefusal = refusal;
        const TScopedLoadLibraryOverride refusing(&LoadRefusing);
        const std::string message = RefusalOf(library, "a refused load must fail");
        EXPECT_NE(message.find(SystemText(refusal)), std::string::npos) << message;
        EXPECT_EQ(gCalls.size(), 1u);
    }
}

} // namespace
