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

// Makes a folder current for its lifetime.
class TScopedCurrentDirectory {
public:
    explicit TScopedCurrentDirectory(const std::filesystem::path& folder)
        : saved(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TScopedCurrentDirectory() {
        std::error_code ec;
        std::filesystem::current_path(saved, ec);
    }
    TScopedCurrentDirectory(const TScopedCurrentDirectory&) = delete;
    TScopedCurrentDirectory& operator=(const TScopedCurrentDirectory&) = delete;

private:
    const std::filesystem::path saved;
};
