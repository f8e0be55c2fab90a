// The direction rule on small made-up layouts: the cases its weighing decides, where a layout
// of the program happens to have none.

#include "ui/FocusNavigation.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using ui::TBounds;
using ui::TDirection;

TEST(FocusNavigation, NearestInDirectionOnMadeUpLayouts) {
    struct TCase {
        const char* what;
        TBounds from;
        std::vector<TBounds> places;
        TDirection way;
        int expected;
    } cases[] = {
        // The distance along the direction weighs more than the offset across it.
        {"the next row down, though offset, before one straight down a row further",
         {0, 0, 100, 20},
         {{0, 70, 100, 20}, {90, 20, 100, 20}},
         TDirection::Down,
         1},
        {"a place just above to the left before one centred higher up",
         {0, 100, 200, 20},
         {{0, 60, 60, 20}, {70, 30, 60, 20}},
         TDirection::Up,
         0},
        {"the next column, though offset, before one straight across a column further",
         {0, 0, 20, 100},
         {{70, 0, 20, 100}, {20, 90, 20, 100}},
         TDirection::Right,
         1},
        // A place may reach back over the far edge by a quarter of the smaller extent.
        {"reaching back by less than a quarter",
         {0, 0, 100, 40},
         {{0, 35, 100, 40}},
         TDirection::Down,
         0},
        {"reaching back by less than a quarter, before one further on",
         {100, 0, 40, 20},
         {{45, 0, 60, 20}, {0, 0, 30, 20}},
         TDirection::Left,
         0},
        {"reaching back by more than a quarter: not that way",
         {0, 0, 100, 40},
         {{0, 29, 100, 40}, {0, 100, 100, 20}},
         TDirection::Down,
         1},
        // A place straight across goes before a nearer one beside the way.
        {"in line before nearer",
         {0, 0, 50, 20},
         {{60, 30, 50, 20}, {300, 10, 50, 20}},
         TDirection::Right,
         1},
        {"nothing that way", {0, 0, 50, 20}, {{0, 40, 50, 20}}, TDirection::Up, -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ui::NearestInDirection(c.from, c.places, c.way), c.expected) << c.what;
}

} // namespace
