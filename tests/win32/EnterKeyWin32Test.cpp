// Enter pressed in a spin field of the real windows, the key delivered through the program's own
// message loops (the main one and the preview's modal one) with their dialog keyboard handling:
// the main window has no default button, so its fields refuse Enter with a beep like any other
// key they do not take; in the map preview Enter presses "New map".

#include "tests/support/NativeLauncher.h"
#include "tests/support/ProcessWindow.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A press of Enter on the keyboard, as the window system posts it to the focused window.
void PostEnter(HWND focused) {
    const LPARAM scan = LPARAM(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focused, WM_KEYDOWN, VK_RETURN, scan | 1);
    PostMessageW(focused, WM_KEYUP, VK_RETURN, scan | LPARAM(0xC0000001));
}

class EnterKeyWin32 : public testing::Test {
protected:
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    mapgen::TMapGenForm& preview = *launcher.preview;
    int beeps = 0;
    std::vector<std::wstring> errors;

    void SetUp() override {
        launcher.backend->OnBeep = [this] { ++beeps; };
        launcher.backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
    }
};

TEST_F(EnterKeyWin32, MainWindowFieldsRefuseEnterWithABeep) {
    ASSERT_EQ(form.DefaultButton(), nullptr) << "the main window has a default button now";
    int presses = 0;
    for (ui::TButton* button : {&form.MapPreviewBtn, &form.SaveAndPlayBtn, &form.Button1})
        button->OnClick = [&presses] { ++presses; };
    ui::TSpinEdit* const fields[] = {&form.seEnemies,  &form.TimeAdvance, &form.HitsUntilDeath,
                                     &form.seMapSizeX, &form.seMapSizeZ,  &form.seTrees};
    int changes = 0;
    std::vector<std::wstring> textsBefore;
    for (ui::TSpinEdit* field : fields) {
        field->OnChange = [&changes] { ++changes; };
        textsBefore.push_back(field->Text());
    }

    // One field per tick of the program's loop; each tick comes once the keys posted by the
    // previous one (and the characters they were translated into) have been handled.
    std::vector<int> beepsAfter;
    std::vector<std::wstring> textsAfter, shownAfter;
    size_t next = 0;
    TLoopTimer typist([&] {
        if (next > 0)
            beepsAfter.push_back(beeps);
        if (next == std::size(fields)) {
            for (ui::TSpinEdit* field : fields) {
                textsAfter.push_back(field->Text());
                shownAfter.push_back(ProcessWindow::Text(NativeHandle(*field)));
            }
            form.Close(); // ends the program's loop
            ++next;
            return;
        }
        if (next > std::size(fields))
            return;
        HWND edit = NativeHandle(*fields[next++]);
        SetFocus(edit);
        PostEnter(edit);
    });
    EXPECT_EQ(ui::Application().Run(), 0); // the windows are gone afterwards

    EXPECT_EQ(beepsAfter, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one beep per Enter";
    EXPECT_EQ(presses, 0) << "Enter pressed a button";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(textsAfter, textsBefore);
    EXPECT_EQ(shownAfter, textsBefore);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EnterKeyWin32, PreviewSeedFieldEnterPressesNewMap) {
    ASSERT_EQ(preview.DefaultButton(), &preview.RegenerateBtn);
    form.Show();
    int newMaps = 0;
    preview.RegenerateBtn.OnClick = [&newMaps, newMap = preview.RegenerateBtn.OnClick] {
        ++newMaps;
        newMap();
    };
    std::wstring seedBefore, seedAfter, shownAfter;
    int step = 0;
    TLoopTimer typist([&] {
        HWND window = NativeHandle(preview);
        if (!window || !IsWindowVisible(window))
            return;
        HWND seed = NativeHandle(preview.SeedSpinEdit);
        if (step == 0) {
            seedBefore = preview.SeedSpinEdit.Text();
            SetFocus(seed);
            PostEnter(seed);
        } else if (step == 1) {
            seedAfter = preview.SeedSpinEdit.Text();
            shownAfter = ProcessWindow::Text(seed);
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        ++step;
    });
    SendMessageW(NativeHandle(form.MapPreviewBtn), BM_CLICK, 0, 0);

    ASSERT_GE(step, 2) << "the preview did not show";
    EXPECT_EQ(newMaps, 1);
    EXPECT_EQ(beeps, 0);
    // "New map" draws a new seed from the core library and shows it in the field.
    EXPECT_EQ(seedAfter, std::to_wstring(launcher.core.nextSeed - 1));
    EXPECT_NE(seedAfter, seedBefore);
    EXPECT_EQ(shownAfter, seedAfter);
    EXPECT_TRUE(errors.empty());
}

} // namespace
