#pragma once

// What a test needs from a build other than its own (another preset's program, a program this
// build does not make). The test command builds every preset before it runs any test and sets
// VELMORA_TESTS_REQUIRE_EVERY_BUILD: there a missing one fails the test. Elsewhere (one preset's
// tests run by hand) the test is skipped with a message naming what is missing and how to build
// it.

#include <filesystem>
#include <string>

// Whether the file is there. When it is not, the running test fails or is skipped as above,
// naming the file and, for a file in a preset's build folder (build/PRESET/...), the commands
// that build `target` there; the caller then returns.
[[nodiscard]] bool RequiredBuildIsThere(const std::filesystem::path& file,
                                        const std::string& target);

// Fails or skips the running test as above, `missing` saying what is missing and how to get it;
// the caller then returns.
void ReportMissingBuild(const std::string& missing);
