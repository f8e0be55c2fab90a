/*
 * Keeps a control's bitmap, filled by drawing through the canvas or by loading artwork. Either way
 * scaled_ is set first, because PictureChanged reads it to tell design pixels from physical ones.
 * PictureChanged then fits the control when autosize is on and notifies the peer.
 */
#include "ui/Image.h"

#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Form.h"

#include <algorithm>

namespace ui {

TImage::TImage(TControl* parent, std::string name)
    : TControl(parent, std::move(name)),
      canvas_(picture_, [this] { NotifyPeer(TChange::Picture); }) {}

void TImage::Clear() {
    picture_.Release();
    scaled_ = false;
    PictureChanged();
}

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) {
        const TBounds& size = PhysicalBounds();
        picture_.Reset(std::max(size.Width, 0), std::max(size.Height, 0), clWhite);
        scaled_ = false;
        PictureChanged();
    }
    return canvas_;
}

void TImage::LoadArtwork(std::string_view resourceName) {
    TBackend* backend = Application().Backend();
    TBitmap32 artwork;
    // Without a backend, or when loading fails, the old picture and its scaling stay.
    if (!backend || !backend->LoadArtwork(resourceName, artwork))
        return;
    picture_ = std::move(artwork);
    scaled_ = true;
    PictureChanged();
}

TLayoutChange TImage::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key != "autosize")
        return {};
    return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                static_cast<TImage&>(c).SetAutoSize(v.Number != 0);
            },
            value.Number()};
}

void TImage::PictureChanged() {
    // An empty picture leaves the bounds alone, so Clear does not collapse an autosized control.
    if (autoSize_ && !picture_.Empty()) {
        // Artwork is designed at 96 DPI; a drawn picture is in physical pixels already.
        TBounds bounds = DesignBounds();
        int width = picture_.Width, height = picture_.Height;
        // Bounds are in design pixels: at 144 DPI a drawn picture 300 pixels wide gives a width of
        // 200.
        if (!scaled_ && Form()) {
            const int dpi = Form()->Dpi();
            width = ScaleForDpi(width, cDesignDpi, dpi);
            height = ScaleForDpi(height, cDesignDpi, dpi);
        }
        if (bounds.Width != width || bounds.Height != height) {
            bounds.Width = width;
            bounds.Height = height;
            SetBounds(bounds);
        }
    }
    NotifyPeer(TChange::Picture);
}

} // namespace ui
