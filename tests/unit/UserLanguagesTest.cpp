// The user's preferred display languages: on Windows the system names them; elsewhere locale
// names become language names and the environment is read in the order gettext reads it.
#include "platform/UserLanguages.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
TEST(UserLanguages, TheSystemNamesAtLeastOneLanguage) {
    const std::vector<std::string> languages = platform::UserPreferredLanguages();
    ASSERT_FALSE(languages.empty());
    for (const std::string& language : languages)
        EXPECT_GE(language.size(), 2u) << language;
}
#else
TEST(UserLanguages, LocaleNamesBecomeLanguageNames) {
    struct TCase {
        const char* Locale;
        const char* Expected;
    };
    const TCase cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE@euro", "de-DE"},
        {"sr_RS.UTF-8@latin", "sr-RS"},
        {"ja", "ja"},
        {"pt-BR", "pt-BR"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(platform::LanguageOfLocale(c.Locale), c.Expected) << "for " << c.Locale;
}

// Sets the locale variables for one test and restores them after.
class LocaleEnvironment : public ::testing::Test {
protected:
    static constexpr const char* cNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : cNames) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(cNames); ++i)
            Set(cNames[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, LanguageListThenTheLocaleInEffectForMessages) {
    struct TCase {
        const char* Language;
        const char* All;
        const char* Messages;
        const char* Lang;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"fr_CA:de::en", nullptr, "ja_JP.UTF-8", "ko_KR.UTF-8", {"fr-CA", "de", "en", "ja-JP"}},
        {nullptr, "ru_RU.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", {"ru-RU"}}, // LC_ALL overrides
        {"", "", "", "pt_BR.UTF-8", {"pt-BR"}},                            // empty is unset
        {"de:de", "de_DE.UTF-8", nullptr, nullptr, {"de", "de-DE"}},       // each once
        {nullptr, "C", "ja_JP.UTF-8", nullptr, {}},                        // C: no language
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const TCase& c : cases) {
        Set("LANGUAGE", c.Language);
        Set("LC_ALL", c.All);
        Set("LC_MESSAGES", c.Messages);
        Set("LANG", c.Lang);
        EXPECT_EQ(platform::UserPreferredLanguages(), c.Expected)
            << "LANGUAGE=" << (c.Language ? c.Language : "(unset)")
            << " LC_ALL=" << (c.All ? c.All : "(unset)");
    }
}
#endif

} // namespace
