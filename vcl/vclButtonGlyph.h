#pragma once
// The glyph of bitmap and speed buttons: a strip of up to four frames (up,
// disabled, down, exclusive) and the layout of glyph and caption on a face.

#include "vcl/vclBitmap.h"
#include "vcl/vclGraphics.h"

#include <memory>
#include <string>

namespace vk {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// Where glyph and caption go on a face of clientSize. A margin of -1 centres
// the pair; a spacing of -1 spreads the free room evenly (with margin -1) or
// centres the caption in what the glyph leaves (with a fixed margin).
struct TButtonLayoutResult {
    TPoint GlyphPos;
    TRect TextBounds;
};
TButtonLayoutResult CalcButtonLayout(TSize clientSize, TSize glyphSize, TSize textSize, TButtonLayout layout,
                                     int margin, int spacing);

class TButtonGlyph {
public:
    TButtonGlyph();
    TBitmap& Glyph() { return *glyph_; }
    void SetGlyph(const TBitmap* source);
    // 1..4 frames side by side; other values are clamped.
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TSize FrameSize() const;
    // The frame a state shows; a state without its own frame shows the up frame.
    int FrameIndex(TButtonState state) const;

    // Where glyph and caption sit (see CalcButtonLayout); margin and spacing
    // take -1 as their smallest value. Each change fires OnChange.
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);

    // Paints glyph and caption into client; returns the caption's rectangle.
    TRect Draw(TCanvas& canvas, const TRect& client, const std::string& caption, TButtonState state,
               bool wordWrap = false);

    TNotifyEvent OnChange;

private:
    void DrawFrame(TCanvas& canvas, TPoint at, TButtonState state);
    void Changed();
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

} // namespace vk
