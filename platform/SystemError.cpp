#include "platform/SystemError.h"

#include "platform/Utf8.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

std::string SystemErrorText(uint32_t code) {
#ifdef _WIN32
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", n);
    LocalFree(text);
    std::string utf8 = ToUtf8(message);
#else
    std::string utf8 = std::strerror(static_cast<int>(code));
#endif
    while (!utf8.empty() &&
           (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
        utf8.pop_back();
    return utf8.empty() ? "error " + std::to_string(code) : utf8;
}

std::string LastSystemErrorText() {
#ifdef _WIN32
    return SystemErrorText(GetLastError());
#else
    return SystemErrorText(static_cast<uint32_t>(errno));
#endif
}

} // namespace platform
