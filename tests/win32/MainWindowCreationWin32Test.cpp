// The main window and the map preview are made the way a hand-written Win32 program makes them:
// every window once, with its final text, place and font, and nothing changed again before it is
// shown. Each change a
// window takes after its creation is a round trip to the window system at start-up (under Wine,
// to its server), so an extra one is a slower start, not just untidiness.

#include "launcher/VelmoraLauncherMain.h"
#include "platform/Utf8.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/NativeLauncher.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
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

// Records what the windows of this thread are sent (gSent, emptied first) while it exists.
class TRecording {
public:
    TRecording() {
        gSent.clear();
        sent_.reset(SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId()));
        handled_.reset(
            SetWindowsHookExW(WH_CALLWNDPROCRET, RecordHandled, nullptr, GetCurrentThreadId()));
    }
    bool Active() const { return sent_ && handled_; }

private:
    THook sent_, handled_;
};

// Destroys the forms while the fakes their destroy handlers talk to still exist, also when the
// test ends early.
struct TFormsDestroyedFirst {
    ~TFormsDestroyedFirst() { ui::Application().DestroyForms(); }
};

// Checks that the window and every window inside it were made once: no text, place or font set
// again after they were made (the hooks' record), and at least `children` windows inside.
void ExpectMadeOnce(HWND window, size_t children) {
    SCOPED_TRACE(NameOf(window));
    std::vector<HWND> windows{window};
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&windows));
    ASSERT_GT(windows.size(), children);
    EXPECT_EQ(gSent[window].texts, 0) << "the caption is set after the window was made";
    EXPECT_EQ(gSent[window].places, 0) << "the window is moved or sized after it was made";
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

class MainWindowCreationWin32 : public testing::Test {
protected:
    void SetUp() override { ui::Application().Settings.DpiOverrideVariable = "VELMORA_DPI"; }
    void TearDown() override {
        ui::Application().DestroyForms();
        ui::Application().Settings.DpiOverrideVariable.clear();
    }
    TScopedTestBackend backend{TTestBackend::Native()};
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

    auto recording = std::make_unique<TRecording>();
    ASSERT_TRUE(recording->Active());
    TMainForm& form = ui::Application().CreateForm<TMainForm>(&adapter);
    form.Show();
    recording.reset();

    ExpectMadeOnce(NativeHandle(form), 13);
}

// The preview's window is made when it is first shown, after its show handler has fitted it to
// the map and filled it: at its final size, with the seed in its field and the map drawn.
TEST_F(MainWindowCreationWin32, ThePreviewIsMadeOnceWithItsFinalSizeAndContents) {
    TNativeLauncher launcher;
    launcher.main->seMapSizeX.SetValue(10000); // 500 x 500 pixels at the factor 20
    launcher.main->seMapSizeZ.SetValue(10000);
    launcher.main->seed_value = 4242;
    launcher.main->Show();

    auto recording = std::make_unique<TRecording>();
    ASSERT_TRUE(recording->Active());
    bool seen = false;
    std::map<HWND, TSent> atShow;
    TLoopTimer whileShown([&] {
        HWND window = NativeHandle(*launcher.preview);
        if (seen || !window || !IsWindowVisible(window))
            return;
        seen = true;
        atShow = gSent;
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    launcher.main->MapPreviewBtn.Click();
    recording.reset();
    ASSERT_TRUE(seen) << "the preview did not show";
    gSent = atShow;

    const ui::TForm& preview = *launcher.preview;
    EXPECT_EQ(preview.ClientWidth(), std::max(500, preview.MinClientWidth()));
    EXPECT_EQ(preview.ClientHeight(), 500 + preview.Scale(45));
    EXPECT_EQ(launcher.preview->SeedSpinEdit.Text(), L"4242");
    ExpectMadeOnce(NativeHandle(*launcher.preview), 6);
}

} // namespace
