// The message boxes a player meets, as real windows with no hook in between: the prompt when the
// Direct3D 9 runtime is missing and the error box of a failed action. Each box is read while it
// is up (caption, text, icon, buttons, the button Enter presses, the window it belongs to),
// answered as a player answers it, and the main window is checked afterwards.

#include "tests/support/NativeLauncher.h"
#include "tests/support/ProcessWindow.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace {

const std::wstring cRuntimePrompt =
    L"You need to install DirectX 9.0c in order to play this game. Download DirectX 9.0c now?";
const std::wstring cDownloadPage = L"https://github.com/velmora-games/velmora/releases/latest";
const std::wstring cSystem = L"C:\\windows\\system32\\";

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    ProcessWindow::ForEachChild(parent, [&](HWND child) {
        children.push_back(child);
        return true;
    });
    return children;
}

BOOL CALLBACK TakeMessageBox(HWND hwnd, LPARAM result) {
    if (ProcessWindow::ClassName(hwnd) != L"#32770" || !IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(result) = hwnd;
    return FALSE;
}

// The visible message box of this thread, or null.
HWND FindMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), TakeMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What a message box shows, read from its window.
struct TBoxView {
    std::wstring caption;
    std::wstring text;
    HICON icon = nullptr;  // of its icon control
    std::set<int> buttons; // the ids of its visible push buttons
    int drawnDefault = 0;  // the id of the button drawn as the default one
    int focused = 0;       // the id of the control with the keyboard focus
    HWND owner = nullptr;  // the window it is modal to
    bool ownerEnabled = true;
};

TBoxView ReadBox(HWND box) {
    TBoxView view;
    view.caption = ProcessWindow::Text(box);
    view.owner = GetWindow(box, GW_OWNER);
    view.ownerEnabled = view.owner && IsWindowEnabled(view.owner);
    if (HWND focus = GetFocus(); focus && IsChild(box, focus))
        view.focused = GetDlgCtrlID(focus);
    for (HWND child : ChildrenOf(box)) {
        if (!IsWindowVisible(child))
            continue;
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const std::wstring kind = ProcessWindow::ClassName(child);
        if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON)
                view.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            else
                view.text += ProcessWindow::Text(child);
        } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
            view.buttons.insert(GetDlgCtrlID(child));
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                view.drawnDefault = GetDlgCtrlID(child);
        }
    }
    return view;
}

// How a player answers a box.
enum class TAnswer { Yes, No, Cancel, Ok, Enter, Escape, TitleBarClose };

const char* NameOf(TAnswer answer) {
    switch (answer) {
    case TAnswer::Yes:
        return "Yes";
    case TAnswer::No:
        return "No";
    case TAnswer::Cancel:
        return "Cancel";
    case TAnswer::Ok:
        return "OK";
    case TAnswer::Enter:
        return "Enter";
    case TAnswer::Escape:
        return "Escape";
    case TAnswer::TitleBarClose:
        return "title bar close";
    }
    return "?";
}

