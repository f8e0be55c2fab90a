#pragma once

// Files and environment for the store tests: a fresh folder per test and a scoped
// environment variable (the library reads VELMORA_STORE from the process environment).

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace StoreTest {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TTempFolder {
public:
    explicit TTempFolder(const std::filesystem::path& name = u8"velmora-store") {
        std::random_device random;
        path = std::filesystem::temp_directory_path() /
               (name.string() + "-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::filesystem::path path;
};

// Sets an environment variable of this process for its lifetime, then restores the old value.
class TScopedEnvironment {
public:
    TScopedEnvironment(const char* variable, const std::filesystem::path& value) : name(variable) {
#ifdef _WIN32
        std::wstring wideName(variable, variable + std::char_traits<char>::length(variable));
        DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
        if (n > 0) {
            std::wstring old(n, L'\0');
            old.resize(GetEnvironmentVariableW(wideName.c_str(), old.data(), n));
            saved = old;
        }
        SetEnvironmentVariableW(wideName.c_str(), value.c_str());
#else
        if (const char* old = std::getenv(variable))
            saved = std::filesystem::path(old);
        setenv(variable, value.c_str(), 1);
#endif
    }
    ~TScopedEnvironment() {
#ifdef _WIN32
        std::wstring wideName(name.begin(), name.end());
        SetEnvironmentVariableW(wideName.c_str(), saved ? saved->c_str() : nullptr);
#else
        if (saved)
            setenv(name.c_str(), saved->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    std::string name;
    std::optional<std::filesystem::path> saved;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace StoreTest
