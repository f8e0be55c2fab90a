// Layouts: properties applied by name, alignment, anchors when the parent resizes, errors, and a
// layout that changes all of a form or nothing of it.
#include "ui/Layout.h"

#include "tests/support/PlaceInDesignPixels.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every kind of control with every key of its kind, and every key of the form line.
const char* const TestLayout = R"(# a window like the preview: picture above a bottom panel
form TestForm clientwidth=300 clientheight=200 font="Tahoma" fontheight=-14 position=screencenter caption="Test form"
control Picture image align=client autosize=1
control Title label left=8 top=8 caption="Seed:" fontheight=-13 focuscontrol=Seed autosize=0
control Seed spinedit left=8 top=30 width=80 height=24 step=5 tab=1
control Flag checkbox left=100 top=30 width=90 height=17 tab=0 checked=1 caption="Show path"
control Corner label left=250 top=150 width=40 height=10 anchors=right,bottom caption="x"

control Bar panel align=bottom height=40 tab=2
control Go button parent=Bar left=220 top=6 width=72 height=28 anchors=top,right default=1 tab=0 caption="Go"
control Stretch spinedit parent=Bar left=8 top=6 width=150 height=28 anchors=left,right tab=1
control Low checkbox parent=Bar left=8 top=30 width=50 height=8 anchors=left,bottom   # comment
control Mode combobox left=100 top=60 width=120 height=24 tab=3 font="Courier New" fontheight=-11
)";

class TTestForm : public ui::TForm {
public:
    ui::TImage Picture{this, "Picture"};
    ui::TLabel Title{this, "Title"};
    ui::TSpinEdit Seed{this, "Seed"};
    ui::TCheckBox Flag{this, "Flag"};
    ui::TLabel Corner{this, "Corner"};
    ui::TPanel Bar{this, "Bar"};
    ui::TButton Go{this, "Go"};
    ui::TSpinEdit Stretch{this, "Stretch"};
    ui::TCheckBox Low{this, "Low"};
    ui::TComboBox Mode{this, "Mode"};
    int flagClicks = 0;

    TTestForm() {
        Flag.OnClick = [this] { ++flagClicks; };
    }

    // Everything a layout can set, as text.
    std::string State() const {
        std::wostringstream out;
        out << Name().c_str() << ' ' << Caption() << ' ' << ClientWidth() << 'x' << ClientHeight()
            << ' ' << DesignClientWidth() << ' ' << Position << '\n';
        for (const ui::TControl* c : Members()) {
            const ui::TBounds& b = c->DesignBounds();
            const ui::TAnchors& a = c->Anchors();
            out << c->Name().c_str() << ' ' << b.Left << ',' << b.Top << ',' << b.Width << ','
                << b.Height << " in " << (c->Parent() ? c->Parent()->Name().c_str() : "-")
                << " tab " << c->TabOrder() << " font " << c->FontName() << c->FontHeight()
                << " align " << c->Align() << " anchors " << a.Left << a.Top << a.Right << a.Bottom;
            if (auto* captioned = dynamic_cast<const ui::TCaptionedControl*>(c))
                out << " caption " << captioned->Caption();
            if (auto* label = dynamic_cast<const ui::TLabel*>(c))
                out << " autosize " << label->AutoSize() << " names "
                    << (label->LabelledControl() ? label->LabelledControl()->Name().c_str() : "-");
            if (auto* image = dynamic_cast<const ui::TImage*>(c))
                out << " autosize " << image->AutoSize();
            if (auto* spin = dynamic_cast<const ui::TSpinEdit*>(c))
                out << " step " << spin->Increment;
            if (auto* box = dynamic_cast<const ui::TCheckBox*>(c))
                out << " checked " << box->Checked();
            if (auto* button = dynamic_cast<const ui::TButton*>(c))
                out << " default " << button->Default();
            out << '\n';
        }
        out << "font " << FontName() << FontHeight() << " clicks " << flagClicks;
        const std::wstring text = out.str();
        return std::string(text.begin(), text.end());
    }
};

using B = ui::TBounds;

