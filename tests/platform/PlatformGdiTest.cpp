// What text painting assumes of GDI: Cyrillic glyphs exist and DrawTextW
// draws them into a 32-bit DIB section.
#include "PlatformProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformGdi, DrawTextWDrawsCyrillicIntoA32BitDib) {
    probe::DibCanvas canvas(200, 40);
    RECT rc{0, 0, 200, 40};
    FillRect(canvas.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfCharSet = RUSSIAN_CHARSET;
    wcscpy(lf.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_TRUE(font);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);

    // Every letter must have a glyph of its own, not the missing-glyph box.
    const wchar_t text[] = L"Привет, мир";
    WORD glyphs[ARRAYSIZE(text)] = {};
    ASSERT_NE(GetGlyphIndicesW(canvas.Dc(), text, int(wcslen(text)), glyphs, GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (size_t i = 0; i < wcslen(text); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i;

    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const int height = DrawTextW(canvas.Dc(), text, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
    EXPECT_GT(height, 0);

    int dark = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if ((canvas.Pixel(x, y) & 0xFF) < 0x80)
                ++dark;
    EXPECT_GT(dark, 100) << "the text left ink in the bitmap";
    EXPECT_EQ(canvas.Pixel(199, 39) & 0xFFFFFF, 0xFFFFFFu) << "and nothing beyond it";
}

} // namespace
