#include "velmoradll/IniDocument.h"

#include <gtest/gtest.h>

using velmoradll::TIniDocument;

namespace {

struct TSetCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class StoreDocumentSet : public testing::TestWithParam<TSetCase> {};

TEST_P(StoreDocumentSet, ChangesOnlyTheOneKey) {
    const TSetCase& c = GetParam();
    TIniDocument document = TIniDocument::Parse(c.before);
    ASSERT_TRUE(document.Set(c.section, c.key, c.value));
    EXPECT_EQ(document.Text(), c.after);
    EXPECT_EQ(document.Find(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDocumentSet,
    testing::Values(
        TSetCase{"EmptyFile", "", "Game", "cMaxTrees", "1200", "[Game]\ncMaxTrees=1200\n"},
        TSetCase{"ValueReplacedInPlaceKeepingSpacingAndLineEnds",
                 "[Game]\r\ncMaxTrees = 5   \r\n; trees\r\n", "Game", "cMaxTrees", "7",
                 "[Game]\r\ncMaxTrees = 7   \r\n; trees\r\n"},
        TSetCase{"NamesMatchWhateverTheirCase", "[game]\nCMAXTREES=3\n", "Game", "cMaxTrees", "4",
                 "[game]\nCMAXTREES=4\n"},
        TSetCase{"NewKeyGoesAfterTheSectionsLastKey", "[Game]\na=1\n; note\n\n[Other]\nb=2\n",
                 "GAME", "c", "3", "[Game]\na=1\nc=3\n; note\n\n[Other]\nb=2\n"},
        TSetCase{"NewSectionAtTheEndOfAFileWithoutLastLineEnd", "[Game]\na=1", "MapGen32",
                 "seed_value", "-5", "[Game]\na=1\n\n[MapGen32]\nseed_value=-5\n"},
        TSetCase{"NewSectionTakesTheFilesLineEnd", "; settings\r\n", "Game", "a", "1",
                 "; settings\r\n\r\n[Game]\r\na=1\r\n"},
        TSetCase{"ForeignAndMalformedLinesStay",
                 "garbage\n[Broken\nx=1\n[Game]\n# comment\n=novalue\nno equals\nx=2\n"
                 "[Unknown]\nfoo=bar\n",
                 "Game", "x", "9",
                 "garbage\n[Broken\nx=1\n[Game]\n# comment\n=novalue\nno equals\nx=9\n"
                 "[Unknown]\nfoo=bar\n"},
        TSetCase{"KeyUnderABrokenHeaderIsNotTheSectionAbove", "[Game]\na=1\n[Broken\nb=1\n", "Game",
                 "b", "2", "[Game]\na=1\nb=2\n[Broken\nb=1\n"},
        TSetCase{"RepeatedSectionFirstOccurrenceWins", "[Game]\na=1\n[Game]\na=2\n", "Game", "a",
                 "3", "[Game]\na=3\n[Game]\na=2\n"},
        TSetCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[Game]\na=1\n", "Game", "a", "2",
                 "\xEF\xBB\xBF[Game]\na=2\n"},
        // The last line's "\r\n" cut short: the '\r' is its line end, completed by the write,
        // so the value above reads the same before and after.
        TSetCase{"LineEndCutAfterItsCarriageReturnIsCompleted", "[Game]\r\nkey=5\r", "Game", "b",
                 "1", "[Game]\r\nkey=5\r\nb=1\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

struct TFindCase {
    const char* name;
    std::string text;
    std::optional<std::string> value; // of Game/key
};

class StoreDocumentFind : public testing::TestWithParam<TFindCase> {};

TEST_P(StoreDocumentFind, ReadsTheValueText) {
    EXPECT_EQ(TIniDocument::Parse(GetParam().text).Find("Game", "key"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDocumentFind,
    testing::Values(TFindCase{"BlanksAroundNameAndValue", "  [ Game ]  \n\tkey =  a b \n", "a b"},
                    TFindCase{"EqualsInValue", "[Game]\nkey=a=b\n", "a=b"},
                    TFindCase{"EmptyValue", "[Game]\nkey=\n", ""},
                    TFindCase{"ValueKeepsItsCase", "[GAME]\nKEY=MiXeD\n", "MiXeD"},
                    TFindCase{"KeyBeforeAnySection", "key=1\n[Game]\n", std::nullopt},
                    TFindCase{"OtherSection", "[Gamey]\nkey=1\n", std::nullopt},
                    TFindCase{"CommentedOut", "[Game]\n;key=1\n#key=2\n", std::nullopt},
                    TFindCase{"MalformedLineDoesNotStopTheRest",
                              "[Game]\n\x01\x02 junk\n[[[\n[Game]\nkey=4\n", "4"},
                    TFindCase{"CarriageReturnsOnly", "[Game]\r\nkey=5\r\n", "5"},
                    TFindCase{"CarriageReturnCutOffAtTheEnd", "[Game]\r\nkey=5\r", "5"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StoreDocument, TextRoundTripsUnchanged) {
    const std::string text = "\xEF\xBB\xBF; top\r\n[Game]\nkey = 1\r\n\t\n[Broken\nx\n=y\nlast=1";
    EXPECT_EQ(TIniDocument::Parse(text).Text(), text);
    EXPECT_EQ(TIniDocument::Parse(text + "\r").Text(), text + "\r");
}

TEST(StoreDocument, RefusesNamesAndValuesThatWouldNotReadBack) {
    struct TCase {
        std::string section, key, value;
    };
    const TCase cases[] = {
        {"", "k", "1"},      {"a]b", "k", "1"},    {" Game", "k", "1"},   {"Ga\nme", "k", "1"},
        {"Game", "", "1"},   {"Game", "a=b", "1"}, {"Game", ";k", "1"},   {"Game", "[k", "1"},
        {"Game", "k ", "1"}, {"Game", "k\r", "1"}, {"Game", "k", "1\n2"}, {"Game", "k", " 1"},
    };
    const std::string text = "[Game]\nk=0\n";
    for (const TCase& c : cases) {
        TIniDocument document = TIniDocument::Parse(text);
        EXPECT_FALSE(document.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(document.Text(), text);
    }
}

} // namespace
