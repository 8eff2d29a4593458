/*
 * Measures UTF-8 text through a canvas's font or through a bare font handle on the screen context.
 * It also shortens text by measuring its parts with the canvas, and remembers one DrawText
 * measurement per memo.
 */
#include "framework/vkTextMeasure.h"

#include "paint/vkShortenText.h"
#include "vcl/vclGdi.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclText.h"

namespace vk {

TSize TextSizeOf(TCanvas& canvas, const std::string& text) { return canvas.TextExtent(text); }
int TextWidthOf(TCanvas& canvas, const std::string& text) { return canvas.TextExtent(text).cx; }
int TextHeightOf(TCanvas& canvas, const std::string& text) { return canvas.TextExtent(text).cy; }

// The text is widened first, so the count passed is in UTF-16 units, not UTF-8 bytes.
TSize TextSizeOf(HFONT font, const std::string& text) {
    if (!font)
        return TSize{};
    TWindowDC screen(nullptr);
    if (!screen.Get())
        return TSize{};
    TSelectObject selected(screen.Get(), font);
    const std::wstring wide = Widen(text);
    SIZE size{};
    if (!GetTextExtentPoint32W(screen.Get(), wide.c_str(), int(wide.size()), &size))
        return TSize{};
    return TSize{size.cx, size.cy};
}

int TextWidthOf(HFONT font, const std::string& text) { return TextSizeOf(font, text).cx; }
int TextHeightOf(HFONT font, const std::string& text) { return TextSizeOf(font, text).cy; }

std::string ShortenText(TCanvas& canvas, const std::string& text, int width) {
    return ShortenToWidth(text, width, [&](std::string_view part) { return canvas.TextWidth(std::string(part)); });
}

TSize TvkTextMeasureMemo::Size(TCanvas& canvas, const std::string& text, TRect rect, unsigned flags) {
    const TFont& font = canvas.Font();
    // The size is reused only when text, font name, height, style, charset, pitch, rectangle and
    // flags all match the last call; known_ forces the first call to measure.
    const bool same = known_ && text == text_ && font.Name() == fontName_ && font.Height() == fontHeight_ &&
                      font.Style() == fontStyle_ && int(font.Charset()) == fontCharset_ &&
                      int(font.Pitch()) == fontPitch_ && rect == rect_ && flags == flags_;
    if (same)
        return size_;
    // DT_CALCRECT makes TextRect compute the laid-out rectangle into measured without drawing,
    // while rect stays as the key.
    TRect measured = rect;
    canvas.TextRect(measured, text, flags | DT_CALCRECT);
    text_ = text;
    fontName_ = font.Name();
    fontHeight_ = font.Height();
    fontStyle_ = font.Style();
    fontCharset_ = font.Charset();
    fontPitch_ = int(font.Pitch());
    rect_ = rect;
    flags_ = flags;
    size_ = TSize{measured.Width(), measured.Height()};
    known_ = true;
    return size_;
}

} // namespace vk
