#include "ui/Screen.h"

#include "ui/Application.h"

namespace ui {

int TScreen::Width() const {
    if (width_ > 0)
        return width_;
    if (TBackend* backend = Application().Backend())
        return backend->ScreenSize().first;
    return 1920;
}

int TScreen::Height() const {
    if (height_ > 0)
        return height_;
    if (TBackend* backend = Application().Backend())
        return backend->ScreenSize().second;
    return 1080;
}

void TScreen::SetOverride(int width, int height) {
    width_ = width;
    height_ = height;
}

void TScreen::ClearOverride() {
    width_ = height_ = 0;
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

} // namespace ui
