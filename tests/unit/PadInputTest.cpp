// A controller's readings turned into presses: the stick's direction, press edges, repeat at
// even and uneven readings, buttons held at the first sight or when the window comes back to the
// front, a controller that goes away, and how often the slots are read in front and behind.

#include "ui/PadInput.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace {

using ui::PadBit;
using ui::TPadButton;
using ui::TPadButtons;

constexpr TPadButtons cNone = 0;
constexpr TPadButtons cA = PadBit(TPadButton::A);
constexpr TPadButtons cDown = PadBit(TPadButton::Down);

TEST(PadInput, XInputReadingsBecomeButtons) {
    struct TCase {
        uint16_t buttons;
        int16_t x, y;
        TPadButtons expected;
    } cases[] = {
        {0x0001, 0, 0, PadBit(TPadButton::Up)},
        {0x0010, 0, 0, PadBit(TPadButton::Menu)},
        {0x0100 | 0x0200, 0, 0, PadBit(TPadButton::LB) | PadBit(TPadButton::RB)},
        {0x1000 | 0x8000, 0, 0, PadBit(TPadButton::A) | PadBit(TPadButton::Y)},
        {0x2000, 0, 0, PadBit(TPadButton::B)},
        // The stick counts past half its way, in the direction it leans most.
        {0, 16384, 0, PadBit(TPadButton::Right)},
        {0, 16383, 0, cNone},
        {0, -20000, 15000, PadBit(TPadButton::Left)},
        {0, 15000, 20000, PadBit(TPadButton::Up)},
        {0, 0, -32768, PadBit(TPadButton::Down)},
        {0, 9000, 9000, cNone}, // a resting stick a little off centre moves nothing
    };
    for (const TCase& c : cases) {
        TPadButtons stick = 0; // a controller's first reading
        EXPECT_EQ(ui::PadButtonsFromXInput(c.buttons, c.x, c.y, stick), c.expected)
            << c.buttons << " " << c.x << "," << c.y;
    }
}

TEST(PadInput, TheStickEntersADirectionAtHalfItsWayAndLeavesItBelowAThird) {
    constexpr TPadButtons cUp = PadBit(TPadButton::Up), cLeft = PadBit(TPadButton::Left),
                          cRight = PadBit(TPadButton::Right);
    struct TReading {
        uint16_t buttons; // the D-pad's, as XInput gives them
        int16_t x, y;
        TPadButtons expected;
    };
    struct TCase {
        const char* what;
        std::vector<TReading> readings; // one controller's, in order
    } cases[] = {
        {"entering", {{0, 16383, 0, cNone}, {0, 16384, 0, cRight}, {0, 32767, 0, cRight}}},
        {"staying between a third and a half",
         {{0, 20000, 0, cRight},
          {0, 16000, 0, cRight},
          {0, 10923, 0, cRight},
          {0, 16383, 0, cRight},
          {0, 12000, 0, cRight}}},
        {"leaving below a third, and entering again only at half",
         {{0, 0, -20000, cDown},
          {0, 0, -10922, cNone},
          {0, 0, -16383, cNone},
          {0, 0, -16384, cDown}}},
        {"switching axis: the held direction stays while its own push is past a third",
         {{0, 20000, 0, cRight},
          {0, 12000, 25000, cRight},
          {0, 10000, 25000, cUp},
          {0, 20000, 12000, cUp},
          {0, 20000, 10000, cRight}}},
        {"the dominant axis wins when entering",
         {{0, -20000, 19999, cLeft}, {0, 0, 0, cNone}, {0, -19999, 20000, cUp}}},
        {"opposite direction",
         {{0, 0, 20000, cUp},
          {0, 0, -20000, cDown},
          {0, 0, 12000, cNone},
          {0, -20000, 0, cLeft},
          {0, 12000, 0, cNone}}},
        {"the D-pad is unaffected, and gives the stick no head start",
         {{0x0008, 0, 0, cRight},
          {0, 12000, 0, cNone},
          {0x0001, 12000, 0, cUp},
          {0x0004, 20000, 0, cLeft | cRight},
          {0x0002, 12000, 0, cDown | cRight},
          {0x0002, 10000, 0, cDown}}},
    };
    for (const TCase& c : cases) {
        TPadButtons stick = 0;
        for (size_t i = 0; i < c.readings.size(); ++i) {
            const TReading& r = c.readings[i];
            EXPECT_EQ(ui::PadButtonsFromXInput(r.buttons, r.x, r.y, stick), r.expected)
                << c.what << ", reading " << i;
        }
    }
}

TEST(PadInput, APressCountsOnceWhenItGoesDown) {
    ui::TPadPresses pad;
    EXPECT_EQ(pad.Read(cNone, 0), cNone);
    EXPECT_EQ(pad.Read(cA, 20), cA);
    EXPECT_EQ(pad.Read(cA, 2000), cNone) << "A does not repeat";
    EXPECT_EQ(pad.Read(cNone, 2020), cNone);
    EXPECT_EQ(pad.Read(cA, 2040), cA);
}

