// How often the launcher reads the controller slots through XInput: started with the stand-in
// XInput library and no controller for a while, then with one connected in slot 0. Prints the
// readings per second of each slot in both phases as JSON.
//
// Usage: PadReadRate LAUNCHER.exe [SECONDS]  (each phase, default 10)

#include "tests/support/ProcessWindow.h"
#include "tests/support/StandInPad.h"
#include "tests/support/StartProcess.h"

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
    PROCESS_INFORMATION process{};
    if (const DWORD error = StartProcess(argv[1], nullptr, process)) {
        std::fprintf(stderr, "cannot start the launcher (error %lu)\n", error);
        return 2;
    }
    HWND window = ProcessWindow::WaitVisible(process.dwProcessId, 30000);
    // The launcher looks for XInput a moment after its window shows: the first probe is awaited.
    if (!window || !pad.WaitReadings(1, 3, 30000)) {
        std::fprintf(stderr, "the launcher did not show its window or read the controller\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    const std::string none = PerSecond(pad, phaseMs);
    pad.Connect();
    pad.WaitReadings(2);
    const std::string one = PerSecond(pad, phaseMs);
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("{\"none\": %s, \"slot0\": %s}\n", none.c_str(), one.c_str());
    return 0;
}
