#include "corelib/VelmoraDLL_Import.h"
#include "platform/ExecutablePath.h"

#include <gtest/gtest.h>

using namespace corelib;

namespace {

TEST(CoreLibraryBinding, LibraryWithoutAllExportsIsRefusedNamingFileAndExport) {
#ifdef _WIN32
    const auto partial =
        std::filesystem::path(platform::OwnExecutableFolder()) / "testdata" / "PartialCore.dll";
#else
    const auto partial =
        std::filesystem::path(platform::OwnExecutableFolder()) / "testdata" / "PartialCore.so";
#endif
    ASSERT_TRUE(std::filesystem::exists(partial)) << partial.string();
    TScopedCoreOverride keepPrevious(Core());
    const corelib::TVelmoraDLL before = Core();
    try {
        LoadCoreLibrary(partial);
        FAIL() << "a library without INI_ReadBool must be refused";
    } catch (const ECoreLibraryError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(partial.string()), std::string::npos) << message;
        // The first export it lacks, in binding order; not a later one.
        EXPECT_NE(message.find("INI_ReadBool"), std::string::npos) << message;
        EXPECT_EQ(message.find("INI_ReadString"), std::string::npos) << message;
    }
    EXPECT_EQ(Core().COR_Initialize, before.COR_Initialize);
    EXPECT_EQ(Core().MAP_GenerateMap, before.MAP_GenerateMap);
}

} // namespace

#ifdef _WIN32
namespace {

// The game's library may import DLLs that the game ships in its own folder. Windows resolves a
// library's imports in the program's folder first; the binding must search it too, or the
// launcher refuses the real game's library. GameRuntime.dll sits beside this test program only,
// not beside the library.
TEST(CoreLibraryBinding, ImportsOfTheLibraryAreFoundInTheProgramsFolder) {
    const auto folder = std::filesystem::path(platform::OwnExecutableFolder());
    ASSERT_TRUE(std::filesystem::exists(folder / "GameRuntime.dll"));
    ASSERT_FALSE(std::filesystem::exists(folder / "testdata" / "dependent" / "GameRuntime.dll"));
    TScopedCoreOverride keepPrevious(Core());
    LoadCoreLibrary(folder / "testdata" / "dependent" / "VelmoraDLL.dll");
    EXPECT_EQ(Core().MAP_RandomSeed(), 4242) << "the seed comes from GameRuntime.dll";
}

} // namespace
#endif
