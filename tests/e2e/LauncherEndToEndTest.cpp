// The real VelmoraLauncher.exe started as a process from an installed folder (the launcher, the
// stand-in core library in its ext folder, the stand-in game): its window, a save, the game start,
// the end of the program, and a start without its core library. (With a controller:
// ControllerEndToEndTest.cpp.)

#include "corelib/VelmoraDLL_Import.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "platform/UserLanguages.h"
#include "tests/support/CoreOverride.h"
#include "tests/support/GameSettings.h"
#include "tests/support/InstalledLauncher.h"
#include "tests/support/PreviewHostForm.h"
#include "tests/support/ProcessWindow.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RequiredBuild.h"
#include "tests/support/ScreenCapture.h"
#include "translation/Translation.h"
#include "ui/Bitmap32.h"
#include "ui/PngDecoder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

const wchar_t* const cMainCaption = L"Velmora by Velmora Games, Version 1.0.0";
// The program's own four-part version, as the build declares it (the caption above shows the
// game's version, read from the core library).
const std::string cFileVersionText =
    std::to_string(VELMORA_VERSION_MAJOR) + "." + std::to_string(VELMORA_VERSION_MINOR) + "." +
    std::to_string(VELMORA_VERSION_PATCH) + "." + std::to_string(VELMORA_VERSION_TWEAK);

// A stored value of each setting, unlike its default, that the launcher must show at start (all
// but the seed, which it never reads: the stand-in library draws no negative seed).
const TGameValues cStored = {
    .screenResW = 1920,
    .screenResH = 1080,
    .screenResB = 16,
    .fullscreen = 1,
    .screenVSync = 1,
    .cMaxEnemies = 7,
    .cMaxTrees = 345,
    .cMapSizeX = 12000,
    .cMapSizeZ = 9000,
    .cTreeRadius = 150,
    .invertMouse = 1,
    .clockSecondsAdvance = 90,
    .maxHitsTillDeath = 3,
    .seed_value = -4711,
};

// What the player leaves in the window before saving, each value unlike the stored one, so that a
// save that keeps a stored value instead of writing the window's is seen: "Reset to default"
// unticks the three boxes and gives the tree radius, which no control shows, its default; the
// six fields are typed over; the seed is typed in the preview and kept with its "Save". The
// resolution comes from the display's modes, chosen while the test runs.
const TGameValues cChanged = {
    .screenResW = 0,
    .screenResH = 0,
    .screenResB = 0,
    .fullscreen = 0,
    .screenVSync = 0,
    .cMaxEnemies = 12,
    .cMaxTrees = 800,
    .cMapSizeX = 8000,
    .cMapSizeZ = 11000,
    .cTreeRadius = 100,
    .invertMouse = 0,
    .clockSecondsAdvance = 120,
    .maxHitsTillDeath = 9,
    .seed_value = 2024,
};

// The settings of the main window's six spin fields, in their tab order.
constexpr int32_t TGameValues::*cFieldsInTabOrder[] = {
    &TGameValues::cMaxEnemies, &TGameValues::clockSecondsAdvance, &TGameValues::maxHitsTillDeath,
    &TGameValues::cMapSizeX,   &TGameValues::cMapSizeZ,           &TGameValues::cMaxTrees,
};

// The six fields' texts when the window holds these values.
std::vector<std::wstring> FieldTexts(const TGameValues& values) {
    std::vector<std::wstring> texts;
    for (int32_t TGameValues::*field : cFieldsInTabOrder)
        texts.push_back(std::to_wstring(values.*field));
    return texts;
}

// What the six fields of the main window show.
std::vector<std::wstring> ShownFieldTexts(HWND window) {
    std::vector<std::wstring> texts;
    for (HWND edit : ChildrenOfClass(window, L"Edit"))
        texts.push_back(ProcessWindow::ControlText(edit));
    return texts;
}

// The three numbers of a resolution entry "WIDTHxHEIGHTxBITS" into values; false for any other
// text.
bool ReadResolution(const std::wstring& entry, TGameValues& values) {
    std::wistringstream numbers(entry);
    wchar_t x1 = 0, x2 = 0;
    numbers >> values.screenResW >> x1 >> values.screenResH >> x2 >> values.screenResB;
    return numbers && x1 == L'x' && x2 == L'x' && ResolutionEntry(values) == entry;
}

// The entries of a drop-down list of the launcher, in their order.
std::vector<std::wstring> ListEntries(HWND list) {
    std::vector<std::wstring> entries;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[64] = {};
        if (SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(std::size(entry)))
            SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(entry));
        entries.push_back(entry);
    }
    return entries;
}

