#pragma once

// Text as the core library takes it: the tests encode with it what corelib::FromCoreText must
// decode (the program itself only reads text from the library).

#include <string>

// Wide text in the system's 8-bit code page (Windows' ANSI code page; Latin-1 elsewhere, '?' for
// a character beyond it), a character the page lacks keeping its place.
std::string ToCoreText(const std::wstring& text);
