/*
 * Lays out and paints a bitmap button's face. CalcButtonLayout places glyph and caption along one
 * axis and centres them on the other. TButtonGlyph keeps the frame strip and layout settings, and
 * fires OnChange whenever they change. Draw measures the caption, lays out both parts, paints the
 * state's frame, then paints the caption, embossed when disabled.
 */
#include "vcl/vclButtonGlyph.h"

#include <algorithm>

namespace vk {

TButtonLayoutResult CalcButtonLayout(TSize client, TSize glyph, TSize text, TButtonLayout layout, int margin,
                                     int spacing) {
    const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
    TPoint glyphPos{}, textPos{};
    if (horizontal) {
        // The cross axis is centred, rounding up. Example: a client 30 high and a glyph 16 high
        // give Y = (30-16+1)/2 = 7.
        glyphPos.Y = (client.cy - glyph.cy + 1) / 2;
        textPos.Y = (client.cy - text.cy + 1) / 2;
    } else {
        glyphPos.X = (client.cx - glyph.cx + 1) / 2;
        textPos.X = (client.cx - text.cx + 1) / 2;
    }
    // Along the layout axis only.
    const int clientLen = horizontal ? client.cx : client.cy;
    const int glyphLen = horizontal ? glyph.cx : glyph.cy;
    const int textLen = horizontal ? text.cx : text.cy;
    // With no caption or no glyph there is no gap. Margin -1 then centres the single part. This
    // tests the widths even for vertical layouts.
    if (text.cx == 0 || glyph.cx == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            // Both free: the leftover room is split into three equal parts. Example: client 100,
            // glyph 16, text 40 give margin = spacing = 44/3 = 14.
            margin = (clientLen - (glyphLen + textLen)) / 3;
            spacing = margin;
        } else {
            // Fixed spacing centres the pair. Example: (100-(16+4+40)+1)/2 = 20, so the glyph sits
            // at X 20 and the text at 20+16+4 = 40.
            margin = (clientLen - (glyphLen + spacing + textLen) + 1) / 2;
        }
    } else if (spacing == -1) {
        // Fixed margin: the text is centred in the room after the margin and glyph.
        spacing = (clientLen - (margin + glyphLen) - textLen) / 2;
    }
    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        glyphPos.X = margin;
        textPos.X = glyphPos.X + glyph.cx + spacing;
        break;
    case TButtonLayout::blGlyphRight:
        glyphPos.X = client.cx - margin - glyph.cx;
        textPos.X = glyphPos.X - spacing - text.cx;
        break;
    case TButtonLayout::blGlyphTop:
        glyphPos.Y = margin;
        textPos.Y = glyphPos.Y + glyph.cy + spacing;
        break;
    case TButtonLayout::blGlyphBottom:
        glyphPos.Y = client.cy - margin - glyph.cy;
        textPos.Y = glyphPos.Y - spacing - text.cy;
        break;
    }
    return {glyphPos, Bounds(textPos.X, textPos.Y, text.cx, text.cy)};
}

TButtonGlyph::TButtonGlyph() : glyph_(std::make_unique<TBitmap>()) {}

void TButtonGlyph::SetGlyph(const TBitmap* source) {
    // Assigned, never replaced: whoever listens to the glyph's changes keeps listening.
    const TBitmap none;
    // A null source clears the glyph by assigning an empty bitmap.
    glyph_->Assign(source ? source : &none);
    // A strip of square frames tells its own frame count, as the library guesses it.
    if (glyph_->Height() > 0 && glyph_->Width() % glyph_->Height() == 0) {
        const int frames = glyph_->Width() / glyph_->Height();
        if (frames >= 1 && frames <= 4)
            numGlyphs_ = frames;
    }
    Changed();
}

void TButtonGlyph::Changed() {
    if (OnChange)
        OnChange(nullptr);
}

void TButtonGlyph::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == numGlyphs_)
        return;
    numGlyphs_ = value;
    Changed();
}

void TButtonGlyph::SetLayout(TButtonLayout value) {
    if (value == layout_)
        return;
    layout_ = value;
    Changed();
}

void TButtonGlyph::SetMargin(int value) {
    value = std::max(-1, value);
    if (value == margin_)
        return;
    margin_ = value;
    Changed();
}

void TButtonGlyph::SetSpacing(int value) {
    value = std::max(-1, value);
    if (value == spacing_)
        return;
    spacing_ = value;
    Changed();
}

TSize TButtonGlyph::FrameSize() const {
    if (glyph_->Empty())
        return TSize{0, 0};
    return TSize{glyph_->Width() / numGlyphs_, glyph_->Height()};
}

