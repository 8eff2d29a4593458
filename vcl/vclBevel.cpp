/*
 * Draws a bevel as one-pixel lines in the button shadow and highlight colours. Shape picks a box,
 * an etched frame, a two-line edge on one side, or nothing; Style swaps which colour goes on the
 * top and left. Each setter repaints only when its value changes, and Paint reads the current size
 * every time.
 */
#include "vcl/vclBevel.h"

namespace vk {

// Starts replicatable, at 50 by 50 pixels.
TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
    if (value == shape_)
        return;
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
    if (value == style_)
        return;
    style_ = value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas& canvas = Canvas();
    // A lowered bevel is dark on the top and left; a raised one light there.
    const TColor first = style_ == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = style_ == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width(), h = Height();
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        canvas.Pen().SetColor(color);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    auto box = [&](int left, int top, int right, int bottom, TColor topLeft, TColor bottomRight) {
        // The four edges run left up, top across, right down and bottom back. Each starts where
        // the one before ended, and LineTo leaves out its end point, so every corner pixel is
        // still painted by the next line.
        line(topLeft, left, bottom - 1, left, top);
        line(topLeft, left, top, right - 1, top);
        line(bottomRight, right - 1, top, right - 1, bottom - 1);
        line(bottomRight, right - 1, bottom - 1, left - 1, bottom - 1);
    };
    canvas.Pen().SetWidth(1);
    switch (shape_) {
    case TBevelShape::bsBox: box(0, 0, w, h, first, second); break;
    case TBevelShape::bsFrame:
        // Two boxes one pixel apart give the etched look.
        box(0, 0, w - 1, h - 1, first, first);
        box(1, 1, w, h, second, second);
        break;
    case TBevelShape::bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case TBevelShape::bsBottomLine:
        // The two lines sit in the last two rows; at a height of 50 those are rows 48 and 49.
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case TBevelShape::bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case TBevelShape::bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case TBevelShape::bsSpacer: break;
    }
}

} // namespace vk
