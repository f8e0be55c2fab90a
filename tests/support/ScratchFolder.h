#pragma once

#include <filesystem>
#include <system_error>

// A fresh, empty folder in the temporary folder for one test, removed afterwards.
class TScratchFolder {
public:
    explicit TScratchFolder(const std::filesystem::path& name)
        : path(std::filesystem::canonical(std::filesystem::temp_directory_path()) / name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path path;
};
