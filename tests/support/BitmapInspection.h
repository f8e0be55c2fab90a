#pragma once

// What tests read out of a picture: one pixel, checked against the picture's size, and the whole
// picture as a BMP file to look at.

#include "ui/Bitmap32.h"

#include <cstdint>
#include <filesystem>

// The pixel at x, y; throws ui::ERangeError outside the picture.
uint32_t Pixel(const ui::TBitmap32& picture, int x, int y);

// Writes the picture as a 24-bit BMP file; false when the file cannot be written.
bool SaveBmp(const ui::TBitmap32& picture, const std::filesystem::path& file);
