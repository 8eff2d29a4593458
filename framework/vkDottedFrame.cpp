/*
 * Draws a dotted frame pixel by pixel on a canvas's device context. Each of the four edges runs
 * from its start corner in a repeating three-position pattern: colorA, untouched, colorB.
 */
#include "framework/vkDottedFrame.h"

#include "vcl/vclGraphics.h"

namespace vk {
namespace {

// One edge from (x, y), count positions along (dx, dy).
void DottedEdge(HDC dc, int x, int y, int dx, int dy, int count, COLORREF b, COLORREF a) {
    // Positions 0 to 5 get a, nothing, b, a, nothing, b.
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
        if (i % 3 == 0)
            SetPixelV(dc, x, y, a);
        else if (i % 3 == 2)
            SetPixelV(dc, x, y, b);
    }
}

} // namespace

void DrawDottedFrame(TCanvas& canvas, TRect rect, TColor colorB, TColor colorA) {
    // An empty rect, or a canvas without a context, draws nothing.
    if (rect.IsEmpty())
        return;
    HDC dc = canvas.Handle();
    if (!dc)
        return;
    const COLORREF a = COLORREF(ColorToRGB(colorA) & 0xFFFFFF), b = COLORREF(ColorToRGB(colorB) & 0xFFFFFF);
    const int width = rect.Width(), height = rect.Height();
    DottedEdge(dc, rect.Left, rect.Top, 1, 0, width, b, a);
    DottedEdge(dc, rect.Left, rect.Bottom - 1, 1, 0, width, b, a);
    DottedEdge(dc, rect.Left, rect.Top, 0, 1, height, b, a);
    DottedEdge(dc, rect.Right - 1, rect.Top, 0, 1, height, b, a);
}

} // namespace vk
