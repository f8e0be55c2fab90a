#include "platform/UserLanguages.h"
#include "translation/Translation.h"

#include <cstring>

namespace translation {

namespace {

// The parts of a language name that decide the language to show, lower case: "zh-Hant-TW"
// gives zh, hant, tw; "pt_BR" gives pt, "", br. Variants and extensions do not matter here.
// Fixed buffers: a tag is parsed for every code at every choice, and the program is small.
struct TLanguageTag {
    char Language[4] = {};
    char Script[5] = {};
    char Region[4] = {};
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return Lower(c) >= 'a' && Lower(c) <= 'z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies a subtag of that length, all of whose characters pass the test, lower case.
template <std::size_t N>
bool Take(std::string_view part, std::size_t length, bool (*test)(char), char (&into)[N]) {
    if (part.size() != length || length >= N)
        return false;
    for (char c : part)
        if (!test(c))
            return false;
    for (std::size_t i = 0; i < length; ++i)
        into[i] = Lower(part[i]);
    into[length] = '\0';
    return true;
}

// Accepts BCP 47 names ("de-AT") and POSIX locale names ("de_AT.UTF-8@euro") alike. A name
// that does not start with a language gives an empty language.
TLanguageTag ParseTag(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    TLanguageTag tag;
    for (int index = 0; !name.empty(); ++index) {
        const std::size_t end = name.find_first_of("-_");
        const std::string_view part = name.substr(0, end);
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
        if (index == 0) {
            if (!Take(part, 2, IsLetter, tag.Language) && !Take(part, 3, IsLetter, tag.Language))
                return {};
        } else if (!(index == 1 && Take(part, 4, IsLetter, tag.Script))) {
            if (!Take(part, 2, IsLetter, tag.Region))
                Take(part, 3, IsDigit, tag.Region);
            break;
        }
    }
    return tag;
}

bool Equal(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// Traditional characters for Taiwan, Hong Kong and Macao or when the script says so; Simplified
// otherwise, plain "zh" included.
const char* ChineseRegion(const TLanguageTag& tag) {
    if (Equal(tag.Script, "hant"))
        return "tw";
    if (Equal(tag.Script, "hans"))
        return "cn";
    if (Equal(tag.Region, "tw") || Equal(tag.Region, "hk") || Equal(tag.Region, "mo"))
        return "tw";
    return "cn";
}

} // namespace

std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
    for (const std::string& name : preferred) {
        const TLanguageTag tag = ParseTag(name);
        if (!*tag.Language)
            continue;
        if (Equal(tag.Language, "en"))
            return {};
        const char* region = Equal(tag.Language, "zh") ? ChineseRegion(tag) : tag.Region;
        // The exact region first; else a code for the language alone ("de" for de-AT); else
        // the language's one regional translation (pt_BR for pt-PT).
        const std::string* sameLanguage = nullptr;
        bool sameHasRegion = true;
        for (const std::string& code : available) {
            const TLanguageTag codeTag = ParseTag(code);
            if (!Equal(codeTag.Language, tag.Language))
                continue;
            if (*region && Equal(codeTag.Region, region))
                return code;
            if (!sameLanguage || (sameHasRegion && !*codeTag.Region)) {
                sameLanguage = &code;
                sameHasRegion = *codeTag.Region != '\0';
            }
        }
        if (sameLanguage)
            return *sameLanguage;
    }
    return {};
}

std::string SelectUserLanguage() {
    std::string code = ChooseLanguage(platform::UserPreferredLanguages(), LanguageCodes());
    SelectLanguage(code);
    return code;
}

} // namespace translation
