/*
 * Draws one of six figures with a pen and brush that belong to the control. FigureRect sets the
 * drawing rectangle from the pen width and the shape kind, and Paint copies the pen and brush onto
 * the canvas before drawing in that rectangle.
 */
#include "vcl/vclShape.h"

#include <algorithm>

namespace vk {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 65, 65);
    // Any change to the pen or brush repaints the shape.
    pen_.OnChange = [this](TObject*) { Invalidate(); };
    brush_.OnChange = [this](TObject*) { Invalidate(); };
}

void TShape::SetShape(TShapeType value) {
    if (value == shape_)
        return;
    shape_ = value;
    Invalidate();
}

TRect TShape::FigureRect() {
    // GDI centres a wide pen on the outline: start half a pen in, so it stays inside.
    const int penWidth = pen_.Style() == TPenStyle::psClear ? 0 : pen_.Width();
    const int x = penWidth / 2;
    // With width 65, a pen of 4 starts at 2 and is 62 wide. A pen of 1 keeps 65, and a clear pen
    // takes 64 through the step below.
    int w = Width() - penWidth + 1, h = Height() - penWidth + 1;
    if (penWidth == 0) {
        --w;
        --h;
    }
    w = std::max(0, w);
    h = std::max(0, h);
    TRect r = Bounds(x, x, w, h);
    if (shape_ == TShapeType::stSquare || shape_ == TShapeType::stRoundSquare || shape_ == TShapeType::stCircle) {
        const int side = std::min(w, h);
        // In a 65 by 40 area a square kind gets side 40, moved right by 12.
        r = Bounds(x + (w - side) / 2, x + (h - side) / 2, side, side);
    }
    return r;
}

void TShape::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Pen().Assign(&pen_);
    canvas.Brush().Assign(&brush_);
    const TRect r = FigureRect();
    switch (shape_) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare: canvas.Rectangle(r); break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        // Corners are rounded by a quarter of the shorter side.
        const int corner = std::min(r.Width(), r.Height()) / 4;
        canvas.RoundRect(r, corner, corner);
        break;
    }
    case TShapeType::stEllipse:
    case TShapeType::stCircle: canvas.Ellipse(r); break;
    }
}

} // namespace vk
