#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The user's preferred display languages as BCP 47 names ("de-DE", "zh-Hant-TW"), most
// preferred first. Windows: the user's UI languages; elsewhere: LANGUAGE, then the locale in
// effect for messages (LC_ALL, LC_MESSAGES, LANG). Empty when the system names none.
std::vector<std::string> UserPreferredLanguages();

#ifndef _WIN32
// The language name of a POSIX locale name: "de_DE.UTF-8@euro" gives "de-DE"; "C", "POSIX"
// and "" (no language) give "".
std::string LanguageOfLocale(std::string_view locale);
#endif

} // namespace platform