// Posted into the box's own message loop, as the window system delivers a click or a key.
void Answer(HWND box, TAnswer answer) {
    switch (answer) {
    case TAnswer::Yes:
    case TAnswer::No:
    case TAnswer::Cancel:
    case TAnswer::Ok: {
        const int id = answer == TAnswer::Yes      ? IDYES
                       : answer == TAnswer::No     ? IDNO
                       : answer == TAnswer::Cancel ? IDCANCEL
                                                   : IDOK;
        PostMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
        break;
    }
    case TAnswer::TitleBarClose:
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case TAnswer::Enter:
    case TAnswer::Escape: {
        // The key goes to the control with the focus; the box's dialog manager takes it.
        const WPARAM key = answer == TAnswer::Enter ? VK_RETURN : VK_ESCAPE;
        HWND focus = GetFocus();
        HWND target = focus && IsChild(box, focus) ? focus : box;
        const LPARAM scan = LPARAM(MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(target, WM_KEYDOWN, key, scan | 1);
        PostMessageW(target, WM_KEYUP, key, scan | LPARAM(0xC0000001));
        break;
    }
    }
}

// Answers the next message box of this thread once it is up, keeping what it showed. Up means
// holding the keyboard focus, as for a player, who can only press a key in a box that has it:
// the window system activates a new window a moment after showing it (on a loaded machine,
// later), and a key before that goes nowhere. A box that has not taken the focus after two
// seconds is read and answered as it is, so that the test reports it rather than waits.
class TBoxAnswerer {
public:
    explicit TBoxAnswerer(TAnswer answer)
        : timer_([this, answer] {
              if (seen)
                  return;
              HWND box = FindMessageBox();
              if (!box)
                  return;
              if (!found_)
                  found_ = GetTickCount64();
              const bool focused = IsChild(box, GetFocus());
              if (!focused && GetTickCount64() - found_ < 2000)
                  return;
              seen = ReadBox(box);
              Answer(box, answer);
          }) {}
    std::optional<TBoxView> seen;

private:
    ULONGLONG found_ = 0;
    TLoopTimer timer_;
};

// What the player sees in the main window: each control's text and state, natively and in the
// portable controls.
std::vector<std::wstring> Fields(const TMainForm& form) {
    std::vector<std::wstring> fields;
    for (HWND child : ChildrenOf(NativeHandle(form))) {
        const std::wstring kind = ProcessWindow::ClassName(child);
        std::wstring state = kind + L" " + ProcessWindow::Text(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0)
            state += L" checked=" + std::to_wstring(SendMessageW(child, BM_GETCHECK, 0, 0));
        else if (_wcsicmp(kind.c_str(), L"ComboBox") == 0)
            state += L" item=" + std::to_wstring(SendMessageW(child, CB_GETCURSEL, 0, 0));
        fields.push_back(state);
    }
    for (const ui::TSpinEdit* spin : {&form.seEnemies, &form.TimeAdvance, &form.HitsUntilDeath,
                                      &form.seMapSizeX, &form.seMapSizeZ, &form.seTrees})
        fields.push_back(L"field " + spin->Text());
    for (const ui::TCheckBox* box : {&form.VSync, &form.fullscreen, &form.InvertMouse})
        fields.push_back(L"box " + std::to_wstring(box->Checked()));
    fields.push_back(L"list " + std::to_wstring(form.ComboBox1.ItemIndex()));
    return fields;
}

// The player changes some fields before pressing "Save and play game": typed digits, a ticked
// box, another resolution.
void ChangeFieldsAsAPlayer(TMainForm& form) {
    HWND enemies = NativeHandle(form.seEnemies);
    SetFocus(enemies);
    SendMessageW(enemies, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"73"))
        SendMessageW(enemies, WM_CHAR, c, 1);
    SendMessageW(NativeHandle(form.VSync), BM_CLICK, 0, 0);
    SendMessageW(NativeHandle(form.ComboBox1), WM_KEYDOWN, VK_DOWN, 0);
}

class MessageBoxesWin32 : public testing::Test {
protected:
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;

    void SetUp() override {
        form.Show();
        ChangeFieldsAsAPlayer(form);
        ASSERT_EQ(form.seEnemies.Text(), L"73");
    }

    void PressSaveAndPlay() { SendMessageW(NativeHandle(form.SaveAndPlayBtn), BM_CLICK, 0, 0); }
};

