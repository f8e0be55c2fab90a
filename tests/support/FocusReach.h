#pragma once

// Where a controller's directions lead in a form: its tab stops, and whether each reaches every
// other by directions alone.

#include "ui/FocusNavigation.h"
#include "ui/Form.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

inline std::vector<ui::TControl*> TabStops(const ui::TForm& form) {
    std::vector<ui::TControl*> stops;
    for (ui::TControl* c : form.Members())
        if (c->TabStop())
            stops.push_back(c);
    return stops;
}

// Every tab stop of the form reaches every other by directions alone.
inline void ExpectEveryControlReachable(const ui::TForm& form) {
    const std::vector<ui::TControl*> stops = TabStops(form);
    for (ui::TControl* from : stops) {
        std::set<ui::TControl*> reached{from};
        std::vector<ui::TControl*> todo{from};
        while (!todo.empty()) {
            ui::TControl* at = todo.back();
            todo.pop_back();
            for (ui::TDirection way : {ui::TDirection::Up, ui::TDirection::Down,
                                       ui::TDirection::Left, ui::TDirection::Right})
                if (ui::TControl* next = ui::NearestControl(*at, way);
                    next && reached.insert(next).second)
                    todo.push_back(next);
        }
        EXPECT_EQ(reached.size(), stops.size()) << "from " << from->Name();
    }
}
