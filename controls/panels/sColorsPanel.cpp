/*
 * Shows the Colors strings as a grid of cells, ColCount wide, and paints each cell as a grey-edged
 * swatch. The selected cell is framed in the skin's selection colour, or the system highlight
 * without a skin. ItemRect() gives each cell's place and ItemAt() maps a point back through it. A
 * left click goes through ItemAt() to SetItemIndex(), which repaints and fires OnChange.
 */
#include "controls/panels/sColorsPanel.h"

#include "paint/sZudevGraph.h"
#include "skin/vkSkin.h"

#include <algorithm>
#include <cstdlib>

namespace vk {

TsColorsPanel::TsColorsPanel(TComponent* owner) : TsPanel(owner) {
    SetCaption("");
    SetBounds(Left(), Top(), 140, 60);
}

int TsColorsPanel::ItemCount() const {
    // Colours beyond the grid are not shown, and negative grid sizes count as zero. For example,
    // 12 colours on a 5x2 grid give 10 cells.
    return std::clamp(Colors.Count(), 0, std::max(0, ColCount) * std::max(0, RowCount));
}

TColor TsColorsPanel::ItemColor(int index) const {
    if (index < 0 || index >= Colors.Count())
        return clNone;
    std::string text = Colors[index];
    // Leading blanks are dropped before the prefix check, so "$FF" and "0xFF" both parse as 255 in
    // base 16. A string with no digits leaves end at the start, which gives clNone, painted white.
    text.erase(0, text.find_first_not_of(" \t"));
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        text.erase(0, 1);
        base = 16;
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.erase(0, 2);
        base = 16;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, base);
    // Only the low 24 bits of the parsed value are kept.
    return end == text.c_str() ? clNone : TColor(value & 0xFFFFFF);
}

TRect TsColorsPanel::ItemRect(int index) const {
    if (index < 0 || ColCount <= 0)
        return TRect{};
    const int col = index % ColCount, row = index / ColCount;
    // Cells step by their size plus the margin, starting one margin in from the edge. For example,
    // index 7 with 5 columns is column 2, row 1: x = 6 + 2*27 = 60 and y = 6 + 27 = 33, giving
    // (60,33)-(81,54).
    const int x = ItemMargin + col * (ItemWidth + ItemMargin), y = ItemMargin + row * (ItemHeight + ItemMargin);
    return Rect(x, y, x + ItemWidth, y + ItemHeight);
}

int TsColorsPanel::ItemAt(int x, int y) const {
    for (int i = 0; i < ItemCount(); ++i) {
        const TRect r = ItemRect(i);
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return i;
    }
    return -1;
}

void TsColorsPanel::SetItemIndex(int value) {
    // -1 clears the selection. Values outside the shown cells and repeats of the current value are
    // ignored, so OnChange fires only on a real change.
    if (value < -1 || value >= ItemCount() || value == itemIndex_)
        return;
    itemIndex_ = value;
    // Marks the skinned background stale, so the cached picture is painted again with the new
    // frame.
    SkinData()->BackgroundChanged = true;
    Invalidate();
    if (OnChange)
        OnChange(this);
}

TColor TsColorsPanel::SelectionColor() const {
    const TvkSkin* skin = SkinData()->IsSkinnedNow() ? SkinData()->Skin() : nullptr;
    return skin ? skin->SelectionColor(true) : ColorToRGB(clHighlight);
}

void TsColorsPanel::PaintContent(TvkBitmap& cache, int state) {
    TsPanel::PaintContent(cache, state);
    const TColor selection = SelectionColor();
    for (int i = 0; i < ItemCount(); ++i) {
        const TRect r = ItemRect(i);
        // The selection fills a rectangle 2 pixels larger on each side, and the cell is then drawn
        // over it, leaving only a 2-pixel band.
        if (i == itemIndex_)
            FillPixels(cache, Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2), selection);
        FillPixels(cache, r, 0x808080);
        const TColor c = ItemColor(i);
        FillPixels(cache, Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), c == clNone ? clWhite : c);
    }
}

// Draws the same cells as PaintContent(), but on the control's canvas instead of the skin cache.
void TsColorsPanel::Paint() {
    TsPanel::Paint();
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    for (int i = 0; i < ItemCount(); ++i) {
        const TRect r = ItemRect(i);
        if (i == itemIndex_) {
            canvas.Brush().SetColor(SelectionColor());
            canvas.FillRect(Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2));
        }
        canvas.Brush().SetColor(clGray);
        canvas.FillRect(r);
        const TColor c = ItemColor(i);
        canvas.Brush().SetColor(c == clNone ? clWhite : c);
        canvas.FillRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    }
}

void TsColorsPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited handler may run user code that frees the panel, and in that case nothing is
    // touched afterwards.
    const TFreeWatch watch(*this);
    TsPanel::MouseDown(button, shift, x, y);
    if (watch.Freed() || button != TMouseButton::mbLeft)
        return;
    const int index = ItemAt(x, y);
    if (index >= 0)
        SetItemIndex(index);
}

} // namespace vk
