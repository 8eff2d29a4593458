/*
 * Places a picture in a control by the window-free ImageDestRect rule, which TImage applies to its
 * own size and flags when painting. The picture's OnChange and each flag setter lead to
 * PictureChanged, which applies transparency, resizes the control under AutoSize and repaints.
 */
#include "vcl/vclImage.h"

#include <algorithm>
#include <cstdint>

namespace vk {

TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center) {
    int w = picture.cx, h = picture.cy;
    const int cw = client.cx, ch = client.cy;
    // Proportional alone scales only a picture larger than the client; a smaller one keeps its own
    // size.
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            // Scale by the limiting side; 64-bit products keep huge pictures exact.
            if (std::int64_t(w) * ch > std::int64_t(h) * cw) {
                h = int(std::int64_t(h) * cw / w);
                w = cw;
            } else {
                w = int(std::int64_t(w) * ch / h);
                h = ch;
            }
        } else {
            // Stretch without proportions, or a picture with a zero side, fills the client.
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (center) {
        // The 100 by 50 picture above lands at 0, 25; a picture larger than the client gets
        // negative offsets and is clipped evenly on both sides.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return Bounds(x, y, w, h);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this](TObject*) { PictureChanged(); };
}

TRect TImage::DestRect() const {
    return ImageDestRect(TSize{picture_.Width(), picture_.Height()}, TSize{Width(), Height()}, stretch_,
                         proportional_, center_);
}

TCanvas& TImage::ImageCanvas() {
    // A non-bitmap picture, or none, is replaced by a white bitmap of at least 1 by 1, discarding
    // what the picture held.
    if (!dynamic_cast<TBitmap*>(picture_.Graphic())) {
        auto bitmap = std::make_unique<TBitmap>(std::max(1, Width()), std::max(1, Height()));
        bitmap->Canvas().Brush().SetColor(clWhite);
        bitmap->Canvas().FillRect(Rect(0, 0, bitmap->Width(), bitmap->Height()));
        picture_.SetGraphic(std::move(bitmap));
    }
    return picture_.Bitmap().Canvas();
}

void TImage::PictureChanged() {
    if (TGraphic* graphic = picture_.Graphic())
        graphic->SetTransparent(transparent_);
    // An empty picture leaves the control's size alone.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::SetFlag(bool& flag, bool value) {
    // An unchanged flag causes no repaint.
    if (flag == value)
        return;
    flag = value;
    PictureChanged();
}

void TImage::SetAutoSize(bool value) { SetFlag(autoSize_, value); }
void TImage::SetStretch(bool value) { SetFlag(stretch_, value); }
void TImage::SetCenter(bool value) { SetFlag(center_, value); }
void TImage::SetProportional(bool value) { SetFlag(proportional_, value); }
void TImage::SetTransparent(bool value) { SetFlag(transparent_, value); }

void TImage::Paint() {
    TGraphic* graphic = picture_.Graphic();
    if (!graphic || graphic->Empty())
        return;
    const TRect dest = DestRect();
    // A zero-size client or scaled picture draws nothing.
    if (dest.IsEmpty())
        return;
    graphic->Draw(Canvas(), dest);
}

} // namespace vk
