#pragma once

// Puts other system services in place of the system's (platform::Services()) for its lifetime,
// then the ones before back.

#include "platform/PlatformServices.h"

class TScopedServicesOverride {
public:
    explicit TScopedServicesOverride(platform::TPlatformServices& replacement)
        : saved(platform::gServices) {
        platform::gServices = &replacement;
    }
    ~TScopedServicesOverride() { platform::gServices = saved; }
    TScopedServicesOverride(const TScopedServicesOverride&) = delete;
    TScopedServicesOverride& operator=(const TScopedServicesOverride&) = delete;

private:
    platform::TPlatformServices* const saved;
};
