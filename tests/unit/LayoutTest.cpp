// Layouts: properties applied by name, alignment, anchors when the parent resizes, errors.
#include "ui/Layout.h"

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const TestLayout = R"(# a window like the preview: picture above a bottom panel
form TestForm clientwidth=300 clientheight=200 font="Segoe UI" fontheight=-12 position=screencenter caption="Test form"
control Picture image align=client
control Title label left=8 top=8 caption="Seed:" fontheight=-13 focuscontrol=Seed
control Seed spinedit left=8 top=30 width=80 height=24 step=5 tab=1
control Flag checkbox left=100 top=30 width=90 height=17 tab=0 checked=1 caption="Show path"
control Corner label left=250 top=150 width=40 height=10 anchors=right,bottom caption="x"

control Bar panel align=bottom height=40 tab=2
control Go button parent=Bar left=220 top=6 width=72 height=28 anchors=top,right default=1 tab=0 caption="Go"
control Stretch spinedit parent=Bar left=8 top=6 width=150 height=28 anchors=left,right tab=1
control Low checkbox parent=Bar left=8 top=30 width=50 height=8 anchors=left,bottom   # comment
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
    int flagClicks = 0;

    TTestForm() {
        Flag.OnClick = [this] { ++flagClicks; };
    }
};

using B = ui::TBounds;

// Registers the test layout, its first `replace` replaced by `with`, as the layout "Broken".
void RegisterBroken(const std::string& replace, const std::string& with) {
    std::string text = TestLayout;
    const size_t at = text.find(replace);
    ASSERT_NE(at, std::string::npos) << replace;
    text.replace(at, replace.size(), with);
    ui::RegisterLayout("Broken", text);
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
    EXPECT_EQ(form.Seed.EffectiveFontHeight(), -12);
    EXPECT_EQ(form.Seed.EffectiveFontName(), L"Segoe UI");
    EXPECT_EQ(form.Seed.Increment, 5);
    EXPECT_TRUE(form.Flag.Checked());
    EXPECT_EQ(form.flagClicks, 0) << "the designed state is loaded without a click";
    EXPECT_EQ(form.Flag.Caption(), L"Show path");
    EXPECT_TRUE(form.Go.Default);
    EXPECT_EQ(form.DefaultButton(), &form.Go);
    EXPECT_EQ(form.Go.Parent(), &form.Bar);
    EXPECT_EQ(form.Go.Caption(), L"Go");
    EXPECT_EQ(form.Title.FocusControl(), &form.Seed);
    EXPECT_EQ(form.Corner.FocusControl(), nullptr);
}

TEST_F(Layout, AlignsAndPlaces) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    EXPECT_EQ(form.Bar.Bounds(), (B{0, 160, 300, 40}));
    EXPECT_EQ(form.Picture.Bounds(), (B{0, 0, 300, 160}));
    EXPECT_EQ(form.Seed.Bounds(), (B{8, 30, 80, 24}));
    EXPECT_EQ(form.Go.Bounds(), (B{220, 6, 72, 28}));
    EXPECT_EQ(form.Stretch.Bounds(), (B{8, 6, 150, 28}));
    EXPECT_EQ(form.Corner.Bounds(), (B{250, 150, 40, 10}));
}

