/*
 * Opens the core library at run time and fills one shared table of function pointers from its
 * exports, which callers reach through Core(). LoadCoreLibrary checks the path, opens the file,
 * resolves the exports into a local table and publishes that table as its last step. The platform
 * branches supply the same helper names, so the binding code is written once. FromCoreText stands
 * apart and widens the library's 8-bit text.
 */
#include "corelib/VelmoraDLL_Import.h"

#include "platform/ExecutablePath.h"
#include "platform/Utf8.h"
#include "translation/Translation.h"

#ifdef _WIN32
#include "corelib/OpenLibrary_win.h"

#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace corelib {

namespace {

TVelmoraDLL gCore;

#ifdef _WIN32
using TModule = HMODULE;

// A path as UTF-8 for messages with every compiler: libstdc++'s path::string() gives UTF-8, but
// MSVC's converts through the ANSI code page and throws on a character it lacks.
std::string Shown(const platform::TPathText& path) {
    return platform::ToUtf8(path);
}

void* FindExport(TModule module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

void CloseLibrary(TModule module) {
    FreeLibrary(module);
}
#else
using TModule = void*;

std::string Shown(const platform::TPathText& path) {
    return path;
}

TModule OpenLibrary(const platform::TPathText& path) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call. RTLD_LOCAL keeps its symbols from satisfying libraries loaded
    // afterwards.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror clears the message as it returns it, so it is read once and kept.
        const char* why = dlerror();
        throw ECoreLibraryError(translation::Format("The core library %s could not be loaded: %s.",
                                                    {Shown(path), why ? why : "unknown error"}));
    }
    return module;
}

void* FindExport(TModule module, const char* name) {
    return dlsym(module, name);
}

void CloseLibrary(TModule module) {
    dlclose(module);
}
#endif

// F is deduced from the slot, and the cast checks nothing: the slot's declared signature must
// match the export called name. On failure the module is closed, so addresses already bound from
// it are dead and the caller must drop them.
template <typename F>
void Bind(TModule module, const platform::TPathText& path, F& slot, const char* name) {
    void* address = FindExport(module, name);
    if (!address) {
        CloseLibrary(module);
        throw ECoreLibraryError(
            // Translators: Message: file path of the core library, then a function name.
            translation::Format("The core library %s has no export %s.", {Shown(path), name}));
    }
    slot = reinterpret_cast<F>(address);
}

} // namespace

TVelmoraDLL& Core() {
    return gCore;
}

platform::TPathText DefaultCoreLibraryPath() {
#ifdef _WIN32
    return platform::JoinPath(platform::OwnExecutableFolder(), L"ext\\VelmoraDLL.dll");
#else
    return platform::JoinPath(platform::OwnExecutableFolder(), "ext/libVelmoraDLL.so");
#endif
}

void LoadCoreLibrary(const platform::TPathText& path) {
    if (!platform::IsAbsolutePath(path))
        // Translators: Message: file path of the core library.
        throw ECoreLibraryError(
            translation::Format("The core library path %s is not absolute.", {Shown(path)}));
    TModule module = OpenLibrary(path);
    // Filled locally because Bind may throw halfway; gCore is assigned only after the last export
    // is found.
    TVelmoraDLL bound;
    Bind(module, path, bound.COR_Initialize, "COR_Initialize");
    Bind(module, path, bound.COR_Uninitialize, "COR_Uninitialize");
    Bind(module, path, bound.INI_ReadInt, "INI_ReadInt");
    Bind(module, path, bound.INI_ReadBool, "INI_ReadBool");
    Bind(module, path, bound.INI_ReadString, "INI_ReadString");
    Bind(module, path, bound.INI_WriteInt, "INI_WriteInt");
    Bind(module, path, bound.INI_WriteBool, "INI_WriteBool");
    Bind(module, path, bound.MAP_RandomSeed, "MAP_RandomSeed");
    Bind(module, path, bound.MAP_UseSeed, "MAP_UseSeed");
    Bind(module, path, bound.MAP_LoadParameters, "MAP_LoadParameters");
    Bind(module, path, bound.MAP_GetWaypointArrayElements, "MAP_GetWaypointArrayElements");
    Bind(module, path, bound.MAP_GenerateMap, "MAP_GenerateMap");
    gCore = bound;
}

std::wstring FromCoreText(const std::string& text) {
#ifdef _WIN32
    // MultiByteToWideChar treats a length of zero as an error, so empty text returns early.
    if (text.empty())
        return {};
    // With no output buffer the call only counts. The explicit length means no terminator is
    // counted.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
#else
    // Linux has no system code page: bytes are taken as Latin-1, which round-trips.
    std::wstring wide;
    wide.reserve(text.size());
    // Unsigned matters: byte 0xE9 must become 0xE9, where a signed char would be sign-extended to
    // a negative value.
    for (unsigned char c : text)
        wide.push_back(static_cast<wchar_t>(c));
    return wide;
#endif
}

} // namespace corelib
