// The walks over a settings table, on small tables of their own: reading follows the read steps,
// writing the rows, each kind with its own store call; and the build's checks of a table reject
// tables that cannot be walked.

#include "launcher/SettingsTable.h"

#include "launcher/SettingsTransfer.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RecordingCore.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using F = TMainForm;

// Each test gets a new form on fake services and a recording core, and hands its own table to the
// walk, so the results do not depend on the launcher's real table.
class SettingsTableTest : public testing::Test {
protected:
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    TMainForm* form = nullptr;

    void SetUp() override {
        adapter.modes[cFakePrimaryDisplay] = {{800, 600, 32}, {1024, 768, 32}};
        form = &ui::Application().CreateForm<TMainForm>(&adapter);
        // The expected call lists are compared whole, so calls logged while the form was created
        // must not remain in front of them.
        core.calls.clear();
    }
    void TearDown() override { ui::Application().DestroyForms(); }
};

// One row of every kind, read in another order than written; the game state is read here too.
const std::vector<TStoredSetting> cEveryKind = {
    {"A", "state", 4, TGameStateField{&F::seed_value}, 7},
    {"A", "box", 1, TFlagBox{&F::InvertMouse}, 6},
    {"B", "field", 5, TNumberField{&F::seTrees}, 5},
    {"B", "radius", 6, TUnsignedField{&F::treeradius}, 4},
    {"C", "w", 640, TResolutionPart{&F::ComboBox1, TModePart::Width}, 1},
    {"C", "h", 480, TResolutionPart{&F::ComboBox1, TModePart::Height}, 2},
    {"C", "b", 16, TResolutionPart{&F::ComboBox1, TModePart::Bits}, 3},
    {"D", "unread", 9, TNumberField{&F::seEnemies}, cNotRead},
};

TEST_F(SettingsTableTest, ReadingFollowsTheReadStepsAndFillsEachKind) {
    // The store is keyed by "section/key". Each stored value differs from its row's default,
    // except the flag, so a default used in place of a stored number shows.
    core.store = {{"A/state", "-8"}, {"A/box", "1"}, {"B/field", "77"}, {"B/radius", "-1"},
                  {"C/w", "1024"},   {"C/h", "768"}, {"C/b", "32"},     {"D/unread", "3"}};
    // 21 is neither the stored 3 nor the row's default 9, so any read of the unread row would
    // change it.
    form->seEnemies.SetValue(21);

    ReadSettings(*form, cEveryKind);

    // The calls follow steps 1 to 7, not the rows: the width comes first though it is the fifth
    // row, and the state comes last though it is the first. Each call carries its row's default,
    // and D/unread does not appear.
    EXPECT_EQ(core.calls, (std::vector<std::string>{
                              "INI_ReadInt(C,w,640)", "INI_ReadInt(C,h,480)", "INI_ReadInt(C,b,16)",
                              "INI_ReadInt(B,radius,6)", "INI_ReadInt(B,field,5)",
                              "INI_ReadBool(A,box,1)", "INI_ReadInt(A,state,4)"}));
    // The three parts are separate reads but end up as one entry, selected in the box only after
    // they are joined.
    EXPECT_EQ(form->ComboBox1.Text(), L"1024x768x32");
    // The store's -1 keeps its 32-bit pattern in the unsigned member and becomes 0xFFFFFFFF.
    EXPECT_EQ(form->treeradius, 0xFFFFFFFFu);
    EXPECT_EQ(form->seTrees.Value(), 77);
    EXPECT_TRUE(form->InvertMouse.Checked());
    EXPECT_EQ(form->seed_value, -8);
    EXPECT_EQ(form->seEnemies.Value(), 21) << "a row that is not read leaves its control alone";
}

TEST_F(SettingsTableTest, WritingFollowsTheRowsWithEachKindsCallAndFlag) {
    form->seed_value = -8;
    form->InvertMouse.SetChecked(true);
    form->seTrees.SetValue(77);
    form->treeradius = 0xFFFFFFFFu;
    form->ComboBox1.SetItemIndex(form->ComboBox1.IndexOf(L"1024x768x32", false));
    form->seEnemies.SetValue(3);

    WriteSettings(*form, cEveryKind);

    // Here the rows alone set the order and the steps play no part, so the row marked cNotRead is
    // written too. Only the game state carries the write flag 1. The unsigned radius goes out as
    // -1, and the one resolution entry is split back into three numbers.
    EXPECT_EQ(core.calls,
              (std::vector<std::string>{"INI_WriteInt(A,state,-8,1)", "INI_WriteBool(A,box,1,0)",
                                        "INI_WriteInt(B,field,77,0)", "INI_WriteInt(B,radius,-1,0)",
                                        "INI_WriteInt(C,w,1024,0)", "INI_WriteInt(C,h,768,0)",
                                        "INI_WriteInt(C,b,32,0)", "INI_WriteInt(D,unread,3,0)"}));
}

TEST(SettingsTableChecks, TablesThatCannotBeWalkedAreRejected) {
    // All rows share one section and key, since the cases differ only in the kind of row and its
    // step.
    auto part = [](TModePart which, int step) {
        return TStoredSetting{"G", "k", 0, TResolutionPart{&F::ComboBox1, which}, step};
    };
    auto flag = [](int step) { return TStoredSetting{"G", "k", 0, TFlagBox{&F::VSync}, step}; };
    using enum TModePart;
    // The two verdicts are independent: a table can have whole steps and still scatter its
    // resolution parts, or the reverse.
    struct Case {
        const char* what;
        std::vector<TStoredSetting> table;
        bool wholeSteps;
        bool partsTogether;
    };
    // Whole steps means 1, 2, 3 and so on, each used once, in whatever row order; rows marked
    // cNotRead do not count. Parts are together when width, height and bits take three steps in a
    // row, in that order, once per table. A table without resolution rows passes the second check.
    const Case cases[] = {
        {"the resolution, then a flag",
         {part(Width, 1), part(Height, 2), part(Bits, 3), flag(4)},
         true,
         true},
        {"a row that is never read", {flag(1), flag(cNotRead), flag(2)}, true, true},
        {"written in another order than read",
         {flag(4), part(Bits, 3), part(Width, 1), part(Height, 2)},
         true,
         true},
        {"a step left out", {flag(1), flag(3)}, false, true},
        {"a step twice", {flag(1), flag(1)}, false, true},
        {"steps that do not start at 1", {flag(2)}, false, true},
        {"height read before width", {part(Height, 1), part(Width, 2), part(Bits, 3)}, true, false},
        {"a flag read between the parts",
         {part(Width, 1), part(Height, 2), flag(3), part(Bits, 4)},
         true,
         false},
        {"no bits", {part(Width, 1), part(Height, 2)}, true, false},
        {"bits never read", {part(Width, 1), part(Height, 2), part(Bits, cNotRead)}, true, false},
        {"the resolution twice",
         {part(Width, 1), part(Height, 2), part(Bits, 3), part(Width, 4), part(Height, 5),
          part(Bits, 6)},
         true,
         false},
    };
    for (const Case& c : cases) {
        // The case's description is added to the message, because the line number alone would not
        // tell which table failed.
        EXPECT_EQ(ReadStepsAreWhole(c.table), c.wholeSteps) << c.what;
        EXPECT_EQ(ResolutionPartsReadTogether(c.table), c.partsTogether) << c.what;
    }
}

} // namespace
