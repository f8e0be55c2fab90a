#pragma once

#include "ui/Application.h"
#include "ui/Exceptions.h"
#include "ui/Utf8.h"

#include <exception>

namespace ui::win32 {

template <class F> LRESULT Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Application().ShowException(FromUtf8(e.what()));
    } catch (...) {
        Application().ShowException(L"Unknown error");
    }
    return 0;
}

} // namespace ui::win32
