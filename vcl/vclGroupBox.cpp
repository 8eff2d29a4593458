/*
 * Builds the group box, measures its caption and paints it, and handles its messages.
 * CaptionHeight measures the font's height through a memory DC. Both AdjustClientRect and Paint
 * use that height, so children start below the caption and the frame's top edge runs through it.
 * Dispatch repaints on text or enabled changes, realigns children when the font changes, and takes
 * the caption's accelerator.
 */
#include "vcl/vclGroupBox.h"

#include "vcl/vclText.h"

namespace vk {

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks |
                    csReplicatable);
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
}

int TGroupBox::CaptionHeight() const {
    // Font() is reached through a non-const reference, because this method is const.
    auto& self = const_cast<TGroupBox&>(*this);
    TMemoryDC dc;
    TSelectObject font(dc.Get(), self.Font().Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight;
}

TRect TGroupBox::AdjustClientRect(TRect rect) const {
    rect.Top += CaptionHeight();
    rect.Left += 2;
    rect.Right -= 2;
    rect.Bottom -= 2;
    return rect;
}

void TGroupBox::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(&Font());
    const int textHeight = CaptionHeight();
    HDC dc = canvas.Handle();
    // Starting the frame at half the caption height runs the etched line through the caption's
    // middle; a height of 16 puts the top edge at y 8.
    RECT frame{0, textHeight / 2, ClientWidth(), ClientHeight()};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = Caption();
    if (caption.empty())
        return;
    TRect text = Rect(0, 0, 0, 0);
    // DT_CALCRECT only measures; the real box is then placed 8 pixels in and given the full
    // caption height.
    canvas.TextRect(text, caption, DT_SINGLELINE | DT_CALCRECT);
    text = Bounds(8, 0, text.Width(), textHeight);
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    // The solid fill in the control's colour blanks the frame line behind the caption.
    canvas.FillRect(text);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    canvas.TextRect(text, caption, DT_SINGLELINE);
}

void TGroupBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(message);
        Realign(); // the caption's height moves the client area
        return;
    case CM_DIALOGCHAR: {
        // "&Name" moves the focus into the group.
        if (IsAccel(unsigned(message.WParam), Caption()) && CanFocus()) {
            SelectNext(this, true, true);
            // Result 1 marks the character as taken.
            message.Result = 1;
            return;
        }
        break;
    }
    default: break;
    }
    TCustomControl::Dispatch(message);
}

} // namespace vk
