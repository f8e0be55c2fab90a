#pragma once

// Puts a table in place of the core library's bound exports for its lifetime: tests install
// recording fakes with it, or keep the table bound before them.

#include "corelib/VelmoraDLL_Import.h"

class TScopedCoreOverride {
public:
    explicit TScopedCoreOverride(const corelib::TVelmoraDLL& replacement) : saved(corelib::Core()) {
        corelib::Core() = replacement;
    }
    ~TScopedCoreOverride() { corelib::Core() = saved; }
    TScopedCoreOverride(const TScopedCoreOverride&) = delete;
    TScopedCoreOverride& operator=(const TScopedCoreOverride&) = delete;

private:
    const corelib::TVelmoraDLL saved;
};
