#pragma once

#include "platform/Utf8.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"

#include <exception>
#include <windows.h>

namespace ui::win32 {

// Runs a window procedure body: an exception never unwinds through the window system; it is
// shown in the error box instead (a silent abort shows nothing).
template <class F> LRESULT Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Application().ShowException(Platform::FromUtf8(e.what()));
    } catch (...) {
        Application().ShowException(L"Unknown error");
    }
    return 0;
}

} // namespace ui::win32
