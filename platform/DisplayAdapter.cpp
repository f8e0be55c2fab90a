#include "platform/DisplayAdapter.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: other headers may rely on its definitions.
#include <cwchar>
#include <iterator>
#endif

namespace platform {
namespace {

#ifdef _WIN32
static_assert(sizeof(DISPLAY_DEVICEW) == 840);
static_assert(sizeof(DEVMODEW) == 220);
static_assert(DISPLAY_DEVICE_PRIMARY_DEVICE == cDisplayDevicePrimaryDevice);

// The real adapter through the Win32 enumerations.
class TWin32DisplayAdapter final : public TDisplayAdapter {
public:
    TWin32DisplayAdapter() {
        // Zeroed once: the record is reused for every query without being cleared again.
        ZeroMemory(&mode, sizeof(mode));
        mode.dmSize = sizeof(mode);
    }

    std::optional<TDisplayDevice> DisplayDeviceAt(uint32_t deviceIndex) override {
        DISPLAY_DEVICEW device;
        ZeroMemory(&device, sizeof(device));
        device.cb = sizeof(device);
        if (!EnumDisplayDevicesW(nullptr, deviceIndex, &device, 0))
            return std::nullopt;
        const size_t nameLength = wcsnlen(device.DeviceName, std::size(device.DeviceName));
        return TDisplayDevice{std::wstring(device.DeviceName, nameLength), device.StateFlags};
    }

    std::optional<TDisplaySettings> DisplaySettingsAt(const std::wstring& deviceName,
                                                      uint32_t modeIndex) override {
        const wchar_t* name = deviceName.empty() ? nullptr : deviceName.c_str();
        if (!EnumDisplaySettingsW(name, modeIndex, &mode))
            return std::nullopt;
        return TDisplaySettings{mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
    }

private:
    DEVMODEW mode;
};

using TSystemDisplayAdapter = TWin32DisplayAdapter;
#else
// Linux runs the launcher's logic headless only: there is no adapter to ask.
class TNoDisplayAdapter final : public TDisplayAdapter {
public:
    std::optional<TDisplayDevice> DisplayDeviceAt(uint32_t) override { return std::nullopt; }
    std::optional<TDisplaySettings> DisplaySettingsAt(const std::wstring&, uint32_t) override {
        return std::nullopt;
    }
};

using TSystemDisplayAdapter = TNoDisplayAdapter;
#endif

} // namespace

std::unique_ptr<TDisplayAdapter> CreateSystemDisplayAdapter() {
    return std::make_unique<TSystemDisplayAdapter>();
}

} // namespace platform