// The seed the preview's field shows once it has one (empty when none came in time).
std::wstring ShownSeed(HWND seedField) {
    std::wstring seed;
    for (DWORD waited = 0; seed.empty() && waited < cStartMs; waited += 50, Sleep(50))
        seed = ProcessWindow::ControlText(seedField);
    return seed;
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

    // The first save into an empty store writes what the window shows at start: the store's
    // defaults, and a resolution from the display's modes.
    const fs::path& store = install.store;
    ASSERT_TRUE(fs::exists(store));
    for (const TGameSetting& setting : GameSettingsInReadOrder()) {
        const int value = StoredInt(store, setting);
        if (setting.fromResolution)
            EXPECT_GT(value, 0) << setting.key;
        else
            EXPECT_EQ(value, setting.storeDefault) << setting.key;
    }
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
    TInstall install(TCore::None, /*withGame=*/false);
    TLauncher launcher(install);
    HWND box = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs, L"#32770");
    ASSERT_NE(box, nullptr) << "no error box";
    // The box names the file it looked for.
    EXPECT_NE(ChildTexts(box).find(L"VelmoraDLL.dll"), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(launcher.WaitExit(10000), 1u);
}

TEST(LauncherEndToEnd, StartsWithTheStoredValuesAndSavesWhatThePlayerChanged) {
    TInstall install;
    {
        std::ofstream file(install.store, std::ios::binary);
        file << "[Product]\r\nTitle=Velmora\r\nAuthor=Velmora Games\r\nVersion=2.5.1\r\n";
        std::string section;
        for (const TGameSetting& setting : GameSettings()) {
            if (setting.section != section) {
                section = setting.section;
                file << "[" << section << "]\r\n";
            }
            file << setting.key << "=" << cStored.*setting.value << "\r\n";
        }
    }
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_EQ(ProcessWindow::Text(window), L"Velmora by Velmora Games, Version 2.5.1");

    const std::vector<HWND> lists = ChildrenOfClass(window, L"ComboBox");
    ASSERT_EQ(lists.size(), 1u);
    HWND list = lists[0];
    EXPECT_EQ(ProcessWindow::ControlText(list), ResolutionEntry(cStored));
    EXPECT_TRUE(Checked(window, L"VSync"));
    EXPECT_TRUE(Checked(window, L"Fullscreen"));
    EXPECT_TRUE(Checked(window, L"Invert mouse Y-axis"));
    EXPECT_EQ(ShownFieldTexts(window), FieldTexts(cStored));

    // "Reset to default" shows the defaults and writes nothing.
    const std::string storedText = ReadAll(install.store);
    ASSERT_TRUE(Click(ProcessWindow::FindChildByText(window, L"Reset to default")));
    EXPECT_FALSE(Checked(window, L"VSync"));
    EXPECT_FALSE(Checked(window, L"Fullscreen"));
    EXPECT_FALSE(Checked(window, L"Invert mouse Y-axis"));
    EXPECT_EQ(ShownFieldTexts(window), FieldTexts(StoreDefaults()));
    EXPECT_EQ(ReadAll(install.store), storedText) << "\"Reset to default\" wrote to the store";

    // The fields typed over, and the mode that differs from the stored one in the most of its
    // numbers (the last of equals: "Reset to default" leaves the first where the display lacks
    // the default mode), chosen with the keys a player uses: the list's first mode, then down.
    const std::vector<HWND> edits = ChildrenOfClass(window, L"Edit");
    const std::vector<std::wstring> typed = FieldTexts(cChanged);
    ASSERT_EQ(edits.size(), typed.size());
    for (size_t i = 0; i < edits.size(); ++i)
        ASSERT_TRUE(Type(edits[i], typed[i])) << i;
    const std::vector<std::wstring> modes = ListEntries(list);
    size_t chosen = 0;
    int mostDiffering = -1;
    for (size_t i = 0; i < modes.size(); ++i) {
        TGameValues mode{};
        ASSERT_TRUE(ReadResolution(modes[i], mode)) << modes[i];
        const int differing = (mode.screenResW != cStored.screenResW) +
                              (mode.screenResH != cStored.screenResH) +
                              (mode.screenResB != cStored.screenResB);
        if (differing >= mostDiffering) {
            chosen = i;
            mostDiffering = differing;
        }
    }
    ASSERT_TRUE(PressKey(list, VK_HOME));
    for (size_t i = 0; i < chosen; ++i)
        ASSERT_TRUE(PressKey(list, VK_DOWN));
    TGameValues saved = cChanged;
    ASSERT_TRUE(ReadResolution(ProcessWindow::ControlText(list), saved));
    ASSERT_NE(ResolutionEntry(saved), ResolutionEntry(cStored)) << "the display has one mode";

    // The preview shows the seed drawn at this start, not the stored one; another is typed and
    // kept with the preview's "Save", which closes it.
    HWND preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    const std::vector<HWND> seeds = ChildrenOfClass(preview, L"Edit");
    ASSERT_EQ(seeds.size(), 1u);
    const std::wstring drawn = ShownSeed(seeds[0]);
    ASSERT_FALSE(drawn.empty()) << "the preview shows no seed";
    EXPECT_NE(drawn, std::to_wstring(cStored.seed_value)) << "the start read the stored seed";
    ASSERT_TRUE(Type(seeds[0], std::to_wstring(cChanged.seed_value)));
    ASSERT_TRUE(Click(ProcessWindow::FindChildByText(preview, L"Save")));
    for (DWORD waited = 0; IsWindowVisible(preview) && waited < cStartMs; waited += 50)
        Sleep(50);
    ASSERT_FALSE(IsWindowVisible(preview)) << "the preview's \"Save\" did not close it";
    for (DWORD waited = 0; !IsWindowEnabled(window) && waited < cStartMs; waited += 50)
        Sleep(50);

    // Every value the save writes differs from the stored one, so a setting the save leaves out
    // keeps a value the check below refuses; the mode differs in as many of its numbers as the
    // display allows (Xvfb's offers one size in three colour depths, so only the depth there:
    // SaveAndPlayStoresTheSettingsStartsTheGameAndClosesCleanly sees the size written into an
    // empty store).
    for (const TGameSetting& setting : GameSettings()) {
        if (!setting.fromResolution) {
            ASSERT_NE(saved.*setting.value, cStored.*setting.value) << setting.key;
        }
    }
    PostMessageW(ProcessWindow::FindChildByText(window, L"Save and play game"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitForFile(install.folder / "Velmora.marker", cStartMs))
        << "the game was not started";
    for (const TGameSetting& setting : GameSettings())
        EXPECT_EQ(StoredInt(install.store, setting), saved.*setting.value) << setting.key;

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

// The preview window of the launcher process: what is on screen must be, pixel for pixel, the
// map this test draws itself for the seed the window shows, with the same library file.
TEST(LauncherEndToEnd, MapPreviewShowsTheGeneratedMapPixelForPixel) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = nullptr, preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    const std::vector<HWND> edits = ChildrenOfClass(preview, L"Edit");
    ASSERT_EQ(edits.size(), 1u);
    const std::wstring seedText = ShownSeed(edits[0]);
    const int32_t seed = int32_t(std::wcstol(seedText.c_str(), nullptr, 10));

    // The fresh store's map (the settings' defaults) at the fitting factor 20.
    TScopedCoreOverride restore(corelib::Core());
    corelib::LoadCoreLibrary(ProgramFiles() / "ext" / "VelmoraDLL.dll");
    corelib::Core().COR_Initialize(corelib::cModeStored);
    corelib::Core().MAP_LoadParameters();
    const TGameValues defaults = StoreDefaults();
    TPreviewHostForm host;
    host.seTrees.SetValue(defaults.cMaxTrees);
    host.seMapSizeX.SetValue(defaults.cMapSizeX);
    host.seMapSizeZ.SetValue(defaults.cMapSizeZ);
    mapgen::TMapGenForm expected(host.Link());
    expected.miniatureFactor = 20;
    expected.RegenerateMap(seed);
    corelib::Core().COR_Uninitialize();
    const ui::TBitmap32& picture = expected.MapImage.Picture();
    ASSERT_EQ(defaults.cMapSizeX, defaults.cMapSizeZ) << "the default map is square";
    const int side = defaults.cMapSizeX / 20;
    ASSERT_GE(picture.Width, side);
    ASSERT_GE(picture.Height, side);

    // The window draws a moment after it shows: wait for the content, not for the window.
    int differing = -1, width = 0, height = 0;
    for (DWORD waited = 0; differing != 0 && waited < cStartMs; waited += 250) {
        const std::vector<uint32_t> screen = CaptureClient(preview, width, height);
        if (width < side || height < side) {
            Sleep(250);
            continue;
        }
        differing = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                differing += screen[size_t(y) * width + x] !=
                             (picture.Pixels[size_t(y) * picture.Width + x] & 0xFFFFFF);
        if (differing != 0)
            Sleep(250);
    }
    EXPECT_EQ(width, side) << "the preview is as wide as the map at factor 20";
    EXPECT_EQ(differing, 0) << "pixels that differ from the map for seed " << seed;

    PostMessageW(preview, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

// The game's library may import DLLs the game ships beside its executable: found there, as
// Windows finds them for the game itself; never taken from the current folder or PATH.
TEST(LauncherEndToEnd, LibraryImportsComeFromTheProgramsFolderOnly) {
    {
        TInstall install(TCore::Dependent);
        TLauncher launcher(install);
        HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ProcessWindow::Text(window).rfind(L"Dependent by ", 0), 0u)
            << "an error box instead of the main window: " << ChildTexts(window).c_str();
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
    }
    {
        TInstall install(TCore::DependentWithoutItsImport);
        // The import waits in the folder the launcher is started from, which is also on PATH.
        const fs::path planted =
            install.folder.parent_path() / (install.folder.filename().wstring() + L"-cwd");
        fs::create_directories(planted);
        fs::copy_file(ProgramFolder() / "GameRuntime.dll", planted / "GameRuntime.dll");
        wchar_t path[32768] = {};
        GetEnvironmentVariableW(L"PATH", path, 32768);
        const std::wstring savedPath = path;
        SetEnvironmentVariableW(L"PATH", (planted.wstring() + L";" + savedPath).c_str());
        TLauncher launcher(install, planted);
        SetEnvironmentVariableW(L"PATH", savedPath.c_str());
        HWND box = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs, L"#32770");
        ASSERT_NE(box, nullptr) << "no error box";
        EXPECT_NE(ChildTexts(box).find(L"VelmoraDLL.dll"), std::wstring::npos);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(launcher.WaitExit(10000), 1u);
        std::error_code ec;
        fs::remove_all(planted, ec);
    }
}

// What Windows and Explorer read from the executable itself: the manifest (per-monitor DPI
// awareness v2, common controls 6, run as the invoking user), the program icon in every size from
// 16 to 256 pixels, and the version record naming the product. Read statically, as Explorer
// does: Wine reports no DPI context at run time.
BOOL CALLBACK CountLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountNameLanguages(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR count) {
    EnumResourceLanguagesW(module, type, name, CountLanguage, count);
    return TRUE;
}

void CheckEmbeddedResources(const fs::path& path) {
    HMODULE exe = LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);
    // One manifest, whichever linker made the program (MSVC's adds one of its own unless told
    // not to): a second one would leave it to the loader which one counts.
    int manifests = 0;
    EnumResourceNamesW(exe, MAKEINTRESOURCEW(24), CountNameLanguages,
                       reinterpret_cast<LONG_PTR>(&manifests));
    EXPECT_EQ(manifests, 1);
    HRSRC manifest = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    std::string text(static_cast<const char*>(LockResource(LoadResource(exe, manifest))),
                     SizeofResource(exe, manifest));
    EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("6.0.0.0"), std::string::npos);
    EXPECT_NE(text.find("asInvoker"), std::string::npos);
    EXPECT_NE(text.find("name=\"Velmora.VelmoraLauncher\" version=\"" + cFileVersionText + "\""),
              std::string::npos)
        << text;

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
    // Each image reads as an icon of its size (they are stored PNG-compressed).
    for (int side : {16, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(LoadImageW(exe, L"MAINICON", IMAGE_ICON, side, side, 0));
        ASSERT_NE(icon, nullptr) << side;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << side;
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, side);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // The artwork, a PNG the launcher's decoder reads: 150 x 300.
    HRSRC artwork = FindResourceW(exe, L"MAINARTWORK", RT_RCDATA);
    ASSERT_NE(artwork, nullptr);
    ui::TBitmap32 picture;
    EXPECT_TRUE(ui::DecodePng(static_cast<const uint8_t*>(LockResource(LoadResource(exe, artwork))),
                              SizeofResource(exe, artwork), picture));
    EXPECT_EQ(picture.Width, 150);
    EXPECT_EQ(picture.Height, 300);
    FreeLibrary(exe);

    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(fixed->dwFileVersionMS,
              DWORD(MAKELONG(VELMORA_VERSION_MINOR, VELMORA_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS,
              DWORD(MAKELONG(VELMORA_VERSION_TWEAK, VELMORA_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    UINT translationSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &translationSize));
    const std::wstring fileVersion(cFileVersionText.begin(), cFileVersionText.end());
    const std::pair<const wchar_t*, std::wstring> strings[] = {
        {L"ProductName", L"VelmoraLauncher"},
        {L"FileDescription", L"VelmoraLauncher"},
        {L"FileVersion", fileVersion},
        {L"ProductVersion", fileVersion},
    };
    for (const auto& [name, expected] : strings) {
        wchar_t key[64];
        swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        wchar_t* value = nullptr;
        UINT valueSize = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&value), &valueSize));
        EXPECT_EQ(std::wstring(value), expected) << name;
    }
}