TEST_F(Layout, AnchorsFollowTheParentsEdges) {
    TTestForm form;
    form.ApplyLayout("TestForm");
    form.SetClientWidth(500);
    form.SetClientHeight(300);
    EXPECT_EQ(form.Bar.Bounds(), (B{0, 260, 500, 40}));
    EXPECT_EQ(form.Picture.Bounds(), (B{0, 0, 500, 260}));
    EXPECT_EQ(form.Go.Bounds(), (B{420, 6, 72, 28})) << "right-anchored: 8 px to the right edge";
    EXPECT_EQ(form.Stretch.Bounds(), (B{8, 6, 350, 28})) << "left and right: stretches";
    EXPECT_EQ(form.Low.Bounds(), (B{8, 30, 50, 8})) << "the panel kept its height";
    EXPECT_EQ(form.Corner.Bounds(), (B{450, 250, 40, 10}));
    EXPECT_EQ(form.Seed.Bounds(), (B{8, 30, 80, 24}));
    // Narrower than designed: right-anchored controls move left, over their neighbours.
    form.SetClientWidth(200);
    EXPECT_EQ(form.Go.Bounds(), (B{120, 6, 72, 28}));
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
    EXPECT_EQ(names(form.ChildrenInTabOrder()),
              (std::vector<std::string>{"Flag", "Seed", "Bar", "Picture", "Title", "Corner"}));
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
    EXPECT_EQ(Names(form.ChildrenInStackingOrder()),
              (std::vector<std::string>{"Flag", "Title", "Seed", "Bar", "Picture", "Corner"}));
    EXPECT_EQ(Names(form.ChildrenInTabOrder()),
              (std::vector<std::string>{"Flag", "Seed", "Bar", "Picture", "Title", "Corner"}))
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
    EXPECT_EQ(label.FocusControl(), nullptr);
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
    EXPECT_EQ(form.Go.Bounds(), (B{220, 6, 72, 28}));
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

// Each error names the line and what is wrong; those found when the text is matched with the form
// name the layout too.
TEST_F(Layout, RejectsLayoutsThatDoNotMatchTheForm) {
    struct TCase {
        const char* What;
        std::string Replace, With;
        const char* Message;
    };
    const TCase cases[] = {
        {"unknown control", "control Corner label", "control Ghost label",
         "Layout Broken, line 7: the form has no control Ghost"},
        {"member not described",
         "control Low checkbox parent=Bar left=8 top=30 width=50 height=8 anchors=left,bottom", "",
         "Layout Broken: control Low is not described"},
        {"kind differs", "control Go button", "control Go label",
         "Layout Broken, line 10: Go is a button, not a label"},
        {"key of another kind", "step=5", "checked=1",
         "Layout Broken, line 5: key checked does not apply to a spinedit"},
        {"unknown key", "tab=2", "colour=red",
         "Layout Broken, line 9: key colour does not apply to a panel"},
        {"not an integer", "left=8 top=30 width=80", "left=eight top=30 width=80",
         "Layout Broken, line 5: left=eight is not an integer"},
        {"unknown anchor", "anchors=top,right", "anchors=top,middle",
         "Layout Broken, line 10: unknown anchor \"middle\""},
        {"unknown parent", "parent=Bar left=220", "parent=Nowhere left=220",
         "Layout Broken, line 10: the form has no control Nowhere"},
        // Found while the text is read, before it is matched with a form.
        {"malformed line", "# a window", "a window",
         "Layout line 1: expected \"form NAME ...\" or \"control NAME KIND ...\""},
        {"unterminated quote", "caption=\"Go\"", "caption=\"Go",
         "Layout line 10: unterminated quote"},
        {"no form line", "form TestForm", "control TestForm",
         "Layout Broken: the first line must describe the form"},
    };
    auto messageOf = [](TTestForm& form, const char* layout) -> std::string {
        try {
            form.ApplyLayout(layout);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        RegisterBroken(c.Replace, c.With);
        TTestForm form;
        EXPECT_EQ(messageOf(form, "Broken"), c.Message);
    }
    TTestForm form;
    EXPECT_EQ(messageOf(form, "NoSuchLayout"), "Layout NoSuchLayout is not embedded");
}

// A label names a control beside it: the error says which line and what is wrong.
TEST_F(Layout, FocusControlMustNameAControlBesideTheLabel) {
    struct TCase {
        const char* What;
        std::string Replace, With;
        const char* Message; // empty: the layout applies
    };
    const TCase cases[] = {
        {"unknown control", "focuscontrol=Seed", "focuscontrol=Ghost",
         "Layout Broken, line 4: focuscontrol: the form has no control Ghost"},
        {"a control the layout puts in another parent", "focuscontrol=Seed", "focuscontrol=Stretch",
         "Layout Broken, line 4: focuscontrol: Stretch has another parent than Title"},
        {"a label the layout moves away from its control",
         "caption=\"Seed:\" fontheight=-13 focuscontrol=Seed",
         "caption=\"Seed:\" fontheight=-13 focuscontrol=Seed parent=Bar",
         "Layout Broken, line 4: focuscontrol: Seed has another parent than Title"},
        {"another label", "focuscontrol=Seed", "focuscontrol=Corner",
         "Layout Broken, line 4: focuscontrol: Corner is a label, not a control Title can name"},
        {"itself", "focuscontrol=Seed", "focuscontrol=Title",
         "Layout Broken, line 4: focuscontrol: Title is a label, not a control Title can name"},
        {"on a control that is not a label", "step=5", "step=5 focuscontrol=Flag",
         "Layout Broken, line 5: key focuscontrol does not apply to a spinedit"},
        {"a label and its control both moved by the layout", "anchors=right,bottom caption=\"x\"",
         "anchors=right,bottom caption=\"x\" parent=Bar focuscontrol=Stretch", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        RegisterBroken(c.Replace, c.With);
        TTestForm form;
        if (*c.Message == '\0') {
            form.ApplyLayout("Broken");
            EXPECT_EQ(Names(form.Bar.ChildrenInStackingOrder()),
                      (std::vector<std::string>{"Go", "Corner", "Stretch", "Low"}));
            continue;
        }
        try {
            form.ApplyLayout("Broken");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

} // namespace
