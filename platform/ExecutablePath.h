#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A path as the system spells it: UTF-16 on Windows, bytes elsewhere. Code linked into the
// launcher keeps paths as this plain text: std::filesystem's operations pull the C++ locale
// library into a statically linked Windows program (about 0.9 MB of its 1.3 MB).
using TPathText = std::filesystem::path::string_type;

// Full path of the running executable (the launcher finds its own folder through it).
TPathText OwnExecutablePath();

// Folder of the running executable, without a trailing separator.
TPathText OwnExecutableFolder();

// folder, the system's separator unless folder ends in one, then name.
TPathText JoinPath(TPathText folder, const TPathText& name);

// Whether the path names a place independent of the current directory and drive.
bool IsAbsolutePath(const TPathText& path);

// The path as text shown to people and handed to the OS services (UTF-8 decoded on Linux).
std::wstring WidePath(const TPathText& path);

} // namespace platform
