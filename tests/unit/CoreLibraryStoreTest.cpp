#include "tests/unit/CoreLibraryFixture.h"

#include <cstring>

using namespace StoreTest;

namespace {

using CoreLibraryStore = CoreLibraryTest;

TEST_F(CoreLibraryStore, WritesReadBackAsDecimalText) {
    EXPECT_EQ(Core().INI_WriteInt("Game", "cMaxTrees", 1500, 0), 1);
    EXPECT_EQ(Core().INI_WriteBool("Game", "fullscreen", 1, 0), 1);
    EXPECT_EQ(Core().INI_WriteInt("MapGen32", "seed_value", -2147483647 - 1, 1), 1);
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxTrees", 1200), 1500);
    EXPECT_EQ(Core().INI_ReadBool("GAME", "FULLSCREEN", 0), 1);
    EXPECT_EQ(Core().INI_ReadInt("MapGen32", "seed_value", 0), -2147483647 - 1);
    // A new file takes the system's own line end.
#ifdef _WIN32
    const std::string n = "\r\n";
#else
    const std::string n = "\n";
#endif
    EXPECT_EQ(ReadText(store), "[Game]" + n + "cMaxTrees=1500" + n + "fullscreen=1" + n + n +
                                   "[MapGen32]" + n + "seed_value=-2147483648" + n);
}

TEST_F(CoreLibraryStore, ModeOneReadsDefaultsAndModeThreeStoredValues) {
    std::filesystem::create_directories(store.parent_path());
    WriteText(store, "[Game]\ncMaxTrees=777\n[Product]\nTitle=Modded\n");
    struct TCase {
        int32_t mode;
        int32_t trees;
        const char* title;
        const char* author;
    };
    const TCase cases[] = {
        {3, 777, "Modded", "Velmora Games"}, // factory value where nothing is stored
        {1, 1200, "Velmora", "Velmora Games"},
        {0, 777, "Modded", "Velmora Games"}, // not initialised: as mode 3
    };
    for (const TCase& c : cases) {
        Core().COR_Uninitialize();
        if (c.mode != 0)
            Core().COR_Initialize(c.mode);
        EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxTrees", 1200), c.trees) << "mode " << c.mode;
        EXPECT_EQ(ReadString("Product", "Title"), c.title) << "mode " << c.mode;
        EXPECT_EQ(ReadString("Product", "Author"), c.author) << "mode " << c.mode;
        EXPECT_EQ(ReadString("Product", "Version"), "1.0.0") << "mode " << c.mode;
    }
}

TEST_F(CoreLibraryStore, WritesInModeOneStillReachTheStore) {
    Core().COR_Initialize(1);
    EXPECT_EQ(Core().INI_WriteInt("Game", "cMaxEnemies", 9, 0), 1);
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxEnemies", 50), 50);
    Core().COR_Uninitialize();
    Core().COR_Initialize(3);
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxEnemies", 50), 9);
}

TEST_F(CoreLibraryStore, IntegerReadsTakeOnlyDecimal32BitText) {
    struct TCase {
        const char* stored;
        int32_t asInt;  // default 42
        int32_t asBool; // default 0
    };
    const TCase cases[] = {
        {"7", 7, 7},
        {"2", 2, 2},
        {"-1", -1, -1},
        {"+5", 5, 5},
        {"  8  ", 8, 8},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483648", 42, 0},
        {"-2147483649", 42, 0},
        {"", 42, 0},
        {"abc", 42, 0},
        {"12abc", 42, 0},
        {"1.5", 42, 0},
        {"0x10", 42, 0},
        {"true", 42, 0},
        {"- 1", 42, 0},
    };
    std::filesystem::create_directories(store.parent_path());
    for (const TCase& c : cases) {
        WriteText(store, std::string("[Game]\nvalue=") + c.stored + "\n");
        EXPECT_EQ(Core().INI_ReadInt("Game", "value", 42), c.asInt) << '"' << c.stored << '"';
        EXPECT_EQ(Core().INI_ReadBool("Game", "value", 0), c.asBool) << '"' << c.stored << '"';
    }
}

TEST_F(CoreLibraryStore, StringReadsNeverPassTheBufferSize) {
    ASSERT_EQ(Core().INI_WriteInt("Game", "seven", 1234567, 0), 1);
    struct TCase {
        int32_t size;
        const char* expected; // nullptr: buffer untouched
        int32_t result;
    };
    const TCase cases[] = {
        {-1, nullptr, 0}, {0, nullptr, 0},   {1, "", 0},          {2, "1", 1},
        {7, "123456", 6}, {8, "1234567", 7}, {256, "1234567", 7},
    };
    for (const TCase& c : cases) {
        char buffer[300];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(Core().INI_ReadString("Game", "seven", "", buffer, c.size), c.result);
        if (!c.expected) {
            EXPECT_EQ(buffer[0], '#') << "size " << c.size;
            continue;
        }
        EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
        EXPECT_EQ(buffer[c.size], '#') << "size " << c.size; // nothing beyond the size
    }
    EXPECT_EQ(Core().INI_ReadString("Game", "seven", "", nullptr, 10), 0);
}

TEST_F(CoreLibraryStore, DefaultsForMissingKeysAndNullArguments) {
    EXPECT_EQ(ReadString("Game", "nothing", "fallback"), "fallback");
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(Core().INI_ReadString("Game", "nothing", nullptr, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Core().INI_ReadInt(nullptr, "cMaxTrees", 5), 5);
    EXPECT_EQ(Core().INI_ReadBool("Game", nullptr, 1), 1);
    EXPECT_EQ(ReadString(nullptr, nullptr, "d"), "d");
    EXPECT_EQ(Core().INI_WriteInt(nullptr, "k", 1, 0), 0);
    EXPECT_EQ(Core().INI_WriteBool("Game", nullptr, 1, 0), 0);
    EXPECT_EQ(Core().INI_WriteInt("Bad]Section", "k", 1, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(CoreLibraryStore, UnreadableStoreGivesDefaultsAndIsNotWrittenOver) {
    std::filesystem::create_directories(store / "in-the-way");
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxTrees", 1200), 1200);
    EXPECT_EQ(ReadString("Product", "Title"), "Velmora");
    EXPECT_EQ(Core().INI_WriteInt("Game", "cMaxTrees", 1, 0), 0);
    EXPECT_TRUE(std::filesystem::is_directory(store / "in-the-way"));
}

TEST_F(CoreLibraryStore, ReadsSeeWhatAnotherProgramWroteMeanwhile) {
    ASSERT_EQ(Core().INI_WriteInt("Game", "cMaxTrees", 1, 0), 1);
    WriteText(store, "[Game]\ncMaxTrees=2\n");
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxTrees", 0), 2);
    ASSERT_EQ(Core().INI_WriteInt("Game", "cMaxEnemies", 3, 0), 1);
    EXPECT_EQ(ReadText(store), "[Game]\ncMaxTrees=2\ncMaxEnemies=3\n");
}

} // namespace
