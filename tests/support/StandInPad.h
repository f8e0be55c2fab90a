#pragma once

// A controller in a test's hands (Windows only): for the object's lifetime the stand-in XInput
// library (bin/testdata/pad/xinput1_4.dll) sits in the Wine prefix's system folder under the
// system's name, VelmoraLauncher.exe started meanwhile loads it instead of Wine's own, and the
// test sets what it reports. Without the stand-in, Wine's XInput reports no controller.

#include "tests/support/ProgramFolder.h"
#include "tests/support/StandInPadState.h"

#include <filesystem>
#include <stdexcept>
#include <windows.h>
#include <xinput.h>

class TStandInPad {
public:
    TStandInPad() {
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(TStandInPadState), cStandInPadMapping);
        if (!mapping_)
            throw std::runtime_error("cannot make the stand-in controller's mapping");
        state_ = static_cast<TStandInPadState*>(
            MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TStandInPadState)));
        ZeroMemory(state_, sizeof(TStandInPadState));
        // This program's bitness sees the system folder the launcher of the same bitness loads
        // from (a 32-bit program's is Wine's syswow64).
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        installed_ = std::filesystem::path(system) / "xinput1_4.dll";
        aside_ = std::filesystem::path(system) / "xinput1_4.dll.velmora-aside";
        std::error_code ignored;
        if (!std::filesystem::exists(aside_))
            std::filesystem::rename(installed_, aside_, ignored);
        std::filesystem::copy_file(ProgramFolder() / "testdata" / "pad" / "xinput1_4.dll",
                                   installed_, std::filesystem::copy_options::overwrite_existing);
        // Wine loads its own XInput, whatever the system folder holds, unless told otherwise:
        // for the launcher's executable only, through the prefix's per-program settings.
        for (const wchar_t* name : {L"xinput1_4", L"xinput1_3", L"xinput9_1_0"})
            RegSetKeyValueW(HKEY_CURRENT_USER, cOverrides, name, REG_SZ, L"native",
                            sizeof(L"native"));
    }
    ~TStandInPad() {
        RegDeleteTreeW(HKEY_CURRENT_USER, cOverrides);
        std::error_code ignored;
        std::filesystem::remove(installed_, ignored);
        std::filesystem::rename(aside_, installed_, ignored);
        UnmapViewOfFile(state_);
        CloseHandle(mapping_);
    }
    TStandInPad(const TStandInPad&) = delete;
    TStandInPad& operator=(const TStandInPad&) = delete;

    TStandInPadSlot& Slot(int slot = 0) { return state_->Slots[slot]; }
    LONG Readings(int slot = 0) { return InterlockedCompareExchange(&Slot(slot).Readings, 0, 0); }

    // Waits until the program has read the slot `count` more times: what it read before acts
    // before its next reading. False when it does not read in time.
    bool WaitReadings(LONG count, int slot = 0, DWORD timeoutMs = 60000) {
        const LONG until = Readings(slot) + count;
        for (DWORD waited = 0; waited < timeoutMs; waited += 5, Sleep(5))
            if (Readings(slot) >= until)
                return true;
        return false;
    }

    // Connects the controller in the slot with those buttons held (XINPUT_GAMEPAD_* bits).
    void Connect(WORD held = 0, int slot = 0) {
        InterlockedExchange(&Slot(slot).Buttons, held);
        InterlockedExchange(&Slot(slot).Connected, 1);
    }
    void Disconnect(int slot = 0) { InterlockedExchange(&Slot(slot).Connected, 0); }
    // Holds the buttons (and lets go of the others) until the program has read them twice.
    bool Hold(WORD buttons, int slot = 0) {
        InterlockedExchange(&Slot(slot).Buttons, buttons);
        return WaitReadings(2, slot);
    }
    // A press and its release, each read by the program.
    bool Press(WORD button, int slot = 0) { return Hold(button, slot) && Hold(0, slot); }

private:
    HANDLE mapping_ = nullptr;
    TStandInPadState* state_ = nullptr;
    static constexpr const wchar_t* cOverrides =
        L"Software\\Wine\\AppDefaults\\VelmoraLauncher.exe\\DllOverrides";
    std::filesystem::path installed_, aside_;
};
