#include "vcl/vclBitBtnKinds.h"

#include "vcl/vclGdi.h"

#include <initializer_list>
#include <vector>

namespace vk {
namespace {

// Captions and results of the standard kinds, in TBitBtnKind order.
constexpr TBitBtnKindInfo kKinds[] = {
    {"", mrNone, false, false},        {"OK", mrOk, true, false},         {"Cancel", mrCancel, false, true},
    {"&Help", mrNone, false, false},   {"&Yes", mrYes, true, false},      {"&No", mrNo, false, true},
    {"&Close", mrNone, false, false},  {"Abort", mrAbort, false, false},  {"&Retry", mrRetry, false, false},
    {"&Ignore", mrIgnore, false, false}, {"&All", mrAll, false, false},
};

// One stroke of a glyph drawing, in frame coordinates.
enum class TStrokeShape { Line, Fill, Ring, Disc };
struct TStroke {
    TStrokeShape Shape;
    COLORREF Colour;
    int Width;                 // pen width of lines and rings
    std::vector<POINT> Points; // a polyline or polygon; a ring or disc takes two corners
    bool Detail = false;       // drawn into a shape: a hole in the disabled frame
};

constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(192, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 192);
constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kBrown = RGB(128, 80, 32);
constexpr COLORREF kYellow = RGB(224, 192, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::vector<TStroke> KindStrokes(TBitBtnKind kind) {
    using S = TStrokeShape;
    switch (kind) {
    case TBitBtnKind::bkOK:
    case TBitBtnKind::bkYes: // a tick
        return {{S::Line, kGreen, 3, {{3, 9}, {7, 13}, {15, 4}}}};
    case TBitBtnKind::bkCancel: // a cross
        return {{S::Line, kRed, 3, {{4, 4}, {13, 13}}}, {S::Line, kRed, 3, {{13, 4}, {4, 13}}}};
    case TBitBtnKind::bkHelp: // a question mark
        return {{S::Line, kBlue, 2, {{5, 6}, {6, 4}, {8, 3}, {11, 3}, {13, 5}, {13, 7}, {11, 9}, {9, 10}, {9, 12}}},
                {S::Disc, kBlue, 0, {{8, 14}, {11, 17}}}};
    case TBitBtnKind::bkNo: // a ring with a bar across
        return {{S::Ring, kRed, 2, {{2, 2}, {16, 16}}}, {S::Line, kRed, 2, {{5, 5}, {12, 12}}}};
    case TBitBtnKind::bkClose: // an open door in its frame
        return {{S::Line, kDark, 1, {{4, 2}, {14, 2}, {14, 16}, {4, 16}, {4, 2}}},
                {S::Fill, kBrown, 0, {{4, 2}, {11, 4}, {11, 17}, {4, 16}}},
                {S::Disc, kYellow, 0, {{8, 9}, {11, 12}}, true}};
    case TBitBtnKind::bkAbort: // a white cross on a red disc
        return {{S::Disc, kRed, 0, {{1, 1}, {17, 17}}},
                {S::Line, kWhite, 2, {{6, 6}, {11, 11}}, true},
                {S::Line, kWhite, 2, {{11, 6}, {6, 11}}, true}};
    case TBitBtnKind::bkRetry: // an arrow going round
        return {{S::Line, kGreen, 2, {{13, 5}, {11, 3}, {7, 3}, {4, 6}, {4, 11}, {7, 14}, {11, 14}, {14, 11}}},
                {S::Fill, kGreen, 0, {{15, 1}, {15, 8}, {9, 7}}}};
    case TBitBtnKind::bkIgnore: // an arrow jumping over a bar
        return {{S::Line, kDark, 2, {{9, 10}, {9, 16}}},
                {S::Line, kBlue, 2, {{2, 14}, {4, 8}, {9, 5}, {14, 8}, {15, 11}}},
                {S::Fill, kBlue, 0, {{12, 11}, {17, 11}, {15, 15}}}};
    case TBitBtnKind::bkAll: // two ticks
        return {{S::Line, kGreen, 2, {{1, 9}, {4, 12}, {10, 4}}}, {S::Line, kGreen, 2, {{7, 9}, {10, 12}, {16, 4}}}};
    case TBitBtnKind::bkCustom: break;
    }
    return {};
}

// Draws strokes into dc with the frame's origin at dx; ink, when set, replaces
// every colour (the disabled frame), and detail strokes then cut holes.
void DrawStrokes(HDC dc, const std::vector<TStroke>& strokes, int dx, int dy, const COLORREF* ink) {
    for (const TStroke& stroke : strokes) {
        COLORREF colour = stroke.Colour;
        if (ink)
            colour = stroke.Detail ? ColorToRGB(clKeyColor) : *ink;
        std::vector<POINT> points = stroke.Points;
        for (POINT& p : points) {
            p.x += dx;
            p.y += dy;
        }
        const LOGBRUSH solid{BS_SOLID, colour, 0};
        TPenHandle pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                    std::max(1, stroke.Width), &solid, 0, nullptr));
        TBrushHandle brush(CreateSolidBrush(colour));
        const bool outline = stroke.Shape == TStrokeShape::Line || stroke.Shape == TStrokeShape::Ring;
        TSelectObject usePen(dc, pen.Get());
        TSelectObject useBrush(dc, outline ? GetStockObject(NULL_BRUSH) : brush.Get());
        switch (stroke.Shape) {
        case TStrokeShape::Line: Polyline(dc, points.data(), int(points.size())); break;
        case TStrokeShape::Fill: Polygon(dc, points.data(), int(points.size())); break;
        case TStrokeShape::Ring:
        case TStrokeShape::Disc: Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y); break;
        }
    }
}

} // namespace

const TBitBtnKindInfo& BitBtnKindInfo(TBitBtnKind kind) { return kKinds[int(kind)]; }

void MakeBitBtnKindGlyph(TBitBtnKind kind, TBitmap& glyph) {
    const std::vector<TStroke> strokes = KindStrokes(kind);
    if (strokes.empty()) {
        glyph.SetSize(0, 0);
        return;
    }
    const int size = kKindGlyphSize;
    glyph.SetPixelFormat(TPixelFormat::pf32bit);
    glyph.SetSize(2 * size, size);
    glyph.SetTransparentColor(clKeyColor);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(clKeyColor);
    canvas.FillRect(Rect(0, 0, 2 * size, size));
    HDC dc = canvas.Handle();
    DrawStrokes(dc, strokes, 0, 0, nullptr);
    // The disabled frame: the shape in shadow over its highlight one pixel down-right.
    const COLORREF light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    DrawStrokes(dc, strokes, size + 1, 1, &light);
    DrawStrokes(dc, strokes, size, 0, &dark);
    GdiFlush();
}

} // namespace vk
