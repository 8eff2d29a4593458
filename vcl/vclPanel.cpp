/*
 * Draws the panel as nested one-pixel frames and keeps children inside them. Paint draws the outer
 * bevel, the border in the panel's colour, then the inner bevel, each shrinking the same rect
 * through Frame3D, then fills what is left and writes the caption in it. FrameWidth adds up the
 * same widths, so AdjustClientRect insets children by exactly the painted frame. Frame setters
 * realign and repaint, while the border style is an extended window style and needs a new window.
 */
#include "vcl/vclPanel.h"

#include <algorithm>

namespace vk {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(TPenStyle::psSolid);
    // Stops once the rect is empty, so a frame wider than the panel draws nothing outside it.
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        // Right and Bottom lie outside the rect, so the last column and row are one less.
        const int right = rect.Right - 1, bottom = rect.Bottom - 1;
        canvas.Pen().SetColor(topColor);
        canvas.MoveTo(rect.Left, bottom);
        canvas.LineTo(rect.Left, rect.Top);
        canvas.LineTo(right, rect.Top);
        canvas.Pen().SetColor(bottomColor);
        canvas.MoveTo(right, rect.Top);
        canvas.LineTo(right, bottom);
        canvas.LineTo(rect.Left - 1, bottom);
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks |
                    csReplicatable);
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

int TPanel::FrameWidth() const {
    // With a border of 2 and two bevels of width 1 the frame is 4, and children sit 4 pixels in on
    // each side.
    int width = borderWidth_;
    if (bevelOuter_ != TPanelBevel::bvNone)
        width += bevelWidth_;
    if (bevelInner_ != TPanelBevel::bvNone)
        width += bevelWidth_;
    return width;
}

TRect TPanel::AdjustClientRect(TRect rect) const {
    const int inset = FrameWidth();
    return Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TPanel::FrameChanged() {
    Realign();
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel value) {
    if (value == bevelInner_)
        return;
    bevelInner_ = value;
    FrameChanged();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
    // A bevel width is at least 1 and a border width at least 0.
    value = std::max(1, value);
    if (value == bevelWidth_)
        return;
    bevelWidth_ = value;
    FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
    value = std::max(0, value);
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // The client edge is set only in CreateParams, so a new window is needed.
    RecreateWnd();
}

void TPanel::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void TPanel::SetVerticalAlignment(TTextLayout value) {
    if (value == verticalAlignment_)
        return;
    verticalAlignment_ = value;
    Invalidate();
}

void TPanel::SetShowCaption(bool value) {
    if (value == showCaption_)
        return;
    showCaption_ = value;
    Invalidate();
}

void TPanel::Paint() {
    TCanvas& canvas = Canvas();
    TRect rect = ClientRect();
    auto bevel = [&](TPanelBevel kind) {
        if (kind == TPanelBevel::bvNone)
            return;
        // Lowered puts the shadow at the top left and the highlight at the bottom right, raised
        // the reverse; bvSpace uses the panel colour on both sides, taking room without relief.
        const TColor top = kind == TPanelBevel::bvLowered ? clBtnShadow
                           : kind == TPanelBevel::bvRaised ? clBtnHighlight
                                                           : Color();
        const TColor bottom = kind == TPanelBevel::bvLowered ? clBtnHighlight
                              : kind == TPanelBevel::bvRaised ? clBtnShadow
                                                              : Color();
        Frame3D(canvas, rect, top, bottom, bevelWidth_);
    };
    bevel(bevelOuter_);
    Frame3D(canvas, rect, Color(), Color(), borderWidth_);
    bevel(bevelInner_);
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.FillRect(rect);
    const std::string caption = Caption();
    if (!showCaption_ || caption.empty())
        return;
    // Indexed by the enumerator's position, so the order must follow the TAlignment and
    // TTextLayout declarations.
    static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    static constexpr unsigned kLayout[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    canvas.Font().Assign(&Font());
    // A clear brush keeps the text from painting a background over the fill.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    canvas.TextRect(rect, caption,
                    DT_SINGLELINE | DT_EXPANDTABS | kAlign[int(alignment_)] | kLayout[int(verticalAlignment_)]);
}

void TPanel::Dispatch(TMessage& message) {
    switch (message.Msg) {
    // Caption and enabled changes repaint the panel; the message still goes on to the base class.
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default: break;
    }
    TCustomControl::Dispatch(message);
}

} // namespace vk
