// Entry of every test program. On Windows a crash must end the process with a failure code:
// under Wine a crashing program can otherwise exit 0.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <cstdio>
#include <windows.h>

static LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "Unhandled exception 0x%08lx at %p\n",
                 info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// GoogleTest copies every failure and skip message to the debugger with OutputDebugStringA,
// which raises a debug-print exception. 32-bit Wine under qemu emulation loses the process while
// dispatching it (even when a handler dismisses it), so a failing or skipped 32-bit test would
// end the run instead of being reported. With no debugger attached the copy has nowhere to go:
// the program's imports of the two functions are pointed at one that does nothing.
static void WINAPI IgnoreDebugString(const void*) {}

static void SilenceDebugStrings() {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return;
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const FARPROC targets[] = {GetProcAddress(kernel32, "OutputDebugStringA"),
                               GetProcAddress(kernel32, "OutputDebugStringW")};
    for (auto* module =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name != 0; ++module) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
             slot->u1.Function != 0; ++slot) {
            const auto bound = reinterpret_cast<FARPROC>(slot->u1.Function);
            if (bound != targets[0] && bound != targets[1])
                continue;
            DWORD protection = 0;
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                           &protection);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&IgnoreDebugString);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
        }
    }
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    SetUnhandledExceptionFilter(ReportCrash);
    if (!IsDebuggerPresent())
        SilenceDebugStrings();
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
