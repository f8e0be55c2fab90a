// The widget layer's Win32 peers for real: what the user does to a native control becomes the
// portable control's events exactly once, what code does is mirrored without echo, the keyboard
// works as in a dialog, and windows scale with the DPI.

#include "launcher/VelmoraLauncherMain.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ProcessWindow.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/SpinEdit.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

HWND HandleOf(const ui::TControl& control) {
    auto* peer = dynamic_cast<ui::win32::TControlPeerWin*>(control.Peer());
    return peer ? peer->Handle() : nullptr;
}

HWND HandleOf(const ui::TForm& form) {
    auto* peer = dynamic_cast<ui::win32::TNativeContainer*>(form.Peer());
    return peer ? peer->Handle() : nullptr;
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A small window with one control of each input kind.
class TPanelForm : public ui::TForm {
public:
    TPanelForm() { ApplyLayout("WidgetPeersForm"); }
    ui::TComboBox Modes{this, "Modes"};
    ui::TSpinEdit Count{this, "Count"};
    ui::TCheckBox Option{this, "Option"};
    ui::TButton Go{this, "Go"};
    ui::TButton Other{this, "Other"};
};

const bool gLayoutRegistered = [] {
    ui::RegisterLayout("WidgetPeersForm",
                       "form WidgetPeersForm clientwidth=300 clientheight=120 caption=\"Peers\"\n"
                       "control Modes combobox left=8 top=8 width=120 height=23 tab=0\n"
                       "control Count spinedit left=8 top=40 width=65 height=24 step=10 tab=1\n"
                       "control Option checkbox left=140 top=8 width=100 height=17 tab=2 "
                       "caption=\"Option\"\n"
                       "control Go button left=140 top=40 width=75 height=25 tab=3 default=1 "
                       "caption=\"Go\"\n"
                       "control Other button left=220 top=40 width=75 height=25 tab=4 "
                       "caption=\"Other\"\n");
    return true;
}();

// Where a control's window is, relative to its parent's client area.
ui::TBounds NativePlace(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

// Two labels smaller than their captions: one held to the left edge, one to the right.
class TLabelsForm : public ui::TForm {
public:
    TLabelsForm() { ApplyLayout("LabelsForm"); }
    ui::TLabel Near{this, "Near"};
    ui::TLabel Far{this, "Far"};
};

const bool gLabelsRegistered = [] {
    ui::RegisterLayout("LabelsForm",
                       "form LabelsForm clientwidth=300 clientheight=80 caption=\"Labels\"\n"
                       "control Near label left=8 top=8 width=10 height=5 caption=\"Seed:\"\n"
                       "control Far label left=250 top=40 width=10 height=5 anchors=top,right "
                       "caption=\"Version\"\n");
    return true;
}();

class WidgetPeersWin32 : public testing::Test {
protected:
    std::vector<std::wstring> errors;
    int beeps = 0;
    std::optional<TScopedTestBackend> backend;

    void SetUp() override {
        StartNative();
        ui::Application().Settings.DpiOverrideVariable = "VELMORA_DPI"; // as the program sets it
    }
    void TearDown() override {
        ui::TApplication& app = ui::Application();
        app.DestroyForms();
        backend.reset();
        _putenv_s("VELMORA_DPI", "");
        app.Settings.DpiOverrideVariable.clear();
    }

    // The native backend, as the program starts; rejected keys and errors are counted instead of
    // heard and shown.
    void StartNative() {
        backend.reset();
        backend.emplace(TTestBackend::Native());
        (*backend)->OnError = [this](const std::wstring& m) { errors.push_back(m); };
        (*backend)->OnBeep = [this] { ++beeps; };
    }

    TPanelForm& CreateShown() {
        TPanelForm& form = ui::Application().CreateForm<TPanelForm>();
        form.Show();
        Pump();
        return form;
    }
};

TEST_F(WidgetPeersWin32, SpinFieldFiresOncePerRealChangeAndNeverOnItsOwnEcho) {
    TPanelForm& form = CreateShown();
    int changes = 0;
    form.Count.OnChange = [&] { ++changes; };
    HWND edit = HandleOf(form.Count);
    form.Count.Clear(); // typing starts in an empty field
    SetFocus(edit);

    struct TStep {
        const char* what;
        std::function<void()> act;
        std::wstring text; // in the field and in the native edit afterwards
        int changes;       // events so far
        int beeps;         // rejected keys so far
    };
    const std::vector<TStep> steps = {
        {"typed digit", [&] { SendMessageW(edit, WM_CHAR, L'7', 0); }, L"7", 1, 0},
        {"typed minus", [&] { SendMessageW(edit, WM_CHAR, L'-', 0); }, L"7-", 2, 0},
        {"typed letter", [&] { SendMessageW(edit, WM_CHAR, L'a', 0); }, L"7-", 2, 1},
        {"pasted text",
         [&] {
             SendMessageW(edit, EM_SETSEL, 0, -1);
             SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(L"abc"));
         },
         L"abc", 3, 1},
        {"value by code", [&] { form.Count.SetValue(42); }, L"42", 4, 1},
        {"same value again", [&] { form.Count.SetValue(42); }, L"42", 4, 1},
        {"clear", [&] { form.Count.Clear(); }, L"", 4, 1},
        {"Up key steps", [&] { SendMessageW(edit, WM_KEYDOWN, VK_UP, 0); }, L"10", 5, 1},
        {"Down key steps", [&] { SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0); }, L"0", 6, 1},
    };
    for (const TStep& step : steps) {
        step.act();
        Pump();
        EXPECT_EQ(form.Count.Text(), step.text) << step.what;
        EXPECT_EQ(ProcessWindow::Text(edit), step.text) << step.what;
        EXPECT_EQ(changes, step.changes) << step.what;
        EXPECT_EQ(beeps, step.beeps) << step.what;
    }
    EXPECT_EQ(form.Count.Value(), 0);
}

