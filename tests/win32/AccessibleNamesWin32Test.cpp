// What a screen reader hears: every field of the two windows is named by its label, which it
// finds just before the field in the stacking order. The keyboard's tab order stays the designed
// one all the same.

#include "launcher/VelmoraLauncherMain.h"
#include "mapgen/MainWindowLink.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/NativeLauncher.h"
#include "tests/support/ProcessWindow.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <vector>

namespace {

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    RealGetWindowClassW(hwnd, name, 64);
    return name;
}

// The name the system's accessibility proxy gives the window's client object.
std::wstring AccessibleName(HWND hwnd) {
    IAccessible* accessible = nullptr;
    // __uuidof, not IID_IAccessible: MinGW's import library offers that one as a function
    // stub, whose code bytes would be taken for the interface id.
    HRESULT hr = AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&accessible));
    if (FAILED(hr) || !accessible)
        return L"<no accessible object: " + std::to_wstring(unsigned(hr)) + L">";
    VARIANT self;
    VariantInit(&self);
    V_VT(&self) = VT_I4;
    V_I4(&self) = CHILDID_SELF;
    BSTR name = nullptr;
    hr = accessible->get_accName(self, &name);
    accessible->Release();
    std::wstring result = hr == S_OK && name ? std::wstring(name, SysStringLen(name)) : L"<none>";
    SysFreeString(name);
    return result;
}

// Wine's own DLLs export this; Windows' do not.
bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

struct TLabelled {
    const ui::TLabel& Label;
    const ui::TControl& Field;
};

RECT ScreenRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// How far apart two rectangles stand, squared (0 when they touch or overlap).
long GapSquared(const RECT& a, const RECT& b) {
    const long dx = std::max({0L, b.left - a.right, a.left - b.right});
    const long dy = std::max({0L, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

// Whether the control's window has no caption of its own for a screen reader to read (an edit
// field, a drop-down list): every control Tab stops at but buttons and check boxes.
bool NeedsALabel(const ui::TControl& control) {
    return control.TabStop() && !dynamic_cast<const ui::TButton*>(&control) &&
           !dynamic_cast<const ui::TCheckBox*>(&control);
}

// Every control of the form that needs a label, with the label that names it; a field without
// one fails the test, naming it.
std::vector<TLabelled> LabelledFields(const ui::TForm& form) {
    std::vector<TLabelled> fields;
    for (const ui::TControl* field : form.Members()) {
        if (!NeedsALabel(*field))
            continue;
        const ui::TLabel* label = nullptr;
        for (const ui::TControl* other : form.Members())
            if (other->LabelledControl() == field)
                label = dynamic_cast<const ui::TLabel*>(other);
        if (label)
            fields.push_back({*label, *field});
        else
            ADD_FAILURE() << field->Name() << " has no label naming it";
    }
    return fields;
}

class AccessibleNamesWin32 : public testing::Test {
protected:
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    TScopedTestBackend backend{TTestBackend::Native()};
    TMainForm* main = nullptr;
    mapgen::TMapGenForm* preview = nullptr;

    // The main window (its native window made at once) and the preview, whose native window is
    // made here without showing it.
    void SetUp() override {
        adapter.modes[cFakePrimaryDisplay] = {{1024, 768, 32}, {1920, 1080, 32}};
        main = &ui::Application().CreateForm<TMainForm>(&adapter);
        preview = &ui::Application().CreateForm<mapgen::TMapGenForm>(main->PreviewLink());
        preview->CreateHandle();
    }
    void TearDown() override { ui::Application().DestroyForms(); }

    // Each check runs on the windows as created, then once more after their children were
    // stacked again (a tab number set, as code may do at any time).
    template <class F> void AsCreatedAndRestacked(F check) {
        {
            SCOPED_TRACE("as created");
            check();
        }
        main->seTrees.SetTabOrder(main->seTrees.TabOrder());
        preview->SeedSpinEdit.SetTabOrder(preview->SeedSpinEdit.TabOrder());
        {
            SCOPED_TRACE("restacked");
            check();
        }
    }
};

TEST_F(AccessibleNamesWin32, EveryFieldStacksJustBelowItsLabelAndIsNamedByIt) {
    std::vector<TLabelled> fields = LabelledFields(*main);
    for (const TLabelled& field : LabelledFields(*preview))
        fields.push_back(field);
    // The walk finds both kinds of field, in both windows.
    const auto found = [&](const ui::TControl& control) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const TLabelled& f) { return &f.Field == &control; });
    };
    EXPECT_TRUE(found(main->ComboBox1));
    EXPECT_TRUE(found(main->seTrees));
    EXPECT_TRUE(found(preview->SeedSpinEdit));
    AsCreatedAndRestacked([&] {
        for (const TLabelled& f : fields) {
            const std::string& what = f.Field.Name();
            SCOPED_TRACE(what);
            HWND field = NativeHandle(f.Field);
            HWND label = NativeHandle(f.Label);
            ASSERT_NE(field, nullptr);
            ASSERT_NE(label, nullptr);
            // What screen readers look for: the STATIC just before the field names it.
            EXPECT_EQ(GetWindow(field, GW_HWNDPREV), label);
            EXPECT_EQ(ClassOf(label), L"Static");
            EXPECT_EQ(ProcessWindow::Text(label), f.Label.Caption());
            // The label that names the field is the one a player sees at it: no other label of
            // the window stands as close.
            const RECT fieldRect = ScreenRect(field);
            const long own = GapSquared(ScreenRect(label), fieldRect);
            for (const ui::TControl* other : f.Field.Form()->Members()) {
                if (other != &f.Label && dynamic_cast<const ui::TLabel*>(other)) {
                    EXPECT_LT(own, GapSquared(ScreenRect(NativeHandle(*other)), fieldRect))
                        << other->Name() << " stands as close as " << f.Label.Name();
                }
            }
            // The name the system's proxy gives: the caption as it is (no '&' in these).
            // Wine 8's proxy names an edit by its label as Windows does, but a combo box by
            // its own text (the selected mode); there the order above is what is checked.
            const std::wstring name = AccessibleName(field);
            std::printf("%-16s %-9ls accessible name \"%ls\"\n", what.c_str(),
                        ClassOf(field).c_str(), name.c_str());
            if (ClassOf(field) == L"Edit" || !RunningUnderWine()) {
                EXPECT_EQ(name, f.Label.Caption());
            }
        }
    });
}

