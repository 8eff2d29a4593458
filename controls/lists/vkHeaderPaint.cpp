/*
 * Paints the items of a native header control from the skin through custom draw. CustomDraw asks
 * for item and post-paint notifications, paints each item that is not owner-drawn itself and skips
 * the default drawing, then after painting fills the strip right of the last item as a blank item.
 * PaintItem builds each item off-screen: the host's colour, the skin section with key-coloured
 * pixels put back to that colour, then the sort arrow, the image list picture and the text read
 * from the header, and finally copies the result to the DC. Section picks COLHEADER, then BUTTON,
 * and otherwise only the background is painted.
 */
#include "controls/lists/vkHeaderPaint.h"

#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclWinControl.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

namespace {

// One line, centred vertically, ampersands shown as they are, and an ellipsis when the text is
// cut.
constexpr unsigned kHeaderText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
// In wide characters; cchTextMax below is one less, so the text always ends in a terminator.
constexpr int kTextLength = 512;
constexpr int kTextMargin = 6;

// Items beyond these are not real headers: nothing is allocated for them.
bool PaintableSize(const TRect& rect) {
    // Caps each bitmap at 16384 by 1024 pixels.
    return !rect.IsEmpty() && rect.Width() <= 16384 && rect.Height() <= 1024;
}

} // namespace

int TvkHeaderPainter::Section() const {
    const TvkSkin* skin = data_.Skin();
    // -1 without a skin or when neither section exists.
    if (!skin)
        return -1;
    const int own = skin->SectionIndexOf("COLHEADER");
    if (skin->IsValidSectionIndex(own))
        return own;
    const int button = skin->SectionIndexOf("BUTTON");
    return skin->IsValidSectionIndex(button) ? button : -1;
}

void TvkHeaderPainter::PaintItem(HWND header, HDC dc, int index, TRect rect, int state) const {
    const TvkSkin* skin = data_.Skin();
    const int section = Section();
    if (!skin || !PaintableSize(rect))
        return;
    const TColor back = ColorToRGB(host_.Color());
    const TRect whole = Rect(0, 0, rect.Width(), rect.Height());
    // The background is kept apart so key-coloured pixels can be restored from it after the
    // section paint.
    TvkBitmap under(rect.Width(), rect.Height());
    FillPixels(under, whole, back);
    TvkBitmap bmp(rect.Width(), rect.Height());
    CopyPixels(bmp, whole, under, TPoint{});
    if (section >= 0) {
        TvkSectionPaint request;
        request.Skin = skin;
        request.Section = section;
        request.Target = &bmp;
        // The state is clamped to the section's states: pressed state 2 on a two-state section
        // gives 1, and a section with no states gives 0.
        request.State = std::min(state, std::max(skin->Sections[std::size_t(section)].States - 1, 0));
        // See-through parts show the host's own colour, the key-coloured
        // pixels along the border item's edges too.
        request.Parent.FillColor = back;
        PaintSection(request);
        ReplaceKeyedPixels(bmp, whole, under, TPoint{});
    }
    TvkMemoryDC memory(bmp);
    // The post-paint strip passes index -1: background only, no text.
    if (index >= 0) {
        wchar_t text[kTextLength] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
        item.pszText = text;
        item.cchTextMax = kTextLength - 1;
        // The buffer and item start zeroed, so a failed call leaves empty text, no arrow and left
        // alignment.
        SendMessageW(header, HDM_GETITEMW, WPARAM(index), LPARAM(&item));
        TRect textRect = Rect(kTextMargin, 0, bmp.Width() - kTextMargin, bmp.Height());
        // A sorted column shows the scroll buttons' arrow: down for descending.
        const int arrow = (item.fmt & HDF_SORTDOWN) ? skin->Indices.ScrollBtnBottomGlyph
                          : (item.fmt & HDF_SORTUP) ? skin->Indices.ScrollBtnTopGlyph
                                                    : -1;
        if (skin->IsValidMaskIndex(arrow)) {
            const TsMaskData& m = skin->Masks[std::size_t(arrow)];
            const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
            // A 10-pixel arrow on a 100-pixel item sits at x 86, and the text then ends at 82.
            DrawSkinGlyph(bmp, TPoint{bmp.Width() - w - 4, (bmp.Height() - h) / 2}, 0, MakeCacheInfo(bmp), m, 1);
            textRect.Right = std::max(textRect.Left, bmp.Width() - w - 8);
        }
        const auto images = HIMAGELIST(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
        int imageWidth = 0, imageHeight = 0;
        // A picture is drawn only when the item asks for one, its index is in range and the list
        // gives its size; the text then moves right by the width plus 4, never past its right
        // edge.
        if (images && (item.fmt & HDF_IMAGE) && item.iImage >= 0 && item.iImage < ImageList_GetImageCount(images) &&
            ImageList_GetIconSize(images, &imageWidth, &imageHeight)) {
            ImageList_Draw(images, item.iImage, memory.Handle(), textRect.Left, (bmp.Height() - imageHeight) / 2,
                           ILD_TRANSPARENT);
            textRect.Left = std::min(textRect.Right, textRect.Left + imageWidth + 4);
        }
        TCanvas canvas;
        canvas.SetHandle(memory.Handle());
        canvas.Font().Assign(&host_.Font());
        SetBkMode(memory.Handle(), TRANSPARENT);
        const unsigned align = (item.fmt & HDF_RIGHT) ? DT_RIGHT : (item.fmt & HDF_CENTER) ? DT_CENTER : DT_LEFT;
        // Hot and pressed items, state above 0, both use the hot text colours.
        WriteSectionText(canvas, Narrow(text), host_.Enabled(), data_.SkinManager(), state > 0, section,
                         kHeaderText | align, textRect);
        canvas.SetHandle(nullptr);
    }
    BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), memory.Handle(), 0, 0, SRCCOPY);
}

