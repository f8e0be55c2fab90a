#pragma once

namespace ui {

// The primary screen's size in physical pixels, as the window system reports it; headless
// 1920 x 1080.
class TScreen {
public:
    int Width() const;
    int Height() const;
};

TScreen& Screen();

} // namespace ui
