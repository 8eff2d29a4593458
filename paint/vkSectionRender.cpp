/*
 * Renders one skin section into a new 32-bit bitmap of the given size: fills it with the parent
 * colour, then has PaintSection draw the section in the given state over it.
 */
#include "paint/vkSectionRender.h"

#include "paint/sGraphUtils.h"

namespace vk {

TvkBitmap RenderSection(const TvkSkin& skin, int sectionIndex, TSize size, int state, TColor parentColor) {
    TvkBitmap bmp = NewBitmap32(size.cx, size.cy);
    const TRect all = Rect(0, 0, size.cx, size.cy);
    FillPixels(bmp, all, parentColor);
    TvkSectionPaint request;
    request.Skin = &skin;
    request.Section = sectionIndex;
    request.Target = &bmp;
    request.State = state;
    request.Parent.FillColor = parentColor;
    PaintSection(request);
    return bmp;
}

} // namespace vk
