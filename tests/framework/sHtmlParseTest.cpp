// HTML hint text drawn through GDI: the sizes reported against the canvas's
// own measures, bold and colour where the text is, the canvas font left in
// the text's last state, and hostile markups drawn without harm.
#include "framework/sHtmlParse.h"

#include "vcl/vclBitmap.h"
#include "vcl/vclComponent.h"
#include "vcl/vclGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace vk;

// A white 32-bit bitmap with black Tahoma 10 on its canvas.
class HtmlDraw : public testing::Test {
protected:
    // A 360 by 90 bitmap; Count clamps every rectangle to these bounds.
    TBitmap bmp{360, 90};
    void SetUp() override { Reset(); }
    // Repaints the bitmap white and puts the font back, because Render leaves the canvas font in
    // the text's last state.
    void Reset() {
        TCanvas& c = bmp.Canvas();
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(clWhite);
        c.FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
        c.Font().SetName("Tahoma");
        c.Font().SetSize(10);
        c.Font().SetStyle(0);
        c.Font().SetColor(clBlack);
    }
    // With the default area the text starts at (2, 2), and that offset is part of the reported
    // size: "Hello" gives Rect(0, 0, 2 + width, 2 + height).
    TRect Draw(const std::string& markup, TRect area = Rect(2, 2, 0, 0)) {
        Reset();
        TsHtml html;
        html.Init(&bmp, markup, area);
        const TRect r = html.Render();
        // GDI batches calls, so the flush makes the drawing reach the bitmap bits before Count
        // reads them.
        GdiFlush();
        return r;
    }
    // Pixels inside rect that satisfy test (0x00RRGGBB as read from the bitmap).
    int Count(TRect rect, const std::function<bool(int r, int g, int b)>& test) {
        int n = 0;
        for (int y = std::max(0, rect.Top); y < std::min(bmp.Height(), rect.Bottom); ++y)
            for (int x = std::max(0, rect.Left); x < std::min(bmp.Width(), rect.Right); ++x) {
                const std::uint32_t p = bmp.Image().Row32(y)[x];
                // Splits the pixel into red, green and blue bytes; each pixel that passes adds 1
                // to n.
                n += test(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
            }
        return n;
    }
    // What the canvas itself measures in a font.
    TSize Measure(const std::string& text, int size, TFontStyles style = 0) {
        // A separate 1 by 1 bitmap, so measuring never touches the fixture's canvas font.
        TBitmap scratch(1, 1);
        TCanvas& c = scratch.Canvas();
        c.Font().SetName("Tahoma");
        c.Font().SetSize(size);
        c.Font().SetStyle(style);
        // The height is taken from "X" whatever the text is, so every line in a font measures the
        // same height.
        return TSize{c.TextWidth(text), c.TextHeight("X")};
    }
};

TEST_F(HtmlDraw, SizesMatchTheCanvasMeasures) {
    const TSize hello = Measure("Hello", 10), bold = Measure("Hello", 10, fsBold), big = Measure("Hi", 16);
    struct TCase {
        const char* Markup;
        int Width, Height;
    };
    // A line break adds 2 pixels before the next line, and the width is that of the widest line;
    // "<<" draws a single "<".
    const TCase cases[] = {
        {"Hello", 2 + hello.cx, 2 + hello.cy},
        {"<b>Hello</b>", 2 + bold.cx, 2 + bold.cy},
        {"Hello<br>Hello", 2 + hello.cx, 2 + hello.cy + 2 + hello.cy},
        {"<font size=16>Hi</font><br>Hello", 2 + std::max(big.cx, hello.cx), 2 + big.cy + 2 + hello.cy},
        {"Hel<<lo", 2 + Measure("Hel<lo", 10).cx, 2 + hello.cy},
    };
    for (const auto& c : cases) {
        const TRect r = Draw(c.Markup);
        // The top-left corner of the result is 0, 0, whatever offset the area gives.
        EXPECT_EQ(r, Rect(0, 0, c.Width, c.Height)) << c.Markup;
    }
}

TEST_F(HtmlDraw, BoldAndColourShowWhereTheTextIs) {
    // Dark means red, green and blue sum below 200, so anti-aliased edges near white are not
    // counted.
    auto dark = [](int r, int g, int b) { return r + g + b < 200; };
    const TRect plain = Draw("WWWW");
    const int plainInk = Count(plain, dark);
    const TRect bold = Draw("<b>WWWW</b>");
    const int boldInk = Count(bold, dark);
    EXPECT_GT(plainInk, 20);
    // Bold must lay down at least a fifth more ink than plain, and must come out wider.
    EXPECT_GT(boldInk, plainInk + plainInk / 5) << "bold strokes are heavier";
    EXPECT_GT(bold.Right, plain.Right);

    // "#FF0000" and "red" both draw red, and only inside the reported size.
    for (const char* markup : {"<font color=#FF0000>MMMM</font>", "<font color=red>MMMM"}) {
        const TRect r = Draw(markup);
        auto red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; };
        EXPECT_GT(Count(r, red), 20) << markup;
        // Nothing red lies right of the reported width, so no text is drawn past the size Render
        // returns.
        EXPECT_EQ(Count(Rect(r.Right + 1, 0, bmp.Width(), bmp.Height()), red), 0) << markup;
    }
    // Underline: a row of ink below the letters' feet across the run.
    const TRect u = Draw("<u>oooo</u>");
    int fullRows = 0;
    for (int y = u.Top; y < u.Bottom; ++y)
        fullRows += Count(Rect(4, y, u.Right - 2, y + 1), dark) == u.Right - 6;
    EXPECT_GE(fullRows, 1);
}

