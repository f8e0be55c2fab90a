// Check box and drop-down list: which changes fire their events.
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/PadInput.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckBox, FiresOnEveryStateChangeByCodeOrUser) {
    ui::TCheckBox box(nullptr, "box");
    int clicks = 0;
    std::vector<bool> seen;
    box.OnClick = [&] {
        ++clicks;
        // Reads the state inside the event, so the list below also proves that the box has changed
        // before its handler runs.
        seen.push_back(box.Checked());
    };
    box.SetChecked(false); // unchanged
    EXPECT_EQ(clicks, 0);
    box.SetChecked(true);
    box.SetChecked(true); // unchanged
    // The user's toggles, as a controller's A makes them (a click on the native box is
    // WidgetPeersWin32's).
    EXPECT_TRUE(box.PadPress(ui::TPadButton::A));
    EXPECT_TRUE(box.PadPress(ui::TPadButton::A));
    // The result tells whether the press was used; an unused one must leave the state alone.
    EXPECT_FALSE(box.PadPress(ui::TPadButton::B)); // not a toggle
    box.SetChecked(false);
    // True by code, two toggles by A, then false by code; the two unchanged sets add nothing.
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(CheckBox, SilentSetDoesNotFire) {
    ui::TCheckBox box(nullptr, "box");
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetCheckedSilently(true);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST(Button, ClickFiresOnClick) {
    ui::TButton button(nullptr, "button");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(ComboBox, OnlyUserSelectionFires) {
    ui::TComboBox combo(nullptr, "combo");
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.AddItems({L"640x480x32", L"800x600x32"});
    combo.AddItems({L"1024x768x32"}); // after the items it holds
    // Adding items selects none of them, and without a selection the text is empty.
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), L"");
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), L"800x600x32");
    combo.SetItemIndex(7); // outside: nothing selected
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes, 0);
    // The only call here that fires OnChange. Index 2 is the item of the second AddItems, so the
    // numbering runs on across calls.
    combo.UserSelect(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.Text(), L"1024x768x32");
    // Takes the selection away together with the items, yet counts as a change by code and stays
    // silent.
    combo.Clear();
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_TRUE(combo.Items().empty());
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, IndexOfWithAndWithoutCase) {
    ui::TComboBox combo(nullptr, "combo");
    // The last two items differ only in the case of the X. Ignoring case, the earlier one matches
    // first, at 1; with exact case it is passed over and 2 is found.
    combo.AddItems({L"640x480x16", L"1024X768X32", L"1024x768x32"});
    EXPECT_EQ(combo.IndexOf(L"1024x768x32", true), 1);
    EXPECT_EQ(combo.IndexOf(L"1024x768x32", false), 2);
    // The beginning of an item is not a match.
    EXPECT_EQ(combo.IndexOf(L"1024x768", true), -1);
}

} // namespace
