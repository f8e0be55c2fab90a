#include "translation/Translation.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstring>

namespace translation {

namespace {

// The registered languages (ordered by code) and the selection. Reached through functions: the
// generated catalogue registers from static initialisers of another translation unit, which may
// run before this one's.
struct TCatalogue {
    std::vector<const TLanguageData*> Languages;
    const TLanguageData* Selected = nullptr;
};

TCatalogue& Catalogue() {
    static TCatalogue catalogue;
    return catalogue;
}

const TLanguageData* FindLanguage(std::string_view code) {
    for (const TLanguageData* language : Catalogue().Languages)
        if (code == language->Code)
            return language;
    return nullptr;
}

// The language's translation of that English text, or null (an empty translation is none).
const char* Lookup(const TLanguageData* language, std::string_view english) {
    if (!language)
        return nullptr;
    for (std::size_t i = 0; i < language->Count; ++i) {
        const TEntry& entry = language->Entries[i];
        if (english == entry.English)
            return entry.Translated && *entry.Translated ? entry.Translated : nullptr;
    }
    return nullptr;
}

std::string_view Translate(std::string_view english) {
    const char* translated = Lookup(Catalogue().Selected, english);
    return translated ? std::string_view(translated) : english;
}

// Fills a format (see Format): an argument that is missing stays empty, and any other '%'
// sequence is copied as written, so a faulty translation shows its fault instead of crashing.
std::string Fill(std::string_view format, const std::string_view* args, std::size_t count) {
    std::string result;
    result.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        std::size_t argument = count;
        if (c != '%' || i + 1 == format.size()) {
            result.push_back(c);
            continue;
        }
        const char d = format[i + 1];
        if (d == '%') {
            result.push_back('%');
            ++i;
        } else if (d == 's') {
            argument = next++;
            ++i;
        } else if (d >= '1' && d <= '9' && i + 3 < format.size() && format[i + 2] == '$' &&
                   format[i + 3] == 's') {
            argument = std::size_t(d - '1');
            i += 3;
        } else {
            result.push_back(c);
        }
        if (argument < count)
            result.append(args[argument]);
    }
    return result;
}

} // namespace

bool RegisterLanguage(const TLanguageData& language) {
    if (!language.Code || FindLanguage(language.Code))
        return false;
    std::vector<const TLanguageData*>& languages = Catalogue().Languages;
    auto place = std::find_if(languages.begin(), languages.end(), [&](const TLanguageData* other) {
        return std::strcmp(language.Code, other->Code) < 0;
    });
    languages.insert(place, &language);
    return true;
}

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const TLanguageData* language : Catalogue().Languages)
        codes.emplace_back(language->Code);
    return codes;
}

void SelectLanguage(std::string_view code) {
    Catalogue().Selected = FindLanguage(code);
}

const TLanguageData* SelectedLanguage() {
    return Catalogue().Selected;
}

std::string Text(std::string_view english) {
    return std::string(Translate(english));
}

std::wstring WideText(std::string_view english) {
    return platform::FromUtf8(Translate(english));
}

std::string Format(std::string_view englishFormat, std::initializer_list<std::string_view> args) {
    return Fill(Translate(englishFormat), args.begin(), args.size());
}

// Filled in UTF-8 and converted once: one formatting routine for both kinds of text.
std::wstring WideFormat(std::string_view englishFormat,
                        std::initializer_list<std::wstring_view> args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (std::wstring_view arg : args)
        texts.push_back(platform::ToUtf8(arg));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return platform::FromUtf8(Fill(Translate(englishFormat), views.data(), views.size()));
}

} // namespace translation
