// The map preview as a real window under the native backend, with the stand-in core library:
// the client size the window takes, and what is really on screen inside it.

#include "corelib/VelmoraDLL_Import.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/CoreOverride.h"
#include "tests/support/PreviewHostForm.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t cOlive = 0x808000;
constexpr uint32_t cGreen = 0x008000;
constexpr uint32_t cMaroon = 0x800000;
constexpr uint32_t cBlue = 0x0000FF;

// The stand-in core library bound for the test's lifetime, on a private empty store; the
// binding's table is restored afterwards.
class TRealCoreLibrary {
public:
    TRealCoreLibrary()
        : store(fs::temp_directory_path() /
                (L"velmora-mapgen-" + std::to_wstring(GetCurrentProcessId()) + L".ini")),
          restore(corelib::Core()) {
        fs::remove(store);
        SetEnvironmentVariableW(L"VELMORA_STORE", store.c_str());
        corelib::LoadCoreLibrary(corelib::DefaultCoreLibraryPath());
        corelib::Core().COR_Initialize(corelib::cModeStored);
    }
    ~TRealCoreLibrary() {
        corelib::Core().COR_Uninitialize();
        SetEnvironmentVariableW(L"VELMORA_STORE", nullptr);
        std::error_code ec;
        fs::remove(store, ec);
    }

private:
    fs::path store;
    TScopedCoreOverride restore;
};

// What the test saw while the preview was up, checked after the modal loop has ended.
struct TSeen {
    bool found = false;
    RECT client{};
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> picture;
    int pictureWidth = 0, pictureHeight = 0;
};

mapgen::TMapGenForm* gPreview = nullptr;
TSeen* gSeen = nullptr;

void CALLBACK CloseTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gPreview->Close();
}

// Runs inside the preview's modal loop: captures the window, then closes it (at once, or after
// VELMORA_PREVIEW_HOLD_MS milliseconds so that a person can take a screenshot).
void CALLBACK CaptureTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND hwnd = FindWindowW(nullptr, L"Map Preview");
    if (hwnd && IsWindowVisible(hwnd)) {
        gSeen->found = true;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GetClientRect(hwnd, &gSeen->client);
        gSeen->pixels = CaptureClient(hwnd, gSeen->width, gSeen->height);
    }
    const ui::TBitmap32& picture = gPreview->MapImage.Picture();
    gSeen->picture = picture.Pixels;
    gSeen->pictureWidth = picture.Width;
    gSeen->pictureHeight = picture.Height;
    wchar_t hold[16] = {};
    if (GetEnvironmentVariableW(L"VELMORA_PREVIEW_HOLD_MS", hold, 16) > 0)
        SetTimer(nullptr, 0, _wtoi(hold), CloseTimer);
    else
        gPreview->Close();
}

size_t Count(const std::vector<uint32_t>& pixels, uint32_t colour) {
    size_t n = 0;
    for (uint32_t p : pixels)
        n += p == colour;
    return n;
}

TEST(MapGenFormWin32, ShowsTheGeneratedMapInAWindowOfTheMapsSize) {
    TRealCoreLibrary core;
    ui::TApplication& app = ui::Application();
    TScopedTestBackend backend(TTestBackend::Native());
    std::vector<std::wstring> errors;
    backend->OnError = [&](const std::wstring& m) { errors.push_back(m); };

    TPreviewHostForm& host = app.CreateForm<TPreviewHostForm>();
    host.seTrees.SetValue(1200);
    host.seMapSizeX.SetValue(10000);
    host.seMapSizeZ.SetValue(10000);
    mapgen::TMapGenForm& preview = app.CreateForm<mapgen::TMapGenForm>(host.Link());

    TSeen seen;
    gPreview = &preview;
    gSeen = &seen;
    SetTimer(nullptr, 0, 300, CaptureTimer);
    preview.ShowModal();
    gPreview = nullptr;
    gSeen = nullptr;

    const int32_t factor = preview.miniatureFactor;
    const int dpi = preview.Dpi();
    const int panelDesignHeight = preview.ControlPanel.DesignBounds().Height;
    const int panelHeight = preview.ControlPanel.PhysicalBounds().Height;
    const int minimumWidth = preview.MinClientWidth();
    app.DestroyForms();

    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(seen.found) << "no visible window captioned \"Map Preview\"";
    EXPECT_EQ(factor, 20);
    // 10000 / 20 = 500 wide (unless the panel's controls need more: at a high DPI they grow and
    // the map does not); 500 plus the panel, scaled with the window's DPI, high.
    const int width = std::max(500, minimumWidth);
    EXPECT_EQ(seen.client.right, width);
    EXPECT_EQ(panelHeight, MulDiv(panelDesignHeight, dpi, 96));
    EXPECT_EQ(seen.client.bottom, 500 + panelHeight);
    ASSERT_EQ(seen.pictureWidth, width);
    ASSERT_EQ(seen.pictureHeight, 500);

    // The picture area on screen is the drawn bitmap, pixel for pixel.
    ASSERT_GE(seen.height, 500);
    ASSERT_EQ(seen.width, width);
    size_t same = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < width; ++x)
            same += seen.pixels[size_t(y) * width + x] == seen.picture[size_t(y) * width + x];
    EXPECT_EQ(same, size_t(width) * 500u);

    // Olive ground under most of it, the blue centre at (250, 250), maroon trees, green path.
    std::vector<uint32_t> shown;
    for (int y = 0; y < 500; ++y)
        shown.insert(shown.end(), seen.pixels.begin() + size_t(y) * seen.width,
                     seen.pixels.begin() + size_t(y) * seen.width + 500);
    EXPECT_GT(Count(shown, cOlive), 500u * 500u / 2);
    EXPECT_EQ(shown[250 * 500 + 250], cBlue);
    EXPECT_GT(Count(shown, cMaroon), 1200u * 20);
    EXPECT_GT(Count(shown, cGreen), 0u);
}

} // namespace
