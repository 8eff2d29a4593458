#pragma once
// The shape: a graphic control that draws a rectangle, square, rounded
// rectangle or square, ellipse or circle with its own pen and brush.

#include "vcl/vclControl.h"

namespace vk {

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
    VK_CLASS(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* owner);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    // The rectangle the figure is drawn in: inside the pen, square kinds centred.
    TRect FigureRect();

protected:
    void Paint() override;

private:
    TShapeType shape_ = TShapeType::stRectangle;
    TPen pen_;
    TBrush brush_;
};

} // namespace vk
