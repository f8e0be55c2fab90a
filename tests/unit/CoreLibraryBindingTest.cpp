#include "corelib/VelmoraDLL_Import.h"
#include "platform/ExecutablePath.h"

#include <gtest/gtest.h>

using namespace VelmoraDLL_Import;

namespace {

TEST(CoreLibraryBinding, LibraryWithoutAllExportsIsRefusedNamingFileAndExport) {
#ifdef _WIN32
    const auto partial =
        std::filesystem::path(Platform::OwnExecutableFolder()) / "testdata" / "PartialCore.dll";
#else
    const auto partial =
        std::filesystem::path(Platform::OwnExecutableFolder()) / "testdata" / "PartialCore.so";
#endif
    ASSERT_TRUE(std::filesystem::exists(partial)) << partial.string();
    TScopedCoreOverride keepPrevious(Core());
    const TVelmoraDLL before = Core();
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
