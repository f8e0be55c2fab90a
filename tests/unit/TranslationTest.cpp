// The translation catalogue: which language a user's preferences select, formats whose
// translations reorder their arguments, the fallback to English text by text, and the languages
// the program embeds, each of which must translate every text the program shows.
#include "translation/Translation.h"

#include "tests/support/EnglishTexts.h"
#include "tests/support/MissingTexts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> cShippedCodes = {"de",    "es", "fr", "it", "ja",    "ko",   "pl",
                                                "pt_BR", "ru", "tr", "uk", "zh_CN", "zh_TW"};

// A language of the test's own, "xx", that translates two texts and leaves the rest English.
const translation::TEntry cTestEntries[] = {
    {"%s by %s, Version %s", "%3$s \xE2\x80\x94 %1$s (%2$s)"},
    {"Map width:", "Kartenbreite \xC3\xBC:"},
    {"Untranslated", ""},
};
const translation::TLanguageData cTestLanguage = {"xx", "Test Face", 1, cTestEntries,
                                                  std::size(cTestEntries)};
// Registered once for the whole test program, at static initialisation as the generated
// catalogue registers the embedded languages (a language stays registered): the tests of the
// embedded languages leave it out.
const bool cTestLanguageRegistered = translation::RegisterLanguage(cTestLanguage);

// The codes of the languages the build embedded, ordered: every registered one but the test's.
std::vector<std::string> EmbeddedCodes() {
    std::vector<std::string> codes = translation::LanguageCodes();
    std::erase(codes, cTestLanguage.Code);
    return codes;
}

// The data of every embedded language, ordered by code. The catalogue hands a language's data out
// only as the selected one: each is selected in turn, and English again at the end.
std::vector<const translation::TLanguageData*> EmbeddedLanguages() {
    std::vector<const translation::TLanguageData*> languages;
    for (const std::string& code : EmbeddedCodes()) {
        translation::SelectLanguage(code);
        languages.push_back(translation::SelectedLanguage());
    }
    translation::SelectLanguage("");
    return languages;
}

std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
    return joined;
}

TEST(ChooseLanguage, FirstPreferenceThatIsEnglishOrTranslatedWins) {
    struct TCase {
        std::vector<std::string> Preferred;
        std::string Expected;
    };
    const TCase cases[] = {
        {{"de-DE"}, "de"},
        {{"de-AT"}, "de"},               // a region without a translation of its own
        {{"DE_ch"}, "de"},               // any case, '_' or '-'
        {{"sv-SE", "fr-CA"}, "fr"},      // no Swedish: the next preference
        {{"de-DE", "en-US"}, "de"},      //
        {{"en-GB", "de-DE"}, ""},        // English first: English, though German is there
        {{"en"}, ""},                    //
        {{"pt-PT"}, "pt_BR"},            // the one Portuguese
        {{"pt-br"}, "pt_BR"},            //
        {{"zh-TW"}, "zh_TW"},            // Traditional: Taiwan, Hong Kong, Macao, Hant
        {{"zh-HK"}, "zh_TW"},            //
        {{"zh-MO"}, "zh_TW"},            //
        {{"zh-Hant"}, "zh_TW"},          //
        {{"zh-Hant-CN"}, "zh_TW"},       // the script decides over the region
        {{"zh-CN"}, "zh_CN"},            // Simplified: China, Singapore, Hans, plain zh
        {{"zh-SG"}, "zh_CN"},            //
        {{"zh-Hans-HK"}, "zh_CN"},       //
        {{"zh"}, "zh_CN"},               //
        {{"ja-JP", "zh-TW"}, "ja"},      //
        {{"de_DE.UTF-8@euro"}, "de"},    // a POSIX locale name
        {{"", "x", "1a-b", "ko"}, "ko"}, // names that are no language are passed over
        {{"sv-SE", "nb-NO"}, ""},        // nothing translated: English
        {{}, ""},                        //
    };
    for (const TCase& c : cases)
        EXPECT_EQ(translation::ChooseLanguage(c.Preferred, cShippedCodes), c.Expected)
            << "for " << Join(c.Preferred);
}

TEST(ChooseLanguage, FallsBackWithinTheLanguageToWhatIsAvailable) {
    struct TCase {
        std::vector<std::string> Preferred;
        std::vector<std::string> Available;
        std::string Expected;
    };
    const TCase cases[] = {
        {{"zh-TW"}, {"zh_CN"}, "zh_CN"},             // Simplified rather than English
        {{"zh-CN"}, {"de", "zh_TW"}, "zh_TW"},       //
        {{"de-AT"}, {"de_CH", "de"}, "de"},          // the language alone before another region
        {{"de-CH"}, {"de", "de_CH"}, "de_CH"},       // the exact region first
        {{"pt-PT", "de"}, {"de", "pt_BR"}, "pt_BR"}, // order of preference, not of codes
        {{"de"}, {}, ""},                            //
    };
    for (const TCase& c : cases)
        EXPECT_EQ(translation::ChooseLanguage(c.Preferred, c.Available), c.Expected)
            << "for " << Join(c.Preferred) << " among " << Join(c.Available);
}

