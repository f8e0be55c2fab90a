#pragma once

// Texts in a language and windows at a DPI for a scope: for tests of the real windows in every
// language at every scaling (Windows only).

#include "translation/Translation.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// English ("") and every embedded language, by code.
inline std::vector<std::string> EveryLanguage() {
    std::vector<std::string> languages{""};
    for (const std::string& code : translation::LanguageCodes())
        languages.push_back(code);
    return languages;
}

// Shows the texts in that language for its lifetime, and the windows at that DPI; a failure
// meanwhile names both.
class TShownIn {
public:
    TShownIn(const std::string& language, int dpi)
        : trace_(__FILE__, __LINE__,
                 (language.empty() ? std::string("English") : language) + " at " +
                     std::to_string(dpi) + " DPI") {
        translation::SelectLanguage(language);
        _putenv_s("VELMORA_DPI", std::to_string(dpi).c_str());
    }
    ~TShownIn() {
        translation::SelectLanguage("");
        _putenv_s("VELMORA_DPI", "");
    }
    TShownIn(const TShownIn&) = delete;
    TShownIn& operator=(const TShownIn&) = delete;

private:
    testing::ScopedTrace trace_;
};
