// Program entry: binds the core library, creates the main window and the preview window, runs
// the message loop, and ends with the windows destroyed in reverse order.

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/VelmoraLauncherMain.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "translation/Translation.h"
#include "ui/Application.h"

#include <cstdlib>
#include <windows.h>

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
    // The error box's title, the window classes' prefix, and VELMORA_DPI=144 (or any DPI from 48
    // to 960) to see the windows scaled.
    app.Settings = {L"VelmoraLauncher", L"Velmora", "VELMORA_DPI"};
    // Every text, from the first error on, in the first of the user's display languages that the
    // program has (English when none).
    translation::SelectUserLanguage();
    try {
        // First, so that even an error at start is shown in the one error box, DPI-aware.
        app.SetBackend(ui::CreateNativeBackend());
        // Bound before any window exists: the launcher has no road without its core library.
        corelib::LoadCoreLibrary(corelib::DefaultCoreLibraryPath());

        TMainForm& mainForm = app.CreateForm<TMainForm>();
        mapgen::TMapGenForm& preview = app.CreateForm<mapgen::TMapGenForm>(mainForm.PreviewLink());
        mainForm.MapGenForm = &preview;
        return app.Run();
    } catch (...) {
        app.ShowCurrentException();
        return 1;
    }
}
