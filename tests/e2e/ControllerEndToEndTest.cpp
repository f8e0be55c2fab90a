// The real VelmoraLauncher.exe driven by a game controller: the stand-in XInput library in the
// prefix's system folder, a controller whose buttons the test holds, and the launcher's windows,
// message boxes and store as the player sees them.

#include "tests/support/InstalledLauncher.h"
#include "tests/support/StandInPad.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The window with the keyboard focus in the launcher's window thread.
HWND FocusOf(const TLauncher& launcher) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(launcher.process.dwThreadId, &gui);
    return gui.hwndFocus;
}

// The launcher started with a controller in the player's hands whose A and Menu are still held
// from starting it: nothing may happen until they are let go.
struct TLauncherWithPad {
    TStandInPad pad;
    TInstall install;
    std::unique_ptr<TLauncher> launcher;
    HWND window = nullptr;

    explicit TLauncherWithPad(bool withGame = true) : install(TCore::Release, withGame) {
        pad.Connect(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START);
        launcher = std::make_unique<TLauncher>(install);
        window = ProcessWindow::WaitVisible(launcher->process.dwProcessId, cStartMs);
        EXPECT_NE(window, nullptr) << "the main window did not appear";
        EXPECT_TRUE(pad.WaitReadings(3)) << "the launcher does not read the controller";
    }
    DWORD Process() const { return launcher->process.dwProcessId; }
};