TEST(LauncherEndToEnd, ResourcesAreEmbedded) {
    CheckEmbeddedResources(ProgramFolder() / "VelmoraLauncher.exe");
}

// The 32-bit release program that the package ships (built by the windows-x86 preset).
TEST(LauncherEndToEnd, ReleaseProgramCarriesTheSameResources) {
    const fs::path release =
        fs::path(VELMORA_SOURCE_DIR) / "build" / "windows-x86" / "bin" / "VelmoraLauncher.exe";
    if (!RequiredBuildIsThere(release, "VelmoraLauncher"))
        return;
    CheckEmbeddedResources(release);
}

// A quit message that reaches the program while its map preview is up (the system shutting
// down, another program ending it) ends the program, with the code the message carries.
TEST(LauncherEndToEnd, QuitWhileThePreviewIsUpEndsTheProgramWithItsCode) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = nullptr, preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    // The main window is disabled just after the preview shows (the preview's modal loop does it).
    bool disabled = false;
    for (DWORD waited = 0; !disabled && waited < cStartMs; waited += 50, Sleep(50))
        disabled = !IsWindowEnabled(window);
    EXPECT_TRUE(disabled) << "the main window takes input under the preview";

    constexpr WPARAM cQuitCode = 7;
    ASSERT_TRUE(
        PostThreadMessageW(GetWindowThreadProcessId(preview, nullptr), WM_QUIT, cQuitCode, 0));
    EXPECT_EQ(launcher.WaitExit(cStartMs), DWORD(cQuitCode));
}

