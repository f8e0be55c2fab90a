// How soon and how often the launcher reads the controller slots through XInput, with the
// stand-in XInput library: started with a controller already connected in slot 0, the time from
// its main window appearing to the first reading of that controller; then the readings per second
// of each slot with the controller connected and the launcher in front, with it behind another
// window, and with no controller. Prints them as JSON with the intervals the launcher asks its
// timer for.
//
// Usage: PadReadRate LAUNCHER.exe [SECONDS]  (each phase, default 10)

#include "tests/support/ProcessWindow.h"
#include "tests/support/StandInPad.h"
#include "tests/support/StartProcess.h"
#include "ui/PadInput.h"

#include <array>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

using TReads = std::array<LONG, 4>;

TReads Reads(TStandInPad& pad) {
    TReads reads{};
    for (int slot = 0; slot < 4; ++slot)
        reads[size_t(slot)] = pad.Readings(slot);
    return reads;
}

// Readings per second of each slot over the phase.
std::string PerSecond(TStandInPad& pad, DWORD milliseconds) {
    const TReads before = Reads(pad);
    const ULONGLONG start = GetTickCount64();
    Sleep(milliseconds);
    const double seconds = double(GetTickCount64() - start) / 1000.0;
    const TReads after = Reads(pad);
    std::string list = "[";
    for (size_t slot = 0; slot < 4; ++slot) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.2f", slot ? ", " : "",
                      double(after[slot] - before[slot]) / seconds);
        list += number;
    }
    return list + "]";
}

} // namespace

// The entry point of a -municode program; no Windows header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: PadReadRate LAUNCHER.exe [SECONDS]\n");
        return 2;
    }
    const DWORD phaseMs = DWORD(argc > 2 ? _wtoi(argv[2]) : 10) * 1000;
    TStandInPad pad;
    pad.Connect();
    PROCESS_INFORMATION process{};
    if (const DWORD error = StartProcess(argv[1], nullptr, process)) {
        std::fprintf(stderr, "cannot start the launcher (error %lu)\n", error);
        return 2;
    }
    HWND window = ProcessWindow::WaitVisible(process.dwProcessId, 30000);
    const ULONGLONG shown = GetTickCount64();
    if (!window || !pad.WaitReadings(1, 0, 30000)) {
        std::fprintf(stderr, "the launcher did not show its window or read the controller\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    const ULONGLONG firstReading = GetTickCount64() - shown;
    pad.WaitReadings(2);
    const std::string front = PerSecond(pad, phaseMs);
    // Behind a window of this program's own, in front of the launcher.
    HWND cover = CreateWindowExW(0, L"STATIC", L"cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(cover);
    Sleep(1500); // the reading at the fast rate that notices it is behind
    const std::string behind = PerSecond(pad, phaseMs);
    DestroyWindow(cover);
    SetForegroundWindow(window);
    pad.Disconnect();
    pad.WaitReadings(2, 1, 30000);
    const std::string none = PerSecond(pad, phaseMs);
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("{\"asked_fast_ms\": %u, \"asked_slow_ms\": %u, \"first_reading_ms\": %llu, "
                "\"front\": %s, \"behind\": %s, \"none\": %s}\n",
                unsigned(ui::TPadPoller::cFastIntervalMs),
                unsigned(ui::TPadPoller::cProbeIntervalMs), firstReading, front.c_str(),
                behind.c_str(), none.c_str());
    return 0;
}