TEST(ControllerEndToEnd, DrivesTheMainWindowAndSavesAndPlays) {
    TLauncherWithPad with;
    ASSERT_NE(with.window, nullptr);
    TStandInPad& pad = with.pad;
    HWND window = with.window;
    EXPECT_FALSE(fs::exists(with.install.folder / "Velmora.marker"))
        << "a button held from the start pressed something";
    ASSERT_TRUE(pad.Hold(0));

    const std::vector<HWND> edits = ChildrenOfClass(window, L"Edit");
    const std::vector<HWND> lists = ChildrenOfClass(window, L"ComboBox");
    ASSERT_EQ(edits.size(), 6u);
    ASSERT_EQ(lists.size(), 1u);
    HWND list = lists[0];
    EXPECT_EQ(FocusOf(*with.launcher), list) << "the first control has the focus at start";

    // The stick and the D-pad move the focus by what is where: down from the list to "Enemies",
    // down to "Map width", back up, right to "Clock speed".
    pad.Press(XINPUT_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(FocusOf(*with.launcher), edits[0]);
    pad.Press(XINPUT_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(FocusOf(*with.launcher), edits[3]);
    pad.Slot().ThumbLY = 30000; // the left stick up
    pad.WaitReadings(2);
    pad.Slot().ThumbLY = 0;
    pad.WaitReadings(2);
    EXPECT_EQ(FocusOf(*with.launcher), edits[0]);
    const std::wstring enemies = ProcessWindow::ControlText(edits[0]);
    pad.Press(XINPUT_GAMEPAD_RIGHT_SHOULDER);
    EXPECT_EQ(ProcessWindow::ControlText(edits[0]), std::to_wstring(std::stoi(enemies) + 1));
    pad.Press(XINPUT_GAMEPAD_DPAD_RIGHT);
    EXPECT_EQ(FocusOf(*with.launcher), edits[1]);

    // A toggles "VSync": up to the list's row, right to "Fullscreen", up to "VSync".
    pad.Press(XINPUT_GAMEPAD_DPAD_UP);
    pad.Press(XINPUT_GAMEPAD_DPAD_RIGHT);
    pad.Press(XINPUT_GAMEPAD_DPAD_UP);
    HWND vsync = ProcessWindow::FindChildByText(window, L"VSync");
    ASSERT_EQ(FocusOf(*with.launcher), vsync);
    const bool vsyncBefore = Checked(window, L"VSync");
    pad.Press(XINPUT_GAMEPAD_A);
    EXPECT_NE(Checked(window, L"VSync"), vsyncBefore);

    // The list: A opens it, down moves the choice, B closes it with the choice before opening;
    // opened again, A takes the new choice.
    pad.Press(XINPUT_GAMEPAD_DPAD_LEFT);
    ASSERT_EQ(FocusOf(*with.launcher), list);
    const std::wstring mode = ProcessWindow::ControlText(list);
    // Towards the list's other end, wherever the current mode is.
    const WORD along = SendMessageW(list, CB_GETCURSEL, 0, 0) > 0 ? XINPUT_GAMEPAD_DPAD_UP
                                                                  : XINPUT_GAMEPAD_DPAD_DOWN;
    pad.Press(XINPUT_GAMEPAD_A);
    EXPECT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    pad.Press(along);
    pad.Press(XINPUT_GAMEPAD_B);
    EXPECT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(ProcessWindow::ControlText(list), mode);
    pad.Press(XINPUT_GAMEPAD_A);
    pad.Press(along);
    pad.Press(XINPUT_GAMEPAD_A);
    EXPECT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    const std::wstring chosen = ProcessWindow::ControlText(list);
    EXPECT_NE(chosen, mode);

    // Menu is "Save and play game": the values changed by the controller are stored.
    pad.Press(XINPUT_GAMEPAD_START);
    ASSERT_TRUE(WaitForFile(with.install.folder / "Velmora.marker", cStartMs))
        << "the game was not started";
    EXPECT_EQ(StoredInt(with.install.store, L"Game", L"cMaxEnemies"), std::stoi(enemies) + 1);
    EXPECT_EQ(StoredInt(with.install.store, L"Game", L"screenVSync"), vsyncBefore ? 0 : 1);
    EXPECT_EQ(std::to_wstring(StoredInt(with.install.store, L"Game", L"screenResW")),
              chosen.substr(0, chosen.find(L'x')));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(with.launcher->WaitExit(cStartMs), 0u);
}

TEST(ControllerEndToEnd, DrivesThePreviewAndAnErrorBox) {
    TLauncherWithPad with(/*withGame=*/false);
    ASSERT_NE(with.window, nullptr);
    TStandInPad& pad = with.pad;
    ASSERT_TRUE(pad.Hold(0));
    // To "Map Preview": down twice, then right along the row of map fields to the button.
    for (WORD way : {XINPUT_GAMEPAD_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_RIGHT,
                     XINPUT_GAMEPAD_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT})
        pad.Press(way);
    EXPECT_EQ(FocusOf(*with.launcher), ProcessWindow::FindChildByText(with.window, L"Map Preview"));
    pad.Press(XINPUT_GAMEPAD_A);
    HWND preview = WaitForPreview(*with.launcher);
    ASSERT_NE(preview, nullptr) << "A did not open the preview";
    const std::vector<HWND> seeds = ChildrenOfClass(preview, L"Edit");
    ASSERT_EQ(seeds.size(), 1u);
    // Y draws a new map; LB steps its seed down wherever the focus is.
    const std::wstring first = ProcessWindow::ControlText(seeds[0]);
    pad.Press(XINPUT_GAMEPAD_Y);
    const std::wstring drawn = ProcessWindow::ControlText(seeds[0]);
    EXPECT_NE(drawn, first);
    pad.Press(XINPUT_GAMEPAD_LEFT_SHOULDER);
    EXPECT_EQ(ProcessWindow::ControlText(seeds[0]), std::to_wstring(std::stoll(drawn) - 1));
    // B closes the preview as its close box does.
    pad.Press(XINPUT_GAMEPAD_B);
    EXPECT_FALSE(IsWindowVisible(preview));

    // Without the game, Menu saves and says so in an error box, which B closes (OK is its
    // only button); the launcher stays.
    pad.Press(XINPUT_GAMEPAD_START);
    HWND box = WaitForMessageBox(with.Process(), cStartMs);
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_NE(ChildTexts(box).find(L"Velmora.exe is missing."), std::wstring::npos);
    pad.Press(XINPUT_GAMEPAD_B);
    for (DWORD waited = 0; IsWindow(box) && waited < cStartMs; waited += 50)
        Sleep(50);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowVisible(with.window));
    PostMessageW(with.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(with.launcher->WaitExit(cStartMs), 0u);
}

// A controller connected before the start is read from the first moment: a player who presses
// as soon as the launcher reads it is heard. The time from the window appearing to that first
// reading is shown (as a test property and on the output); scripts/bench.sh holds it to its aim.
TEST(ControllerEndToEnd, AControllerConnectedBeforeTheStartIsReadAtOnce) {
    TStandInPad pad;
    pad.Connect();
    TInstall install;
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    const ULONGLONG shown = GetTickCount64();
    ASSERT_TRUE(pad.WaitReadings(1)) << "the launcher does not read the controller";
    const ULONGLONG firstReading = GetTickCount64() - shown;
    RecordProperty("first_reading_ms", int(firstReading));
    std::printf("first reading of the controller %llu ms after the window appeared\n",
                firstReading);
    HWND list = ChildrenOfClass(window, L"ComboBox").at(0);
    ASSERT_EQ(FocusOf(launcher), list);
    pad.Press(XINPUT_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(FocusOf(launcher), ChildrenOfClass(window, L"Edit").at(0))
        << "the first press was not heard";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

// Steam Input may send a key for a button as well (Space or Enter for A): while the button is
// held, that key is dropped, and the button acts once.
TEST(ControllerEndToEnd, AKeySentForAHeldButtonDoesNotActAgain) {
    TLauncherWithPad with;
    ASSERT_NE(with.window, nullptr);
    TStandInPad& pad = with.pad;
    ASSERT_TRUE(pad.Hold(0));
    // To "VSync": right from the list, then up.
    pad.Press(XINPUT_GAMEPAD_DPAD_RIGHT);
    pad.Press(XINPUT_GAMEPAD_DPAD_UP);
    HWND vsync = ProcessWindow::FindChildByText(with.window, L"VSync");
    ASSERT_EQ(FocusOf(*with.launcher), vsync);
    const bool before = Checked(with.window, L"VSync");
    ASSERT_TRUE(pad.Hold(XINPUT_GAMEPAD_A));
    EXPECT_NE(Checked(with.window, L"VSync"), before) << "A did not toggle the box";
    // The key a tool sends with it, while A is still held: a space toggles a focused box.
    PostMessageW(vsync, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(vsync, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    ASSERT_TRUE(pad.WaitReadings(2));
    ASSERT_TRUE(pad.Hold(0));
    EXPECT_NE(Checked(with.window, L"VSync"), before) << "the box was toggled twice";
    PostMessageW(with.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(with.launcher->WaitExit(cStartMs), 0u);
}

// The Direct3D prompt (Yes, No, Cancel) in the player's language with a controller: the D-pad
// moves between its buttons, A answers with the focused one, B with Cancel.
TEST(LanguageEndToEnd, TheControllerAnswersTheDirect3DPrompt) {
    TRuntimeMissing runtime;
    ASSERT_TRUE(runtime.Missing());
    TLauncherWithPad with;
    ASSERT_NE(with.window, nullptr);
    TStandInPad& pad = with.pad;
    ASSERT_TRUE(pad.Hold(0));
    const auto closed = [](HWND box) {
        for (DWORD waited = 0; IsWindow(box) && waited < cStartMs; waited += 50)
            Sleep(50);
        return !IsWindow(box);
    };

    pad.Press(XINPUT_GAMEPAD_START);
    HWND prompt = WaitForMessageBox(with.Process(), cStartMs);
    ASSERT_NE(prompt, nullptr) << "no Direct3D prompt";
    ASSERT_EQ(FocusOf(*with.launcher), GetDlgItem(prompt, IDYES));
    pad.Press(XINPUT_GAMEPAD_DPAD_LEFT);
    EXPECT_EQ(FocusOf(*with.launcher), GetDlgItem(prompt, IDYES)) << "nothing past the edge";
    pad.Press(XINPUT_GAMEPAD_DPAD_RIGHT);
    pad.Press(XINPUT_GAMEPAD_DPAD_RIGHT);
    EXPECT_EQ(FocusOf(*with.launcher), GetDlgItem(prompt, IDCANCEL));
    pad.Press(XINPUT_GAMEPAD_DPAD_LEFT);
    EXPECT_EQ(FocusOf(*with.launcher), GetDlgItem(prompt, IDNO));
    pad.Press(XINPUT_GAMEPAD_A);
    EXPECT_TRUE(closed(prompt)) << "A did not answer \"No\"";

    pad.Press(XINPUT_GAMEPAD_START);
    prompt = WaitForMessageBox(with.Process(), cStartMs);
    ASSERT_NE(prompt, nullptr) << "no Direct3D prompt the second time";
    pad.Press(XINPUT_GAMEPAD_B);
    EXPECT_TRUE(closed(prompt)) << "B did not answer \"Cancel\"";
    EXPECT_FALSE(fs::exists(with.install.folder / "Velmora.marker")) << "the game must not start";
    EXPECT_TRUE(IsWindowVisible(with.window));
    PostMessageW(with.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(with.launcher->WaitExit(cStartMs), 0u);
}

} // namespace
