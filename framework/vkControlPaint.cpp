/*
 * Paints skin sections and borders into a host's bitmaps and copies the host's cached image to
 * device contexts. Section painting hands PaintSection a request built from the common data's
 * skin, section, textures and optional custom colour, then shifts hue and saturation.
 * RefreshCorners and PaintBorderFast read the parent's background again, either as a bitmap at the
 * host's offset or as a fill colour, so the border's see-through pixels show what lies behind the
 * host. The copy functions clip out child controls or child windows before blitting, so children
 * are not painted over.
 */
#include "framework/vkControlPaint.h"

#include "framework/sCommonData.h"
#include "framework/vkParentBackground.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

namespace {

// The host control's colour comes first, then the provided form's; with neither, the result is
// clKeyColor.
TColor HostOwnColor(const TsCommonData& data) {
    if (data.HostControl)
        return ColorToRGB(data.HostControl->Color());
    if (TCustomForm* form = data.ProvidedForm())
        return ColorToRGB(form->Color());
    return clKeyColor;
}

TvkSectionPaint RequestFor(const TsCommonData& data, const TCacheInfo& ci, TvkBitmap& bmp, TPoint offset, TRect rect,
                           int state, bool takeParent) {
    return TvkSectionPaint{.Skin = data.Skin(),
                           .Section = data.SectionIndex,
                           .Target = &bmp,
                           .Rect = rect,
                           .State = state,
                           .Parent = ci,
                           .Offset = offset,
                           .TakeParent = takeParent,
                           .Texture = data.TextureIndex,
                           .HotTexture = data.HotTextureIndex,
                           .CustomColor = data.CustomColor() ? HostOwnColor(data) : clKeyColor};
}

// Null when there is no skin or the border mask index is not valid in it, so callers can skip
// border work with one check.
const TsMaskData* BorderOf(const TsCommonData& data) {
    const TvkSkin* skin = data.Skin();
    return skin && skin->IsValidMaskIndex(data.BorderMaskIndex) ? &skin->Masks[std::size_t(data.BorderMaskIndex)]
                                                                : nullptr;
}

// The parent's pixel behind a pixel of the host's image, or nothing.
struct TParentPixels {
    TCacheInfo ci;
    TPoint at; // the host's place in the parent
    // A host pixel is mapped to the parent bitmap by adding the host's place and the cache offset:
    // x = 2 with at.X = 10 and ci.X = 5 reads column 17. The 64-bit sums cannot overflow, and
    // points outside the bitmap give false.
    bool Pixel(int x, int y, std::uint32_t& out) const {
        if (ci.Ready && ci.Bmp) {
            const std::int64_t px = std::int64_t(x) + at.X + ci.X, py = std::int64_t(y) + at.Y + ci.Y;
            if (px < 0 || py < 0 || px >= ci.Bmp->Width() || py >= ci.Bmp->Height())
                return false;
            out = ci.Bmp->Row32(int(py))[px] | 0xFF000000u;
            return true;
        }
        // Without a bitmap the fill colour is used, unless it is clKeyColor, which counts as no
        // background.
        if (ci.FillColor == clKeyColor)
            return false;
        // TColor keeps red in the low byte while the bitmap rows keep blue there, hence the swap;
        // alpha is forced opaque.
        out = SwapRB(std::uint32_t(ci.FillColor)) | 0xFF000000u;
        return true;
    }
};

// One corner of the border's state image (source, size w x h) put again
// over the parent's pixels at (x, y) of the cache.
void RefreshCorner(TvkBitmap& cache, const TvkBitmap& picture, TRect source, int maskRows, int x, int y,
                   const TParentPixels& parent) {
    // The corner is clipped to the cache. The check after it also requires the mask rows, which
    // lie maskRows below the image rows in the same picture, to fit.
    const int w = std::min<int>(source.Width(), cache.Width() - x);
    const int h = std::min<int>(source.Height(), cache.Height() - y);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || source.Left < 0 || source.Top < 0 ||
        source.Left + w > picture.Width() || source.Top + h + maskRows > picture.Height())
        return;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* img = picture.Row32(source.Top + row) + source.Left;
        const std::uint32_t* mask = maskRows ? picture.Row32(source.Top + row + maskRows) + source.Left : nullptr;
        std::uint32_t* d = cache.Row32(y + row) + x;
        for (int i = 0; i < w; ++i) {
            std::uint32_t behind = 0;
            // Pixels with no known parent pixel keep what the cache holds.
            if (!parent.Pixel(x + i, y + row, behind))
                continue;
            if (mask) {
                auto* s = reinterpret_cast<const std::uint8_t*>(img + i);
                auto* m = reinterpret_cast<const std::uint8_t*>(mask + i);
                auto* b = reinterpret_cast<const std::uint8_t*>(&behind);
                if (img[i] == kKeyPixel) {
                    d[i] = behind;
                    continue;
                }
                std::uint32_t blended = 0xFF000000u;
                auto* o = reinterpret_cast<std::uint8_t*>(&blended);
                // Each of the three colour bytes is blended by the mask byte of the same channel;
                // the alpha byte stays 255.
                for (int c = 0; c < 3; ++c)
                    o[c] = MaskedBlend(s[c], b[c], m[c]);
                d[i] = blended;
            } else if ((img[i] & 0xFFFFFFu) == kKeyPixel) {
                d[i] = behind;
            }
        }
    }
}

