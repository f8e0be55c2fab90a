// The main window is made the way a hand-written Win32 program makes it: every window once, with
// its final text, place and font, and nothing changed again before it is shown. Each change a
// window takes after its creation is a round trip to the window system at start-up (under Wine,
// to its server), so an extra one is a slower start, not just untidiness.

#include "launcher/VelmoraLauncherMain.h"
#include "platform/Utf8.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RecordingCore.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/win32/Win32Peer.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <windows.h>

namespace {

// What the windows of this thread were sent while the hooks were in place, by the program's
// own calls: a control that resizes itself while it handles a message (a list box fitting its
// font) does that in any program.
struct TSent {
    int texts = 0;    // WM_SETTEXT
    int fonts = 0;    // WM_SETFONT
    int places = 0;   // WM_WINDOWPOSCHANGING that moves or sizes
    int handling = 0; // messages of this window being handled now
};

std::map<HWND, TSent> gSent;

LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        TSent& window = gSent[sent.hwnd];
        if (window.handling == 0) {
            switch (sent.message) {
            case WM_SETTEXT:
                ++window.texts;
                break;
            case WM_SETFONT:
                ++window.fonts;
                break;
            case WM_WINDOWPOSCHANGING: {
                const auto& pos = *reinterpret_cast<const WINDOWPOS*>(sent.lParam);
                if ((pos.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                    ++window.places;
                break;
            }
            default:
                break;
            }
        }
        ++window.handling;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK RecordHandled(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION)
        --gSent[reinterpret_cast<const CWPRETSTRUCT*>(lParam)->hwnd].handling;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string NameOf(HWND hwnd) {
    wchar_t className[64] = {};
    GetClassNameW(hwnd, className, 64);
    wchar_t text[128] = {};
    GetWindowTextW(hwnd, text, 128);
    return platform::ToUtf8(std::wstring(className) + L" \"" + text + L"\"");
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

// Removes a message hook when its scope ends, also when the window could not be made.
struct THookRemover {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using THook = std::unique_ptr<std::remove_pointer_t<HHOOK>, THookRemover>;

// Destroys the forms while the fakes their destroy handlers talk to still exist, also when the
// test ends early.
struct TFormsDestroyedFirst {
    ~TFormsDestroyedFirst() { ui::Application().DestroyForms(); }
};

class MainWindowCreationWin32 : public testing::Test {
protected:
    void SetUp() override {
        ui::Application().UseNativeBackend(true);
        ui::Application().Settings.DpiOverrideVariable = "VELMORA_DPI";
    }
    void TearDown() override {
        ui::Application().DestroyForms();
        ui::Application().UseNativeBackend(false);
        ui::Application().Settings.DpiOverrideVariable.clear();
    }
};

TEST_F(MainWindowCreationWin32, EveryWindowIsMadeOnceWithItsFinalTextPlaceAndFont) {
    TRecordingCore core;
    core.store["Product/Title"] = "Velmora";
    core.store["Game/screenResW"] = "1280";
    core.store["Game/screenResH"] = "720";
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    adapter.modes[cFakePrimaryDisplay] = {{1920, 1080, 32}, {1280, 720, 32}};

    const TFormsDestroyedFirst formsDestroyedFirst;

    gSent.clear();
    THook sent(SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId()));
    THook handled(
        SetWindowsHookExW(WH_CALLWNDPROCRET, RecordHandled, nullptr, GetCurrentThreadId()));
    ASSERT_NE(sent, nullptr);
    ASSERT_NE(handled, nullptr);
    TMainForm& form = ui::Application().CreateForm<TMainForm>(&adapter);
    form.Show();
    sent.reset();
    handled.reset();

    HWND main = dynamic_cast<ui::win32::TNativeContainer&>(*form.Peer()).Handle();
    std::vector<HWND> windows{main};
    EnumChildWindows(main, CollectChild, reinterpret_cast<LPARAM>(&windows));
    ASSERT_GT(windows.size(), 13u);
    EXPECT_EQ(gSent[main].texts, 0) << "the caption is set after the window was made";
    EXPECT_EQ(gSent[main].places, 0) << "the window is moved or sized after it was made";
    for (HWND hwnd : windows) {
        SCOPED_TRACE(NameOf(hwnd));
        wchar_t className[64] = {};
        GetClassNameW(hwnd, className, 64);
        // An up-down control makes itself its default width when it is made: it is sized once
        // more, as in any program.
        const int madeOver = std::wstring(className) == UPDOWN_CLASSW ? 1 : 0;
        EXPECT_EQ(gSent[hwnd].texts, 0);
        EXPECT_LE(gSent[hwnd].places, madeOver);
        EXPECT_LE(gSent[hwnd].fonts, 1);
    }
}

} // namespace
