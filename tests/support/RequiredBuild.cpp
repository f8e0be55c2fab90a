#include "tests/support/RequiredBuild.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

bool EveryBuildRequired() {
    const char* required = std::getenv("VELMORA_TESTS_REQUIRE_EVERY_BUILD");
    return required && std::string(required) == "1";
}

// The preset whose build folder holds the file: every preset builds in build/PRESET under the
// sources (CMakePresets.json). Empty for a file elsewhere.
std::string PresetBuilding(const fs::path& inSources) {
    auto part = inSources.begin();
    if (part == inSources.end() || *part != "build" || ++part == inSources.end())
        return {};
    return part->string();
}

} // namespace

bool RequiredBuildIsThere(const fs::path& file, const std::string& target) {
    if (fs::exists(file))
        return true;
    const fs::path inSources = file.lexically_relative(VELMORA_SOURCE_DIR);
    const std::string preset = PresetBuilding(inSources);
    if (preset.empty()) {
        ReportMissingBuild(file.generic_string() + " is missing: build the target " + target +
                           " of the build that makes it");
    } else {
        ReportMissingBuild(inSources.generic_string() + " is missing: it comes from the " + preset +
                           " preset (cmake --preset " + preset + " && cmake --build --preset " +
                           preset + " --target " + target + ")");
    }
    return false;
}

void ReportMissingBuild(const std::string& missing) {
    if (EveryBuildRequired())
        GTEST_FAIL() << missing
                     << "; VELMORA_TESTS_REQUIRE_EVERY_BUILD is set (the test command builds "
                        "every preset before its tests), so it must be there";
    else
        GTEST_SKIP() << missing;
}