TEST_F(HtmlDraw, TheCanvasFontEndsInTheTextsLastState) {
    // The tags are never closed, so at the end of the text the state is bold, size 14 and the
    // given colour.
    Draw("<b><font size=14 color=#00FF00>x");
    EXPECT_TRUE(bmp.Canvas().Font().Style() & fsBold);
    EXPECT_EQ(bmp.Canvas().Font().Size(), 14);
    EXPECT_EQ(bmp.Canvas().Font().Color(), TColor(0x00FF00));
}

TEST_F(HtmlDraw, ASizeThatIsNoNumberRaisesAConversionErrorWithTheResultSet) {
    Reset();
    TsHtml html;
    // "1x" is not a number; the area starts at the origin, so the result has no offset.
    html.Init(&bmp, "ab<font size=1x>cd", Rect(0, 0, 0, 0));
    EXPECT_THROW(html.Render(), EConvertError);
    // The text before the bad tag is already measured when the error is raised, so Result holds
    // the extent of "ab" alone.
    EXPECT_EQ(html.Result(), Rect(0, 0, Measure("ab", 10).cx, Measure("ab", 10).cy));
}

TEST_F(HtmlDraw, HostileMarkupsDrawWithinBounds) {
    std::string nested, longText(200000, 'x');
    for (int i = 0; i < 5000; ++i)
        nested += "<font size=+1 color=#123456 face=\"Arial\">";
    const std::string cases[] = {
        "<font size=100000>X",
        "<font size=-100000>X",
        "<b><i><u><font>unclosed",
        "<font size>a<font color>b<font face>c",
        nested + "deep",
        longText,
        std::string(50000, '<') + "x",
        "<unknown attr=1>text</unknown><",
    };
    // No markup may draw taller than size 200 plus the 2-pixel top offset, even with a size of
    // 100000.
    const int tallest = Measure("X", 200).cy;
    for (const std::string& markup : cases) {
        TRect r;
        try {
            // If Draw throws, r keeps its default value and the bound checks below still run.
            r = Draw(markup);
        } catch (const EConvertError&) {
            ADD_FAILURE() << "no SIZE in " << markup.substr(0, 40) << " is invalid";
        }
        EXPECT_GE(r.Right, 0);
        // However long the text, the reported width stays within the layout's kMaxExtent.
        EXPECT_LE(r.Right, TvkHtmlLayout::kMaxExtent) << markup.substr(0, 40);
        EXPECT_LE(r.Bottom, 2 + tallest) << markup.substr(0, 40);
    }
}

} // namespace
