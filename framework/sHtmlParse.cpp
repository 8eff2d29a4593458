/*
 * Draws HTML hint text by giving the layout a surface that turns its measuring and drawing
 * requests into canvas calls. Init only stores the target, text and area; Render builds the start
 * font from the canvas, lays out and draws in one pass, and leaves the canvas in the font the text
 * ended in.
 */
#include "framework/sHtmlParse.h"

#include "vcl/vclBitmap.h"
#include "vcl/vclComponent.h"
#include "vcl/vclGraphics.h"

namespace vk {

// The canvas's font follows the run being measured or drawn; it changes only
// when the run's font differs from the last one, and the height of "X" is
// asked once per font.
class TsHtml::TCanvasSurface final : public IvkHtmlSurface {
public:
    TCanvas* Canvas = nullptr;

    int TextWidth(const TvkHtmlFont& font, std::string_view text) override {
        Use(font);
        return Canvas->TextWidth(std::string(text));
    }
    int LetterHeight(const TvkHtmlFont& font) override {
        Use(font);
        if (letterHeight_ < 0)
            letterHeight_ = Canvas->TextHeight("X");
        return letterHeight_;
    }
    void PutText(int x, int y, const TvkHtmlFont& font, std::string_view text) override {
        Use(font);
        Canvas->TextOut(x, y, std::string(text));
    }
    void Reset() {
        applied_ = false;
        letterHeight_ = -1;
    }
    // On a font change, size, colour and style are set each time but the name only when it
    // differs; strike-out is kept from the canvas, since the HTML font has no field for it.
    void Use(const TvkHtmlFont& font) {
        if (applied_ && font == current_)
            return;
        TFont& f = Canvas->Font();
        if (!applied_ || font.Name != current_.Name)
            f.SetName(font.Name);
        f.SetSize(font.Size);
        f.SetColor(font.Color);
        f.SetStyle((font.Bold ? unsigned(fsBold) : 0u) | (font.Italic ? unsigned(fsItalic) : 0u) |
                   (font.Underline ? unsigned(fsUnderline) : 0u) | (f.Style() & fsStrikeOut));
        // Colour and underline leave the height of "X" unchanged, so only the other fields discard
        // the cached height.
        if (!applied_ || font.Name != current_.Name || font.Size != current_.Size || font.Bold != current_.Bold ||
            font.Italic != current_.Italic)
            letterHeight_ = -1;
        current_ = font;
        applied_ = true;
    }

private:
    TvkHtmlFont current_;
    bool applied_ = false;
    int letterHeight_ = -1;
};

// surface_ is declared before layout_, so it already exists when layout_ binds to it here.
TsHtml::TsHtml() : surface_(std::make_unique<TCanvasSurface>()), layout_(*surface_) {}

TsHtml::~TsHtml() = default;

void TsHtml::Init(TBitmap* target, const std::string& text, TRect area) {
    target_ = target;
    text_ = text;
    area_ = area;
}

TRect TsHtml::Render() {
    if (!target_)
        return {};
    TCanvas& canvas = target_->Canvas();
    const TFont& start = canvas.Font();
    TvkHtmlFont font;
    font.Name = start.Name();
    font.Size = start.Size();
    font.Color = start.Color();
    font.Bold = (start.Style() & fsBold) != 0;
    font.Italic = (start.Style() & fsItalic) != 0;
    font.Underline = (start.Style() & fsUnderline) != 0;
    layout_.Init(text_, area_, font);
    surface_->Canvas = &canvas;
    // Reset forgets the font of any earlier Render, so the first run sets every font property on
    // this canvas.
    surface_->Reset();
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    try {
        layout_.Render();
    } catch (const EvkHtmlSize& e) {
        // Before rethrowing, the canvas takes the font the layout had reached, just as after a
        // normal render.
        surface_->Use(layout_.Font());
        throw EConvertError(e.what());
    }
    surface_->Use(layout_.Font());
    return layout_.Result();
}

} // namespace vk
