#pragma once
// Measuring text through the platform's fonts, and shortening a caption to a
// width with an ellipsis. Text is UTF-8; it becomes UTF-16 at the W calls.

#include "paint/vkTypes.h"

#include <windows.h>

#include <string>

namespace vk {

class TCanvas;

TSize TextSizeOf(TCanvas& canvas, const std::string& text);
int TextWidthOf(TCanvas& canvas, const std::string& text);
int TextHeightOf(TCanvas& canvas, const std::string& text);

// Through the screen context with the font selected; 0 x 0 when the font or
// the measure fails.
TSize TextSizeOf(HFONT font, const std::string& text);
int TextWidthOf(HFONT font, const std::string& text);
int TextHeightOf(HFONT font, const std::string& text);

// The text when it fits in width with the canvas's font; otherwise its
// longest start that fits followed by "..." (never cut inside a character).
std::string ShortenText(TCanvas& canvas, const std::string& text, int width);

// The size the canvas's DrawText gives text laid out in rect with flags (its
// DT_CALCRECT answer), kept until the text, the font, the rectangle or the
// flags change: measuring costs about as much as writing.
class TvkTextMeasureMemo {
public:
    TSize Size(TCanvas& canvas, const std::string& text, TRect rect, unsigned flags);

private:
    std::string text_, fontName_;
    int fontHeight_ = 0;
    unsigned fontStyle_ = 0;
    int fontCharset_ = 0;
    int fontPitch_ = 0;
    TRect rect_{};
    unsigned flags_ = 0;
    TSize size_{};
    bool known_ = false;
};

} // namespace vk
