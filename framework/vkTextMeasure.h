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

} // namespace vk