// The launcher in the display language of the Wine prefix it runs in (the test command runs it
// in prefixes whose language is German and Japanese, VELMORA_EXPECTED_LANGUAGE naming it): the
// windows' texts and the Direct3D prompt are the translation, and the prompt's answer works.
TEST(LanguageEndToEnd, TheLauncherSpeaksTheUsersLanguage) {
    const std::string chosen = translation::ChooseLanguage(platform::UserPreferredLanguages(),
                                                           translation::LanguageCodes());
    char expected[16] = {};
    ASSERT_GT(GetEnvironmentVariableA("VELMORA_EXPECTED_LANGUAGE", expected, sizeof expected), 0u)
        << "VELMORA_EXPECTED_LANGUAGE names the language of this prefix";
    ASSERT_EQ(chosen, expected) << "the prefix's display language";
    translation::SelectLanguage(chosen);
    struct TEnglish {
        ~TEnglish() { translation::SelectLanguage(""); }
    } english;

    TRuntimeMissing runtime;
    ASSERT_TRUE(runtime.Missing());
    TInstall install;
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_EQ(
        ProcessWindow::Text(window),
        translation::WideFormat("%s by %s, Version %s", {L"Velmora", L"Velmora Games", L"1.0.0"}));
    for (const char* text : {"Window/Screen Resolution:", "Fullscreen", "Clock speed:",
                             "Invert mouse Y-axis", "Map Preview", "Reset to default"})
        EXPECT_NE(ProcessWindow::FindChildByText(window, translation::WideText(text)), nullptr)
            << text;
    EXPECT_NE(translation::WideText("Save and play game"), L"Save and play game");
    HWND save = ProcessWindow::FindChildByText(window, translation::WideText("Save and play game"));
    ASSERT_NE(save, nullptr);
    PostMessageW(save, BM_CLICK, 0, 0);

    HWND prompt = WaitForMessageBox(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(prompt, nullptr) << "no Direct3D prompt";
    EXPECT_EQ(ProcessWindow::Text(prompt), translation::WideText("Information"));
    EXPECT_NE(ChildTexts(prompt).find(
                  translation::WideText("You need to install DirectX 9.0c in order to play this "
                                        "game. Download DirectX 9.0c now?")),
              std::wstring::npos)
        << ChildTexts(prompt);
    // "No": nothing opens, the launcher stays, and the settings were saved before the check.
    PostMessageW(prompt, WM_COMMAND, IDNO, 0);
    for (DWORD waited = 0; IsWindow(prompt) && waited < cStartMs; waited += 50)
        Sleep(50);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(StoredInt(install.store, L"Game", L"cMaxEnemies"), 50);
    EXPECT_FALSE(fs::exists(install.folder / "Velmora.marker")) << "the game must not start";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

} // namespace
