#pragma once
// The skinned frame of a dialog that has no form of the component layer
// (message boxes, common dialogs): the form rules for frame and title
// painted from the skin, the client area in the "DIALOG" section, and the
// colours its plain children ask for.

#include "windows/provider/vkFormPainter.h"
#include "windows/wrappers/vkScrollBar.h"

#include <array>
#include <functional>

namespace vk {

class TvkDialogWnd : public TvkScrollWnd {
public:
    explicit TvkDialogWnd(const TvkWrapParams& params);
    // Called when the dialog's children may be wrapped (its set-up ran, it shows).
    std::function<void()> OnChildrenReady;
    // The frame image painted last (tests).
    const TvkBitmap& FrameImage() const { return frame_; }
    // WM_PAINT of the dialog waits until its children are wrapped.
    void LiftPaintSuppression();

protected:
    void WndProc(TMessage& message) override;
    void PaintFrame(HDC windowDC) override;
    void RedrawAfterRelease() override;

private:
    TvkFrameScene Scene();
    bool CtlColor(TMessage& message);

    TvkBitmap frame_;
    std::array<TitleBarButton, 4> buttons_{};
    HBRUSH brush_ = nullptr;
    TColor brushColor_ = clNone;
    bool suppressPaint_ = true;
    bool active_ = true;

public:
    ~TvkDialogWnd() override;
};

} // namespace vk
