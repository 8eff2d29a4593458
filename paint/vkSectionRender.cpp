#include "paint/vkSectionRender.h"

#include "paint/sGraphUtils.h"

namespace vk {

TvkBitmap RenderSection(const TvkSkin& skin, int sectionIndex, TSize size, int state, TColor parentColor) {
    TvkBitmap bmp = NewBitmap32(size.cx, size.cy);
    const TRect all = Rect(0, 0, size.cx, size.cy);
    FillPixels(bmp, all, parentColor);
    TCacheInfo parent;
    parent.FillColor = parentColor;
    PaintSection(TvkSectionPaint{.Skin = &skin, .Section = sectionIndex, .Target = &bmp, .State = state, .Parent = parent});
    return bmp;
}

} // namespace vk