int TButtonGlyph::FrameIndex(TButtonState state) const {
    const int index = int(state);
    // The state's ordinal is the frame index. Example: with 2 frames, bsDown (2) falls back to
    // frame 0.
    return index < numGlyphs_ ? index : 0;
}

void TButtonGlyph::DrawFrame(TCanvas& canvas, TPoint at, TButtonState state) {
    const TSize frame = FrameSize();
    if (frame.cx <= 0 || frame.cy <= 0)
        return;
    const int index = FrameIndex(state);
    HDC source = glyph_->Canvas().Handle();
    const COLORREF key = ColorToRGB(glyph_->TransparentColor()) & 0xFFFFFF;
    HDC target = canvas.Handle();
    // The embossed path is taken only when the glyph is disabled and has no disabled frame of its
    // own.
    if (state != TButtonState::bsDisabled || index != 0) {
        TransparentBlt(target, at.X, at.Y, frame.cx, frame.cy, source, index * frame.cx, 0, frame.cx, frame.cy, key);
        return;
    }
    // No disabled frame: the classic embossed look, the shape in highlight
    // one pixel down-right under the same shape in shadow.
    if (glyph_->PixelFormat() != TPixelFormat::pf32bit)
        glyph_->SetPixelFormat(TPixelFormat::pf32bit);
    TBitmap shape(frame.cx, frame.cy);
    // COLORREF holds red in its low byte, while a 32-bit row pixel holds blue there, so red and
    // blue are swapped and alpha is forced to opaque.
    const std::uint32_t keyPixel = 0xFF000000u | ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    const COLORREF light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    const std::uint32_t outside = 0xFFFF00FFu; // magenta, as the key of the shape bitmap
    for (const COLORREF ink : {light, dark}) {
        const std::uint32_t inkPixel =
            0xFF000000u | ((ink & 0xFF) << 16) | (ink & 0xFF00) | ((ink >> 16) & 0xFF);
        // Pending GDI drawing must finish before the DIB bits are read or written directly.
        GdiFlush();
        for (int y = 0; y < frame.cy; ++y) {
            const std::uint32_t* in = glyph_->Image().Row32(y);
            std::uint32_t* out = shape.Image().Row32(y);
            for (int x = 0; x < frame.cx; ++x)
                out[x] = (in[x] | 0xFF000000u) == keyPixel ? outside : inkPixel;
        }
        // Highlight is drawn first, offset by one pixel; shadow then covers all of it except the
        // lower-right edge.
        const int shift = ink == light ? 1 : 0;
        TransparentBlt(target, at.X + shift, at.Y + shift, frame.cx, frame.cy, shape.Canvas().Handle(), 0, 0,
                       frame.cx, frame.cy, RGB(255, 0, 255));
    }
}

TRect TButtonGlyph::Draw(TCanvas& canvas, const TRect& client, const std::string& caption, TButtonState state,
                         bool wordWrap) {
    TSize text{0, 0};
    const unsigned lineFlags = wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (!caption.empty()) {
        TRect measured = Rect(0, 0, client.Width(), 0);
        // Measures at the client's width, so wrapped text gets its real height.
        canvas.TextRect(measured, caption, lineFlags | DT_CALCRECT | DT_CENTER);
        text = TSize{measured.Width(), measured.Height()};
    }
    const TButtonLayoutResult at =
        CalcButtonLayout(TSize{client.Width(), client.Height()}, FrameSize(), text, layout_, margin_, spacing_);
    DrawFrame(canvas, TPoint{client.Left + at.GlyphPos.X, client.Top + at.GlyphPos.Y}, state);
    TRect textRect = at.TextBounds;
    // The layout is relative to the client, so it is moved onto the canvas.
    textRect.Left += client.Left;
    textRect.Right += client.Left;
    textRect.Top += client.Top;
    textRect.Bottom += client.Top;
    if (!caption.empty()) {
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        const unsigned flags = lineFlags | DT_CENTER | DT_VCENTER;
        if (state == TButtonState::bsDisabled) {
            // Highlight one pixel down-right, then shadow on top, matching the glyph's embossing.
            TRect shifted = Rect(textRect.Left + 1, textRect.Top + 1, textRect.Right + 1, textRect.Bottom + 1);
            canvas.Font().SetColor(clBtnHighlight);
            canvas.TextRect(shifted, caption, flags);
            canvas.Font().SetColor(clBtnShadow);
        }
        TRect drawn = textRect;
        canvas.TextRect(drawn, caption, flags);
    }
    return textRect;
}

} // namespace vk
