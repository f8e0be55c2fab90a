// Spin field: when the change event fires, what typing accepts, what Enter does, how stepping
// saturates. What the user types goes through a stand-in of the native edit, as it reaches the
// field from its peer.
#include "ui/SpinEdit.h"

#include "tests/support/StandInEdit.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/FormatSettings.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using S = ui::TSpinEdit;
// What a case does: to the field (code), or to its edit (the user).
using TAct = std::function<void(S&, TStandInEdit&)>;

struct TSpinCase {
    const char* What;
    std::wstring Start;
    TAct Act;
    std::wstring Text; // afterwards
    int Changes;
    int Beeps = 0;
};

// What the user does in the edit: type characters one by one at the caret (at the start of a
// text set by code), paste, cut, or any of them on a selection made first.
TAct Typing(std::wstring chars) {
    return [chars](S&, TStandInEdit& edit) {
        for (wchar_t c : chars)
            edit.Type(c);
    };
}
TAct Pasting(std::wstring text) {
    return [text](S&, TStandInEdit& edit) { edit.Paste(text); };
}
TAct Cutting() {
    return [](S&, TStandInEdit& edit) { edit.Cut(); };
}
// Selects `length` characters from `start` (a caret there when 0), then acts.
TAct Selecting(int start, int length, TAct then) {
    return [start, length, then](S& s, TStandInEdit& edit) {
        edit.Select(start, length);
        then(s, edit);
    };
}
TAct AtCaret(int at, TAct then) {
    return Selecting(at, 0, std::move(then));
}
// What code does to the field.
TAct Code(std::function<void(S&)> act) {
    return [act](S& s, TStandInEdit&) { act(s); };
}
TAct SteppingUpBy(int32_t increment) {
    return Code([increment](S& s) {
        s.Increment = increment;
        s.StepUp();
    });
}
TAct SteppingDownBy(int32_t increment) {
    return Code([increment](S& s) {
        s.Increment = increment;
        s.StepDown();
    });
}

const TSpinCase Cases[] = {
    // typing at the caret
    {"digit", L"12", AtCaret(2, Typing(L"3")), L"123", 1},
    {"minus at start", L"12", Typing(L"-"), L"-12", 1},
    {"plus", L"", Typing(L"+"), L"+", 1},
    {"decimal separator", L"1", AtCaret(1, Typing(L".")), L"1.", 1},
    {"each char fires", L"", Typing(L"42"), L"42", 2},
    {"letter rejected", L"12", Typing(L"a"), L"12", 0, 1},
    {"space rejected", L"12", Typing(L" "), L"12", 0, 1},
    {"enter rejected (no window, so no default button)", L"12", Typing(L"\r"), L"12", 0, 1},
    {"x rejected (hex only by paste)", L"0", Typing(L"x"), L"0", 0, 1},
    {"backspace", L"12", AtCaret(2, Typing(L"\b")), L"1", 1},
    {"backspace at the start", L"12", Typing(L"\b"), L"12", 0},
    {"backspace on empty", L"", Typing(L"\b"), L"", 0},
    {"backspace on a selection", L"123", Selecting(0, 2, Typing(L"\b")), L"3", 1},
    {"ctrl+c changes nothing", L"12", Typing(L"\x03"), L"12", 0},
    {"typing over the same char", L"5", Selecting(0, 1, Typing(L"5")), L"5", 0},
    {"typing over a selection", L"123", Selecting(1, 1, Typing(L"9")), L"193", 1},
    // cutting and pasting
    {"paste any text", L"12", AtCaret(2, Pasting(L"abc")), L"12abc", 1},
    {"paste over all", L"12", Selecting(0, 2, Pasting(L"$FF")), L"$FF", 1},
    {"paste nothing", L"12", Pasting(L""), L"12", 0},
    {"cut selection", L"123", Selecting(0, 2, Cutting()), L"3", 1},
    {"ctrl+x cuts", L"123", Selecting(1, 2, Typing(L"\x18")), L"1", 1},
    {"cut without selection", L"123", Cutting(), L"123", 0},
    // setting by code
    {"same value", L"12", Code([](S& s) { s.SetValue(12); }), L"12", 0},
    {"different value", L"12", Code([](S& s) { s.SetValue(13); }), L"13", 1},
    {"same value, other text", L"012", Code([](S& s) { s.SetValue(12); }), L"12", 1},
    {"value into empty", L"", Code([](S& s) { s.SetValue(0); }), L"0", 1},
    {"same text", L"ab", Code([](S& s) { s.SetText(L"ab"); }), L"ab", 0},
    {"different text", L"ab", Code([](S& s) { s.SetText(L"abc"); }), L"abc", 1},
    {"clear", L"12", Code([](S& s) { s.Clear(); }), L"", 0},
    {"clear then value", L"12", Code([](S& s) {
         s.Clear();
         s.SetValue(12);
     }),
     L"12", 1},
    {"typing after code set the text", L"12",
     [](S& s, TStandInEdit& edit) {
         s.SetValue(345);
         edit.Type(L'6');
     },
     L"6345", 2},
    // stepping
    {"step up", L"5", SteppingUpBy(10), L"15", 1},
    {"step down", L"-5", Code([](S& s) { s.StepDown(); }), L"-6", 1},
    {"step from text that is not a number", L"abc", Code([](S& s) { s.StepUp(); }), L"1", 1},
    {"step from hex", L"$10", Code([](S& s) { s.StepUp(); }), L"17", 1},
    {"step from empty", L"", Code([](S& s) { s.StepDown(); }), L"-1", 1},
    {"up to the limit", L"2147483640", SteppingUpBy(100), L"2147483647", 1},
    {"up at the limit", L"2147483647", Code([](S& s) { s.StepUp(); }), L"2147483647", 0},
    {"down to the limit", L"-2147483600", SteppingDownBy(1000), L"-2147483648", 1},
    {"down at the limit", L"-2147483648", Code([](S& s) { s.StepDown(); }), L"-2147483648", 0},
    {"huge step down", L"0", SteppingDownBy(INT32_MIN), L"2147483647", 1},
};

