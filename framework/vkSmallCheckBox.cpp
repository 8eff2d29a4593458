/*
 * Draws the small list check box into a 32-bit cached image. When the skin has a valid small glyph
 * for the state, that glyph is centred in the rectangle. Otherwise the platform's check box is
 * centred in a column two pixels wider, drawn over the parent's pixels or a fill colour.
 * SmallCheckBoxSize reports that same wider column, so layout and drawing agree.
 */
#include "framework/vkSmallCheckBox.h"

#include "paint/sGraphUtils.h"
#include "paint/vkClip.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"
#include "vcl/vclGraphics.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

// The platform's predefined bitmap of check-box images: four across, three down.
constexpr WORD kCheckBoxesBitmap = 0x7FF7;

// Any state other than checked or grayed takes the unchecked index; null here sends
// DrawSmallCheckBox to the platform path.
const TsMaskData* SmallGlyph(const RoZiroVudediz* manager, int checkState) {
    if (!manager)
        return nullptr;
    const TvkSkin& skin = manager->Skin();
    const int index = checkState == scChecked  ? skin.Indices.SmallCheckedItem
                      : checkState == scGrayed ? skin.Indices.SmallGrayedItem
                                               : skin.Indices.SmallUncheckedItem;
    return skin.IsValidMaskIndex(index) ? &skin.Masks[std::size_t(index)] : nullptr;
}

// The part of the parent's image that lies under column.
void CopyBackground(TvkBitmap& bmp, TRect column, const TCacheInfo& ci) {
    const TvkBitmap& parent = *ci.Bmp;
    // Pixels are copied 4 bytes each, so any other parent format leaves the column unchanged.
    if (parent.PixelFormat() != TPixelFormat::pf32bit)
        return;
    // Column coordinates plus ci's offset give the place in the parent; the sums are widened to 64
    // bits so large offsets cannot overflow int.
    const TBlockPlace from = PlaceIn(parent, std::int64_t(column.Left) + ci.X, std::int64_t(column.Top) + ci.Y),
                      to = PlaceIn(bmp, column.Left, column.Top);
    const TBlockCut cut = CutBlock(column.Width(), column.Height(), {from, to});
    if (cut.Empty())
        return;
    for (int row = 0; row < cut.Height; ++row)
        std::memmove(bmp.Row32(cut.Y(to) + row) + cut.X(to), parent.Row32(cut.Y(from) + row) + cut.X(from),
                     std::size_t(cut.Width) * 4);
}

void DrawPlatformCheckBox(TRect rect, int checkState, bool enabled, const TCacheInfo& ci, TvkBitmap& bmp) {
    const TSize box = PlatformCheckBoxSize();
    const int columnWidth = box.cx + 2;
    // A 13-pixel box gives a 15-wide column; in a 21-wide rect at Left 0 that column starts at x 3
    // and spans rect's full height.
    const TRect column = Bounds(rect.Left + (rect.Width() - columnWidth) / 2, rect.Top, columnWidth, rect.Height());
    if (ci.Ready && ci.Bmp)
        CopyBackground(bmp, column, ci);
    else if (ci.FillColor != clKeyColor)
        FillPixels(bmp, column, ColorToRGB(ci.FillColor));

    UINT state = DFCS_BUTTONCHECK;
    if (checkState == scChecked)
        state |= DFCS_CHECKED;
    else if (checkState == scGrayed)
        state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!enabled)
        state |= DFCS_INACTIVE;
    // The box is centred in the column: 13 pixels in the 15-wide column at x 3 start at x 4.
    const TRect at = Bounds(column.Left + (columnWidth - box.cx) / 2, column.Top + (column.Height() - box.cy) / 2,
                            box.cx, box.cy);
    {
        // The braces end dc's lifetime before the alpha pass, after GdiFlush has landed GDI's
        // drawing in bmp; with no handle nothing is drawn or made opaque.
        TvkMemoryDC dc(bmp);
        if (!dc.Handle())
            return;
        RECT r{at.Left, at.Top, at.Right, at.Bottom};
        DrawFrameControl(dc.Handle(), &r, DFC_BUTTON, state);
        GdiFlush();
    }
    // GDI writes no alpha; the drawn box is opaque in the cached image.
    SetZudevInRect(bmp, Rect(std::max(at.Left, 0), std::max(at.Top, 0), std::min(at.Right, bmp.Width()),
                             std::min(at.Bottom, bmp.Height())),
                   255, false);
}

} // namespace

TSize PlatformCheckBoxSize() {
    // Built once per process; the bitmap holds four images across and three down, so a 52 by 39
    // bitmap, for example, gives 13 by 13.
    static const TSize size = [] {
        TBitmapHandle checks(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kCheckBoxesBitmap)));
        BITMAP info{};
        if (!checks.Get() || !GetObjectW(checks.Get(), sizeof(info), &info))
            return TSize{13, 13}; // the classic size, should the platform not have the bitmap
        return TSize{info.bmWidth / 4, info.bmHeight / 3};
    }();
    return size;
}

TSize SmallCheckBoxSize(const RoZiroVudediz* manager) {
    if (manager && manager->Active()) {
        const TvkSkin& skin = manager->Skin();
        const int index = skin.Indices.SmallCheckedItem;
        if (skin.IsValidMaskIndex(index)) {
            const TsMaskData& glyph = skin.Masks[std::size_t(index)];
            return TSize{MaskFrameWidth(glyph) + 2, MaskFrameHeight(glyph)};
        }
    }
    return PlatformCheckBoxSize();
}

void DrawSmallCheckBox(TRect rect, int checkState, bool enabled, const RoZiroVudediz* manager, const TCacheInfo& ci,
                       TvkBitmap& bmp) {
    if (bmp.Empty() || bmp.PixelFormat() != TPixelFormat::pf32bit || rect.IsEmpty())
        return;
    if (const TsMaskData* glyph = SmallGlyph(manager, checkState)) {
        const TPoint at{rect.Left + (rect.Width() - MaskFrameWidth(*glyph)) / 2,
                        rect.Top + (rect.Height() - MaskFrameHeight(*glyph)) / 2};
        DrawSkinGlyph(bmp, at, 0, ci, *glyph, 1);
        return;
    }
    DrawPlatformCheckBox(rect, checkState, enabled, ci, bmp);
}

} // namespace vk