// The test layout with its first `replace` replaced by `with`.
std::string Edited(const std::string& replace, const std::string& with) {
    std::string text = TestLayout;
    const size_t at = text.find(replace);
    EXPECT_NE(at, std::string::npos) << replace;
    if (at != std::string::npos)
        text.replace(at, replace.size(), with);
    return text;
}

class Layout : public testing::Test {
protected:
    void SetUp() override { ui::RegisterLayout("TestForm", TestLayout); }
};

TEST_F(Layout, SetsPropertiesByName) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption(), L"Test form");
    EXPECT_EQ(form.Position, ui::poScreenCenter);
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.Title.Caption(), L"Seed:");
    EXPECT_EQ(form.Title.EffectiveFontHeight(), -13);
    EXPECT_EQ(form.Seed.EffectiveFontHeight(), -14);
    EXPECT_EQ(form.Seed.EffectiveFontName(), L"Tahoma");
    EXPECT_EQ(form.Mode.EffectiveFontName(), L"Courier New");
    EXPECT_FALSE(form.Title.AutoSize());
    EXPECT_TRUE(form.Picture.AutoSize());
    EXPECT_EQ(form.Seed.Increment, 5);
    EXPECT_TRUE(form.Flag.Checked());
    EXPECT_EQ(form.flagClicks, 0) << "the designed state is loaded without a click";
    EXPECT_EQ(form.Flag.Caption(), L"Show path");
    EXPECT_TRUE(form.Go.Default());
    EXPECT_EQ(form.DefaultButton(), &form.Go);
    EXPECT_EQ(form.Go.Parent(), &form.Bar);
    EXPECT_EQ(form.Go.Caption(), L"Go");
    EXPECT_EQ(form.Title.LabelledControl(), &form.Seed);
    EXPECT_EQ(form.Corner.LabelledControl(), nullptr);
}

TEST_F(Layout, AlignsAndPlaces) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    EXPECT_EQ(PlaceInDesignPixels(form.Bar), (B{0, 160, 300, 40}));
    EXPECT_EQ(PlaceInDesignPixels(form.Picture), (B{0, 0, 300, 160}));
    EXPECT_EQ(PlaceInDesignPixels(form.Seed), (B{8, 30, 80, 24}));
    EXPECT_EQ(PlaceInDesignPixels(form.Go), (B{220, 6, 72, 28}));
    EXPECT_EQ(PlaceInDesignPixels(form.Stretch), (B{8, 6, 150, 28}));
    EXPECT_EQ(PlaceInDesignPixels(form.Corner), (B{250, 150, 40, 10}));
}

TEST_F(Layout, AnchorsFollowTheParentsEdges) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    form.SetClientWidth(500);
    form.SetClientHeight(300);
    EXPECT_EQ(PlaceInDesignPixels(form.Bar), (B{0, 260, 500, 40}));
    EXPECT_EQ(PlaceInDesignPixels(form.Picture), (B{0, 0, 500, 260}));
    EXPECT_EQ(PlaceInDesignPixels(form.Go), (B{420, 6, 72, 28}))
        << "right-anchored: 8 px to the right edge";
    EXPECT_EQ(PlaceInDesignPixels(form.Stretch), (B{8, 6, 350, 28})) << "left and right: stretches";
    EXPECT_EQ(PlaceInDesignPixels(form.Low), (B{8, 30, 50, 8})) << "the panel kept its height";
    EXPECT_EQ(PlaceInDesignPixels(form.Corner), (B{450, 250, 40, 10}));
    EXPECT_EQ(PlaceInDesignPixels(form.Seed), (B{8, 30, 80, 24}));
    // Narrower than designed: right-anchored controls move left, over their neighbours.
    form.SetClientWidth(200);
    EXPECT_EQ(PlaceInDesignPixels(form.Go), (B{120, 6, 72, 28}));
}

