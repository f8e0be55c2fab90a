#include "tests/support/RequiredBuild.h"

#include "platform/Environment.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

bool EveryBuildRequired() {
    return platform::EnvironmentVariable("VELMORA_TESTS_REQUIRE_EVERY_BUILD") == "1";
}

// The file's path from the sources' build/ folder on (build/PRESET/...): every preset builds in
// build/PRESET under the sources (CMakePresets.json). Empty for a file elsewhere.
fs::path InBuildFolder(const fs::path& file) {
    fs::path from;
    bool found = false;
    for (const fs::path& part : file) {
        if (part == "build") {
            from.clear();
            found = true;
        }
        if (found)
            from /= part;
    }
    return found ? from : fs::path();
}

// The preset of a path build/PRESET/..., or "".
std::string PresetBuilding(const fs::path& inBuild) {
    auto part = inBuild.begin();
    if (part == inBuild.end() || ++part == inBuild.end())
        return {};
    return part->string();
}

} // namespace

bool RequiredBuildIsThere(const fs::path& file, const std::string& target) {
    if (fs::exists(file))
        return true;
    const fs::path inSources = InBuildFolder(file);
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
