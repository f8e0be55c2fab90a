// The binding of the core library: the libraries it refuses, what it says about them and the
// table it leaves in place then; the search for the library's own imports; the text it takes
// from the library (and the tests' own encoding of text for it).

#include "corelib/VelmoraDLL_Import.h"
#include "platform/ExecutablePath.h"
#include "tests/support/CoreOverride.h"
#include "tests/support/CoreText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace corelib;

namespace {

namespace fs = std::filesystem;

int32_t VELMORA_CDECL BoundBefore(int32_t) {
    return 0;
}

// A library the binding must refuse. The message names the path as given and, for a library
// that lacks exports, the first one it lacks in binding order, not a later one.
struct TRefusedLibrary {
    const char* what;
    fs::path path;
    const char* named = nullptr;    // an export the message names
    const char* notNamed = nullptr; // an export the message must not name
};

TEST(CoreLibraryBinding, RefusedLibraryIsNamedAndTheTableStaysAsItWas) {
#ifdef _WIN32
    const fs::path partial =
        fs::path(platform::OwnExecutableFolder()) / "testdata" / "PartialCore.dll";
#else
    const fs::path partial =
        fs::path(platform::OwnExecutableFolder()) / "testdata" / "PartialCore.so";
#endif
    ASSERT_TRUE(fs::exists(partial)) << partial.string();
    const TRefusedLibrary refused[] = {
        {"missing", fs::absolute("no-such-folder") / "VelmoraDLL.dll"},
        // PartialCore has four of the twelve exports; INI_ReadBool is the first it lacks.
        {"without all exports", partial, "INI_ReadBool", "INI_ReadString"},
        // Relative, drive-relative and root-relative names all depend on where the process
        // stands.
        {"relative", "ext/VelmoraDLL.dll"},
        {"drive-relative", "C:ext"},
        {"root-relative", "\\ext"},
    };

    // Whatever an earlier test left bound, this table is the one in place before each load.
    TVelmoraDLL before;
    before.COR_Initialize = BoundBefore;
    const TScopedCoreOverride bound(before);
    for (const TRefusedLibrary& library : refused) {
        SCOPED_TRACE(library.what);
        try {
            LoadCoreLibrary(library.path);
            ADD_FAILURE() << "loading " << library.path.string() << " must fail";
        } catch (const ECoreLibraryError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(library.path.string()), std::string::npos) << message;
            if (library.named) {
                EXPECT_NE(message.find(library.named), std::string::npos) << message;
            }
            if (library.notNamed) {
                EXPECT_EQ(message.find(library.notNamed), std::string::npos) << message;
            }
        }
        EXPECT_EQ(Core().COR_Initialize, &BoundBefore);
        EXPECT_EQ(Core().INI_ReadInt, nullptr);
        EXPECT_EQ(Core().MAP_GenerateMap, nullptr);
    }
}

TEST(CoreLibraryBinding, CoreTextRoundTripsPlainAscii) {
    EXPECT_EQ(FromCoreText("Velmora 1.0"), L"Velmora 1.0");
    EXPECT_EQ(ToCoreText(L"Velmora 1.0"), "Velmora 1.0");
    EXPECT_EQ(FromCoreText(""), L"");
}

#ifdef _WIN32
// The game's library may import DLLs that the game ships in its own folder. Windows resolves a
// library's imports in the program's folder first; the binding must search it too, or the
// launcher refuses the real game's library. GameRuntime.dll sits beside this test program only,
// not beside the library.
TEST(CoreLibraryBinding, ImportsOfTheLibraryAreFoundInTheProgramsFolder) {
    const auto folder = fs::path(platform::OwnExecutableFolder());
    ASSERT_TRUE(fs::exists(folder / "GameRuntime.dll"));
    ASSERT_FALSE(fs::exists(folder / "testdata" / "dependent" / "GameRuntime.dll"));
    TScopedCoreOverride keepPrevious(Core());
    LoadCoreLibrary(folder / "testdata" / "dependent" / "VelmoraDLL.dll");
    EXPECT_EQ(Core().MAP_RandomSeed(), 4242) << "the seed comes from GameRuntime.dll";
}
#endif

} // namespace