TEST_F(WidgetPeersWin32, NewSpinFieldShowsZero) {
    TPanelForm& form = CreateShown();
    EXPECT_EQ(form.Count.Text(), L"0");
    EXPECT_EQ(ProcessWindow::Text(HandleOf(form.Count)), L"0");
}

// Wine's ntdll has an export of its own; Windows' does not.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Sets the user's decimal separator for its lifetime (a user setting: restored afterwards).
class TUserDecimalSeparator {
public:
    explicit TUserDecimalSeparator(const wchar_t* separator) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
        changed_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    }
    ~TUserDecimalSeparator() {
        if (changed_)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_);
    }
    TUserDecimalSeparator(const TUserDecimalSeparator&) = delete;
    TUserDecimalSeparator& operator=(const TUserDecimalSeparator&) = delete;
    bool Changed() const { return changed_; }

private:
    wchar_t saved_[8] = {};
    bool changed_ = false;
};

// The separator the user's locale reports when the program starts is typed into the field; the
// other one of '.' and ',' is rejected with a beep. Once with the locale as it is, once with the
// user's separator set to ',' -- only in a Wine prefix made for the tests: on Windows that is
// the real user's own setting, which a test run must not touch, even for a moment.
TEST_F(WidgetPeersWin32, SpinFieldTakesTheLocalesDecimalSeparator) {
    for (const wchar_t* forced : {static_cast<const wchar_t*>(nullptr), L","}) {
        SCOPED_TRACE(forced ? "user setting ','" : "locale as it is");
        if (forced && !UnderWine()) {
            std::printf("the user's decimal separator is left as it is on Windows\n");
            continue;
        }
        std::optional<TUserDecimalSeparator> setting;
        if (forced) {
            setting.emplace(forced);
            ASSERT_TRUE(setting->Changed());
        }
        // The program starts again: the backend reads the locale at start-up.
        StartNative();
        wchar_t reported[8] = {};
        ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, reported, 8), 1);
        const wchar_t separator = reported[0];
        if (forced) {
            ASSERT_EQ(separator, L',');
        }
        const wchar_t other = separator == L',' ? L'.' : L',';
        std::printf("decimal separator of the user's locale: '%lc'\n", wint_t(separator));

        TPanelForm& form = CreateShown();
        HWND edit = HandleOf(form.Count);
        form.Count.SetText(L"1");
        SendMessageW(edit, EM_SETSEL, 1, 1);
        beeps = 0;
        SendMessageW(edit, WM_CHAR, separator, 0);
        Pump();
        EXPECT_EQ(form.Count.Text(), std::wstring(L"1") + separator);
        EXPECT_EQ(ProcessWindow::Text(edit), std::wstring(L"1") + separator);
        EXPECT_EQ(beeps, 0);

        SendMessageW(edit, WM_CHAR, other, 0);
        Pump();
        EXPECT_EQ(ProcessWindow::Text(edit), std::wstring(L"1") + separator);
        EXPECT_EQ(beeps, 1);
        ui::Application().DestroyForms();
    }
    // Back to the locale as it is for the tests that follow.
    StartNative();
}

