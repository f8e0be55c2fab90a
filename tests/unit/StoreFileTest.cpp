#include "velmoradll/StoreFile.h"

#include "tests/unit/StoreTestFiles.h"
#include "velmoradll/IniStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace StoreTest;
using velmoradll::TFileLock;
using velmoradll::TIniStore;

namespace {

class StoreFile : public testing::Test {
protected:
    // A folder name outside ASCII: the store must use the system's wide-character file calls.
    TTempFolder folder{u8"velmora-st\u00F6re-\u03A9"};
    std::filesystem::path file = folder.path / "settings" / "Velmora.ini";
    TIniStore store{file};
};

TEST_F(StoreFile, WriteCreatesTheFolderAndReadsBack) {
    EXPECT_EQ(store.Read("Game", "cMaxTrees"), std::nullopt);
    ASSERT_TRUE(store.Write("Game", "cMaxTrees", "1200"));
    ASSERT_TRUE(store.Write("MapGen32", "seed_value", "-17"));
    EXPECT_EQ(store.Read("game", "CMAXTREES"), "1200");
    EXPECT_EQ(store.Read("MapGen32", "seed_value"), "-17");
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryFile()));
}

TEST_F(StoreFile, WriteKeepsEveryOtherLineOfTheFile) {
    std::filesystem::create_directories(file.parent_path());
    WriteText(file, "; written by hand\r\n[Game]\r\ncMaxTrees = 5\r\nmystery\r\n\r\n"
                    "[Mods]\r\nshaders=on\r\n");
    ASSERT_TRUE(store.Write("Game", "cMaxTrees", "6"));
    ASSERT_TRUE(store.Write("Game", "fullscreen", "1"));
    EXPECT_EQ(ReadText(file), "; written by hand\r\n[Game]\r\ncMaxTrees = 6\r\nfullscreen=1\r\n"
                              "mystery\r\n\r\n[Mods]\r\nshaders=on\r\n");
}

TEST_F(StoreFile, SaveInterruptedBeforeTheReplaceLeavesTheOldFile) {
    ASSERT_TRUE(store.Write("Game", "cMaxTrees", "1200"));
    const std::string old = ReadText(file);

    TIniStore crashing(file);
    crashing.beforeReplace = [] { throw std::runtime_error("power cut"); };
    EXPECT_THROW(crashing.Write("Game", "cMaxEnemies", "50"), std::runtime_error);
    EXPECT_EQ(ReadText(file), old);
    EXPECT_EQ(store.Read("Game", "cMaxEnemies"), std::nullopt);
    // The new text was complete in the temporary file; the next save starts over cleanly.
    EXPECT_NE(ReadText(store.TemporaryFile()).find("cMaxEnemies=50"), std::string::npos);

    ASSERT_TRUE(store.Write("Game", "cMaxEnemies", "51"));
    EXPECT_EQ(store.Read("Game", "cMaxTrees"), "1200");
    EXPECT_EQ(store.Read("Game", "cMaxEnemies"), "51");
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryFile()));
}

TEST_F(StoreFile, UnreadableStoreGivesNothingAndIsNotWrittenOver) {
    std::filesystem::create_directories(file / "not-a-file");
    EXPECT_EQ(store.Read("Game", "cMaxTrees"), std::nullopt);
    EXPECT_FALSE(store.Write("Game", "cMaxTrees", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(file / "not-a-file"));
}

TEST_F(StoreFile, WriterGivesUpWhenTheLockIsNotFreedInTime) {
    ASSERT_TRUE(store.Write("Game", "cMaxTrees", "1"));
    {
        TFileLock other(store.LockFile(), std::chrono::milliseconds(0));
        ASSERT_TRUE(other.Held());
        TIniStore impatient(file);
        impatient.lockTimeout = std::chrono::milliseconds(50);
        EXPECT_FALSE(impatient.Write("Game", "cMaxTrees", "2"));
    }
    EXPECT_EQ(store.Read("Game", "cMaxTrees"), "1");
    EXPECT_TRUE(store.Write("Game", "cMaxTrees", "3"));
}

#ifdef _WIN32
TEST_F(StoreFile, FileLockedByAnotherProgramGivesNothingAndIsNotWrittenOver) {
    ASSERT_TRUE(store.Write("Game", "cMaxTrees", "1"));
    const std::string old = ReadText(file);
    HANDLE exclusive = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_EQ(store.Read("Game", "cMaxTrees"), std::nullopt);
    EXPECT_FALSE(store.Write("Game", "cMaxTrees", "2"));
    CloseHandle(exclusive);
    EXPECT_EQ(ReadText(file), old);
}
#endif

TEST_F(StoreFile, TwoWritersAtOnceLoseNoKey) {
    constexpr int cKeysEach = 40;
    // Each writer counts its refused writes; they are checked here, on the test's own thread
    // (GoogleTest on Windows cannot record a failure from a thread it did not start).
    auto writer = [&](const std::string& prefix, int& refused) {
        TIniStore own(file); // its own lock handle, as another process would have
        for (int i = 0; i < cKeysEach; ++i) {
            refused += !own.Write("Game", prefix + std::to_string(i), std::to_string(i));
            refused += !own.Write("MapGen32", "seed_value", prefix + std::to_string(i));
        }
    };
    int refusedA = 0, refusedB = 0;
    std::thread first(writer, "a", std::ref(refusedA));
    std::thread second(writer, "b", std::ref(refusedB));
    first.join();
    second.join();
    EXPECT_EQ(refusedA, 0);
    EXPECT_EQ(refusedB, 0);
    for (int i = 0; i < cKeysEach; ++i) {
        EXPECT_EQ(store.Read("Game", "a" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(store.Read("Game", "b" + std::to_string(i)), std::to_string(i));
    }
    const std::string last = std::to_string(cKeysEach - 1);
    EXPECT_TRUE(store.Read("MapGen32", "seed_value") == "a" + last ||
                store.Read("MapGen32", "seed_value") == "b" + last);
}

TEST(StorePlace, EnvironmentNamesTheFileElseTheUsersSettingsFolder) {
    TTempFolder home;
    {
        TScopedEnvironment store("VELMORA_STORE", home.path / "named.ini");
        EXPECT_EQ(velmoradll::DefaultStorePath(), home.path / "named.ini");
    }
    TScopedEnvironment noStore("VELMORA_STORE", "");
#ifdef _WIN32
    const std::filesystem::path place = velmoradll::DefaultStorePath();
    EXPECT_TRUE(place.is_absolute()) << place.string();
    EXPECT_EQ(place.filename(), "Velmora.ini");
    EXPECT_EQ(place.parent_path().filename(), "Velmora");
#else
    {
        TScopedEnvironment config("XDG_CONFIG_HOME", home.path / "config");
        EXPECT_EQ(velmoradll::DefaultStorePath(), home.path / "config" / "velmora" / "Velmora.ini");
    }
    TScopedEnvironment noConfig("XDG_CONFIG_HOME", "");
    TScopedEnvironment user("HOME", home.path);
    EXPECT_EQ(velmoradll::DefaultStorePath(), home.path / ".config" / "velmora" / "Velmora.ini");
#endif
}

} // namespace
