#pragma once

#include <filesystem>

namespace Platform {

// Full path of the running executable (the launcher finds its own folder through it).
std::filesystem::path OwnExecutablePath();

// Folder of the running executable.
std::filesystem::path OwnExecutableFolder();

} // namespace Platform
