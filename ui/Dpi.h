#pragma once

namespace ui {

// The DPI layouts and artwork are designed for.
constexpr int cDesignDpi = 96;

// The one scaling between DPIs: value * toDpi / fromDpi, rounded half away from zero as Win32's
// MulDiv rounds, and held within int. Design pixels to physical ones by default; with the
// arguments the other way round, physical pixels back to design ones.
int ScaleForDpi(int value, int toDpi, int fromDpi = cDesignDpi);

} // namespace ui
