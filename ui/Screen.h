#pragma once

namespace ui {

// The primary screen's size in physical pixels.
class TScreen {
public:
    int Width() const;
    int Height() const;
    // Tests fix the size; headless the default is 1920 x 1080.
    void SetOverride(int width, int height);
    void ClearOverride();

private:
    int width_ = 0;
    int height_ = 0;
};

TScreen& Screen();

} // namespace ui
