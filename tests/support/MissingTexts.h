#pragma once

// Which texts a language leaves untranslated.

#include "translation/Translation.h"

#include <span>
#include <string>
#include <vector>

// The texts of englishTexts that the language has no translation for, in their order; an empty
// translation is none, as for the program's lookups.
std::vector<std::string> MissingTexts(const translation::TLanguageData& language,
                                      std::span<const char* const> englishTexts);