bool TvkHeaderPainter::CustomDraw(const NMCUSTOMDRAW& draw, LRESULT& result) const {
    // Without a skin the notification is not handled.
    if (!data_.Skin())
        return false;
    switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
        result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return true;
    case CDDS_ITEMPREPAINT: {
        // Sections the program draws itself stay its own.
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        if (SendMessageW(draw.hdr.hwndFrom, HDM_GETITEMW, WPARAM(draw.dwItemSpec), LPARAM(&item)) &&
            (item.fmt & HDF_OWNERDRAW)) {
            result = CDRF_DODEFAULT;
            return true;
        }
        // 2 pressed, 1 hot, 0 normal, the order PaintItem clamps.
        const int state = (draw.uItemState & CDIS_SELECTED) ? 2 : (draw.uItemState & CDIS_HOT) ? 1 : 0;
        PaintItem(draw.hdr.hwndFrom, draw.hdc, int(draw.dwItemSpec),
                  Rect(draw.rc.left, draw.rc.top, draw.rc.right, draw.rc.bottom), state);
        result = CDRF_SKIPDEFAULT;
        return true;
    }
    case CDDS_POSTPAINT: {
        HWND header = draw.hdr.hwndFrom;
        RECT client{};
        GetClientRect(header, &client);
        int right = 0;
        const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        // The right edge of the rightmost item.
        for (int i = 0; i < count; ++i) {
            RECT r{};
            if (SendMessageW(header, HDM_GETITEMRECT, WPARAM(i), LPARAM(&r)))
                right = std::max(right, int(r.right));
        }
        // Any strip past the last item is painted as a blank item in the normal state.
        if (right < client.right)
            PaintItem(header, draw.hdc, -1, Rect(right, 0, client.right, client.bottom), 0);
        result = CDRF_DODEFAULT;
        return true;
    }
    default:
        return false;
    }
}

} // namespace vk
