/*
 * Picks the place nearest to a starting one in a given direction. Each place is turned so that the
 * direction points down, which lets one ranking serve all four directions. NearestInDirection
 * ranks bare rectangles; NearestControl ranks a form's visible tab stops the same way, after
 * bringing their parent-relative places into the window's coordinates.
 */
#include "ui/FocusNavigation.h"

#include "ui/Form.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ui {

namespace {

// A place turned so that `way` points down: top and bottom along the direction, left and right
// across it.
struct TSpan {
    // 64 bits keep the sums and negated edges of int places from overflowing.
    int64_t Top, Bottom, Left, Right;
};

TSpan Turned(const TBounds& b, TDirection way) {
    const int64_t left = b.Left, top = b.Top, right = left + b.Width, bottom = top + b.Height;
    switch (way) {
    case TDirection::Down:
        return {top, bottom, left, right};
    case TDirection::Up:
        // Negating swaps the edges, so Top stays the smaller: 10 to 30 becomes -30 to -10.
        return {-bottom, -top, left, right};
    case TDirection::Right:
        return {left, right, top, bottom};
    case TDirection::Left:
        return {-right, -left, top, bottom};
    }
    return {};
}

bool Visible(const TControl& control) {
    // A hidden container hides what is inside it; the form's own flag is not asked.
    for (const TControl* c = &control; c && c != c->Form(); c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

// How near a place lies to `from` in that direction, as NearestInDirection ranks them (lower is
// nearer), or nothing when it does not lie that way.
struct TRank {
    bool OutOfBeam;
    int64_t Score;
    friend bool operator<(const TRank& a, const TRank& b) {
        return a.OutOfBeam != b.OutOfBeam ? !a.OutOfBeam : a.Score < b.Score;
    }
};

std::optional<TRank> Rank(const TBounds& from, const TBounds& place, TDirection way) {
    const TSpan f = Turned(from, way), p = Turned(place, way);
    // With heights of 20 the slack is 5: from 0 to 20, a place starting at 15 counts, one at 14
    // does not.
    const int64_t slack = std::min(f.Bottom - f.Top, p.Bottom - p.Top) / 4;
    if (p.Top * 2 <= f.Top + f.Bottom || p.Top < f.Bottom - slack)
        return std::nullopt;
    // Strict comparisons: places that only touch edge to edge across the direction do not overlap.
    const bool inBeam = p.Left < f.Right && f.Left < p.Right;
    const int64_t along = std::max<int64_t>(p.Top - f.Bottom, 0);
    const int64_t across = (p.Left + p.Right) - (f.Left + f.Right); // twice the offset
    // Both distances are doubled, so they compare without halving: 10 along scores 13 * 400 =
    // 5200, 10 across scores 400.
    return TRank{!inBeam, 13 * (2 * along) * (2 * along) + across * across};
}

} // namespace

std::optional<TDirection> DirectionOf(TPadButton button) {
    switch (button) {
    case TPadButton::Up:
        return TDirection::Up;
    case TPadButton::Down:
        return TDirection::Down;
    case TPadButton::Left:
        return TDirection::Left;
    case TPadButton::Right:
        return TDirection::Right;
    default:
        return std::nullopt;
    }
}

int NearestInDirection(const TBounds& from, std::span<const TBounds> places, TDirection way) {
    int best = -1;
    std::optional<TRank> bestRank;
    for (size_t i = 0; i < places.size(); ++i)
        if (const std::optional<TRank> rank = Rank(from, places[i], way);
            rank && (!bestRank || *rank < *bestRank)) {
            best = int(i);
            bestRank = rank;
        }
    return best;
}

TBounds PlaceInWindow(const TControl& control) {
    TBounds place = control.PhysicalBounds();
    // Stops before the form, whose own place is not part of client coordinates.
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
    const TBounds place = PlaceInWindow(from);
    TControl* best = nullptr;
    std::optional<TRank> bestRank;
    for (TControl* c : form->Members()) {
        if (c == &from || !c->TabStop() || !Visible(*c))
            continue;
        // Ranks compare only because both places are in window coordinates; on a tie the earlier
        // member stays.
        if (const std::optional<TRank> rank = Rank(place, PlaceInWindow(*c), way);
            rank && (!bestRank || *rank < *bestRank)) {
            best = c;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace ui
