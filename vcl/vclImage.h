#pragma once
// The image: a graphic control that shows a picture, at its size, centred,
// stretched or scaled keeping its proportions.

#include "vcl/vclBitmap.h"
#include "vcl/vclControl.h"

namespace vk {

class TImage : public TGraphicControl {
    VK_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    TPicture& Picture() { return picture_; }
    // A bitmap canvas to draw on; an empty picture becomes a bitmap of the control's size.
    TCanvas& ImageCanvas();

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Where the picture goes in the client area.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    void SetFlag(bool& flag, bool value);

    TPicture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};

// The placement rule of TImage, apart from any window: a picture of size
// picture on a client of size client.
TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center);

} // namespace vk
