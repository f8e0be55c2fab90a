// Making room for longer texts: a control that grows pushes those beyond it on its rows,
// aligned controls move together, and the container's needed width keeps the designed margins.
#include "ui/Flow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ui::TBounds;
using ui::TFlowEdge;
using ui::TFlowItem;

// A row of two columns, as in a settings window: labels over fields, a button at the far right
// with a 10-pixel margin in a 300-pixel container.
std::vector<TFlowItem> Columns(int firstLabelGrowth, int secondLabelGrowth) {
    return {
        {{10, 10, 0, 15}, 50, 50 + firstLabelGrowth, TFlowEdge::Left},   // label, column 1
        {{10, 30, 60, 20}, 60, 60, TFlowEdge::Left},                     // field, column 1
        {{100, 10, 0, 15}, 40, 40 + secondLabelGrowth, TFlowEdge::Left}, // label, column 2
        {{100, 30, 60, 20}, 60, 60, TFlowEdge::Left},                    // field, column 2
        {{200, 30, 90, 20}, 90, 90, TFlowEdge::Left},                    // button, right
    };
}

struct TFlowCase {
    const char* name;
    std::vector<TFlowItem> items;
    int width;
    std::vector<int> lefts;
    std::vector<int> widths;
    int needed;
};

class FlowTest : public testing::TestWithParam<TFlowCase> {};

TEST_P(FlowTest, PlacesAndNeeds) {
    const TFlowCase& c = GetParam();
    std::vector<TFlowItem> items = c.items;
    const int needed = ui::Flow(items, 300, c.width, 8);
    std::vector<int> lefts, widths;
    for (const TFlowItem& item : items) {
        lefts.push_back(item.Bounds.Left);
        widths.push_back(item.Bounds.Width);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(needed, c.needed);
}

const TFlowCase cCases[] = {
    {"DesignedTextsMoveNothing",
     Columns(0, 0),
     300,
     {10, 10, 100, 100, 200},
     {50, 60, 40, 60, 90},
     0},
    // The first label reaches 70 px: the second column keeps its 40-pixel gap to it, the field
    // under that label moves with it, and so does the button beyond both columns.
    {"AGrowingLabelPushesTheNextColumnAndItsField",
     Columns(20, 0),
     300,
     {10, 10, 120, 120, 220},
     {70, 60, 40, 60, 90},
     320},
    // The second label has nothing beyond it on its row: the button moves only with the fields.
    {"ALabelsGrowthLeavesTheRowBelow",
     Columns(20, 15),
     300,
     {10, 10, 120, 120, 220},
     {70, 60, 55, 60, 90},
     320},
    // Growth that stays within the gap before the next control still keeps that gap: the look
    // is the designed one, moved.
    {"AShorterTextMovesNothing",
     Columns(-20, 0),
     300,
     {10, 10, 100, 100, 200},
     {30, 60, 40, 60, 90},
     0},
    // Controls held to the right edge grow leftwards and push their left neighbours; the
    // container needs room for both groups with the least gap between them.
    {"RightHeldControlsGrowLeftwards",
     {{{8, 10, 80, 20}, 80, 80, TFlowEdge::Left},
      {{150, 5, 60, 30}, 60, 60, TFlowEdge::Right},
      {{220, 5, 70, 30}, 70, 100, TFlowEdge::Right}},
     300,
     {8, 120, 190},
     {80, 60, 100},
     8 + 80 + 8 + 150 + 30},
    // A control held to both edges stretches instead of growing.
    {"StretchingControlsKeepTheirPlace",
     {{{8, 10, 200, 20}, 200, 200, TFlowEdge::Both}},
     300,
     {8},
     {200},
     0},
};
INSTANTIATE_TEST_SUITE_P(Cases, FlowTest, testing::ValuesIn(cCases),
                         [](const testing::TestParamInfo<TFlowCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
