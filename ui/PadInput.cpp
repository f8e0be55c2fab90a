#include "ui/PadInput.h"

#include <cstdlib>
#include <utility>

namespace ui {

namespace {

// XInput's button bits (XINPUT_GAMEPAD_*), as the interface documents them.
constexpr std::pair<uint16_t, TPadButton> cXInputButtons[] = {
    {0x0001, TPadButton::Up},    {0x0002, TPadButton::Down}, {0x0004, TPadButton::Left},
    {0x0008, TPadButton::Right}, {0x0010, TPadButton::Menu}, {0x0020, TPadButton::View},
    {0x0100, TPadButton::LB},    {0x0200, TPadButton::RB},   {0x1000, TPadButton::A},
    {0x2000, TPadButton::B},     {0x4000, TPadButton::X},    {0x8000, TPadButton::Y},
};

// Half the stick's way to enter a direction: well past XInput's own dead zone (7849), so that a
// stick resting a little off centre never moves the focus. A third to stay in it: a stick held
// at about half its way wobbles across the half, and each crossing would be a step.
constexpr int cStickEnter = 16384;
constexpr int cStickStay = 10923;

// How far the stick pushes that way (negative: the other way).
int Push(TPadButton way, int x, int y) {
    switch (way) {
    case TPadButton::Up:
        return y;
    case TPadButton::Down:
        return -y;
    case TPadButton::Left:
        return -x;
    default:
        return x;
    }
}

TPadButtons StickDirection(int x, int y, TPadButtons before) {
    for (TPadButton way : {TPadButton::Up, TPadButton::Down, TPadButton::Left, TPadButton::Right})
        if (before == PadBit(way) && Push(way, x, y) >= cStickStay)
            return before;
    if (std::abs(x) >= std::abs(y)) {
        if (x >= cStickEnter)
            return PadBit(TPadButton::Right);
        if (x <= -cStickEnter)
            return PadBit(TPadButton::Left);
    } else if (y >= cStickEnter) {
        return PadBit(TPadButton::Up);
    } else if (y <= -cStickEnter) {
        return PadBit(TPadButton::Down);
    }
    return 0;
}

bool Repeats(TPadButton button) {
    switch (button) {
    case TPadButton::Up:
    case TPadButton::Down:
    case TPadButton::Left:
    case TPadButton::Right:
    case TPadButton::LB:
    case TPadButton::RB:
        return true;
    default:
        return false;
    }
}

// Whether the clock has reached `when` (both may have wrapped round).
bool Reached(uint32_t now, uint32_t when) {
    return int32_t(now - when) >= 0;
}

} // namespace

TPadButtons PadButtonsFromXInput(uint16_t buttons, int16_t thumbLX, int16_t thumbLY,
                                 TPadButtons& stick) {
    TPadButtons result = 0;
    for (const auto& [bit, button] : cXInputButtons)
        if (buttons & bit)
            result |= PadBit(button);
    stick = StickDirection(thumbLX, thumbLY, stick);
    return result | stick;
}

TPadButtons TPadPresses::Read(std::optional<TPadButtons> held, uint32_t nowMs) {
    TPadButtons presses = 0;
    if (!held) {
        connected_ = false;
        held_ = ignored_ = 0;
        return presses;
    }
    if (!connected_) {
        // Whatever is held at the first sight was pressed before: the press that started the
        // program, a button held while the controller was plugged in.
        connected_ = true;
        held_ = ignored_ = *held;
        return presses;
    }
    ignored_ &= *held;
    for (int i = 0; i < cPadButtonCount; ++i) {
        const auto button = TPadButton(i);
        const TPadButtons bit = PadBit(button);
        if (!(*held & bit) || (ignored_ & bit))
            continue;
        uint32_t& next = nextRepeat_[size_t(i)];
        if (!(held_ & bit)) {
            presses |= bit;
            next = nowMs + cRepeatDelayMs;
        } else if (Repeats(button) && Reached(nowMs, next)) {
            presses |= bit;
            // One repeat a reading: a late reading does not make up for the ones missed.
            next = Reached(nowMs, next + cRepeatIntervalMs) ? nowMs + cRepeatIntervalMs
                                                            : next + cRepeatIntervalMs;
        }
    }
    held_ = *held;
    return presses;
}

TPadPoller::TPadPoller(std::function<std::optional<TPadButtons>(int slot)> read)
    : read_(std::move(read)) {}

TPadButtons TPadPoller::Tick(uint32_t nowMs, bool inFront) {
    const bool backInFront = inFront && !wasInFront_;
    wasInFront_ = inFront;
    TPadButtons presses = 0;
    for (int slot = 0; slot < cSlots; ++slot) {
        TPadPresses& pad = slots_[size_t(slot)];
        std::optional<uint32_t>& probed = lastProbe_[size_t(slot)];
        // A timer tick may come a little early: an empty slot is due a tick's length before
        // its second is up, so that the slow timer looks at it at every tick.
        if (!pad.Connected() && probed &&
            !Reached(nowMs, *probed + cProbeIntervalMs - cFastIntervalMs))
            continue;
        if (!pad.Connected())
            probed = nowMs;
        const TPadButtons read = pad.Read(read_(slot), nowMs);
        if (backInFront)
            pad.Suppress();
        else if (inFront)
            presses |= read;
    }
    return presses;
}

TPadButtons TPadPoller::Held() const {
    TPadButtons held = 0;
    for (const TPadPresses& pad : slots_)
        held |= pad.Held();
    return held;
}

uint32_t TPadPoller::Interval() const {
    if (wasInFront_)
        for (const TPadPresses& pad : slots_)
            if (pad.Connected())
                return cFastIntervalMs;
    return cProbeIntervalMs;
}

} // namespace ui
