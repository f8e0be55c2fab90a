// Program entry: binds the core library, creates the main window and the preview window, runs
// the message loop, and ends with the windows destroyed in reverse order.

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/VelmoraLauncherMain.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "ui/Application.h"

#include <cstdlib>
#include <windows.h>

namespace {

std::wstring Widen(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
    return text;
}

} // namespace

#if defined(__GLIBCXX__) && defined(NDEBUG)
namespace __gnu_cxx {
// The release program's std::terminate: end the process at once. The C++ runtime's default one
// prints the demangled exception type to stderr, which a GUI program does not have, and brings
// a demangler and printf's floating-point formatting into the 32-bit executable.
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ui::TApplication& app = ui::Application();
    try {
        // Bound before any window exists: the launcher has no road without its core library.
        VelmoraDLL_Import::LoadCoreLibrary(VelmoraDLL_Import::DefaultCoreLibraryPath());

        app.UseNativeBackend(true);
        app.Initialize();
        app.MainFormOnTaskBar = true;
        TMainForm& mainForm = app.CreateForm<TMainForm>();
        TMapGenForm& preview = app.CreateForm<TMapGenForm>(mainForm.PreviewLink());
        mainForm.MapGenForm = &preview;
        app.Run();
        return 0;
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, Widen(e.what()).c_str(), app.Title.c_str(), MB_ICONERROR | MB_OK);
        return 1;
    }
}