class SpinEdit : public testing::Test {
protected:
    void SetUp() override {
        backend->OnBeep = [this] { ++beeps; };
    }
    TScopedTestBackend backend;
    int beeps = 0;
};

TEST_F(SpinEdit, FiresOncePerRealChange) {
    for (const TSpinCase& c : Cases) {
        SCOPED_TRACE(c.What);
        ui::TSpinEdit spin(nullptr, "spin");
        TStandInEdit& edit = TStandInEdit::On(spin);
        spin.SetText(c.Start);
        int changes = 0;
        spin.OnChange = [&] { ++changes; };
        beeps = 0;
        c.Act(spin, edit);
        EXPECT_EQ(spin.Text(), c.Text);
        EXPECT_EQ(edit.Text(), c.Text) << "the field and its edit show the same";
        EXPECT_EQ(changes, c.Changes);
        EXPECT_EQ(beeps, c.Beeps);
    }
}

TEST_F(SpinEdit, ValueOfTextIsParsedOrZero) {
    ui::TSpinEdit spin(nullptr, "spin");
    spin.SetText(L" -$10");
    EXPECT_EQ(spin.Value(), -16);
    spin.SetText(L"-");
    EXPECT_EQ(spin.Value(), 0);
    spin.Clear();
    EXPECT_EQ(spin.Value(), 0);
}

TEST_F(SpinEdit, HandlerSeesTheNewText) {
    ui::TSpinEdit spin(nullptr, "spin");
    TStandInEdit& edit = TStandInEdit::On(spin);
    std::wstring seen;
    spin.OnChange = [&] { seen = spin.Text(); };
    edit.Type(L'7');
    EXPECT_EQ(seen, L"70") << "typed at the caret, before the new field's \"0\"";
}

TEST_F(SpinEdit, NewFieldReadsZeroSoThatSettingZeroChangesNothing) {
    ui::TSpinEdit spin(nullptr, "spin");
    EXPECT_EQ(spin.Text(), L"0");
    EXPECT_EQ(spin.Value(), 0);
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    spin.SetValue(0);
    EXPECT_EQ(changes, 0);
    // Only an emptied field fires on zero (the map preview's show relies on it).
    spin.Clear();
    spin.SetValue(0);
    EXPECT_EQ(changes, 1);
}

// Enter in a field is the window's: it presses the default button, if there is one, and is
// rejected with a beep where there is none; the field's text stays (the native field follows the
// same rule, see EnterKeyWin32Test).
TEST_F(SpinEdit, EnterPressesTheWindowsDefaultButtonOrIsRejected) {
    for (const bool withDefault : {true, false}) {
        SCOPED_TRACE(withDefault ? "with a default button" : "without one");
        ui::TForm form;
        ui::TSpinEdit spin(&form, "spin");
        TStandInEdit& edit = TStandInEdit::On(spin);
        ui::TButton go(&form, "Go"), other(&form, "Other");
        go.SetDefault(withDefault);
        int goClicks = 0, otherClicks = 0, changes = 0;
        go.OnClick = [&] { ++goClicks; };
        other.OnClick = [&] { ++otherClicks; };
        spin.SetText(L"12");
        spin.OnChange = [&] { ++changes; };
        beeps = 0;
        edit.Type(L'\r');
        EXPECT_EQ(goClicks, withDefault ? 1 : 0);
        EXPECT_EQ(otherClicks, 0);
        EXPECT_EQ(spin.Text(), L"12");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(beeps, withDefault ? 0 : 1);
        EXPECT_FALSE(ui::TSpinEdit::AcceptsChar(L'\r')) << "Enter never edits the text";
    }
}

// Typing takes the decimal separator of the user's locale, not a fixed '.'.
TEST_F(SpinEdit, TypingAcceptsTheUsersDecimalSeparatorOnly) {
    ui::TFormatSettings& settings = ui::FormatSettings();
    ASSERT_EQ(settings.DecimalSeparator, L'.') << "headless keeps the point";
    struct TRestore {
        ui::TFormatSettings& settings;
        ~TRestore() { settings.DecimalSeparator = L'.'; }
    } restore{settings};
    settings.DecimalSeparator = L',';

    struct TCase {
        wchar_t Typed;
        std::wstring Text;
        int Beeps;
    };
    const TCase cases[] = {{L',', L"1,", 0}, {L'.', L"1", 1}, {L'5', L"15", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << char(c.Typed));
        ui::TSpinEdit spin(nullptr, "spin");
        TStandInEdit& edit = TStandInEdit::On(spin);
        spin.SetText(L"1");
        edit.Select(1, 0);
        beeps = 0;
        edit.Type(c.Typed);
        EXPECT_EQ(spin.Text(), c.Text);
        EXPECT_EQ(beeps, c.Beeps);
        EXPECT_EQ(ui::TSpinEdit::AcceptsChar(c.Typed), c.Beeps == 0);
    }
}

} // namespace
