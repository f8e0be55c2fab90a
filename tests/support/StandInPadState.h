#pragma once

// What the stand-in XInput library reports, shared through a named file mapping between a test
// and the program under test (Windows only; the same layout in 32- and 64-bit processes).

#include <windows.h>

// One controller slot. The test writes the state; the library counts the readings.
struct TStandInPadSlot {
    volatile LONG Connected;
    volatile LONG Buttons; // XINPUT_GAMEPAD_* bits
    volatile LONG ThumbLX;
    volatile LONG ThumbLY;
    volatile LONG Readings; // XInputGetState calls for this slot
};

struct TStandInPadState {
    TStandInPadSlot Slots[4];
};

inline constexpr const wchar_t* cStandInPadMapping = L"Local\\VelmoraStandInPad";
