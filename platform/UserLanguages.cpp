/*
 * Builds a duplicate-free list of the user's display languages in order of preference. On Windows
 * it splits the system's UI language list and asks for the default UI language if that yields
 * nothing; elsewhere it reads environment variables and rewrites each locale name with hyphens.
 * Both routes add names through one helper that drops empty ones.
 */
#include "platform/UserLanguages.h"

#ifdef _WIN32
#include "platform/Utf8.h"

#include <windows.h>
#else
#include <cstdlib>
#endif

#include <algorithm>

namespace platform {

namespace {

// The first occurrence keeps its place, so a later repeat can't lower a language's rank.
void AddOnce(std::vector<std::string>& languages, std::string language) {
    if (!language.empty() &&
        std::find(languages.begin(), languages.end(), language) == languages.end())
        languages.push_back(std::move(language));
}

#ifdef _WIN32
// The user's UI languages, as a list of names ("de-DE\0en-US\0\0"); none on failure.
std::vector<std::string> PreferredUILanguages() {
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG size = 0;
    // The first call, without a buffer, only obtains the size in characters, terminators included;
    // the second fills the buffer.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return languages;
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return languages;
    // An empty name marks the end. For "de-DE\0en-US\0\0" the starts are 0, 6 and 12, where the
    // second terminator stops the loop.
    for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const std::size_t end = names.find(L'\0', start);
        AddOnce(languages, ToUtf8(std::wstring_view(names).substr(start, end - start)));
        start = end + 1;
    }
    return languages;
}
#endif

} // namespace

#ifndef _WIN32
std::string LanguageOfLocale(std::string_view locale) {
    // Without a codeset or modifier the search gives npos, and substr then keeps the whole name.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    std::string language(name);
    std::replace(language.begin(), language.end(), '_', '-');
    return language;
}
#endif

std::vector<std::string> UserPreferredLanguages() {
#ifdef _WIN32
    std::vector<std::string> languages = PreferredUILanguages();
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH];
        const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
        if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
            AddOnce(languages, ToUtf8(name));
    }
    return languages;
#else
    std::vector<std::string> languages;
    // Unset and empty variables both read as empty. The view points into the environment, so it
    // must not outlive a change to it.
    const auto variable = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    // GNU gettext's list of languages, then the one locale that decides messages: LC_ALL
    // overrides LC_MESSAGES, which overrides LANG.
    const std::string_view list = variable("LANGUAGE");
    // An empty list still makes one pass, whose empty name AddOnce drops.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos)
            end = list.size();
        AddOnce(languages, LanguageOfLocale(list.substr(start, end - start)));
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = variable(name);
        if (!locale.empty()) {
            AddOnce(languages, LanguageOfLocale(locale));
            // The first non-empty variable decides even if it names no language: LC_ALL=C keeps
            // LANG from being consulted.
            break;
        }
    }
    return languages;
#endif
}

} // namespace platform
