/*
 * Wrappers for static texts, icons, links, panels, tab sheets and size grips, all painted whole
 * from the cached image. While skinned, TvkPaintedWnd answers WM_PAINT and WM_PRINTCLIENT through
 * PaintFromCache and swallows background erasing. After text, enable or image changes it
 * invalidates the window so the next paint shows the change. The subclasses fill the cache with
 * the parent's pixels through CopyParentPixels or with their section, then draw text, an image or
 * the grip on top. TvkEdgeWnd also draws its non-client edge from the "EDIT" section.
 */
#include "windows/wrappers/vkPanelWnds.h"

#include "framework/vkControlPaint.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclPanel.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

// The rectangle is clamped to the cache first. Example: (-5,2,50,40) on a 30x30 cache becomes
// (0,2,30,30); an empty result draws nothing.
void CopyParentPixels(TvkBitmap& cache, TRect rect, const TCacheInfo& ci, TPoint place) {
    rect = Rect(std::max(0, rect.Left), std::max(0, rect.Top), std::min(cache.Width(), rect.Right),
                std::min(cache.Height(), rect.Bottom));
    if (rect.IsEmpty())
        return;
    if (ci.Ready && ci.Bmp) {
        // A button-face fill goes under the copied pixels. The source point is the parent image
        // offset plus the window's place plus the rectangle's corner.
        FillPixels(cache, rect, ColorToRGB(clBtnFace));
        CopyPixels(cache, rect, *ci.Bmp, TPoint{ci.X + place.X + rect.Left, ci.Y + place.Y + rect.Top});
    } else {
        // The key colour is not a real fill colour, so button face stands in for it.
        const TColor c = ci.FillColor == clKeyColor ? clBtnFace : ci.FillColor;
        FillPixels(cache, rect, ColorToRGB(c));
    }
}

// ---------------------------------------------------------------- TvkPaintedWnd

void TvkPaintedWnd::WndProc(TMessage& m) {
    if (Skinned()) {
        switch (m.Msg) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            // When the cache cannot paint, the message falls through to the common handling below.
            if (PaintFromCache(m))
                return;
            break;
        case WM_ERASEBKGND:
            m.Result = 1;
            return;
        case WM_ENABLE:
        case WM_SETTEXT:
        case CM_TEXTCHANGED:
        case CM_ENABLEDCHANGED:
        case STM_SETIMAGE:
        case STM_SETICON:
            // The common handling runs first so the window takes the change. The invalidate is
            // skipped if that handling destroyed the window.
            TvkMainWnd::WndProc(m);
            if (!Destroyed())
                Invalidate();
            return;
        default:
            break;
        }
    }
    TvkMainWnd::WndProc(m);
}

// ---------------------------------------------------------------- statics

void TvkStaticWnd::PaintBackground(TvkBitmap& cache, int) {
    CopyParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ParentBackground(), PlaceInParent());
}

void TvkStaticWnd::PaintContent(TvkBitmap& cache, int) { PaintText(cache); }

// The static's style becomes text-format flags. Example: SS_CENTER with SS_CENTERIMAGE gives
// DT_EXPANDTABS | DT_CENTER | DT_SINGLELINE | DT_VCENTER.
void TvkStaticWnd::PaintText(TvkBitmap& cache) {
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const LONG_PTR type = style & SS_TYPEMASK;
    unsigned flags = DT_EXPANDTABS;
    if (type == SS_CENTER)
        flags |= DT_CENTER;
    else if (type == SS_RIGHT)
        flags |= DT_RIGHT;
    // Text wraps at words unless the style asks for a single line or a vertically centred image.
    if (type == SS_LEFTNOWORDWRAP || (style & SS_CENTERIMAGE))
        flags |= DT_SINGLELINE;
    else
        flags |= DT_WORDBREAK;
    if (style & SS_CENTERIMAGE)
        flags |= DT_VCENTER;
    if (style & SS_NOPREFIX)
        flags |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS)
        flags |= DT_END_ELLIPSIS;
    WriteText(cache, CaptionText(), Rect(0, 0, cache.Width(), cache.Height()), flags, false);
}

void TvkEdgeWnd::PaintContent(TvkBitmap& cache, int state) { TvkStaticWnd::PaintContent(cache, state); }

void TvkEdgeWnd::WndProc(TMessage& m) {
    // The whole window is painted with the "EDIT" section, and the client area is clipped out so
    // only the edge reaches the screen. Result 0 is returned whenever the wrapper is skinned, even
    // when the skin has no such section or the size is empty.
    if (Skinned() && m.Msg == WM_NCPAINT) {
        const TvkSkin* skin = Skin();
        const TSize size = WindowSize();
        const int edit = skin->SectionIndexOf("EDIT");
        if (size.cx > 0 && size.cy > 0 && skin->IsValidSectionIndex(edit)) {
            TvkBitmap frame(size.cx, size.cy);
            TCacheInfo ci;
            ci.FillColor = ColorToRGB(clBtnFace);
            PaintSection(skin, edit, ci, -1, -1, frame, TPoint{}, Rect(0, 0, size.cx, size.cy), 0, true);
            HDC dc = GetWindowDC(Handle());
            if (dc) {
                RECT w{}, c{};
                GetWindowRect(Handle(), &w);
                GetClientRect(Handle(), &c);
                // The client rectangle is mapped to screen coordinates and then moved by the
                // window's corner, matching the window DC's origin.
                MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&c), 2);
                OffsetRect(&c, -w.left, -w.top);
                ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
                TvkMemoryDC source(frame);
                BitBlt(dc, 0, 0, size.cx, size.cy, source.Handle(), 0, 0, SRCCOPY);
                ReleaseDC(Handle(), dc);
            }
        }
        m.Result = 0;
        return;
    }
    TvkStaticWnd::WndProc(m);
}