TEST(PadInput, HeldDirectionRepeatsAfterItsDelayThenAtItsRate) {
    ui::TPadPresses pad;
    pad.Read(cNone, 0);
    std::vector<uint32_t> pressedAt;
    // Readings every 20 ms for 1.2 s with the D-pad held down from 100 ms on.
    for (uint32_t t = 100; t <= 1300; t += 20)
        if (const TPadButtons presses = pad.Read(cDown, t)) {
            EXPECT_EQ(presses, cDown);
            pressedAt.push_back(t);
        }
    EXPECT_EQ(pressedAt,
              (std::vector<uint32_t>{100, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300}));
}

TEST(PadInput, ALateReadingGivesOneRepeatAndTheNextComesAnIntervalAfterIt) {
    // The D-pad held down from the first of these readings on; the readings that press.
    struct TCase {
        const char* what;
        std::vector<uint32_t> readings;
        std::vector<uint32_t> presses;
    } cases[] = {
        {"readings a little late keep the repeat's beat",
         {30,  60,  90,  120, 150, 180, 210, 240, 270, 300, 330, 360, 390,
          420, 450, 480, 510, 540, 570, 600, 630, 660, 690, 720, 750},
         {30, 450, 540, 630, 750}},
        {"a reading long after the repeat was due gives one repeat, the next an interval after it",
         {20, 1000, 1020, 1040, 1060, 1080, 1100, 1120, 1200},
         {20, 1000, 1100, 1200}},
        {"a long gap within the delay changes nothing",
         {20, 400, 410, 420, 470, 520},
         {20, 420, 520}},
        {"gaps after the repeat began",
         {20, 420, 900, 950, 1000, 1350, 1450},
         {20, 420, 900, 1000, 1350, 1450}},
    };
    for (const TCase& c : cases) {
        ui::TPadPresses pad;
        pad.Read(cNone, 0);
        std::vector<uint32_t> pressedAt;
        for (uint32_t t : c.readings)
            if (pad.Read(cDown, t) == cDown)
                pressedAt.push_back(t);
        EXPECT_EQ(pressedAt, c.presses) << c.what;
    }
}

TEST(PadInput, RepeatSurvivesTheClockWrappingRound) {
    ui::TPadPresses pad;
    const uint32_t start = 0xFFFFFF00u;
    pad.Read(cNone, start);
    EXPECT_EQ(pad.Read(cDown, start + 20), cDown);
    EXPECT_EQ(pad.Read(cDown, start + 200), cNone);
    EXPECT_EQ(pad.Read(cDown, start + 420), cDown); // past zero
}

TEST(PadInput, ButtonsHeldAtTheFirstSightWaitUntilLetGo) {
    ui::TPadPresses pad;
    const TPadButtons startedWith = cA | PadBit(TPadButton::Menu);
    EXPECT_EQ(pad.Read(startedWith, 0), cNone);
    EXPECT_EQ(pad.Read(startedWith | cDown, 20), cDown) << "a button pressed later counts";
    EXPECT_EQ(pad.Read(startedWith, 1000), cNone) << "still held: no press, no repeat";
    EXPECT_EQ(pad.Read(PadBit(TPadButton::Menu), 1020), cNone);
    EXPECT_EQ(pad.Read(PadBit(TPadButton::Menu) | cA, 1040), cA);
}

TEST(PadInput, ButtonsHeldWhenTheControllerIsFirstSeenNeitherPressNorRepeat) {
    const TPadButtons cShoulders = PadBit(TPadButton::LB) | PadBit(TPadButton::RB);
    // Held at the first sight, and still held for two seconds of readings.
    const TPadButtons heldAtFirstSight[] = {cDown, PadBit(TPadButton::Left) | cA, cShoulders,
                                            PadBit(TPadButton::Up) | PadBit(TPadButton::Menu)};
    for (const TPadButtons held : heldAtFirstSight) {
        ui::TPadPresses pad;
        TPadButtons presses = 0;
        for (uint32_t t = 1000; t <= 3000; t += 20)
            presses |= pad.Read(held, t);
        EXPECT_EQ(presses, cNone) << held;
        EXPECT_TRUE(pad.Connected());
        // Let go and pressed again, each counts.
        EXPECT_EQ(pad.Read(cNone, 3020), cNone);
        EXPECT_EQ(pad.Read(held, 3040), held);
    }
}

TEST(PadInput, AControllerThatGoesAwayStopsItsRepeat) {
    ui::TPadPresses pad;
    pad.Read(cNone, 0);
    EXPECT_EQ(pad.Read(cDown, 20), cDown);
    EXPECT_EQ(pad.Read(std::nullopt, 40), cNone);
    EXPECT_EQ(pad.Read(std::nullopt, 1000), cNone);
    EXPECT_FALSE(pad.Connected());
    // Back with the button still held: held at the first sight again.
    EXPECT_EQ(pad.Read(cDown, 1020), cNone);
    EXPECT_EQ(pad.Read(cDown, 2000), cNone);
}

// A poller over made-up slots: which slots were read, and how often.
struct TSlots {
    std::array<std::optional<TPadButtons>, 4> held;
    std::map<int, int> reads;
    ui::TPadPoller poller{[this](int slot) {
        ++reads[slot];
        return held[size_t(slot)];
    }};