TEST_F(Layout, TabOrderCountsWithinEachParent) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    auto names = [](const std::vector<ui::TControl*>& controls) {
        std::vector<std::string> result;
        for (auto* c : controls)
            result.push_back(c->Name());
        return result;
    };
    EXPECT_EQ(
        names(form.ChildrenInTabOrder()),
        (std::vector<std::string>{"Flag", "Seed", "Bar", "Mode", "Picture", "Title", "Corner"}));
    EXPECT_EQ(names(form.Bar.ChildrenInTabOrder()),
              (std::vector<std::string>{"Go", "Stretch", "Low"}));
}

std::vector<std::string> Names(const std::vector<ui::TControl*>& controls) {
    std::vector<std::string> result;
    for (const ui::TControl* c : controls)
        result.push_back(c->Name());
    return result;
}

TEST_F(Layout, LabelStacksDirectlyBeforeTheControlItNames) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    EXPECT_EQ(
        Names(form.ChildrenInStackingOrder()),
        (std::vector<std::string>{"Flag", "Title", "Seed", "Bar", "Mode", "Picture", "Corner"}));
    EXPECT_EQ(
        Names(form.ChildrenInTabOrder()),
        (std::vector<std::string>{"Flag", "Seed", "Bar", "Mode", "Picture", "Title", "Corner"}))
        << "the tab order stays as it was";
}

