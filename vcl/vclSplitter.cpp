/*
 * Resizes one neighbouring control while the splitter is dragged. MouseDown finds the neighbour
 * and records the start point, the start size and the largest size allowed. MouseMove turns the
 * pointer's screen offset into a bounded size, offers it to OnCanResize and applies it. MouseUp
 * ends the drag and fires OnMoved. control_ is non-null only during a drag.
 */
#include "vcl/vclSplitter.h"

#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetAlign(TAlign::alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crSizeWE);
    SetControlStyle(csCaptureMouse);
}

// Left- and right-aligned splitters move horizontally and change widths; the others change
// heights.
bool TSplitter::Vertical() const { return Align() == TAlign::alLeft || Align() == TAlign::alRight; }

TControl* TSplitter::FindControl() const {
    TWinControl* parent = Parent();
    if (!parent || Align() == TAlign::alNone || Align() == TAlign::alClient)
        return nullptr;
    // The neighbour touches the splitter's edge that faces the aligned side.
    TPoint probe{};
    switch (Align()) {
    case TAlign::alLeft: probe = {Left() - 1, Top()}; break;
    case TAlign::alRight: probe = {Left() + Width(), Top()}; break;
    case TAlign::alTop: probe = {Left(), Top() - 1}; break;
    case TAlign::alBottom: probe = {Left(), Top() + Height()}; break;
    default: return nullptr;
    }
    // The neighbour must be visible, share the splitter's alignment and contain the probe point
    // one pixel outside the splitter: a left-aligned splitter at Left 100 probes x = 99, which
    // lies in a left-aligned panel spanning 0 to 100.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        if (probe.X >= c->Left() && probe.X < c->Left() + c->Width() && probe.Y >= c->Top() &&
            probe.Y < c->Top() + c->Height())
            return c;
    }
    return nullptr;
}

int TSplitter::BoundedSize(int delta) const {
    // Dragging towards the aligned side shrinks the control.
    const bool grows = Align() == TAlign::alLeft || Align() == TAlign::alTop;
    int size = startSize_ + (grows ? delta : -delta);
    size = std::min(size, maxSize_);
    // The lower bound is MinSize unless the room is smaller. A start of 100 with delta 50 on
    // alLeft gives 150, cut to a maxSize of 120; with maxSize 20 the result is 20 even though
    // MinSize is 30.
    return std::max(size, std::min(minSize_, maxSize_));
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TGraphicControl::MouseDown(button, shift, x, y);
    if (watch.Freed())
        return;
    if (button != TMouseButton::mbLeft || !(control_ = FindControl()))
        return;
    // Screen coordinates keep the delta correct even though the splitter itself moves as the
    // control resizes.
    downAt_ = ClientToScreen(TPoint{x, y});
    startSize_ = Vertical() ? control_->Width() : control_->Height();
    // Room: the control, plus what lies beyond the splitter, minus MinSize left there.
    const TRect client = Parent()->ClientRect();
    int beyond = 0;
    switch (Align()) {
    case TAlign::alLeft: beyond = client.Right - (Left() + Width()); break;
    case TAlign::alRight: beyond = Left() - client.Left; break;
    case TAlign::alTop: beyond = client.Bottom - (Top() + Height()); break;
    case TAlign::alBottom: beyond = Top() - client.Top; break;
    default: break;
    }
    // Example: a client right edge of 500 and a splitter at 100 with width 3 leave 397 beyond, so
    // a control 100 wide may grow to 100 + 397 - 30 = 467.
    maxSize_ = std::max(0, startSize_ + beyond - minSize_);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TGraphicControl::MouseMove(shift, x, y);
    if (watch.Freed())
        return;
    if (!control_)
        return;
    const TPoint at = ClientToScreen(TPoint{x, y});
    int size = BoundedSize(Vertical() ? at.X - downAt_.X : at.Y - downAt_.Y);
    bool accept = true;
    // The handler may change the size or refuse it; a refused move leaves the control as it is.
    if (OnCanResize)
        OnCanResize(this, size, accept);
    if (!accept)
        return;
    // Sizes are floored at zero whatever the handler returned.
    if (Vertical())
        control_->SetWidth(std::max(0, size));
    else
        control_->SetHeight(std::max(0, size));
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TGraphicControl::MouseUp(button, shift, x, y);
    if (watch.Freed())
        return;
    if (!control_ || button != TMouseButton::mbLeft)
        return;
    // Clearing control_ ends the drag, so later moves do nothing until the next left press.
    control_ = nullptr;
    if (OnMoved)
        OnMoved(this);
}

void TSplitter::Paint() {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
}

void TSplitter::SetBounds(int left, int top, int width, int height) {
    TGraphicControl::SetBounds(left, top, width, height);
    // Aligning is what tells a splitter its direction; the cursor follows it.
    if (Cursor() == crSizeWE || Cursor() == crSizeNS)
        SetCursor(Vertical() ? crSizeWE : crSizeNS);
}

} // namespace vk
