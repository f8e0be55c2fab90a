#include "tests/support/MissingTexts.h"

#include <cstring>

namespace {

bool Translates(const translation::TLanguageData& language, const char* english) {
    for (std::size_t i = 0; i < language.Count; ++i) {
        const translation::TEntry& entry = language.Entries[i];
        if (std::strcmp(entry.English, english) == 0)
            return entry.Translated && *entry.Translated;
    }
    return false;
}

} // namespace

std::vector<std::string> MissingTexts(const translation::TLanguageData& language,
                                      std::span<const char* const> englishTexts) {
    std::vector<std::string> missing;
    for (const char* english : englishTexts)
        if (!Translates(language, english))
            missing.emplace_back(english);
    return missing;
}