TEST_F(WidgetPeersWin32, ArrowButtonsStepTheField) {
    TPanelForm& form = CreateShown();
    form.Count.SetValue(5);
    auto* peer = dynamic_cast<ui::win32::TControlPeerWin*>(form.Count.Peer());
    std::vector<HWND> handles;
    peer->AppendHandles(handles);
    ASSERT_EQ(handles.size(), 2u);
    NMUPDOWN up{};
    up.hdr.hwndFrom = handles[1];
    up.hdr.idFrom = UINT_PTR(GetDlgCtrlID(handles[1]));
    up.hdr.code = UDN_DELTAPOS;
    up.iDelta = 1;
    SendMessageW(HandleOf(form), WM_NOTIFY, up.hdr.idFrom, LPARAM(&up));
    EXPECT_EQ(form.Count.Value(), 15);
    up.iDelta = -1;
    SendMessageW(HandleOf(form), WM_NOTIFY, up.hdr.idFrom, LPARAM(&up));
    SendMessageW(HandleOf(form), WM_NOTIFY, up.hdr.idFrom, LPARAM(&up));
    EXPECT_EQ(form.Count.Value(), -5);
}

// A notification names the window it comes from, and any program can post one naming any window:
// a window answers only those from its own children, and never reaches a control of another.
TEST_F(WidgetPeersWin32, AWindowAnswersNotificationsOnlyFromItsOwnChildren) {
    TPanelForm& form = CreateShown();
    TPanelForm& other = CreateShown();
    int clicks = 0, otherClicks = 0;
    form.Go.OnClick = [&] { ++clicks; };
    other.Go.OnClick = [&] { ++otherClicks; };
    const HWND window = HandleOf(form);
    const auto arrowsOf = [](const ui::TSpinEdit& field) {
        std::vector<HWND> handles;
        dynamic_cast<ui::win32::TControlPeerWin&>(*field.Peer()).AppendHandles(handles);
        return handles.at(1);
    };
    const auto stepUp = [&](HWND arrows) {
        NMUPDOWN up{};
        up.hdr = {arrows, UINT_PTR(GetDlgCtrlID(arrows)), UINT(UDN_DELTAPOS)};
        up.iDelta = 1;
        SendMessageW(window, WM_NOTIFY, up.hdr.idFrom, LPARAM(&up));
    };
    form.Count.SetValue(5);
    other.Count.SetValue(5);

    PostMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), LPARAM(HandleOf(other.Go)));
    PostMessageW(window, WM_NOTIFY, 0, 0);
    Pump();
    stepUp(arrowsOf(other.Count));
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(other.Count.Value(), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form.Count.Value(), 5);

    // The same messages naming the window's own controls are answered.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), LPARAM(HandleOf(form.Go)));
    Pump();
    stepUp(arrowsOf(form.Count));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.Count.Value(), 15);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(other.Count.Value(), 5);
}

