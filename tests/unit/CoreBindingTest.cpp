#include "corelib/VelmoraDLL_Import.h"

#include <gtest/gtest.h>

using namespace corelib;

namespace {

int32_t VELMORA_CDECL BoundBefore(int32_t) {
    return 0;
}

} // namespace

TEST(CoreBinding, MissingLibraryNamesTheFileAndKeepsTheTableAsItWas) {
    // Whatever an earlier test left bound, this table is the one in place before the load.
    corelib::TVelmoraDLL before;
    before.COR_Initialize = BoundBefore;
    const TScopedCoreOverride bound(before);
    auto missing = std::filesystem::absolute("no-such-folder") / "VelmoraDLL.dll";
    try {
        LoadCoreLibrary(missing);
        FAIL() << "loading a missing library must fail";
    } catch (const ECoreLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Core().COR_Initialize, &BoundBefore);
    EXPECT_EQ(Core().INI_ReadInt, nullptr);
}

TEST(CoreBinding, RelativePathIsRefused) {
    // Relative, drive-relative and root-relative names all depend on where the process stands.
    for (const char* name : {"ext/VelmoraDLL.dll", "C:ext", "\\ext"})
        EXPECT_THROW(LoadCoreLibrary(std::filesystem::path(name)), ECoreLibraryError) << name;
}

TEST(CoreBinding, CoreTextRoundTripsPlainAscii) {
    EXPECT_EQ(FromCoreText("Velmora 1.0"), L"Velmora 1.0");
    EXPECT_EQ(ToCoreText(L"Velmora 1.0"), "Velmora 1.0");
    EXPECT_EQ(FromCoreText(""), L"");
}
