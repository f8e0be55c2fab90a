#pragma once

// The real stand-in library bound through the launcher's binding, with the store in a fresh
// folder named by VELMORA_STORE. Whatever table was bound before comes back afterwards.

#include "corelib/VelmoraDLL_Import.h"
#include "tests/support/CoreOverride.h"
#include "tests/unit/StoreTestFiles.h"

#include <gtest/gtest.h>

class CoreLibraryTest : public testing::Test {
protected:
    void SetUp() override { corelib::LoadCoreLibrary(corelib::DefaultCoreLibraryPath()); }
    // The library's state outlives the test: leave it as a fresh process finds it.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(store, ignored);
        Core().COR_Uninitialize();
        Core().MAP_LoadParameters();
        Core().MAP_UseSeed(0);
    }

    static corelib::TVelmoraDLL& Core() { return corelib::Core(); }

    std::string ReadString(const char* section, const char* key, const char* defaultValue = "") {
        char buffer[256];
        Core().INI_ReadString(section, key, defaultValue, buffer, sizeof buffer);
        return buffer;
    }

    TScopedCoreOverride keepPrevious{corelib::Core()};
    StoreTest::TTempFolder folder{u8"velmora-c\u00F6re"};
    std::filesystem::path store = folder.path / "Velmora" / "Velmora.ini";
    StoreTest::TScopedEnvironment storeVariable{"VELMORA_STORE", store};
};
