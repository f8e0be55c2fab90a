#pragma once

// Input from a game controller, independent of how it is read: which buttons a reading holds,
// when a held button counts as a press, and how often the controllers are read.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ui {

// A controller's buttons by their Xbox names (a Steam Deck's and a handheld's are the same). The
// left stick counts as the D-pad.
enum class TPadButton : uint8_t { Up, Down, Left, Right, A, B, X, Y, LB, RB, Menu, View };
constexpr int cPadButtonCount = 12;

// The buttons one reading holds: one bit per TPadButton.
using TPadButtons = uint16_t;
constexpr TPadButtons PadBit(TPadButton button) {
    return TPadButtons(1u << unsigned(button));
}

// The buttons of an XInput reading (its wButtons and left stick), as the launcher uses them: the
// stick counts as the D-pad in one direction at a time. It enters the direction it leans most
// once past half its way, and stays in it until its push that way falls below a third, so that a
// stick resting near half its way does not step twice. stick: the direction the stick gave at
// this controller's previous reading (0 at first), updated to this reading's.
TPadButtons PadButtonsFromXInput(uint16_t buttons, int16_t thumbLX, int16_t thumbLY,
                                 TPadButtons& stick);

// One controller's readings turned into presses. A button counts when it goes down; a held
// direction or shoulder button presses again after cRepeatDelayMs, then every
// cRepeatIntervalMs. A button already held when the controller is first seen, or when Suppress is
// called (its window came back to the front), counts only once it has been let go. A controller
// that goes away lets go of everything.
class TPadPresses {
public:
    static constexpr uint32_t cRepeatDelayMs = 400;
    static constexpr uint32_t cRepeatIntervalMs = 100;

    // A reading at nowMs (a millisecond clock that may wrap round); nullopt: not connected.
    // Returns the buttons it presses.
    TPadButtons Read(std::optional<TPadButtons> held, uint32_t nowMs);
    void Suppress() { ignored_ = held_; }
    bool Connected() const { return connected_; }
    // The buttons the last reading held (none while not connected).
    TPadButtons Held() const { return held_; }

private:
    bool connected_ = false;
    TPadButtons held_ = 0;
    TPadButtons ignored_ = 0; // held, and not to count until let go
    std::array<uint32_t, cPadButtonCount> nextRepeat_{};
};

// Reads the four controller slots on a timer and turns them into presses of any of them.
// XInputGetState on an empty slot is slow on Windows, so an empty slot is looked at only about
// once a second; while a controller is connected and the program is in front the timer runs
// every cFastIntervalMs, so that a press acts within a frame or two. Presses count only while a
// window of the program is in front, so behind another window the controllers are read only
// about once a second too; buttons held when it comes back to the front wait until they are let
// go.
class TPadPoller {
public:
    static constexpr int cSlots = 4;
    static constexpr uint32_t cFastIntervalMs = 20;
    static constexpr uint32_t cProbeIntervalMs = 1000;

    // read(slot): the buttons the controller in that slot holds, or nullopt when there is none.
    explicit TPadPoller(std::function<std::optional<TPadButtons>(int slot)> read);

    // One tick of the timer at nowMs; inFront: a window of the program is the foreground window.
    // Returns the buttons pressed on any controller.
    TPadButtons Tick(uint32_t nowMs, bool inFront);
    // When the next tick is due, in milliseconds from the last: soon only while a controller is
    // connected and the last tick was in front.
    uint32_t Interval() const;
    // The buttons held on any controller at the last tick.
    TPadButtons Held() const;

private:
    std::function<std::optional<TPadButtons>(int slot)> read_;
    std::array<TPadPresses, cSlots> slots_;
    std::array<std::optional<uint32_t>, cSlots> lastProbe_;
    bool wasInFront_ = true;
};

} // namespace ui