// The stacking order of a container's children, for containers built in code: each row lists
// the children in creation order as NAME:KIND[:tab][>named] (kind l label, s spin field,
// b button, i image, p panel; a name after "in " puts the child in that panel).
TEST(StackingOrder, TabOrderWithEachLabelBeforeTheControlItNames) {
    struct TCase {
        const char* What;
        std::vector<std::string> Children;
        std::vector<std::string> Form;       // stacking order of the form's children
        std::vector<std::string> Panel = {}; // of the panel P's, when there is one
    };
    const TCase cases[] = {
        {"labels follow their controls' tab order, not their own creation order",
         {"L1:l>E2", "E1:s:0", "E2:s:1", "L0:l>E1"},
         {"L0", "E1", "L1", "E2"}},
        {"controls without a tab number keep their place",
         {"Img:i", "L:l>E", "B:b:1", "E:s:0", "Note:l"},
         {"L", "E", "B", "Img", "Note"}},
        {"two labels of one control, in creation order",
         {"La:l>E", "B:b:0", "Lb:l>E", "E:s:1"},
         {"B", "La", "Lb", "E"}},
        {"a label naming a control in another container keeps its place",
         {"P:p:1", "E:s:0 in P", "L:l>E", "B:b:0", "Lp:l>B in P"},
         {"B", "P", "L"},
         {"E", "Lp"}},
        {"a label naming a label that moves keeps its place",
         {"L1:l>L2", "L2:l>E", "E:s:0"},
         {"L2", "E", "L1"}},
        {"a label naming a label that stays goes before it",
         {"L1:l>L2", "L2:l", "E:s:0"},
         {"E", "L1", "L2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ui::TForm form;
        std::vector<std::unique_ptr<ui::TControl>> children;
        std::vector<std::pair<ui::TLabel*, std::string>> named;
        for (const std::string& row : c.Children) {
            std::string entry = row, parentName;
            if (size_t in = entry.find(" in "); in != std::string::npos) {
                parentName = entry.substr(in + 4);
                entry.resize(in);
            }
            std::string target;
            if (size_t arrow = entry.find('>'); arrow != std::string::npos) {
                target = entry.substr(arrow + 1);
                entry.resize(arrow);
            }
            const size_t colon = entry.find(':');
            const std::string name = entry.substr(0, colon);
            const char kind = entry[colon + 1];
            const int tab = entry.size() > colon + 3 ? std::stoi(entry.substr(colon + 3)) : -1;
            ui::TControl* parent = parentName.empty() ? &form : form.FindControl(parentName);
            ASSERT_NE(parent, nullptr) << row;
            std::unique_ptr<ui::TControl> child;
            switch (kind) {
            case 'l': {
                auto label = std::make_unique<ui::TLabel>(parent, name);
                if (!target.empty())
                    named.emplace_back(label.get(), target);
                child = std::move(label);
                break;
            }
            case 's':
                child = std::make_unique<ui::TSpinEdit>(parent, name);
                break;
            case 'b':
                child = std::make_unique<ui::TButton>(parent, name);
                break;
            case 'i':
                child = std::make_unique<ui::TImage>(parent, name);
                break;
            default:
                child = std::make_unique<ui::TPanel>(parent, name);
                break;
            }
            child->SetTabOrder(tab);
            children.push_back(std::move(child));
        }
        for (auto& [label, target] : named)
            label->SetFocusControl(form.FindControl(target));
        EXPECT_EQ(Names(form.ChildrenInStackingOrder()), c.Form);
        if (ui::TControl* panel = form.FindControl("P")) {
            EXPECT_EQ(Names(panel->ChildrenInStackingOrder()), c.Panel);
        }
    }
}

TEST(StackingOrder, LabelForgetsAControlThatGoes) {
    ui::TForm form;
    ui::TLabel label(&form, "L");
    auto field = std::make_unique<ui::TSpinEdit>(&form, "E");
    ui::TButton button(&form, "B");
    field->SetTabOrder(0);
    button.SetTabOrder(1);
    label.SetFocusControl(field.get());
    field.reset();
    EXPECT_EQ(label.LabelledControl(), nullptr);
    EXPECT_EQ(Names(form.ChildrenInStackingOrder()), (std::vector<std::string>{"B", "L"}));
}

TEST_F(Layout, ScalesWithTheDpi) {
    TTestForm form;
    form.SetDpi(144);
    form.ApplyLayout("TestForm");
    EXPECT_EQ(form.ClientWidth(), 450);
    EXPECT_EQ(form.ClientHeight(), 300);
    EXPECT_EQ(form.Bar.PhysicalBounds(), (B{0, 240, 450, 60}));
    EXPECT_EQ(form.Go.PhysicalBounds(), (B{330, 9, 108, 42}));
    EXPECT_EQ(PlaceInDesignPixels(form.Go), (B{220, 6, 72, 28}));
    EXPECT_EQ(form.Scale(-13), -20); // MulDiv rounds half away from zero
}

TEST_F(Layout, HeadlessClientWidthHasAMinimum) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    form.SetClientWidth(50);
    EXPECT_EQ(form.ClientWidth(), 120);
    form.SetMinClientWidth(0);
    form.SetClientWidth(50);
    EXPECT_EQ(form.ClientWidth(), 50);
}

// Each error names the line and what is wrong (those found when the text is matched with the form
// name the layout too), and leaves the form exactly as it was: an error on any line, the last
// included, changes none of the keys before it.
TEST_F(Layout, AnErrorNamesItsLineAndChangesNothing) {
    struct TCase {
        const char* What;
        std::string Replace, With;
        const char* Message;
    };
    const TCase cases[] = {
        // Matching the text with the form.
        {"unknown control", "control Corner label", "control Ghost label",
         "Layout Broken, line 7: the form has no control Ghost"},
        {"member not described",
         "control Low checkbox parent=Bar left=8 top=30 width=50 height=8 anchors=left,bottom", "",
         "Layout Broken: control Low is not described"},
        {"kind differs", "control Go button", "control Go label",
         "Layout Broken, line 10: Go is a button, not a label"},
        {"unknown parent", "parent=Bar left=220", "parent=Nowhere left=220",
         "Layout Broken, line 10: the form has no control Nowhere"},
        {"parent: the control itself", "parent=Bar left=220", "parent=Go left=220",
         "Layout Broken, line 10: Go cannot be placed inside itself"},
        {"parent: a control that holds none", "parent=Bar left=220", "parent=Flag left=220",
         "Layout Broken, line 10: Flag is a checkbox, which cannot hold controls"},
        {"no form line", "form TestForm", "control TestForm",
         "Layout Broken: the first line must describe the form"},
        // Keys and values, on the form line, in the middle and on the last line.
        {"unknown form key", "caption=\"Test form\"", "caption=\"Test form\" colour=red",
         "Layout Broken, line 2: unknown form key colour"},
        {"unknown position", "position=screencenter", "position=middle",
         "Layout Broken, line 2: unknown position middle"},
        {"form size not an integer", "clientwidth=300", "clientwidth=wide",
         "Layout Broken, line 2: clientwidth=wide is not an integer"},
        {"key of another kind", "step=5", "checked=1",
         "Layout Broken, line 5: key checked does not apply to a spinedit"},
        {"unknown key", "tab=2", "colour=red",
         "Layout Broken, line 9: key colour does not apply to a panel"},
        {"not an integer", "left=8 top=30 width=80", "left=eight top=30 width=80",
         "Layout Broken, line 5: left=eight is not an integer"},
        {"unknown anchor", "anchors=top,right", "anchors=top,middle",
         "Layout Broken, line 10: unknown anchor \"middle\""},
        {"unknown align", "align=bottom", "align=top", "Layout Broken, line 9: unknown align top"},
        {"a flag that is not a number", "default=1", "default=yes",
         "Layout Broken, line 10: default=yes is not an integer"},
        {"an image's autosize", "autosize=1", "autosize=on",
         "Layout Broken, line 3: autosize=on is not an integer"},
        {"a key of another kind on the last line", "fontheight=-11", "fontheight=-11 step=1",
         "Layout Broken, line 13: key step does not apply to a combobox"},
        {"a font height on the last line", "fontheight=-11", "fontheight=small",
         "Layout Broken, line 13: fontheight=small is not an integer"},
        // A label names a control beside it.
        {"focuscontrol: unknown control", "focuscontrol=Seed", "focuscontrol=Ghost",
         "Layout Broken, line 4: focuscontrol: the form has no control Ghost"},
        {"focuscontrol: a control the layout puts in another parent", "focuscontrol=Seed",
         "focuscontrol=Stretch",
         "Layout Broken, line 4: focuscontrol: Stretch has another parent than Title"},
        {"focuscontrol: a label the layout moves away from its control",
         "caption=\"Seed:\" fontheight=-13 focuscontrol=Seed",
         "caption=\"Seed:\" fontheight=-13 focuscontrol=Seed parent=Bar",
         "Layout Broken, line 4: focuscontrol: Seed has another parent than Title"},
        {"focuscontrol: another label", "focuscontrol=Seed", "focuscontrol=Corner",
         "Layout Broken, line 4: focuscontrol: Corner is a label, not a control Title can name"},
        {"focuscontrol: itself", "focuscontrol=Seed", "focuscontrol=Title",
         "Layout Broken, line 4: focuscontrol: Title is a label, not a control Title can name"},
        {"focuscontrol on a control that is not a label", "step=5", "step=5 focuscontrol=Flag",
         "Layout Broken, line 5: key focuscontrol does not apply to a spinedit"},
        // Found while the text is read, before it is matched with a form.
        {"malformed line", "# a window", "a window",
         "Layout Broken, line 1: expected \"form NAME ...\" or \"control NAME KIND ...\""},
        {"unterminated quote", "caption=\"Go\"", "caption=\"Go",
         "Layout Broken, line 10: unterminated quote"},
        {"a key given twice", "tab=1", "tab=1 tab=2", "Layout Broken, line 5: key tab given twice"},
        {"a word that is no key=value", "tab=1", "tab=1 tabs",
         "Layout Broken, line 5: expected key=value, found tabs"},
        {"a value without its key", "tab=1", "tab=1 =2",
         "Layout Broken, line 5: expected key=value, found =2"},
        {"not UTF-8: a stray byte", "caption=\"Go\"", "caption=\"G\xFFo\"",
         "Layout Broken, line 10: not UTF-8"},
        {"not UTF-8: an overlong slash", "caption=\"Go\"", "caption=\"G\xC0\xAFo\"",
         "Layout Broken, line 10: not UTF-8"},
        {"not UTF-8: a surrogate", "caption=\"Go\"", "caption=\"G\xED\xA0\x80o\"",
         "Layout Broken, line 10: not UTF-8"},
        {"not UTF-8: past U+10FFFF", "caption=\"Go\"", "caption=\"G\xF4\x90\x80\x80o\"",
         "Layout Broken, line 10: not UTF-8"},
        {"not UTF-8: cut off at the end", "font=\"Courier New\" fontheight=-11\n",
         "font=\"Courier New\" fontheight=-11 # \xE2\x82", "Layout Broken, line 13: not UTF-8"},
        // Texts are written in quotes: a reader that looks for quoted texts finds every one.
        {"a caption without quotes", "caption=\"Go\"", "caption=Go",
         "Layout Broken, line 10: caption=Go is a text: write it in quotes, caption=\"Go\""},
        {"a caption quoted in part", "caption=\"Go\"", "caption=\"G\"o",
         "Layout Broken, line 10: caption=Go is a text: write it in quotes, caption=\"Go\""},
        {"a form's caption without quotes", "caption=\"Test form\"", "caption=Test",
         "Layout Broken, line 2: caption=Test is a text: write it in quotes, caption=\"Test\""},
        {"a font without quotes", "font=\"Courier New\"", "font=Courier",
         "Layout Broken, line 13: font=Courier is a text: write it in quotes, font=\"Courier\""},
        // Sizes, tab orders and steps in their ranges.
        {"negative client width", "clientwidth=300", "clientwidth=-5",
         "Layout Broken, line 2: clientwidth=-5 is negative"},
        {"negative client height", "clientheight=200", "clientheight=-1",
         "Layout Broken, line 2: clientheight=-1 is negative"},
        {"negative width", "width=80", "width=-3", "Layout Broken, line 5: width=-3 is negative"},
        {"negative height", "height=40", "height=-40",
         "Layout Broken, line 9: height=-40 is negative"},
        {"negative tab", "tab=1", "tab=-7", "Layout Broken, line 5: tab=-7 is negative"},
        {"a step of 0", "step=5", "step=0", "Layout Broken, line 5: step=0 is less than 1"},
        {"a negative step", "step=5", "step=-5", "Layout Broken, line 5: step=-5 is less than 1"},
        // A control has a place or an alignment.
        {"no place", "spinedit left=8 top=30 width=80 height=24", "spinedit",
         "Layout Broken, line 5: Seed has no place: give it left, top, width and height, or "
         "align it"},
        {"aligned to nothing", "image align=client", "image align=none",
         "Layout Broken, line 3: Picture has no place: give it left, top, width and height, or "
         "align it"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ui::RegisterLayout("Broken", Edited(c.Replace, c.With));
        TTestForm form;
        const std::string before = form.State();
        try {
            form.ApplyLayout("Broken");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(form.State(), before);
    }
    TTestForm form;
    const std::string before = form.State();
    EXPECT_THROW(form.ApplyLayout("NoSuchLayout"), std::runtime_error);
    EXPECT_EQ(form.State(), before);
}

// Panels whose parents run in a circle: refused while the layout is read, the form unchanged.
TEST_F(Layout, PanelsInsideEachOtherAreRefused) {
    class TNested : public ui::TForm {
    public:
        ui::TPanel Outer{this, "Outer"};
        ui::TPanel Inner{this, "Inner"};
    };
    ui::RegisterLayout("Nested",
                       "form Nested clientwidth=100 clientheight=100\n"
                       "control Outer panel parent=Inner left=0 top=0 width=50 height=50\n"
                       "control Inner panel parent=Outer left=0 top=0 width=20 height=20\n");
    TNested form;
    try {
        form.ApplyLayout("Nested");
        ADD_FAILURE() << "no error";
    } catch (const ui::TLayoutError& e) {
        EXPECT_STREQ(e.what(), "Layout Nested, line 2: Outer would be inside Inner, which is "
                               "inside it");
    }
    EXPECT_EQ(form.Outer.Parent(), &form);
    EXPECT_EQ(form.Inner.Parent(), &form);
    EXPECT_EQ(form.Name(), "");
    EXPECT_EQ(form.Inner.Parent(), &form);
}

// A file saved with a byte order mark (as editors on Windows may save UTF-8) reads as without it.
TEST_F(Layout, AByteOrderMarkIsSkipped) {
    TTestForm plain;
    plain.ApplyLayout("TestForm");
    ui::RegisterLayout("Marked", "\xEF\xBB\xBF" + std::string(TestLayout));
    TTestForm marked;
    marked.ApplyLayout("Marked");
    EXPECT_EQ(marked.State(), plain.State());
}

// What holds for the whole form: one default button, one control filling each parent. Each
// layout describes a form with the buttons A and B, the panels P and Q and the images I and J; a
// case gives the lines that differ from the plain ones and the error ("" when it applies).
TEST(LayoutOfTheWholeForm, OneDefaultButtonAndOneFillingControlEachParent) {
    class TPairs : public ui::TForm {
    public:
        ui::TButton A{this, "A"};
        ui::TButton B{this, "B"};
        ui::TPanel P{this, "P"};
        ui::TPanel Q{this, "Q"};
        ui::TImage I{this, "I"};
        ui::TImage J{this, "J"};
    };
    struct TCase {
        const char* What;
        std::vector<std::string> Lines; // A, B, P, Q, I, J
        std::string Error;
    };
    const TCase cases[] = {
        {"one default button", {"A button left=1 default=1", "B button left=1"}, ""},
        {"two default buttons",
         {"A button left=1 default=1", "B button left=1 default=1"},
         "Layout Pairs, line 3: a second default button: A and B"},
        {"a default and a button that is not",
         {"A button left=1 default=1", "B button left=1 default=0"},
         ""},
        {"one filling control each parent",
         {"A button left=1", "B button left=1", "P panel align=client",
          "Q panel align=bottom height=9", "I image parent=Q align=client", "J image left=1"},
         ""},
        {"two filling controls in the form",
         {"A button left=1", "B button left=1", "P panel align=client", "Q panel left=1",
          "I image left=1", "J image align=client"},
         "Layout Pairs, line 7: P and J both fill their parent (align=client)"},
        {"two filling controls the layout puts in one panel",
         {"A button left=1", "B button left=1", "P panel left=1", "Q panel left=1",
          "I image parent=Q align=client", "J image parent=Q align=client"},
         "Layout Pairs, line 7: I and J both fill their parent (align=client)"},
    };
    const char* const plain[] = {"A button left=1", "B button left=1", "P panel left=1",
                                 "Q panel left=1",  "I image left=1",  "J image left=1"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = "form Pairs clientwidth=100 clientheight=100\n";
        for (size_t i = 0; i < std::size(plain); ++i)
            text += "control " + (i < c.Lines.size() ? c.Lines[i] : std::string(plain[i])) + "\n";
        ui::RegisterLayout("Pairs", text);
        TPairs form;
        try {
            form.ApplyLayout("Pairs");
            EXPECT_EQ(c.Error, "");
        } catch (const ui::TLayoutError& e) {
            EXPECT_EQ(e.what(), c.Error);
            EXPECT_EQ(form.Name(), "") << "nothing changed";
        }
    }
    // A default button set in code counts as well.
    ui::RegisterLayout("Pairs",
                       "form Pairs\ncontrol A button left=1 default=1\ncontrol B button left=1\n"
                       "control P panel left=1\ncontrol Q panel left=1\ncontrol I image left=1\n"
                       "control J image left=1\n");
    TPairs form;
    form.B.SetDefault(true);
    EXPECT_THROW(form.ApplyLayout("Pairs"), ui::TLayoutError);
}

// Two members of one form with one name: the layout could reach only the first.
TEST(LayoutOfTheWholeForm, TwoControlsOfOneNameAreRefused) {
    class TTwins : public ui::TForm {
    public:
        ui::TButton First{this, "Twin"};
        ui::TButton Second{this, "Twin"};
    };
    ui::RegisterLayout("Twins", "form Twins\ncontrol Twin button left=1 caption=\"Go\"\n");
    TTwins form;
    try {
        form.ApplyLayout("Twins");
        ADD_FAILURE() << "no error";
    } catch (const ui::TLayoutError& e) {
        EXPECT_STREQ(e.what(), "Layout Twins, line 2: two controls of the form are named Twin");
    }
    EXPECT_EQ(form.First.Caption(), L"");
}

// A layout may turn the tree of controls around: Inner is built inside Outer, and the layout puts
// Outer inside Inner and Inner inside Holder. Moved in line order, Outer would be inside itself
// for a moment; the layout applies whole all the same.
TEST_F(Layout, TurnsTheTreeAroundWithoutACircleOnTheWay) {
    class TTurned : public ui::TForm {
    public:
        ui::TPanel Outer{this, "Outer"};
        ui::TPanel Inner{&Outer, "Inner"};
        ui::TPanel Holder{this, "Holder"};
        ui::TButton Button{&Inner, "Button"};
    };
    ui::RegisterLayout("Turned",
                       "form Turned clientwidth=100 clientheight=100 caption=\"Turned\"\n"
                       "control Outer panel parent=Inner left=1 top=2 width=30 height=30\n"
                       "control Inner panel parent=Holder left=3 top=4 width=50 height=50\n"
                       "control Holder panel left=5 top=6 width=90 height=90\n"
                       "control Button button left=7 top=8 width=9 height=9 caption=\"Go\"\n");
    TTurned form;
    form.ApplyLayout("Turned");
    EXPECT_EQ(form.Name(), "Turned");
    EXPECT_EQ(form.Caption(), L"Turned");
    EXPECT_EQ(form.Holder.Parent(), &form);
    EXPECT_EQ(form.Inner.Parent(), &form.Holder);
    EXPECT_EQ(form.Outer.Parent(), &form.Inner);
    EXPECT_EQ(form.Button.Parent(), &form.Inner) << "a control the layout does not move stays";
    EXPECT_EQ(Names(form.Inner.Controls()), (std::vector<std::string>{"Button", "Outer"}));
    EXPECT_EQ(Names(form.Controls()), (std::vector<std::string>{"Holder"}));
    EXPECT_EQ(form.Outer.DesignBounds(), (B{1, 2, 30, 30}));
    EXPECT_EQ(form.Button.Caption(), L"Go");
}

// The form's state shows every key of the test layout, so the test above sees any key that an
// error let through.
TEST_F(Layout, EveryKeyOfTheTestLayoutShowsInTheFormsState) {
    TTestForm whole;
    whole.ApplyLayout("TestForm");
    const std::string applied = whole.State();
    for (const ui::TLayoutEntry& entry : ui::ParseLayout("TestForm", TestLayout))
        for (const auto& [key, value, quoted, number] : entry.Properties) {
            const std::string written = " " + key + "=";
            std::string text = TestLayout;
            const size_t line = text.find(entry.Kind == "form" ? "form " + entry.Name + " "
                                                               : "control " + entry.Name + " ");
            const size_t at = text.find(written, line);
            ASSERT_NE(at, std::string::npos) << entry.Name << ' ' << key;
            const size_t end = text.find_first_of(
                " \n", at + written.size() +
                           (value.find(' ') != std::string::npos ? value.size() + 2 : 0));
            text.erase(at, end - at);
            ui::RegisterLayout("WithoutOneKey", text);
            TTestForm form;
            try {
                form.ApplyLayout("WithoutOneKey");
                EXPECT_NE(form.State(), applied) << entry.Name << " without " << key;
            } catch (const ui::TLayoutError& e) {
                // The only key a line cannot do without: an aligned control's alignment, its
                // only place.
                EXPECT_EQ(key, "align") << e.what();
                EXPECT_NE(std::string(e.what()).find(" has no place"), std::string::npos);
            }
        }
}

// A label and the control it names may both move into another parent in the same layout.
TEST_F(Layout, FocusControlMayMoveWithItsLabel) {
    ui::RegisterLayout("Moved", Edited("anchors=right,bottom caption=\"x\"",
                                       "anchors=right,bottom caption=\"x\" parent=Bar "
                                       "focuscontrol=Stretch"));
    TTestForm form;
    form.ApplyLayout("Moved");
    EXPECT_EQ(Names(form.Bar.ChildrenInStackingOrder()),
              (std::vector<std::string>{"Go", "Corner", "Stretch", "Low"}));
}

} // namespace
