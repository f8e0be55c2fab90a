/*
 * Turns a system error code into a short UTF-8 phrase that a message can embed. The last-error
 * variant reads the thread's code and hands it to the lookup, which fetches the system's text,
 * trims its end and falls back to the number if nothing remains.
 */
#include "platform/SystemError.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

std::string SystemErrorText(uint32_t code) {
#ifdef _WIN32
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer through the buffer argument, hence the
    // cast, and LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone,
    // since no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // On failure n is 0 and text stays null, giving an empty message.
    std::wstring message(text ? text : L"", n);
    LocalFree(text);
    std::string utf8 = ToUtf8(message);
#else
    std::string utf8 = std::strerror(static_cast<int>(code));
#endif
    utf8 = WithoutClosingStop(std::move(utf8));
    return utf8.empty() ? "error " + std::to_string(code) : utf8;
}

std::string WithoutClosingStop(std::string text) {
    // Japanese and Chinese Windows close their texts with the ideographic full stop (U+3002),
    // some with the full-width one (U+FF0E), both three bytes in UTF-8.
    constexpr std::string_view cWideStops[] = {"\xE3\x80\x82", "\xEF\xBC\x8E"};
    for (;;) {
        if (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                              text.back() == '.')) {
            text.pop_back();
            continue;
        }
        const auto stop = std::find_if(std::begin(cWideStops), std::end(cWideStops),
                                       [&](std::string_view s) { return text.ends_with(s); });
        if (stop == std::end(cWideStops))
            return text;
        text.resize(text.size() - stop->size());
    }
}

std::string LastSystemErrorText() {
#ifdef _WIN32
    return SystemErrorText(GetLastError());
#else
    return SystemErrorText(static_cast<uint32_t>(errno));
#endif
}

} // namespace platform