// Formats in English (no language selected; the test language below checks translated ones).
TEST(Format, FillsPlaceholdersInOrderByNumberAndLeavesMissingOnesEmpty) {
    struct TCase {
        std::string Format;
        std::vector<std::string> Args;
        std::string Expected;
    };
    const TCase cases[] = {
        {"%s by %s, Version %s",
         {"Velmora", "Studio", "1.0.0"},
         "Velmora by Studio, Version 1.0.0"},
        {"%2$s, %1$s", {"first", "second"}, "second, first"},
        {"%1$s and %1$s", {"twice"}, "twice and twice"},
        {"100%% of %s%%", {"50"}, "100% of 50%"},
        {"%s is missing.", {}, " is missing."}, // missing argument: empty
        {"%s and %s", {"one"}, "one and "},     //
        {"[%9$s]", {"a", "b"}, "[]"},           //
        {"%d, 5%, %", {"unused"}, "%d, 5%, %"}, // no placeholder: kept as written
        {"%s%s", {"%s", "%1$s"}, "%s%1$s"},     // arguments are not formats
        {"%s", {"Kartenh\xC3\xB6he"}, "Kartenh\xC3\xB6he"},
    };
    ASSERT_EQ(translation::SelectedLanguage(), nullptr);
    for (const TCase& c : cases) {
        std::vector<std::string_view> views(c.Args.begin(), c.Args.end());
        std::string result;
        // initializer_list takes a fixed count: spell out the ones the table uses.
        switch (views.size()) {
        case 0:
            result = translation::Format(c.Format, {});
            break;
        case 1:
            result = translation::Format(c.Format, {views[0]});
            break;
        case 2:
            result = translation::Format(c.Format, {views[0], views[1]});
            break;
        default:
            result = translation::Format(c.Format, {views[0], views[1], views[2]});
            break;
        }
        EXPECT_EQ(result, c.Expected) << "for " << c.Format;
    }
}

class TestLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cTestLanguageRegistered);
        translation::SelectLanguage("xx");
        ASSERT_EQ(translation::SelectedLanguage(), &cTestLanguage);
    }
    // Every other test sees English.
    void TearDown() override { translation::SelectLanguage(""); }
};

TEST_F(TestLanguage, TextsFallBackToEnglishOneByOne) {
    EXPECT_EQ(translation::Text("Map width:"), "Kartenbreite \xC3\xBC:");
    EXPECT_EQ(translation::WideText("Map width:"), L"Kartenbreite \u00FC:");
    EXPECT_EQ(translation::Text("Save"), "Save");
    EXPECT_EQ(translation::WideText("Save"), L"Save");
    EXPECT_EQ(translation::Text("Untranslated"), "Untranslated"); // an empty translation is none
    EXPECT_EQ(translation::Text("Map width"), "Map width");       // whole texts only

    translation::SelectLanguage("");
    EXPECT_EQ(translation::SelectedLanguage(), nullptr);
    EXPECT_EQ(translation::Text("Map width:"), "Map width:");
    translation::SelectLanguage("no such code");
    EXPECT_EQ(translation::SelectedLanguage(), nullptr);
}

TEST_F(TestLanguage, FormatsTheTranslatedFormat) {
    EXPECT_EQ(translation::Format("%s by %s, Version %s", {"Velmora", "Studio", "1.0.0"}),
              "1.0.0 \xE2\x80\x94 Velmora (Studio)");
    EXPECT_EQ(translation::WideFormat("%s by %s, Version %s", {L"Velmora", L"Studio", L"1.0.0"}),
              L"1.0.0 \u2014 Velmora (Studio)");
    EXPECT_EQ(translation::Format("%s by %s, Version %s", {"Velmora"}), " \xE2\x80\x94 Velmora ()");
    EXPECT_EQ(translation::WideFormat("%s is missing.", {L"Velmora.exe"}),
              L"Velmora.exe is missing.");
}

TEST_F(TestLanguage, RegistrationKeepsLanguagesOrderedAndCodesUnique) {
    const translation::TLanguageData other = {"xx", "", 1, nullptr, 0};
    EXPECT_FALSE(translation::RegisterLanguage(other)); // the code is taken
    const std::vector<std::string> codes = translation::LanguageCodes();
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << Join(codes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "xx"), 1);
}

TEST_F(TestLanguage, MissingTextsAreTheEnglishTextsWithoutTranslation) {
    std::vector<std::string> expected;
    for (const char* english : EnglishTexts())
        if (std::string_view(english) != "Map width:" &&
            std::string_view(english) != "%s by %s, Version %s")
            expected.emplace_back(english);
    EXPECT_EQ(MissingTexts(cTestLanguage, EnglishTexts()), expected);
}

TEST(EmbeddedCatalogue, HoldsEveryShippedLanguage) {
    const std::vector<std::string> codes = EmbeddedCodes();
    for (const std::string& code : cShippedCodes)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end())
            << code << " is not embedded; embedded: " << Join(codes);
    EXPECT_FALSE(EnglishTexts().empty());
}

TEST(EmbeddedCatalogue, EveryLanguageTranslatesEveryTextTheProgramShows) {
    for (const translation::TLanguageData* language : EmbeddedLanguages())
        EXPECT_EQ(Join(MissingTexts(*language, EnglishTexts())), "")
            << language->Code << " lacks these texts";
}

TEST(EmbeddedCatalogue, SelectingALanguageShowsItsTexts) {
    for (const translation::TLanguageData* language : EmbeddedLanguages()) {
        translation::SelectLanguage(language->Code);
        EXPECT_EQ(translation::SelectedLanguage(), language);
        for (std::size_t i = 0; i < language->Count; ++i)
            EXPECT_EQ(translation::Text(language->Entries[i].English),
                      language->Entries[i].Translated)
                << language->Code;
    }
    translation::SelectLanguage("");
    EXPECT_EQ(translation::SelectedLanguage(), nullptr);
}

} // namespace
