#include "ui/Bitmap32.h"
#include "ui/Image.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

LRESULT CALLBACK ImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The picture paints every pixel: no background brush.
const wchar_t* ImageClass() {
    static const std::wstring name = RegisterOwnClass(L"Image", ImageProc, nullptr);
    return name.c_str();
}

// Shows the picture of a TImage: drawn pictures 1:1 in physical pixels, artwork stretched to the
// control's DPI-scaled size. The rest of the control is the window's background. Repaints are
// coalesced: a drawing of many shapes asks for one paint, not one per shape.
class TImagePeer : public TControlPeerWin {
public:
    explicit TImagePeer(TControl& control)
        : TControlPeerWin(control), image_(static_cast<TImage&>(control)) {
        // Clipped by its siblings: the controller's hint may lie over the picture.
        CreateChild(ImageClass(), WS_CLIPSIBLINGS, 0, L"");
    }

    HBRUSH ControlColours(HDC dc) override { return OnBackground(dc); }

    void Paint(HDC dc, const RECT& client) {
        repaintAsked_ = false;
        const TBitmap32& picture = image_.Picture();
        const TBorrowed<HBRUSH> face = Theme().Background;
        if (picture.Empty()) {
            FillRect(dc, &client, face.Get());
            return;
        }
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = picture.Width;
        format.bmiHeader.biHeight = -picture.Height; // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        int width = picture.Width, height = picture.Height;
        if (image_.ScaledWithDpi()) {
            const int dpi = Dpi();
            width = ScaleForDpi(picture.Width, dpi);
            height = ScaleForDpi(picture.Height, dpi);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
        }
        StretchDIBits(dc, 0, 0, width, height, 0, 0, picture.Width, picture.Height,
                      picture.Pixels.data(), &format, DIB_RGB_COLORS, SRCCOPY);
        RECT right{width, 0, client.right, client.bottom};
        RECT below{0, height, width, client.bottom};
        if (right.left < right.right)
            FillRect(dc, &right, face.Get());
        if (below.top < below.bottom)
            FillRect(dc, &below, face.Get());
    }

protected:
    // Asks for one paint of the new picture (a new window paints when it is first shown).
    void MirrorChange(TChange what) override {
        if (what == TChange::Picture && !repaintAsked_) {
            repaintAsked_ = true;
            InvalidateRect(handle_, nullptr, FALSE);
        }
    }

private:
    TImage& image_;
    bool repaintAsked_ = false;
};

LRESULT CALLBACK ImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded([&]() -> LRESULT {
        if (message == WM_PAINT) {
            TPaintDC dc(hwnd);
            RECT client;
            GetClientRect(hwnd, &client);
            if (auto* peer = static_cast<TImagePeer*>(TControlPeerWin::FromHandle(hwnd)))
                peer->Paint(dc.Get(), client);
            return 0;
        }
        if (message == WM_ERASEBKGND)
            return 1; // painting covers everything
        return DefWindowProcW(hwnd, message, wParam, lParam);
    });
}

} // namespace

std::unique_ptr<TControlPeerWin> CreateImagePeer(TControl& control) {
    return std::make_unique<TImagePeer>(control);
}

} // namespace ui::win32
