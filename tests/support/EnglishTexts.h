#pragma once

// The English texts the program shows: the captions of the layouts and the literal texts the
// sources pass to translation::Text and its kin, in the order found. The translation catalogue's
// generator writes the list beside the catalogue, into a library only the test programs link
// (translation_english_texts, cmake/EmbedTranslations.cmake): the program never needs it.

#include <span>

std::span<const char* const> EnglishTexts();
