#pragma once

#include "ui/Application.h"
#include "ui/Exceptions.h"

#include <optional>
#include <string>
#include <windows.h>

namespace ui::win32 {

// Runs a window procedure body: an exception never unwinds through the window system; it is
// shown in the error box instead (a silent abort shows nothing).
template <class F> LRESULT Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        if (std::optional<std::wstring> message = CurrentErrorMessage())
            Application().ShowException(*message);
    }
    return 0;
}

} // namespace ui::win32
