#include "ui/FocusNavigation.h"

#include "ui/Form.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ui {

namespace {

// A place turned so that `way` points down: top and bottom along the direction, left and right
// across it.
struct TSpan {
    int64_t Top, Bottom, Left, Right;
};

TSpan Turned(const TBounds& b, TDirection way) {
    const int64_t left = b.Left, top = b.Top, right = left + b.Width, bottom = top + b.Height;
    switch (way) {
    case TDirection::Down:
        return {top, bottom, left, right};
    case TDirection::Up:
        return {-bottom, -top, left, right};
    case TDirection::Right:
        return {left, right, top, bottom};
    case TDirection::Left:
        return {-right, -left, top, bottom};
    }
    return {};
}

bool Visible(const TControl& control) {
    for (const TControl* c = &control; c && c != c->Form(); c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

} // namespace

int NearestInDirection(const TBounds& from, const std::vector<TBounds>& places, TDirection way) {
    const TSpan f = Turned(from, way);
    int best = -1;
    bool bestInBeam = false;
    int64_t bestScore = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < places.size(); ++i) {
        const TSpan p = Turned(places[i], way);
        const int64_t slack = std::min(f.Bottom - f.Top, p.Bottom - p.Top) / 4;
        if (p.Top * 2 <= f.Top + f.Bottom || p.Top < f.Bottom - slack)
            continue;
        const bool inBeam = p.Left < f.Right && f.Left < p.Right;
        const int64_t along = std::max<int64_t>(p.Top - f.Bottom, 0);
        const int64_t across = (p.Left + p.Right) - (f.Left + f.Right); // twice the offset
        const int64_t score = 13 * (2 * along) * (2 * along) + across * across;
        if (best < 0 || (inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
            best = int(i);
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

TBounds PlaceInWindow(const TControl& control) {
    TBounds place = control.PhysicalBounds();
    for (const TControl* p = control.Parent(); p && p != control.Form(); p = p->Parent()) {
        place.Left += p->PhysicalBounds().Left;
        place.Top += p->PhysicalBounds().Top;
    }
    return place;
}

TControl* NearestControl(const TControl& from, TDirection way) {
    const TForm* form = from.Form();
    if (!form)
        return nullptr;
    std::vector<TControl*> candidates;
    std::vector<TBounds> places;
    for (TControl* c : form->Members()) {
        if (c == &from || !c->TabStop() || !Visible(*c))
            continue;
        candidates.push_back(c);
        places.push_back(PlaceInWindow(*c));
    }
    const int nearest = NearestInDirection(PlaceInWindow(from), places, way);
    return nearest < 0 ? nullptr : candidates[size_t(nearest)];
}

} // namespace ui
