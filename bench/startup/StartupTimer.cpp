// Start-up time of Windows programs, measured from outside: from CreateProcess to the first
// visible top-level window of the new process, found by polling EnumWindows. Each program is then
// closed the way a user closes it (WM_CLOSE) and awaited. The programs are started in alternate
// rounds after a few warm-up rounds, so a slow spell of the machine (or of Wine's server) falls on
// all of them alike; the order within a round swaps every round for the same reason.
//
// Usage: StartupTimer [-n RUNS] [-w WARMUPS] [-p POLL_MS] PROGRAM.exe...
// Prints one JSON object: per program every start-up and close time in milliseconds, the median
// and the minimum, the ratio of each program's median to the first program's, and the class of
// the window that was found (so an error box is not taken for the program's window).

#include "tests/support/ProcessWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

struct TOptions {
    int runs = 15;
    int warmups = 2;
    DWORD pollMs = 2;
    std::vector<std::wstring> programs;
};

struct TTiming {
    double startupMs = 0;
    double closeMs = 0;
    std::wstring windowClass; // of the window found: a message box would be "#32770"
};

// The measurements of one program.
struct TSeries {
    std::wstring program;
    std::vector<TTiming> timings;
};

// Owns the two handles CreateProcess returns; a process still running when the owner goes is
// ended, so a failed run leaves nothing behind.
class TChildProcess {
public:
    TChildProcess() = default;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    ~TChildProcess() {
        if (!info.hProcess)
            return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info.hProcess, 99);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    bool Start(const std::wstring& program) {
        std::wstring command = L"\"" + program + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info) != FALSE;
    }
    HANDLE Handle() const { return info.hProcess; }
    DWORD Id() const { return info.dwProcessId; }

private:
    PROCESS_INFORMATION info{};
};

class TClock {
public:
    TClock() { QueryPerformanceFrequency(&frequency); }
    LONGLONG Now() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart;
    }
    double Milliseconds(LONGLONG from, LONGLONG to) const {
        return 1000.0 * double(to - from) / double(frequency.QuadPart);
    }

private:
    LARGE_INTEGER frequency{};
};

// A failed run; thrown rather than exiting so that the child's owner ends the child.
struct EFailedRun {
    std::wstring program;
    const char* what;
    DWORD code;
};

[[noreturn]] void Fail(const std::wstring& program, const char* what, DWORD code) {
    throw EFailedRun{program, what, code};
}

// One start, window and close of the program; a program that shows no window or does not end
// ends the whole measurement, since its figures would mean nothing.
TTiming MeasureOnce(const std::wstring& program, DWORD pollMs, const TClock& clock) {
    TChildProcess child;
    const LONGLONG started = clock.Now();
    if (!child.Start(program))
        Fail(program, "cannot start", GetLastError());
    HWND window = nullptr;
    // The wait is the poll interval: it also notices a program that ends without a window.
    while (!(window = ProcessWindow::FindVisible(child.Id()))) {
        if (WaitForSingleObject(child.Handle(), pollMs) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(child.Handle(), &code);
            Fail(program, "ended before showing a window, exit code", code);
        }
        if (clock.Milliseconds(started, clock.Now()) > 60000)
            Fail(program, "no window within 60 s, ms", 60000);
    }
    const LONGLONG visible = clock.Now();
    wchar_t windowClass[64] = {};
    GetClassNameW(window, windowClass, 64);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(child.Handle(), 30000) != WAIT_OBJECT_0)
        Fail(program, "still running 30 s after WM_CLOSE, ms", 30000);
    const LONGLONG ended = clock.Now();
    DWORD code = 0;
    GetExitCodeProcess(child.Handle(), &code);
    if (code != 0)
        Fail(program, "ended with exit code", code);
    return {clock.Milliseconds(started, visible), clock.Milliseconds(visible, ended), windowClass};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> Field(const TSeries& series, double TTiming::*field) {
    std::vector<double> values;
    for (const TTiming& timing : series.timings)
        values.push_back(timing.*field);
    return values;
}

// The path as a JSON string: UTF-8 with backslashes and quotes escaped.
std::string JsonString(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void PrintList(const char* name, const std::vector<double>& values) {
    std::printf("\"%s\": [", name);
    for (size_t i = 0; i < values.size(); ++i)
        std::printf("%s%.2f", i ? ", " : "", values[i]);
    std::printf("]");
}

void PrintReport(const TOptions& options, const std::vector<TSeries>& all) {
    const double baseline = Median(Field(all.front(), &TTiming::startupMs));
    std::printf("{\"runs\": %d, \"warmups\": %d, \"poll_ms\": %lu, \"programs\": [\n", options.runs,
                options.warmups, options.pollMs);
    for (size_t i = 0; i < all.size(); ++i) {
        const std::vector<double> startup = Field(all[i], &TTiming::startupMs);
        const std::vector<double> close = Field(all[i], &TTiming::closeMs);
        const double median = Median(startup);
        std::printf(
            "  {\"program\": %s, \"startup_median_ms\": %.2f, \"startup_min_ms\": %.2f, "
            "\"close_median_ms\": %.2f, \"ratio_to_first\": %.4f, \"window_class\": %s,\n   ",
            JsonString(all[i].program).c_str(), median,
            *std::min_element(startup.begin(), startup.end()), Median(close), median / baseline,
            JsonString(all[i].timings.back().windowClass).c_str());
        PrintList("startup_ms", startup);
        std::printf(",\n   ");
        PrintList("close_ms", close);
        std::printf("}%s\n", i + 1 < all.size() ? "," : "");
    }
    std::printf("]}\n");
}

bool ParseOptions(int argc, wchar_t** argv, TOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if ((arg == L"-n" || arg == L"-w" || arg == L"-p") && i + 1 < argc) {
            const int value = _wtoi(argv[++i]);
            if (arg == L"-n")
                options.runs = value;
            else if (arg == L"-w")
                options.warmups = value;
            else
                options.pollMs = DWORD(value);
        } else {
            options.programs.push_back(arg);
        }
    }
    return !options.programs.empty() && options.runs > 0 && options.warmups >= 0 &&
           options.pollMs > 0;
}

} // namespace

// The entry point of a -municode program; no Windows header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: StartupTimer [-n RUNS] [-w WARMUPS] [-p POLL_MS] "
                             "PROGRAM.exe...\n");
        return 2;
    }
    const TClock clock;
    std::vector<TSeries> all;
    for (const std::wstring& program : options.programs)
        all.push_back({program, {}});
    try {
        for (int round = 0; round < options.warmups + options.runs; ++round) {
            for (size_t k = 0; k < all.size(); ++k) {
                // Every other round runs the programs in reverse order.
                TSeries& series = all[round % 2 ? all.size() - 1 - k : k];
                TTiming timing = MeasureOnce(series.program, options.pollMs, clock);
                if (round >= options.warmups)
                    series.timings.push_back(std::move(timing));
            }
        }
    } catch (const EFailedRun& failure) {
        std::fprintf(stderr, "%ls: %s (%lu)\n", failure.program.c_str(), failure.what,
                     failure.code);
        return 2;
    }
    PrintReport(options, all);
    return 0;
}
