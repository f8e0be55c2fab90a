/*
 * Encodes wide text in the system's 8-bit code page on Windows and as Latin-1 elsewhere.
 */
#include "tests/support/CoreText.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::string ToCoreText(const std::wstring& text) {
#ifdef _WIN32
    // WideCharToMultiByte fails for a length of zero, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures.
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string narrow(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n,
                        nullptr, nullptr);
    return narrow;
#else
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text)
        narrow.push_back(c < 256 ? static_cast<char>(c) : '?');
    return narrow;
#endif
}
