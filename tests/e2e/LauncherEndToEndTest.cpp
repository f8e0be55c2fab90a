// The real VelmoraLauncher.exe started as a process from an installed folder (the launcher, the
// stand-in core library in its ext folder, the stand-in game): its window, a save, the game start,
// the end of the program, and a start without its core library.

#include "support/ProcessWindow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

const wchar_t* const cMainCaption = L"Velmora by Velmora Games, Version 1.0.0";

fs::path BinDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// A player's folder: the launcher, ext\VelmoraDLL.dll and (optionally) the game beside it.
struct TInstall {
    fs::path folder;
    fs::path store;
    fs::path trace;

    explicit TInstall(bool withCore = true, bool withGame = true) {
        folder =
            fs::temp_directory_path() / ("velmora-e2e-" + std::to_string(GetCurrentProcessId()) +
                                         "-" + std::to_string(GetTickCount64()));
        fs::create_directories(folder / "ext");
        fs::copy_file(BinDir() / "VelmoraLauncher.exe", folder / "VelmoraLauncher.exe");
        if (withCore)
            fs::copy_file(BinDir() / "ext" / "VelmoraDLL.dll", folder / "ext" / "VelmoraDLL.dll");
        if (withGame)
            fs::copy_file(BinDir() / "testdata" / "Velmora.exe", folder / "Velmora.exe");
        store = folder / "store.ini";
        trace = folder / "core-trace.txt";
        SetEnvironmentVariableW(L"VELMORA_STORE", store.c_str());
        SetEnvironmentVariableW(L"VELMORA_CORE_TRACE", trace.c_str());
    }
    ~TInstall() {
        SetEnvironmentVariableW(L"VELMORA_STORE", nullptr);
        SetEnvironmentVariableW(L"VELMORA_CORE_TRACE", nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The launcher process, started from a folder other than its own.
struct TLauncher {
    PROCESS_INFORMATION process{};

    explicit TLauncher(const TInstall& install) {
        std::wstring command = L"\"" + (install.folder / "VelmoraLauncher.exe").wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        fs::path elsewhere = fs::temp_directory_path();
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   elsewhere.c_str(), &startup, &process));
    }
    ~TLauncher() {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DWORD WaitExit(DWORD timeoutMs) {
        if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForFile(const fs::path& path, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (fs::exists(path) && fs::file_size(path) > 0)
            return true;
        Sleep(50);
    }
    return false;
}

int StoredInt(const fs::path& store, const wchar_t* section, const wchar_t* key) {
    return static_cast<int>(GetPrivateProfileIntW(section, key, -999999, store.c_str()));
}

TEST(LauncherEndToEnd, SaveAndPlayStoresTheSettingsStartsTheGameAndClosesCleanly) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, 20000);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_EQ(ProcessWindow::Text(window), cMainCaption);

    HWND save = ProcessWindow::FindChildByText(window, L"Save and play game");
    ASSERT_NE(save, nullptr);
    PostMessageW(save, BM_CLICK, 0, 0);

    fs::path marker = install.folder / "Velmora.marker";
    ASSERT_TRUE(WaitForFile(marker, 15000)) << "the game was not started";
    std::string started = ReadAll(marker);
    // The game runs in the launcher's own folder, whatever folder the launcher was started in.
    EXPECT_NE(started.find(install.folder.filename().string()), std::string::npos) << started;

    const fs::path& store = install.store;
    ASSERT_TRUE(fs::exists(store));
    EXPECT_EQ(StoredInt(store, L"Game", L"screenResW") > 0, true);
    EXPECT_EQ(StoredInt(store, L"Game", L"fullscreen"), 0);
    EXPECT_EQ(StoredInt(store, L"Game", L"screenVSync"), 0);
    EXPECT_EQ(StoredInt(store, L"Game", L"cMaxEnemies"), 50);
    EXPECT_EQ(StoredInt(store, L"Game", L"cMaxTrees"), 1200);
    EXPECT_EQ(StoredInt(store, L"Game", L"cMapSizeX"), 10000);
    EXPECT_EQ(StoredInt(store, L"Game", L"cMapSizeZ"), 10000);
    EXPECT_EQ(StoredInt(store, L"Game", L"cTreeRadius"), 100);
    EXPECT_EQ(StoredInt(store, L"Game", L"invertMouse"), 0);
    EXPECT_EQ(StoredInt(store, L"Game", L"clockSecondsAdvance"), 60);
    EXPECT_EQ(StoredInt(store, L"Game", L"maxHitsTillDeath"), 50);
    EXPECT_NE(StoredInt(store, L"Game", L"screenResH"), -999999);
    EXPECT_NE(StoredInt(store, L"Game", L"screenResB"), -999999);
    EXPECT_NE(StoredInt(store, L"MapGen32", L"seed_value"), -999999);

    // The launcher stays open after starting the game; closing its window ends it cleanly.
    EXPECT_TRUE(IsWindow(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(10000), 0u);
    std::string trace = ReadAll(install.trace);
    EXPECT_NE(trace.rfind("COR_Uninitialize"), std::string::npos) << trace;
    EXPECT_GT(trace.rfind("COR_Uninitialize"), trace.rfind("COR_Initialize")) << trace;
}

TEST(LauncherEndToEnd, MissingCoreLibraryIsNamedAndEndsTheStart) {
    TInstall install(/*withCore=*/false, /*withGame=*/false);
    TLauncher launcher(install);
    HWND box = ProcessWindow::WaitVisible(launcher.process.dwProcessId, 20000, L"#32770");
    ASSERT_NE(box, nullptr) << "no error box";
    // The box names the file it looked for.
    std::wstring texts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM all) -> BOOL {
            *reinterpret_cast<std::wstring*>(all) += ProcessWindow::Text(child) + L"\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    EXPECT_NE(texts.find(L"VelmoraDLL.dll"), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(launcher.WaitExit(10000), 1u);
}

// What Windows and Explorer read from the executable itself: the manifest (per-monitor DPI
// awareness v2, common controls 6, run as the invoking user), the program icon in every size from
// 16 to 256 pixels, and the version record naming the product. Read statically, as Explorer
// does: Wine reports no DPI context at run time.
void CheckEmbeddedResources(const fs::path& path) {
    HMODULE exe = LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);
    HRSRC manifest = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    std::string text(static_cast<const char*>(LockResource(LoadResource(exe, manifest))),
                     SizeofResource(exe, manifest));
    EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("6.0.0.0"), std::string::npos);
    EXPECT_NE(text.find("asInvoker"), std::string::npos);