// An SS_ICON static draws its icon at the icon's own size at the top-left. Any other type draws
// the bitmap from STM_GETIMAGE at its own size; with no readable bitmap nothing is drawn.
void TvkIconWnd::PaintText(TvkBitmap& cache) {
    const LONG_PTR type = GetWindowLongPtrW(Handle(), GWL_STYLE) & SS_TYPEMASK;
    TvkMemoryDC dc(cache);
    if (type == SS_ICON) {
        auto icon = reinterpret_cast<HICON>(SendMessageW(Handle(), STM_GETICON, 0, 0));
        if (icon)
            DrawIconEx(dc.Handle(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(Handle(), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    HDC source = CreateCompatibleDC(dc.Handle());
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc.Handle(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// The text is split into alternating runs, and each run is drawn at x, which then advances by the
// run's measured width. Example: "See <a href=x>docs</a> now" gives "See ", then "docs" as a link,
// then " now".
void TvkLinkWnd::PaintText(TvkBitmap& cache) {
    // Runs of plain text and links on one line, the marks left out.
    const std::string& text = CaptionText();
    // Lowercase letters in the pattern also match their uppercase forms, so "<A" and "</A>" are
    // found too.
    const auto findNoCase = [&](const char* what, std::size_t from) {
        for (std::size_t i = from; i < text.size(); ++i) {
            std::size_t k = 0;
            while (what[k] && i + k < text.size() &&
                   (text[i + k] == what[k] || (what[k] >= 'a' && what[k] <= 'z' && text[i + k] == what[k] - 32)))
                ++k;
            if (!what[k])
                return i;
        }
        return std::string::npos;
    };
    int x = 0;
    const auto draw = [&](const std::string& part, bool link) {
        TRect measured;
        const TRect room = Rect(x, 0, cache.Width(), cache.Height());
        // The first call only measures, because it is given measure; the second call draws, in hot
        // colours for links.
        WriteText(cache, part, room, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, false, -1, &measured);
        WriteText(cache, part, room, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, link);
        x += measured.Width();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = findNoCase("<a", i);
        draw(text.substr(i, open == std::string::npos ? std::string::npos : open - i), false);
        if (open == std::string::npos)
            break;
        const std::size_t gt = text.find('>', open);
        // A "<a" with no closing ">" stops drawing there, and the rest of the text is not shown.
        if (gt == std::string::npos)
            break;
        const std::size_t close = findNoCase("</a>", gt + 1);
        draw(text.substr(gt + 1, close == std::string::npos ? std::string::npos : close - gt - 1), true);
        // A link without "</a>" runs to the end of the text.
        i = close == std::string::npos ? text.size() : close + 4;
    }
}

// ---------------------------------------------------------------- containers

void TvkTransPanelWnd::PaintBackground(TvkBitmap& cache, int) {
    CopyParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ParentBackground(), PlaceInParent());
}

void TvkPanelWnd::SaveParams() {
    // Only an empty, "UNKNOWN" or "PANEL" section is replaced, by "PANEL_LOW" for a lowered outer
    // bevel or "PANEL" otherwise. A control that is not a TPanel, or no control, gives "PANEL";
    // any other section is kept.
    if (SkinData().SkinSection().empty() || SkinData().SkinSection() == "UNKNOWN" ||
        SkinData().SkinSection() == "PANEL") {
        auto* panel = dynamic_cast<TPanel*>(Control());
        const bool lowered = panel && panel->BevelOuter() == TPanelBevel::bvLowered;
        SkinData().SetSkinSection(lowered ? "PANEL_LOW" : "PANEL");
    }
}

// Marking the background changed makes the next paint rebuild the cached image with the new
// colours.
void TvkPanelWnd::ApplyParams() { SkinData().BackgroundChanged = true; }

void TvkPanelWnd::PaintContent(TvkBitmap& cache, int state) {
    auto* panel = dynamic_cast<TPanel*>(Control());
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (panel && panel->Alignment() == TAlignment::taLeftJustify)
        flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    else if (panel && panel->Alignment() == TAlignment::taRightJustify)
        flags = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    // The caption keeps a 4-pixel margin on each side, centred unless the panel is left or right
    // justified. A non-zero state writes it in the hot colours.
    WriteText(cache, CaptionText(), Rect(4, 0, cache.Width() - 4, cache.Height()), flags, state != 0);
}

void TvkSizerWnd::PaintBackground(TvkBitmap& cache, int) {
    CopyParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ParentBackground(), PlaceInParent());
}

void TvkSizerWnd::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = Skin();
    if (!skin)
        return;
    // With no skin, or no valid "GRIPIMAGE" mask, the grip is not drawn.
    const int grip = skin->MaskIndexOf(skin->Indices.GlobalInfoSection, "GLOBALINFO", "GRIPIMAGE");
    if (!skin->IsValidMaskIndex(grip))
        return;
    const TsMaskData& m = skin->Masks[std::size_t(grip)];
    // The glyph is placed so that its frame ends at the bottom-right corner of the cache.
    DrawSkinGlyph(cache, TPoint{cache.Width() - MaskFrameWidth(m), cache.Height() - MaskFrameHeight(m)}, 0,
                  MakeCacheInfo(cache), m, 1);
}

} // namespace vk
