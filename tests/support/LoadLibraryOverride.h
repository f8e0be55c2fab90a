#pragma once

// Puts another call in place of the LoadLibraryExW that opens the core library for its lifetime,
// then the one before back: a test acts as a Windows that refuses some of its flags (Windows).

#include "corelib/OpenLibrary_win.h"

class TScopedLoadLibraryOverride {
public:
    explicit TScopedLoadLibraryOverride(corelib::TLoadLibraryExW replacement)
        : saved(corelib::gLoadLibraryExW) {
        corelib::gLoadLibraryExW = replacement;
    }
    ~TScopedLoadLibraryOverride() { corelib::gLoadLibraryExW = saved; }
    TScopedLoadLibraryOverride(const TScopedLoadLibraryOverride&) = delete;
    TScopedLoadLibraryOverride& operator=(const TScopedLoadLibraryOverride&) = delete;

private:
    const corelib::TLoadLibraryExW saved;
};