TEST_F(WidgetPeersWin32, CheckBoxClickFiresForUserAndCodeAlikeAndMirrorsTheState) {
    TPanelForm& form = CreateShown();
    int clicks = 0;
    form.Option.OnClick = [&] { ++clicks; };
    HWND box = HandleOf(form.Option);

    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(form.Option.Checked());
    EXPECT_EQ(clicks, 1);

    form.Option.SetChecked(false);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, 2);
    form.Option.SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetPeersWin32, ListSelectionByTheUserFiresAndByCodeDoesNot) {
    TPanelForm& form = CreateShown();
    int changes = 0;
    form.Modes.OnChange = [&] { ++changes; };
    form.Modes.AddItems({L"640x480x32", L"800x600x32", L"1024x768x32"});
    form.Modes.SetItemIndex(0);
    HWND combo = HandleOf(form.Modes);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);

    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(form.Modes.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);

    form.Modes.SetItemIndex(2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetPeersWin32, EnterInAFieldPressesTheDefaultButtonAndTabFollowsTheTabOrder) {
    TPanelForm& form = CreateShown();
    int go = 0, other = 0;
    form.Go.OnClick = [&] { ++go; };
    form.Other.OnClick = [&] { ++other; };
    HWND window = HandleOf(form);

    HWND edit = HandleOf(form.Count);
    form.Count.SetValue(12);
    int changes = 0;
    form.Count.OnChange = [&] { ++changes; };
    SetFocus(edit);
    MSG enter{};
    enter.hwnd = edit;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(IsDialogMessageW(window, &enter));
    Pump();
    EXPECT_EQ(go, 1);
    EXPECT_EQ(GetFocus(), edit) << "Enter moved the focus";
    // Enter that reaches the field itself (Ctrl+M, or no dialog manager) follows the same rule.
    SendMessageW(edit, WM_CHAR, L'\r', 0);
    Pump();
    EXPECT_EQ(go, 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(form.Count.Text(), L"12");
    EXPECT_EQ(ProcessWindow::Text(edit), L"12");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(beeps, 0) << "Enter beeps although the window has a default button";

    std::vector<HWND> order;
    HWND item = GetNextDlgTabItem(window, nullptr, FALSE);
    for (int i = 0; i < 5 && item; ++i, item = GetNextDlgTabItem(window, item, FALSE))
        order.push_back(item);
    EXPECT_EQ(order, (std::vector<HWND>{HandleOf(form.Modes), edit, HandleOf(form.Option),
                                        HandleOf(form.Go), HandleOf(form.Other)}));
}

TEST_F(WidgetPeersWin32, AFailingHandlerShowsItsMessageAndTheWindowCarriesOn) {
    TPanelForm& form = CreateShown();
    form.Count.SetValue(7);
    form.Go.OnClick = [] { throw std::runtime_error("It went wrong."); };
    SendMessageW(HandleOf(form.Go), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(errors, std::vector<std::wstring>{L"It went wrong."});
    EXPECT_TRUE(IsWindowVisible(HandleOf(form)));
    EXPECT_EQ(form.Count.Value(), 7);
}

TEST_F(WidgetPeersWin32, DpiChangeTakesTheSuggestedRectangleAndRescalesControlsAndFonts) {
    TPanelForm& form = CreateShown();
    HWND window = HandleOf(form);
    const int before = form.Dpi();
    const int after = before * 2;
    RECT suggested{100, 80, 100 + 700, 80 + 320};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(after, after), LPARAM(&suggested));

    EXPECT_EQ(form.Dpi(), after);
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right - now.left, 700);
    EXPECT_EQ(now.bottom - now.top, 320);

    RECT button{};
    GetWindowRect(HandleOf(form.Go), &button);
    EXPECT_EQ(button.right - button.left, MulDiv(form.Go.DesignBounds().Width, after, 96));
    LOGFONTW font{};
    GetObjectW(HFONT(SendMessageW(HandleOf(form.Go), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, MulDiv(form.Go.EffectiveFontHeight(), after, 96));
}

// A number of the main window's layout as its file has it: a key of the form's line (name
// "MainForm") or of a control's.
int DesignedNumber(std::string_view name, std::string_view key) {
    const std::string* text = ui::FindLayout("MainForm");
    if (!text) {
        ADD_FAILURE() << "no layout MainForm";
        return 0;
    }
    for (const ui::TLayoutEntry& entry : ui::ParseLayout("MainForm", *text))
        if (entry.Name == name)
            if (const std::string* value = entry.Find(key))
                return std::stoi(*value);
    ADD_FAILURE() << "MainForm.layout has no " << key << " for " << name;
    return 0;
}

// The main window at one DPI: the designed places scaled, and every caption's text inside its
// control.
void CheckMainWindowAt(int dpi, TFakeDisplayAdapter& adapter) {
    SCOPED_TRACE(dpi);
    TMainForm& form = ui::Application().CreateForm<TMainForm>(&adapter);
    form.Show();
    Pump();
    EXPECT_EQ(form.Dpi(), dpi);
    RECT client{};
    GetClientRect(HandleOf(form), &client);
    EXPECT_EQ(client.right, MulDiv(DesignedNumber("MainForm", "clientwidth"), dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(DesignedNumber("MainForm", "clientheight"), dpi, 96));

    RECT save{};
    GetWindowRect(HandleOf(form.SaveAndPlayBtn), &save);
    MapWindowPoints(nullptr, HandleOf(form), reinterpret_cast<POINT*>(&save), 2);
    EXPECT_EQ(save.left, MulDiv(DesignedNumber("SaveAndPlayBtn", "left"), dpi, 96));
    EXPECT_EQ(save.top, MulDiv(DesignedNumber("SaveAndPlayBtn", "top"), dpi, 96));
    EXPECT_EQ(save.right - save.left, MulDiv(DesignedNumber("SaveAndPlayBtn", "width"), dpi, 96));

    for (ui::TControl* control : form.Members()) {
        if (auto* spin = dynamic_cast<ui::TSpinEdit*>(control)) {
            // The arrows at the field's right end, as wide as designed (an up-down control
            // makes itself its default width unless told otherwise).
            std::vector<HWND> parts;
            dynamic_cast<ui::win32::TControlPeerWin&>(*spin->Peer()).AppendHandles(parts);
            ASSERT_EQ(parts.size(), 2u);
            RECT arrows{};
            GetWindowRect(parts[1], &arrows);
            MapWindowPoints(nullptr, GetParent(parts[1]), reinterpret_cast<POINT*>(&arrows), 2);
            const ui::TBounds& field = spin->PhysicalBounds();
            EXPECT_EQ(arrows.right - arrows.left, MulDiv(ui::win32::cSpinArrowsWidth, dpi, 96))
                << spin->Name();
            EXPECT_EQ(arrows.right, field.Left + field.Width) << spin->Name();
            EXPECT_EQ(arrows.bottom - arrows.top, field.Height) << spin->Name();
            continue;
        }
        std::wstring caption;
        // The least room the system's drawing needs beside the text (a button's edges, a check
        // box's box and gap), written here rather than taken from the controls' own measures: a
        // measure too small for the system fails here.
        int chrome = 0;
        if (auto* label = dynamic_cast<ui::TLabel*>(control)) {
            caption = label->Caption();
        } else if (auto* button = dynamic_cast<ui::TButton*>(control)) {
            caption = button->Caption();
            chrome = MulDiv(4, dpi, 96);
        } else if (auto* box = dynamic_cast<ui::TCheckBox*>(control)) {
            caption = box->Caption();
            chrome = MulDiv(16, dpi, 96);
        } else {
            continue;
        }
        HWND hwnd = HandleOf(*control);
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &text);
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        RECT box{};
        GetClientRect(hwnd, &box);
        EXPECT_LE(text.cx + chrome, box.right) << control->Name();
        EXPECT_LE(text.cy, box.bottom) << control->Name();
        // The control's bounds are where its window is: a label's grown size included.
        EXPECT_EQ(NativePlace(hwnd), control->PhysicalBounds()) << control->Name();
    }
    ui::Application().DestroyForms();
}

// A label grows to its caption in its font, when its window is made and when the caption
// changes; its bounds say where its window is, and a right-anchored one keeps its right edge.
TEST_F(WidgetPeersWin32, ALabelFitsItsCaptionAndItsBoundsSayWhere) {
    TLabelsForm& form = ui::Application().CreateForm<TLabelsForm>();
    form.Show();
    Pump();
    for (ui::TLabel* label : {&form.Near, &form.Far}) {
        SCOPED_TRACE(label->Name());
        const ui::TBounds designed =
            label == &form.Near ? ui::TBounds{8, 8, 10, 5} : ui::TBounds{250, 40, 10, 5};
        const ui::TBounds made = label->PhysicalBounds();
        EXPECT_GT(made.Width, form.Scale(10));
        EXPECT_GT(made.Height, form.Scale(5));
        EXPECT_EQ(NativePlace(HandleOf(*label)), made);
        // In physical pixels at the window's DPI.
        const int left = form.Scale(designed.Left);
        const int right = form.Scale(designed.Left + designed.Width);
        if (label == &form.Far)
            EXPECT_EQ(made.Left + made.Width, right);
        else
            EXPECT_EQ(made.Left, left);

        label->SetCaption(label->Caption() + L" and a good deal more");
        const ui::TBounds grown = label->PhysicalBounds();
        EXPECT_GT(grown.Width, made.Width);
        EXPECT_EQ(NativePlace(HandleOf(*label)), grown);
        if (label == &form.Far)
            EXPECT_EQ(grown.Left + grown.Width, right);
        else
            EXPECT_EQ(grown.Left, left);
    }
}

// 100 %, 150 % and 200 % forced by the program's own override.
TEST_F(WidgetPeersWin32, MainWindowScalesAndNoCaptionIsClippedAtAnyDpi) {
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    adapter.modes[cFakePrimaryDisplay] = {{1920, 1080, 32}};
    for (int dpi : {96, 144, 192}) {
        _putenv_s("VELMORA_DPI", std::to_string(dpi).c_str());
        CheckMainWindowAt(dpi, adapter);
    }
}

// The DPI the system reports (the Wine prefix's LogPixels; the test command runs this once more
// in a prefix set to 150 %).
TEST_F(WidgetPeersWin32, MainWindowFollowsTheSystemDpi) {
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    adapter.modes[cFakePrimaryDisplay] = {{1920, 1080, 32}};
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RecordProperty("SystemDpi", dpi);
    std::printf("system DPI %d\n", dpi);
    CheckMainWindowAt(dpi, adapter);
}

} // namespace