// The bitmap's pixels from (x, y) on to target of dc, the same as a BitBlt
// from a memory context holding it, without making that context: under some
// platforms making one costs more than the whole copy. The rows handed over
// start at y, so that the source's orientation cannot be mistaken.
void CopyPixelsToDC(TvkBitmap& bmp, int x, int y, HDC dc, TRect target) {
    // Negative origins and pixel formats other than 32-bit take the plain route through a memory
    // context.
    if (x < 0 || y < 0 || bmp.PixelFormat() != TPixelFormat::pf32bit) {
        TvkMemoryDC source(bmp);
        BitBlt(dc, target.Left, target.Top, target.Width(), target.Height(), source.Handle(), x, y, SRCCOPY);
        return;
    }
    // The copy is clipped to the bitmap: a 100-wide target read from x = 10 of an 80-wide bitmap
    // copies 70 columns.
    const int w = std::min(target.Width(), bmp.Width() - x), h = std::min(target.Height(), bmp.Height() - y);
    if (w <= 0 || h <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bmp.Width();
    info.bmiHeader.biHeight = -h; // row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GdiFlush(); // what GDI drew into the bitmap is in its pixels
    // The source y is 0 because the pixel pointer already starts at row y. The header's full width
    // means the rows from y on must follow one another in memory, each Width() * 4 bytes long.
    StretchDIBits(dc, target.Left, target.Top, w, h, x, 0, w, h, bmp.Row32(y), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

bool PaintControlSection(const TsCommonData& data, const TCacheInfo& ci, TvkBitmap& bmp, TPoint offset, TRect rect,
                         int state, bool takeParent) {
    const TvkSkin* skin = data.Skin();
    if (!skin || !skin->IsValidSectionIndex(data.SectionIndex))
        return false;
    const bool border = PaintSection(RequestFor(data, ci, bmp, offset, rect, state, takeParent));
    // The shift happens only when a border was drawn or the section is opaque in the state; states
    // above 1 use state 1's transparency. The shift covers the whole bmp, not only rect.
    const bool shift = border || data.Transparency(std::min(state, 1)) == 0;
    if (shift && data.HUEOffset() != 0)
        RotateHueOfBitmap(bmp, data.HUEOffset());
    if (shift && data.Saturation() != 0)
        ShiftSaturationOfBitmap(bmp, data.Saturation());
    return border;
}

void PaintControlSectionOnParent(const TsCommonData& data, TControl* parent, TvkBitmap& bmp, TPoint offset,
                                 TRect rect, int state) {
    TvkBackgroundInfo info;
    RequestControlBackground(info, parent, false);
    PaintSection(RequestFor(data, InfoToCacheInfo(info), bmp, offset, rect, state, true));
}

void RefreshCorners(const TsCommonData& data, int state) {
    const TsMaskData* border = BorderOf(data);
    TvkBitmap* cache = data.Cache();
    TControl* host = data.HostControl;
    const TvkSkin* skin = data.Skin();
    if (!border || !cache || cache->Empty() || !host || !skin)
        return;
    const TvkBitmap& picture = skin->ItemSource(*border);
    if (picture.Empty())
        return;
    // A mask with its own picture and no frame count uses the whole picture: the upper half is the
    // image and the lower half its mask.
    const bool wholeImage = border->OwnPicture && border->FrameCount == 0;
    const int frames = wholeImage ? 1 : border->FrameCount;
    const int maskRows = wholeImage ? picture.Height() / 2 : border->MaskRows;
    const TRect item = wholeImage ? Rect(0, 0, picture.Width(), picture.Height() / 2) : border->ItemRect;
    const int frameWidth = wholeImage ? item.Width() : MaskFrameWidth(*border);
    const int frameHeight = wholeImage ? item.Height() : MaskFrameHeight(*border);
    if (frames <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return;
    // The state picks one of the frames laid side by side, clamped to those present: with
    // frameWidth 30 and state 2, x0 = item.Left + 60.
    const int s = std::clamp(state, 0, frames - 1);
    const int x0 = item.Left + s * frameWidth, y0 = item.Top;
    const int l = border->WL, t = border->WT, r = border->WR, b = border->WB;
    const int w = host->Width(), h = host->Height();
    TParentPixels parent{ParentCacheInfo(data), {host->Left(), host->Top()}};
    // Corners are refreshed top-left, bottom-left, bottom-right, then top-right. Each is as large
    // as the two margins that meet there and is placed at the matching corner of the host's w x h
    // image.
    RefreshCorner(*cache, picture, Bounds(x0, y0, l, t), maskRows, 0, 0, parent);
    RefreshCorner(*cache, picture, Bounds(x0, y0 + frameHeight - b, l, b), maskRows, 0, h - b, parent);
    RefreshCorner(*cache, picture, Bounds(x0 + frameWidth - r, y0 + frameHeight - b, r, b), maskRows, w - r, h - b,
                  parent);
    RefreshCorner(*cache, picture, Bounds(x0 + frameWidth - r, y0, r, t), maskRows, w - r, 0, parent);
}

void PaintBorderFast(TRect rect, int frameWidth, TRect& client, int state, const TsCommonData& data) {
    // client stays rect until the border is drawn, so an early return leaves the whole rect as
    // client.
    client = rect;
    const TsMaskData* border = BorderOf(data);
    TvkBitmap* cache = data.Cache();
    if (!border || !cache || cache->Empty())
        return;
    const TColor colour = BackgroundColor(data, state);
    TControl* host = data.HostControl;
    TvkBackgroundInfo info;
    if (host && host->Parent())
        RequestControlBackground(info, host->Parent(), false);
    const TCacheInfo ci = InfoToCacheInfo(info);
    // With mask rows, the frame area is first set to the parent's cached pixels at the host's
    // place, or to the background colour when the parent gives no cached bitmap.
    if (border->MaskRows > 0) {
        if (info.BgType == TvkBgKind::btCache && info.Bmp && host)
            CopyPixels(*cache, rect, *info.Bmp, TPoint{rect.Left + host->Left() + ci.X, rect.Top + host->Top() + ci.Y});
        else
            FillFramePixels(*cache, rect, colour, border->WL, border->WT, border->WR, border->WB);
    }
    TCacheInfo moved = ci;
    if (host) {
        moved.X += host->Left();
        moved.Y += host->Top();
    }
    DrawSkinRect(*cache, rect, moved, *border, state, true);
    client = Rect(rect.Left + border->WL, rect.Top + border->WT, rect.Right - border->WR, rect.Bottom - border->WB);
    if (frameWidth > 0) {
        // A side's band is frameWidth, capped by the size left after the opposite margin, minus
        // its own margin, and never negative: with frameWidth 6 and margins of 2, a width of 100
        // gives 4 and a width of 5 gives 1.
        auto band = [frameWidth](int margin, int size, int opposite) {
            return std::max(0, std::min(frameWidth, size - opposite) - margin);
        };
        const int left = band(border->WL, rect.Width(), border->WR), right = band(border->WR, rect.Width(), border->WL);
        const int top = band(border->WT, rect.Height(), border->WB), bottom = band(border->WB, rect.Height(), border->WT);
        FillFramePixels(*cache, client, colour, left, top, right, bottom);
    }
}

void PaintSectionToDC(const RoZiroVudediz* manager, int sectionIndex, std::string_view sectionName,
                      const TCacheInfo& ci, HDC dc, TPoint offset, TRect rect, int state, bool takeParent) {
    if (!manager || !manager->Active() || !dc || rect.IsEmpty())
        return;
    const TvkSkin& skin = manager->Skin();
    // An invalid index falls back to a lookup by name; if that is still invalid, nothing is
    // painted.
    if (!skin.IsValidSectionIndex(sectionIndex))
        sectionIndex = skin.SectionIndexOf(sectionName);
    if (!skin.IsValidSectionIndex(sectionIndex))
        return;
    TvkBitmap work(rect.Width(), rect.Height());
    PaintSection(TvkSectionPaint{.Skin = &skin,
                                 .Section = sectionIndex,
                                 .Target = &work,
                                 .State = state,
                                 .Parent = ci,
                                 .Offset = offset,
                                 .TakeParent = takeParent});
    TSavedDC saved(dc);
    TvkMemoryDC source(work);
    BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), source.Handle(), 0, 0, SRCCOPY);
}

void CopyCacheToDC(TControl* host, const TsCommonData& data, TRect src, int dx, int dy, bool refreshCorners, HDC dc,
                   TRect target) {
    TvkBitmap* cache = data.Cache();
    if (!cache || cache->Empty() || !dc)
        return;
    if (refreshCorners)
        RefreshCorners(data, 0);
    TSavedDC saved(dc);
    IntersectClipRect(dc, target.Left, target.Top, target.Right, target.Bottom);
    // Only windowed containers have children. Each visible child that overlaps target after moving
    // by dx, dy is cut out of the clip.
    if (auto* container = dynamic_cast<TWinControl*>(host)) {
        for (int i = 0; i < container->ControlCount(); ++i) {
            TControl* child = container->Controls(i);
            if (!child->Visible())
                continue;
            TRect r = child->BoundsRect();
            r.Offset(dx, dy);
            if (!r.Intersects(target))
                continue;
            ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        }
    }
    CopyPixelsToDC(*cache, src.Left, src.Top, dc, target);
}

void CopyCacheToWindowDC(HWND host, TvkBitmap& cache, TRect src, int dx, int dy, HDC dc, TRect target,
                         const TvkSkin* skin) {
    // These left, top, right and bottom band widths are used when the skin has no valid GROUPBOX
    // border.
    TRect bands = Rect(8, 16, 8, 8);
    if (const int group = skin ? skin->SectionIndexOf("GROUPBOX") : -1; group >= 0) {
        const int item = skin->Sections[std::size_t(group)].BorderItem;
        if (skin->IsValidMaskIndex(item)) {
            const TsMaskData& m = skin->Masks[std::size_t(item)];
            bands = Rect(m.WL, m.WT, m.WR, m.WB);
        }
    }
    if (cache.Empty() || !dc)
        return;
    TSavedDC saved(dc);
    IntersectClipRect(dc, target.Left, target.Top, target.Right, target.Bottom);
    // Children are walked in z-order from the top, and their screen rectangles are mapped into the
    // host's client coordinates.
    for (HWND child = host ? GetTopWindow(host) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
        wchar_t cls[16]{};
        GetClassNameW(child, cls, 16);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE), ex = GetWindowLongPtrW(child, GWL_EXSTYLE);
        const bool groupBox = lstrcmpiW(cls, L"Button") == 0 && (style & 0x0F) == BS_GROUPBOX && !(ex & WS_EX_CLIENTEDGE);
        if (groupBox) {
            // A group box covers only its frame bands; its inside shows the cache.
            ExcludeClipRect(dc, r.left + dx, r.top + dy, r.right + dx, r.top + dy + bands.Top);
            ExcludeClipRect(dc, r.left + dx, r.top + dy, r.left + dx + bands.Left, r.bottom + dy);
            ExcludeClipRect(dc, r.right + dx - bands.Right, r.top + dy, r.right + dx, r.bottom + dy);
            ExcludeClipRect(dc, r.left + dx, r.bottom + dy - bands.Bottom, r.right + dx, r.bottom + dy);
            continue;
        }
        ExcludeClipRect(dc, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
    }
    TvkMemoryDC source(cache);
    BitBlt(dc, target.Left, target.Top, target.Width(), target.Height(), source.Handle(), src.Left, src.Top, SRCCOPY);
}

} // namespace vk
