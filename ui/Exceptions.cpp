/*
 * Turns the exception being handled into display text by rethrowing it and sorting it by type.
 */
#include "ui/Exceptions.h"

#include "platform/Utf8.h"
#include "translation/Translation.h"

namespace ui {

std::optional<std::wstring> CurrentErrorMessage() {
    try {
        throw;
    } catch (const EAbort&) {
        // EAbort derives from std::exception, so its handler must come first.
        return std::nullopt;
    } catch (const std::exception& e) {
        return platform::FromUtf8(e.what());
    } catch (...) {
        // Translators: Message.
        return translation::WideText("Unknown error");
    }
}

} // namespace ui
