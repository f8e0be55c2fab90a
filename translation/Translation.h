#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace translation {

// One text of a language: the English text it translates (the key) and the translation, both
// UTF-8.
struct TEntry {
    const char* English;
    const char* Translated;
};

// One embedded language, as the build generates it from its translation file.
struct TLanguageData {
    // As in the file's name: "de", "pt_BR", "zh_TW".
    const char* Code;
    // The faces the language's texts are shown in, best first, separated by commas ("Yu Gothic
    // UI,Meiryo UI,MS UI Gothic"): the first one installed is used; empty: the designed faces.
    const char* FontFaces;
    // The GDI character set of the language's script (DEFAULT_CHARSET, 1, when any will do).
    int CharSet;
    const TEntry* Entries;
    std::size_t Count;
};

// Adds an embedded language; the generated catalogue calls it at static initialisation. The
// data is kept by reference, so it must outlive its registration. False, and nothing changes,
// when a language of that code is registered already.
bool RegisterLanguage(const TLanguageData& language);

// The language to show for the user's preferred display languages (BCP 47 names such as
// "de-AT", "zh-Hant-TW", "pt-PT", in the user's order): the first one that is English or that a
// translation covers, a regional variant falling back to its language. "" means English: no
// preference matched, or English came first.
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);
// The codes of the embedded languages.
std::vector<std::string> LanguageCodes();
// Selects the language ChooseLanguage picks for the system's preferred display languages
// (platform::UserPreferredLanguages) among the embedded ones, and returns its code ("": English).
std::string SelectUserLanguage();

// Shows the texts in that language from now on ("" or a code not embedded: English).
void SelectLanguage(std::string_view code);
// The selected language, or null for English.
const TLanguageData* SelectedLanguage();

// The text in the selected language, or the English text when that language has none (UTF-8).
std::string Text(std::string_view english);
std::wstring WideText(std::string_view english);
// The format in the selected language, filled: "%s" takes the next argument, "%1$s" to "%9$s"
// the argument of that number (translations may reorder them), "%%" is a percent sign. A
// placeholder without its argument is left empty; any other '%' is kept as written.
std::string Format(std::string_view englishFormat, std::initializer_list<std::string_view> args);
std::wstring WideFormat(std::string_view englishFormat,
                        std::initializer_list<std::wstring_view> args);

} // namespace translation
