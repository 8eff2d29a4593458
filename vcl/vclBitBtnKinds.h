#pragma once
// What each standard kind of bitmap button brings: caption, modal result,
// its role as default or cancel button, and its glyph. The glyphs are drawn
// here in code from a few strokes each.

#include "vcl/vclBitmap.h"
#include "vcl/vclForm.h"

namespace vk {

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

struct TBitBtnKindInfo {
    const char* Caption;
    TModalResult Result;
    bool IsDefault; // Enter presses it
    bool IsCancel;  // Esc presses it
};

const TBitBtnKindInfo& BitBtnKindInfo(TBitBtnKind kind);

// Side of one glyph frame of the standard kinds.
constexpr int kKindGlyphSize = 18;

// Fills glyph with the kind's strip of two frames (up, disabled) on the key
// colour, which is made its fixed transparent colour. bkCustom gives an
// empty bitmap.
void MakeBitBtnKindGlyph(TBitBtnKind kind, TBitmap& glyph);

} // namespace vk
