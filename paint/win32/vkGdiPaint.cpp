/*
 * Wraps GDI for the core's bitmaps: a memory DC that selects a bitmap's DIB section, solid fills
 * made with brushes on a saved DC, and window regions made by subtracting rectangle runs in a
 * single region combination. TGdiTextRasteriser selects a cached font into a memory DC over the
 * surface. It draws black on a transparent background and flushes GDI so that the pixels can be
 * read at once.
 */
#include "paint/win32/vkGdiPaint.h"

#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "vcl/vclGdi.h"

#include <string>
#include <vector>

namespace vk {
namespace {

// Two calls are made: the first gives the UTF-16 length and the second converts; a failed
// conversion yields an empty string.
std::wstring Wide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

RECT ToRECT(TRect r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

void FillSolid(HDC dc, HBRUSH brush, TRect r) {
    if (r.IsEmpty())
        return;
    const RECT rc = ToRECT(r);
    FillRect(dc, &rc, brush);
}

} // namespace

// The DC is compatible with the screen. The bitmap is selected only when both exist, and the
// object it replaces is kept for the destructor.
TvkMemoryDC::TvkMemoryDC(TvkBitmap& bmp) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ && bmp.NativeHandle())
        previous_ = SelectObject(dc_, static_cast<HBITMAP>(bmp.NativeHandle()));
}

TvkMemoryDC::~TvkMemoryDC() {
    if (!dc_)
        return;
    // The replaced object is put back before DeleteDC, so the bitmap is no longer selected into
    // the deleted DC.
    if (previous_)
        SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

void FillWithColor(HDC dc, TRect rect, TColor color) {
    if (!dc || rect.IsEmpty())
        return;
    TSavedDC saved(dc);
    TBrushHandle brush(CreateSolidBrush(COLORREF(color & 0xFFFFFF)));
    FillSolid(dc, brush.Get(), rect);
}

void FillFrameWithColor(HDC dc, TRect r, TColor color, int left, int right, int top, int bottom) {
    if (!dc)
        return;
    TSavedDC saved(dc);
    TBrushHandle brush(CreateSolidBrush(COLORREF(color & 0xFFFFFF)));
    // Four strips that do not overlap: the top across the full width, the left below it, the
    // bottom to the right of the left strip, and the right between top and bottom. Example: r
    // (0,0,10,10) with left 2, right 3, top 1 and bottom 4 gives (0,0,10,1), (0,1,2,10),
    // (2,6,10,10) and (7,1,10,6).
    FillSolid(dc, brush.Get(), Rect(r.Left, r.Top, r.Right, r.Top + top));
    FillSolid(dc, brush.Get(), Rect(r.Left, r.Top + top, r.Left + left, r.Bottom));
    FillSolid(dc, brush.Get(), Rect(r.Left + left, r.Bottom - bottom, r.Right, r.Bottom));
    FillSolid(dc, brush.Get(), Rect(r.Right - right, r.Top + top, r.Right, r.Bottom - bottom));
}

void DrawBevelFrames(HDC dc, TRect r, TColor light, int count, TColor dark) {
    if (!dc)
        return;
    TSavedDC saved(dc);
    TBrushHandle lightBrush(CreateSolidBrush(COLORREF(light & 0xFFFFFF)));
    TBrushHandle darkBrush(CreateSolidBrush(COLORREF(dark & 0xFFFFFF)));
    for (int i = 0; i < count && r.Width() > 0 && r.Height() > 0; ++i) {
        FillSolid(dc, lightBrush.Get(), Rect(r.Left, r.Top, r.Right, r.Top + 1));
        FillSolid(dc, lightBrush.Get(), Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom));
        FillSolid(dc, darkBrush.Get(), Rect(r.Left + 1, r.Bottom - 1, r.Right, r.Bottom));
        FillSolid(dc, darkBrush.Get(), Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1));
        // Each pass shrinks the rect by one pixel on every side; the loop ends early once no width
        // or height is left.
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
}

namespace {

// Removes every run from the region in one combination.
void SubtractRuns(HRGN region, const std::vector<TRect>& runs, TSize bounds) {
    if (runs.empty() || !region)
        return;
    // One region of all runs, removed in one step.
    std::vector<char> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = DWORD(runs.size());
    header->rdh.nRgnSize = DWORD(runs.size() * sizeof(RECT));
    header->rdh.rcBound = RECT{0, 0, bounds.cx, bounds.cy};
    auto* rects = reinterpret_cast<RECT*>(header->Buffer);
    for (std::size_t i = 0; i < runs.size(); ++i)
        rects[i] = ToRECT(runs[i]);
    // When the holes region cannot be created, region stays as it was.
    HRGN holes = ExtCreateRegion(nullptr, DWORD(data.size()), header);
    if (holes) {
        CombineRgn(region, region, holes, RGN_DIFF);
        DeleteObject(holes);
    }
}

} // namespace

HRGN RegionExcludingColor(TvkBitmap& bmp, TColor color) {
    std::vector<TRect> runs;
    TvkFast32 f;
    if (!f.Attach(bmp))
        return nullptr;
    CollectColorRuns(bmp, color, runs);
    // Starts from the full bitmap rectangle and cuts out the colour's runs; the caller deletes the
    // returned region.
    HRGN region = CreateRectRgn(0, 0, bmp.Width(), bmp.Height());
    SubtractRuns(region, runs, TSize{bmp.Width(), bmp.Height()});
    return region;
}

void DrawSkinRectRegion(TvkBitmap& bmp, HRGN region, bool centre, int state, const TsMaskData& item) {
    std::vector<TRect> runs;
    DrawSkinRectRegion(bmp, runs, centre, state, item);
    SubtractRuns(region, runs, TSize{bmp.Width(), bmp.Height()});
}

HFONT TGdiTextRasteriser::FontFor(const TvkFont& font) {
    TvkFont key = font;
    key.Color = clBlack; // drawn in black; the colour is applied afterwards
    // The cache key ignores Color, because glyphs are always drawn black; any change to another
    // field makes a new font, which replaces the previous handle.
    if (!handle_ || !(key == lastFont_)) {
        handle_.Reset(CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, font.Underline,
                                  FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  ANTIALIASED_QUALITY, DEFAULT_PITCH, Wide(font.Name).c_str()));
        lastFont_ = key;
    }
    return handle_.Get();
}

void TGdiTextRasteriser::RenderText(TvkBitmap& surface, TRect rect, std::string_view text, const TvkFont& font,
                                  unsigned flags) {
    if (surface.PixelFormat() != TPixelFormat::pf32bit || !surface.NativeHandle() || text.empty())
        return;
    TvkMemoryDC dc(surface);
    if (!dc.Handle())
        return;
    // The previous font is selected back before the DC goes, so the cached font is never left
    // selected in a deleted DC.
    const HGDIOBJ oldFont = SelectObject(dc.Handle(), FontFor(font));
    SetBkMode(dc.Handle(), TRANSPARENT);
    SetTextColor(dc.Handle(), RGB(0, 0, 0));
    std::wstring wide = Wide(text);
    RECT rc = ToRECT(rect);
    ::DrawTextW(dc.Handle(), wide.c_str(), int(wide.size()), &rc, flags);
    // GDI may batch its drawing; flushing puts the glyphs into the DIB's memory before the caller
    // reads it directly.
    GdiFlush();
    SelectObject(dc.Handle(), oldFont);
}

} // namespace vk
