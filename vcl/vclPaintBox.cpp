/*
 * Paint sets the canvas font and brush from the control, then calls OnPaint.
 */
#include "vcl/vclPaintBox.h"

namespace vk {

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    Canvas().Font().Assign(&Font());
    Canvas().Brush().SetColor(Color());
    if (OnPaint)
        OnPaint(this);
}

} // namespace vk
