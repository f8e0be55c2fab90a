#include "ui/Screen.h"

#include "ui/Application.h"

namespace ui {

int TScreen::Width() const {
    if (TBackend* backend = Application().Backend())
        return backend->ScreenSize().first;
    return 1920;
}

int TScreen::Height() const {
    if (TBackend* backend = Application().Backend())
        return backend->ScreenSize().second;
    return 1080;
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

} // namespace ui
