// A layout is read whole before it changes anything: one error anywhere leaves the form and every
// control exactly as they were.
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const char* const cLayout =
    "form Good clientwidth=300 clientheight=200 fontheight=-13 position=screencenter caption=T\n"
    "control Bar panel align=bottom height=40 tab=1\n"
    "control SeedLabel label left=8 top=8 caption=Seed focuscontrol=Seed fontheight=-11\n"
    "control Seed spinedit left=8 top=30 width=80 height=24 step=5 tab=0\n"
    "control Flag checkbox parent=Bar left=100 top=8 width=90 height=17 checked=1 caption=F\n"
    "control Go button parent=Bar left=200 top=6 width=72 height=28 anchors=top,right default=1 "
    "caption=Go\n";

class TSmallForm : public ui::TForm {
public:
    ui::TPanel Bar{this, "Bar"};
    ui::TLabel SeedLabel{this, "SeedLabel"};
    ui::TSpinEdit Seed{this, "Seed"};
    ui::TCheckBox Flag{this, "Flag"};
    ui::TButton Go{this, "Go"};

    // Everything a layout sets, as text.
    std::string State() const {
        std::ostringstream out;
        out << Name() << ' ' << Caption().size() << ' ' << ClientWidth() << 'x' << ClientHeight()
            << ' ' << Position << ' ' << FontHeight << '\n';
        for (const ui::TControl* c : Members()) {
            const ui::TBounds& b = c->DesignBounds();
            out << c->Name() << ' ' << b.Left << ',' << b.Top << ',' << b.Width << ',' << b.Height
                << " in " << (c->Parent() ? c->Parent()->Name() : "-") << " tab " << c->TabOrder()
                << " font " << c->FontHeight << " align " << c->Align << " anchors "
                << c->Anchors.Left << c->Anchors.Top << c->Anchors.Right << c->Anchors.Bottom
                << '\n';
        }
        out << SeedLabel.Caption().size() << ' ' << (SeedLabel.FocusControl() != nullptr) << ' '
            << Seed.Increment << ' ' << Flag.Checked() << Flag.Caption().size() << ' ' << Go.Default
            << Go.Caption().size();
        return out.str();
    }
};

TEST(LayoutAllOrNothing, AnErrorOnAnyLineChangesNothing) {
    ui::RegisterLayout("Good", cLayout);
    struct TCase {
        const char* What;
        std::string Replace, With;
    };
    const TCase cases[] = {
        {"a value on the last line", "default=1", "default=yes"},
        {"a key of another kind on the last line", "default=1", "step=1"},
        {"an anchor on the last line", "anchors=top,right", "anchors=top,middle"},
        {"a focuscontrol naming a label", "focuscontrol=Seed", "focuscontrol=SeedLabel"},
        {"a position on the form line", "position=screencenter", "position=middle"},
        {"a form key", "caption=T\n", "caption=T colour=red\n"},
        {"an align", "align=bottom", "align=top"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = cLayout;
        const size_t at = text.find(c.Replace);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.Replace.size(), c.With);
        ui::RegisterLayout("Broken", text);
        TSmallForm form;
        const std::string before = form.State();
        EXPECT_THROW(form.ApplyLayout("Broken"), ui::TLayoutError);
        EXPECT_EQ(form.State(), before);
    }
    // The same form takes the good layout afterwards, and that changes it.
    TSmallForm form;
    const std::string before = form.State();
    form.ApplyLayout("Good");
    EXPECT_NE(form.State(), before);
    EXPECT_EQ(form.Go.Parent(), &form.Bar);
    EXPECT_TRUE(form.Go.Default);
}

} // namespace
