#include "platform/PlatformServices.h"

#include "tests/support/CurrentDirectory.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServicesOverride.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A scratch folder's full name as wide text, made from the (ASCII) temporary folder and the wide
// name: converting a non-ASCII path to wide text would depend on the process's locale.
std::wstring WideScratchName(const std::wstring& name) {
    std::wstring wide = (fs::canonical(fs::temp_directory_path()) / L"x").wstring();
    wide.replace(wide.size() - 1, 1, name);
    return wide;
}

// Services that answer everything with fixed values.
class TFixedServices : public TPlatformServices {
public:
    std::wstring SystemDirectoryPath() override { return L"fixed"; }
    bool FileExists(const std::wstring&) override { return true; }
    void ShellOpen(const std::wstring&) override {}
    bool ChangeCurrentDirectory(const std::wstring&) override { return true; }
};

} // namespace

TEST(PlatformServices, OverrideIsInPlaceForItsScopeOnly) {
    TPlatformServices& system = Services();
    TFixedServices fixed;
    {
        TScopedServicesOverride outer(fixed);
        EXPECT_EQ(&Services(), &fixed);
        {
            TSystemServices inner;
            TScopedServicesOverride nested(inner);
            EXPECT_EQ(&Services(), &inner);
        }
        EXPECT_EQ(&Services(), &fixed);
    }
    EXPECT_EQ(&Services(), &system);
}

TEST(PlatformServices, FileExistsOnlyForFiles) {
    TScratchFolder scratch("velmora-file-exists");
    const fs::path file = scratch.path / "Velmora.exe";
    std::ofstream(file) << "x";
    fs::create_directory(scratch.path / "folder");

    struct TCase {
        const char* what;
        fs::path path;
        bool exists;
    };
    const TCase cases[] = {
        {"a file", file, true},
        {"a folder", scratch.path / "folder", false},
        {"a missing file", scratch.path / "d3d9.dll", false},
        {"a file in a missing folder", scratch.path / "none" / "d3d9.dll", false},
    };
    TSystemServices services;
    for (const auto& c : cases)
        EXPECT_EQ(services.FileExists(c.path.wstring()), c.exists) << c.what;
}

TEST(PlatformServices, LinkExistsWhenItsTargetIsAFile) {
    TScratchFolder scratch("velmora-file-links");
    const fs::path file = scratch.path / "Velmora.exe";
    std::ofstream(file) << "x";
    fs::create_directory(scratch.path / "folder");

    struct TCase {
        const char* what;
        const char* link;
        fs::path target;
        bool toFolder;
        bool exists;
    };
    const TCase cases[] = {
        {"a link to a file", "link-to-file", file, false, true},
        {"a link to nothing", "dangling-link", scratch.path / "gone", false, false},
        {"a link to a folder", "link-to-folder", scratch.path / "folder", true, false},
    };
    TSystemServices services;
    for (const auto& c : cases) {
        const fs::path link = scratch.path / c.link;
        std::error_code ec;
        if (c.toFolder)
            fs::create_directory_symlink(c.target, link, ec);
        else
            fs::create_symlink(c.target, link, ec);
        // GCC's C++ library makes no symbolic links on Windows.
        if (ec)
            GTEST_SKIP() << "no symbolic link can be made here (" << ec.message()
                         << "); on Windows PlatformServicesWin32 checks the rule for links";
        EXPECT_EQ(services.FileExists(link.wstring()), c.exists) << c.what;
    }
}

TEST(PlatformServices, CurrentDirectoryRoundTripsAnyName) {
    TScratchFolder scratch(fs::path(u8"velmora-cwd-\u00e9t\u00e9 \u4e16\u754c"));
    const std::wstring wide = WideScratchName(L"velmora-cwd-\u00e9t\u00e9 \u4e16\u754c");
    TSystemServices services;
    const std::wstring saved = CurrentDirectory();
    ASSERT_FALSE(saved.empty());

    ASSERT_TRUE(services.ChangeCurrentDirectory(wide));
    EXPECT_EQ(CurrentDirectory(), wide);
    EXPECT_FALSE(services.FileExists(L"here.txt"));
    std::ofstream(scratch.path / "here.txt") << "x";
    EXPECT_TRUE(services.FileExists(L"here.txt")) << "relative names resolve in it";

    EXPECT_TRUE(services.ChangeCurrentDirectory(saved));
    EXPECT_FALSE(services.ChangeCurrentDirectory(wide + L"-missing"));
    EXPECT_EQ(CurrentDirectory(), saved);
}