    // The icon group: a header of three WORDs, then 14-byte entries starting with the width
    // (0 meaning 256).
    HRSRC group = FindResourceW(exe, L"MAINICON", MAKEINTRESOURCEW(14));
    ASSERT_NE(group, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(exe, group)));
    const int count = bytes[4] | (bytes[5] << 8);
    std::set<int> widths;
    for (int i = 0; i < count; ++i) {
        const int width = bytes[6 + 14 * i];
        widths.insert(width == 0 ? 256 : width);
    }
    EXPECT_EQ(*widths.begin(), 16);
    EXPECT_EQ(*widths.rbegin(), 256);
    EXPECT_TRUE(widths.count(32) && widths.count(48));
    HRSRC artwork = FindResourceW(exe, L"MAINARTWORK", MAKEINTRESOURCEW(2));
    EXPECT_NE(artwork, nullptr);
    FreeLibrary(exe);

    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    UINT translationSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &translationSize));
    for (const wchar_t* name : {L"ProductName", L"FileDescription"}) {
        wchar_t key[64];
        swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        wchar_t* value = nullptr;
        UINT valueSize = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&value), &valueSize));
        EXPECT_EQ(std::wstring(value), L"VelmoraLauncher") << name;
    }
}

TEST(LauncherEndToEnd, ResourcesAreEmbedded) {
    CheckEmbeddedResources(BinDir() / "VelmoraLauncher.exe");
}

// The 32-bit release program that the package ships (built by the windows-x86 preset).
TEST(LauncherEndToEnd, ReleaseProgramCarriesTheSameResources) {
    const fs::path release =
        fs::path(VELMORA_SOURCE_DIR) / "build" / "windows-x86" / "bin" / "VelmoraLauncher.exe";
    if (!fs::exists(release))
        GTEST_SKIP() << "the windows-x86 preset has not been built";
    CheckEmbeddedResources(release);
}

} // namespace
