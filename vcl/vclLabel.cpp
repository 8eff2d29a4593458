/*
 * Draws a caption with alignment, vertical layout, word wrap and accelerator handling, and with
 * AutoSize on resizes itself to the measured text. TextFlags gives the text flags used both by
 * AdjustBounds, which measures, and by Paint, which draws, so both lay the text out alike. Each
 * setter stores its value, then re-measures, repaints or both; font and text changes arrive in
 * Dispatch, which also focuses FocusControl when its accelerator is pressed.
 */
#include "vcl/vclLabel.h"

#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

unsigned TCustomLabel::TextFlags() const {
    // Indexed by the alignment's value, so the entries must follow TAlignment's order: left,
    // right, centre.
    static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    unsigned flags = kAlign[int(alignment_)] | DT_EXPANDTABS;
    flags |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    return flags;
}

void TCustomLabel::AdjustBounds() {
    // Skipped while loading, since Loaded calls it once properties are set, and while destroying;
    // without a DC nothing can be measured.
    if (!autoSize_ || HasState(csLoading | csDestroying))
        return;
    TCanvas& canvas = Canvas();
    HDC dc = canvas.Handle();
    if (!dc)
        return;
    if (!SameFont(canvas.Font(), Font()))
        canvas.Font().Assign(&Font());
    const std::string caption = Caption();
    // An empty caption is measured as one space so the label keeps the height of a line.
    const std::string text = caption.empty() ? std::string(1, ' ') : caption;
    const TRect padding = TextPadding();
    const int across = padding.Left + padding.Right;
    // With word wrap the width is fixed and DT_CALCRECT finds the height of the wrapped text;
    // without it, width 0 lets the single line set the width.
    TRect r = Rect(0, 0, wordWrap_ ? std::max(Width() - across, 1) : 0, 0);
    canvas.TextRect(r, text, TextFlags() | DT_CALCRECT);
    r.Right += across;
    r.Bottom += padding.Top + padding.Bottom;
    int left = Left();
    // Keeps the text's anchor: a 65-wide right-justified label shrinking to 45 moves left by 20, a
    // centred one by 10.
    if (alignment_ == TAlignment::taRightJustify)
        left += Width() - r.Width();
    else if (alignment_ == TAlignment::taCenter)
        left += (Width() - r.Width()) / 2;
    SetBounds(wordWrap_ ? Left() : left, Top(), r.Width(), r.Height());
}

void TCustomLabel::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    if (!transparent_) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.FillRect(client);
    }
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect r = client;
    const unsigned flags = TextFlags();
    if (layout_ != TTextLayout::tlTop) {
        TRect measured = r;
        canvas.TextRect(measured, Caption(), flags | DT_CALCRECT);
        // Example: client height 17 and text 13 high move the top down 4 for bottom layout and 2
        // for centre.
        const int offset = layout_ == TTextLayout::tlBottom ? r.Height() - measured.Height()
                                                             : (r.Height() - measured.Height()) / 2;
        r.Top += offset;
    }
    if (!Enabled()) {
        // The classic embossed look of disabled text.
        TRect shifted = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        canvas.Font().SetColor(clBtnHighlight);
        canvas.TextRect(shifted, Caption(), flags);
        // The caption below is then drawn in shadow colour, one pixel up-left of the highlight
        // copy.
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.TextRect(r, Caption(), flags);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == focusControl_)
        focusControl_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == layout_)
        return;
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == transparent_)
        return;
    transparent_ = value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == showAccelChar_)
        return;
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

// FreeNotification makes Notification clear the pointer when the control is freed.
void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    if (control)
        FreeNotification(control);
}

void TCustomLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // A new caption or font changes the measured size, so bounds are recomputed before
        // repainting.
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR: {
        // "&Name" makes Alt+N (or N where no control wants characters) focus the control.
        if (showAccelChar_ && focusControl_ && Enabled() && IsAccel(unsigned(message.WParam), Caption()) &&
            focusControl_->CanFocus()) {
            focusControl_->SetFocus();
            // Result 1 marks the character as handled; returning here keeps the inherited Dispatch
            // from seeing it.
            message.Result = 1;
            return;
        }
        break;
    }
    default: break;
    }
    TGraphicControl::Dispatch(message);
}

} // namespace vk