// The missing runtime: an information box with Yes, No and Cancel over the main window, Yes the
// default (Enter answers Yes); only Yes opens the download page, and every answer leaves the main
// window as it was.
TEST_F(MessageBoxesWin32, MissingRuntimePromptAsThePlayerSeesAndAnswersIt) {
    const HICON information = LoadIconW(nullptr, IDI_INFORMATION);
    ASSERT_NE(information, nullptr);
    struct TCase {
        TAnswer answer;
        std::vector<std::wstring> opened;
    };
    const TCase cases[] = {
        {TAnswer::Yes, {cDownloadPage}}, {TAnswer::Enter, {cDownloadPage}}, {TAnswer::No, {}},
        {TAnswer::Cancel, {}},           {TAnswer::TitleBarClose, {}},      {TAnswer::Escape, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(NameOf(c.answer));
        launcher.services.opened.clear();
        const std::vector<std::wstring> before = Fields(form);
        std::optional<TBoxView> seen;
        {
            TBoxAnswerer answerer(c.answer);
            PressSaveAndPlay();
            seen = answerer.seen;
        }
        ASSERT_TRUE(seen) << "no message box";
        EXPECT_EQ(seen->text, cRuntimePrompt);
        EXPECT_EQ(seen->icon, information) << "not the information icon";
        EXPECT_EQ(seen->buttons, (std::set<int>{IDYES, IDNO, IDCANCEL}));
        EXPECT_EQ(seen->drawnDefault, IDYES);
        EXPECT_EQ(seen->focused, IDYES);
        EXPECT_EQ(seen->owner, NativeHandle(form));
        EXPECT_FALSE(seen->ownerEnabled) << "the main window takes input under the box";

        EXPECT_EQ(launcher.services.opened, c.opened);
        EXPECT_EQ(FindMessageBox(), nullptr) << "another box followed";
        EXPECT_TRUE(IsWindowEnabled(NativeHandle(form)));
        EXPECT_EQ(Fields(form), before);
    }
}

// The answer the prompt gives its caller: the button pressed (Enter: the default one), and
// Cancel when it is closed by its title bar or by Escape.
TEST_F(MessageBoxesWin32, ClosingThePromptAnswersCancel) {
    struct TCase {
        TAnswer answer;
        ui::TModalResult result;
    };
    const TCase cases[] = {{TAnswer::Yes, ui::TModalResult::Yes},
                           {TAnswer::Enter, ui::TModalResult::Yes},
                           {TAnswer::No, ui::TModalResult::No},
                           {TAnswer::Cancel, ui::TModalResult::Cancel},
                           {TAnswer::TitleBarClose, ui::TModalResult::Cancel},
                           {TAnswer::Escape, ui::TModalResult::Cancel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(NameOf(c.answer));
        TBoxAnswerer answerer(c.answer);
        const ui::TModalResult result = ui::Application().MessagePrompt(
            cRuntimePrompt, ui::TMsgDlgType::Information, ui::mbYes | ui::mbNo | ui::mbCancel,
            ui::TModalResult::Yes);
        ASSERT_TRUE(answerer.seen) << "no message box";
        EXPECT_EQ(result, c.result);
    }
}

// A failed action (the game's program is missing although the runtime is there): the error box
// with the error icon, OK only and the application's title, and the main window as it was.
TEST_F(MessageBoxesWin32, ErrorBoxHasTheErrorIconOkOnlyAndTheApplicationsTitle) {
    launcher.services.files = {cSystem + L"d3d9.dll", cSystem + L"d3dx9_35.dll"};
    const HICON error = LoadIconW(nullptr, IDI_ERROR);
    ASSERT_NE(error, nullptr);
    for (TAnswer answer : {TAnswer::Ok, TAnswer::TitleBarClose}) {
        SCOPED_TRACE(NameOf(answer));
        const std::vector<std::wstring> before = Fields(form);
        std::optional<TBoxView> seen;
        {
            TBoxAnswerer answerer(answer);
            PressSaveAndPlay();
            seen = answerer.seen;
        }
        ASSERT_TRUE(seen) << "no message box";
        EXPECT_EQ(seen->caption, ui::Application().Settings.Title);
        EXPECT_EQ(seen->text, L"Velmora.exe is missing.");
        EXPECT_EQ(seen->icon, error) << "not the error icon";
        EXPECT_EQ(seen->buttons, std::set<int>{IDOK});
        EXPECT_EQ(seen->drawnDefault, IDOK);
        EXPECT_EQ(seen->focused, IDOK);
        EXPECT_EQ(seen->owner, NativeHandle(form));
        EXPECT_FALSE(seen->ownerEnabled) << "the main window takes input under the box";

        EXPECT_TRUE(launcher.services.opened.empty());
        EXPECT_EQ(FindMessageBox(), nullptr) << "another box followed";
        EXPECT_TRUE(IsWindowEnabled(NativeHandle(form)));
        EXPECT_EQ(Fields(form), before);
    }
}

} // namespace