// The dialog manager tabs through the windows in stacking order, skipping the labels: Tab still
// goes through the controls in their designed order.
TEST_F(AccessibleNamesWin32, TabOrderIsTheDesignedOne) {
    struct TWindow {
        const char* What;
        const ui::TForm& Form;
        std::vector<const ui::TControl*> Order;
    };
    const TWindow windows[] = {
        {"main window",
         *main,
         {&main->ComboBox1, &main->VSync, &main->fullscreen, &main->seEnemies, &main->TimeAdvance,
          &main->HitsUntilDeath, &main->seMapSizeX, &main->seMapSizeZ, &main->seTrees,
          &main->MapPreviewBtn, &main->InvertMouse, &main->SaveAndPlayBtn, &main->Button1}},
        {"preview",
         *preview,
         {&preview->RegenerateBtn, &preview->SeedSpinEdit, &preview->ShowPathCheckbox,
          &preview->SaveBtn}},
    };
    AsCreatedAndRestacked([&] {
        for (const TWindow& w : windows) {
            SCOPED_TRACE(w.What);
            HWND window = NativeHandle(w.Form);
            ASSERT_NE(window, nullptr);
            std::vector<HWND> expected, seen;
            for (const ui::TControl* c : w.Order)
                expected.push_back(NativeHandle(*c));
            // One more than the controls: Tab from the last comes round to the first.
            expected.push_back(expected.front());
            HWND item = GetNextDlgTabItem(window, nullptr, FALSE);
            for (size_t i = 0; i < expected.size() && item; ++i) {
                seen.push_back(item);
                item = GetNextDlgTabItem(window, item, FALSE);
            }
            EXPECT_EQ(seen, expected);
        }
    });
}

} // namespace