    // Runs the poller's timer for durationMs from startMs at the intervals it asks for, and
    // returns the presses.
    TPadButtons Run(uint32_t startMs, uint32_t durationMs, bool inFront = true) {
        TPadButtons presses = 0;
        for (uint32_t t = startMs; t < startMs + durationMs; t += poller.Interval())
            presses |= poller.Tick(t, inFront);
        return presses;
    }
};

TEST(PadPoller, EmptySlotsAreReadAboutOnceASecondAndAConnectedOneAtLeastThirtyTimes) {
    TSlots none;
    none.Run(0, 10000);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_LE(none.reads[slot], 11) << "slot " << slot;
    EXPECT_EQ(none.poller.Interval(), ui::TPadPoller::cProbeIntervalMs);

    TSlots one;
    one.held[2] = cNone;
    one.Run(0, 1000); // finds the controller
    one.reads.clear();
    one.Run(1000, 10000);
    EXPECT_GE(one.reads[2], 300) << "the connected controller, in 10 s";
    for (int slot : {0, 1, 3})
        EXPECT_LE(one.reads[slot], 11) << "empty slot " << slot << ", in 10 s";
}

TEST(PadPoller, AConnectedControllerIsReadFastOnlyWhileTheProgramIsInFront) {
    constexpr uint32_t cFast = ui::TPadPoller::cFastIntervalMs,
                       cSlow = ui::TPadPoller::cProbeIntervalMs;
    // One tick a second, each with slot 1 as given; then the interval the poller asks for.
    struct TStep {
        const char* what;
        std::optional<TPadButtons> held;
        bool inFront;
        uint32_t interval;
    } steps[] = {
        {"no controller, in front", std::nullopt, true, cSlow},
        {"no controller, behind", std::nullopt, false, cSlow},
        {"a controller found behind", cNone, false, cSlow},
        {"in front", cNone, true, cFast},
        {"behind with a button held", cDown, false, cSlow},
        {"back in front", cDown, true, cFast},
        {"the controller gone, in front", std::nullopt, true, cSlow},
        {"found again, in front", cNone, true, cFast},
    };
    TSlots slots;
    uint32_t t = 0;
    for (const TStep& step : steps) {
        slots.held[1] = step.held;
        slots.poller.Tick(t, step.inFront);
        EXPECT_EQ(slots.poller.Interval(), step.interval) << step.what;
        t += 1000;
    }

    // Over ten seconds at the intervals it asks for.
    slots.reads.clear();
    slots.Run(t, 10000, /*inFront=*/false);
    EXPECT_LE(slots.reads[1], 11) << "the connected controller, behind";
    slots.reads.clear();
    slots.Run(t + 10000, 10000);
    EXPECT_GE(slots.reads[1], 300) << "the connected controller, in front";
}

TEST(PadPoller, AnySlotDrivesAndOnlyWhileTheProgramIsInFront) {
    TSlots slots;
    slots.held[3] = cNone;
    slots.Run(0, 100);
    slots.held[3] = cA;
    EXPECT_EQ(slots.Run(100, 100, /*inFront=*/false), cNone) << "another window in front";
    // Back in front with A still held: it counts only once let go and pressed again.
    EXPECT_EQ(slots.Run(200, 100), cNone);
    slots.held[3] = cNone;
    slots.Run(300, 100);
    slots.held[3] = cA;
    EXPECT_EQ(slots.Run(400, 100), cA);
}

TEST(PadPoller, RepeatingButtonsHeldWhenTheProgramComesBackToTheFrontWaitUntilLetGo) {
    const TPadButtons cShoulders = PadBit(TPadButton::LB) | PadBit(TPadButton::RB);
    struct TCase {
        int slot;
        TPadButtons held;
        bool pressedInFront; // else pressed while behind another window
    } cases[] = {
        {1, cDown, true},
        {3, cShoulders, false},
        {2, PadBit(TPadButton::Left) | cA, true},
        {1, PadBit(TPadButton::RB), false},
    };
    for (const TCase& c : cases) {
        TSlots slots;
        slots.held[size_t(c.slot)] = cNone;
        slots.Run(0, 1000); // finds the controller
        if (c.pressedInFront) {
            slots.held[size_t(c.slot)] = c.held;
            EXPECT_EQ(slots.Run(1000, 100), c.held) << "slot " << c.slot;
            EXPECT_EQ(slots.Run(1100, 3000, /*inFront=*/false), cNone) << "slot " << c.slot;
        } else {
            slots.Run(1000, 1000, /*inFront=*/false);
            slots.held[size_t(c.slot)] = c.held;
            EXPECT_EQ(slots.Run(2000, 2100, /*inFront=*/false), cNone) << "slot " << c.slot;
        }
        EXPECT_EQ(slots.Run(4100, 2000), cNone) << "back in front, held: slot " << c.slot;
        slots.held[size_t(c.slot)] = cNone;
        slots.Run(6100, 100);
        slots.held[size_t(c.slot)] = c.held;
        EXPECT_EQ(slots.Run(6200, 100), c.held) << "pressed again: slot " << c.slot;
    }
}

} // namespace
