/*
 * Paints a skinned form's non-client picture into a 32-bit bitmap and copies it to the window.
 * PaintFrameImage sets the order: form section, size grip, menu bar, and then, when there is a
 * caption, button layout, title section, icon, caption text, the title bar mask, a snapshot of the
 * title strip and last the buttons. LayOutButtons writes each button's Rect into the scene, and
 * TitleButtonsWidth and PaintCaption read those rectangles, so layout has to come first.
 * RepaintTitleButtons reuses the snapshot to redraw only the buttons over an unchanged title. The
 * other functions copy the frame strips or a client area to a DC and build a window region with
 * the skin's corner runs cut out.
 */
#include "windows/provider/vkFormPainter.h"
#include "windows/provider/vkFrameMetrics.h"

#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclGdi.h"
#include "vcl/vclLabel.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

// Active maps to state 1, clamped to the section's last state. A section with one state (or none)
// always gives 0. With 3 states and active, min(1, 2) = 1. No skin or an invalid section gives 0.
int SectionState(const TvkSkin* skin, int section, bool active) {
    if (!skin || !skin->IsValidSectionIndex(section))
        return 0;
    return std::min(active ? 1 : 0, std::max(0, skin->Sections[std::size_t(section)].States - 1));
}

namespace {

const TsMaskData* MaskAt(const TvkSkin* skin, int index) {
    return skin && skin->IsValidMaskIndex(index) ? &skin->Masks[std::size_t(index)] : nullptr;
}

int StateFor(const TvkSkin* skin, int section, bool active) { return SectionState(skin, section, active); }

TvkFont FontOf(const TFont& f) {
    TvkFont font;
    font.Name = f.Name();
    font.Height = f.Height();
    font.Bold = (f.Style() & fsBold) != 0;
    font.Italic = (f.Style() & fsItalic) != 0;
    font.Color = f.Color();
    return font;
}

// Width of a single line of text in a font, through a screen DC.
int TextWidth(const std::string& text, const TvkFont& font) {
    if (text.empty())
        return 0;
    // Only height, weight, italic and face are carried over. The face is cut to LF_FACESIZE - 1
    // characters, so the zeroed struct keeps its terminator.
    LOGFONTW lf{};
    lf.lfHeight = font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = Widen(font.Name);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    TFontHandle handle(CreateFontIndirectW(&lf));
    // A screen DC is enough for measuring, because only the selected font affects the extent.
    TWindowDC screen(nullptr);
    TSelectObject select(screen.Get(), handle.Get());
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), int(wide.size()), &size);
    return size.cx;
}

// Aligned buttons in a skin with BIVertAlign 1 sit at the top, 3 pixels down when maximized.
// Otherwise they are centred in frame plus caption: FrameWidth 4, CaptionHeight 22 and h 18 give
// (26 - 18) / 2 = 4. Small buttons with large images go 2 pixels lower.
int ButtonTop(const TvkFrameScene& s, int h, bool aligned) {
    const TvkSkin& skin = *s.Skin;
    if (aligned && skin.SkinData.BIVertAlign == 1)
        return s.Maximized ? 3 : 0;
    int top = (s.Metrics.FrameWidth + s.Metrics.CaptionHeight - h) / 2;
    if (s.Images.Large && h < 16)
        top += 2;
    return top;
}

// Lays one button out right of x and moves x past it; false when it has no image.
bool PlaceButton(const TvkFrameScene& s, TitleBarButton& b, int image, bool aligned, int& x) {
    const TsMaskData* item = MaskAt(s.Skin, image);
    // A skin without the button's image still gets a button: a form must
    // stay closable from its title whatever the skin holds.
    const int plain = std::max(8, s.Metrics.CaptionHeight - 4);
    // A plain button is square and follows the caption: CaptionHeight 22 gives 18, and it is never
    // under 8.
    const int w = item ? MaskFrameWidth(*item) : plain, h = item ? MaskFrameHeight(*item) : plain;
    // Index -1 makes PaintButton draw the plain glyph instead of a skin image.
    if (!item)
        image = -1;
    b.ImageIndex = image;
    b.HaveAlignment = aligned;
    // A button hidden by an earlier layout has State -1 and is reset to normal when it shows
    // again.
    if (b.State < 0)
        b.State = 0;
    const int top = ButtonTop(s, h, aligned);
    b.Rect = Rect(x - w, top, x, top + h);
    // Large images are spaced by the skin's BISpace. Small ones sit edge to edge.
    x = b.Rect.Left - (s.Images.Large ? s.Skin->SkinData.BISpace : 0);
    return true;
}

// Buttons are placed right to left from the right frame edge: close, maximize, minimize, help,
// then user buttons after an 8-pixel gap. Hidden ones get State -1 and an empty Rect, which
// PaintButton and TitleButtonsWidth skip.
void LayOutButtons(TvkFrameScene& s) {
    auto& sys = *s.System;
    const TvkTitleRules& r = s.Rules;
    int x = s.Metrics.ImageWidth - s.Skin->SkinData.BIRight - s.Metrics.BorderRight;
    const auto hide = [](TitleBarButton& b) {
        b.State = -1;
        b.Rect = {};
    };
    if (r.VisibleClose)
        PlaceButton(s, sys[tbClose], s.Images.Close, s.Images.Aligned, x);
    else
        hide(sys[tbClose]);
    if (r.VisibleMax) {
        const int image = s.Maximized ? s.Images.Restore : s.Images.Max;
        PlaceButton(s, sys[tbMax], image, s.Images.Aligned, x);
    } else {
        hide(sys[tbMax]);
    }
    // While minimized, the minimize button shows the restore image, but only when the skin has
    // one.
    if (r.VisibleMin)
        PlaceButton(s, sys[tbMin], s.Minimized && s.Images.Restore >= 0 ? s.Images.Restore : s.Images.Min,
                    s.Images.Aligned, x);
    else
        hide(sys[tbMin]);
    if (r.VisibleHelp)
        PlaceButton(s, sys[tbHelp], s.Images.Help, false, x);
    else
        hide(sys[tbHelp]);
    if (!s.User || s.User->Count() == 0)
        return;
    x -= 8;
    const TsMaskData* skinItem = MaskAt(s.Skin, s.Images.UserButton);
    for (int i = 0; i < s.User->Count(); ++i) {
        TsTitleButton* u = s.User->Button(i);
        // Hit codes follow the button's index, visible or not, so a code always names the same
        // button.
        u->Bar.HitCode = htUserButton + i;
        if (!u->Visible()) {
            u->Bar.Rect = {};
            continue;
        }
        // User buttons are at least the glyph width plus 2, and widened to the skin's image width,
        // or to 21 without one.
        const int w = std::max({u->Glyph().Width() + 2, skinItem ? MaskFrameWidth(*skinItem) : 21});
        const int h = skinItem ? MaskFrameHeight(*skinItem) : 21;
        const int top = ButtonTop(s, h, false);
        u->Bar.Rect = Rect(x - w, top, x, top + h);
        u->Bar.ImageIndex = u->UseSkinData() ? s.Images.UserButton : -1;
        x = u->Bar.Rect.Left - (s.Images.Large ? s.Skin->SkinData.BISpace : 0);
    }
}

// A 32-bit glyph blended by its alpha; a glyph without partial alpha is
// drawn with the colour of its bottom-left pixel left out.
void DrawUserGlyph(TvkBitmap& image, const TBitmap& glyph, TPoint at) {
    const TvkBitmap& g = glyph.Image();
    if (g.Empty() || g.PixelFormat() != TPixelFormat::pf32bit)
        return;
    bool partialAlpha = false;
    // The scan stops at the first pixel whose alpha is not 255. A fully opaque glyph is then drawn
    // with a colour key instead of blending.
    for (int y = 0; y < g.Height() && !partialAlpha; ++y) {
        const std::uint32_t* row = g.Row32(y);
        for (int x = 0; x < g.Width(); ++x)
            if ((row[x] >> 24) != 0xFF) {
                partialAlpha = true;
                break;
            }
    }
    // The key colour comes from the glyph's last row, first pixel, without its alpha.
    const std::uint32_t key = g.Row32(g.Height() - 1)[0] & 0xFFFFFF;
    // Clipped to both bitmaps: at.X = -3 starts at glyph column 3, and a glyph reaching past the
    // right edge stops at image.Width() - at.X.
    const int x0 = std::max(0, -at.X), y0 = std::max(0, -at.Y);
    const int x1 = std::min(g.Width(), image.Width() - at.X), y1 = std::min(g.Height(), image.Height() - at.Y);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = g.Row32(y);
        std::uint32_t* dst = image.Row32(at.Y + y) + at.X;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = src[x];
            if (!partialAlpha) {
                if ((s & 0xFFFFFF) != key)
                    dst[x] = s | 0xFF000000u;
                continue;
            }
            const std::uint32_t a = s >> 24;
            if (a == 0)
                continue;
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t sc = (s >> shift) & 0xFF, dc = (dst[x] >> shift) & 0xFF;
                // Per channel with rounding: source 200, destination 100, alpha 128 gives (25600 +
                // 12700 + 127) / 255 = 150. The result is always opaque.
                out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
            }
            dst[x] = out;
        }
    }
}

// The colour of the title's text in the form's state.
TColor TitleTextColor(const TvkFrameScene& s) {
    // The title section is used when there is one, else the form section. The hot colour applies
    // only when the section has a second state and the form is active.
    const int section = s.TitleSection >= 0 ? s.TitleSection : s.FormSection;
    if (!s.Skin || !s.Skin->IsValidSectionIndex(section))
        return clBlack;
    const TsGeneralData& g = s.Skin->Sections[std::size_t(section)];
    return StateFor(s.Skin, section, s.Active) > 0 ? g.HotFontColor[0] : g.FontColor[0];
}

void PutPixel(TvkBitmap& image, int x, int y, std::uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height())
        image.Row32(y)[x] = pixel;
}

// A button drawn without a skin image: its glyph in the title's text
// colour, the hot and pressed states as a tint of that colour behind it.
void PaintPlainButton(TvkBitmap& image, const TvkFrameScene& s, const TitleBarButton& b, bool enabled) {
    const TRect r = b.Rect;
    const TColor color = TitleTextColor(s);
    // Hot (1) and pressed (2) get different tint amounts. Normal (0) gets no tint.
    if (b.State > 0)
        BlendColorIntoRect(image, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), b.State == 1 ? 80 : 65, color);
    // TColor keeps red in the low byte and the 32-bit pixel keeps blue there, so the channels are
    // swapped before writing pixels directly.
    const std::uint32_t ink = SwapRB(std::uint32_t(color)) | 0xFF000000u;
    // The glyph fills a square of the shorter side, inset by a quarter: a 20x18 button gives n 18,
    // pad 4, a 10x10 glyph at its left.
    const int n = std::min(r.Width(), r.Height()), pad = n / 4;
    const TRect g = Rect(r.Left + pad, r.Top + pad, r.Left + n - pad, r.Top + n - pad);
    switch (b.HitCode) {
    case HTMINBUTTON:
    case htMDIMinimize:
        FillPixels(image, Rect(g.Left, g.Bottom - 2, g.Right, g.Bottom), color);
        break;
    case HTMAXBUTTON:
    case htMDIRestore:
        // Restore is two frames offset by d (at least 2 pixels), one up-right and one down-left.
        if (s.Maximized || b.HitCode == htMDIRestore) {
            const int d = std::max(2, g.Width() / 4);
            FillFramePixels(image, Rect(g.Left + d, g.Top, g.Right, g.Bottom - d), color, 1, 2, 1, 1);
            FillFramePixels(image, Rect(g.Left, g.Top + d, g.Right - d, g.Bottom), color, 1, 2, 1, 1);
        } else {
            FillFramePixels(image, g, color, 1, 2, 1, 1);
        }
        break;
    case HTCLOSE:
    case htMDIClose:
        // Two diagonals, each 2 pixels thick. PutPixel drops the pixels that fall outside the
        // bitmap.
        for (int i = 0; i < g.Width(); ++i)
            for (int t = 0; t < 2; ++t) {
                PutPixel(image, g.Left + i + t, g.Top + i, ink);
                PutPixel(image, g.Right - 1 - i - t, g.Top + i, ink);
            }
        break;
    // Every other hit code, help included, gets a bold "?" sized to the button.
    default: {
        TvkFont font;
        font.Height = -std::max(8, r.Height() - 4);
        font.Bold = true;
        font.Color = color;
        ContouredTextOnBitmap32(nullptr, -1, false, false, image, "?", r, font,
                                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        break;
    }
    }
    // The fade uses the colour of the title section, or the form section; without a valid one the
    // glyph stays at full strength.
    if (!enabled || !s.Active) {
        // Faded: half of what lies behind shows through the glyph.
        const int section = s.TitleSection >= 0 ? s.TitleSection : s.FormSection;
        if (s.Skin && s.Skin->IsValidSectionIndex(section))
            BlendColorIntoRect(image, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), 50,
                               s.Skin->Sections[std::size_t(section)].Color);
    }
}

void PaintButton(TvkBitmap& image, const TvkFrameScene& s, const TitleBarButton& b, bool enabled) {
    if (b.State < 0 || b.Rect.IsEmpty())
        return;
    const TsMaskData* item = MaskAt(s.Skin, b.ImageIndex);
    if (!item) {
        PaintPlainButton(image, s, b, enabled);
        return;
    }
    // Only the normal state switches to mode 2 on an inactive form or a disabled button. Hot and
    // pressed images keep mode 1.
    const int mode = (!s.Active || !enabled) && b.State == 0 ? 2 : 1;
    DrawSkinGlyph(image, TPoint{b.Rect.Left, b.Rect.Top}, b.State, EmptyCI, *item, mode);
}

void PaintCaption(TvkBitmap& image, const TvkFrameScene& s) {
    const TvkFrameMetrics& m = s.Metrics;
    const TvkSkin& skin = *s.Skin;
    const int icon = m.IconSize;
    TRect r;
    // The text starts past the frame, the icon, the skin's BILeft and 4 pixels, plus 2 more when a
    // caption section is drawn behind it.
    r.Left = m.FrameWidth + (icon > 0 ? icon : 0) + skin.SkinData.BILeft + 4 + (s.CaptionSection >= 0 ? 2 : 0);
    // The text stops 12 pixels before the buttons, which depends on LayOutButtons having run.
    r.Right = m.ImageWidth - TitleButtonsWidth(s) - 12;
    r.Top = s.Maximized ? 3 : 2;
    r.Bottom = m.TitleBottom();
    if (r.Right <= r.Left)
        return;
    // With added text whose ShowMainCaption is off, the added text takes the main place and
    // nothing follows it.
    const bool showMain = !s.Added || s.Added->ShowMainCaption;
    const std::string main = showMain ? s.Caption : (s.Added ? s.Added->Text : std::string());
    const std::string added = showMain && s.Added ? s.Added->Text : std::string();
    const TvkFont font = NonClientFont(&NONCLIENTMETRICSW::lfCaptionFont);
    TvkFont addedFont = s.Added ? FontOf(s.Added->Font) : font;
    const int mainWidth = std::min(TextWidth(main, font), r.Width());
    const int addedWidth = added.empty() ? 0 : TextWidth(added, addedFont) + 4;
    TAlignment align = s.CaptionAlignment;
    // Right-to-left mirrors left and right alignment, but centred stays centred.
    if (s.RightToLeft && align != TAlignment::taCenter)
        align = align == TAlignment::taLeftJustify ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
    int left = r.Left;
    // Centred example: r from 30 to 230, mainWidth 100, no added text: left = 30 + (200 - 100) / 2
    // = 80.
    if (align == TAlignment::taRightJustify)
        left = std::max(r.Left, r.Right - mainWidth - addedWidth);
    else if (align == TAlignment::taCenter)
        left = std::max(r.Left, r.Left + (r.Width() - mainWidth - addedWidth) / 2);
    TRect textRect = Rect(left, r.Top, std::min(r.Right, left + mainWidth + 1), r.Bottom);
    const int state = StateFor(s.Skin, s.TitleSection, s.Active);
    if (s.CaptionSection >= 0 && !main.empty()) {
        // Painted apart over what the title shows there, then put in place.
        const TRect behind = Rect(textRect.Left - 4, textRect.Top + 2, textRect.Right + 4, textRect.Bottom - 2);
        if (!behind.IsEmpty()) {
            TvkBitmap piece = NewBitmap32(behind.Width(), behind.Height());
            TvkSectionPaint p;
            p.Skin = s.Skin;
            p.Section = s.CaptionSection;
            p.Target = &piece;
            p.State = StateFor(s.Skin, s.CaptionSection, s.Active);
            p.Parent = MakeCacheInfo(image);
            p.Offset = TPoint{behind.Left, behind.Top};
            PaintSection(p);
            CopyPixels(image, behind, piece, TPoint{0, 0});
        }
    }
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (s.RightToLeft ? DT_RTLREADING : 0);
    // The caption section, when the skin has one, gives the text its colours.
    const int textSection = s.CaptionSection >= 0 ? s.CaptionSection : s.TitleSection >= 0 ? s.TitleSection : s.FormSection;
    if (!main.empty())
        ContouredTextOnBitmap32(s.Skin, textSection, state > 0, false, image, main, textRect, font, flags);
    // Added text is drawn only when more than 12 pixels remain after the main text.
    if (!added.empty() && textRect.Right + 4 + 8 < r.Right) {
        // Default colours give way to the text section's font colour, hot when the state is above
        // 0.
        if (addedFont.Color == clNone || addedFont.Color == clWindowText) {
            const TsGeneralData* sec = skin.IsValidSectionIndex(textSection) ? &skin.Sections[std::size_t(textSection)] : nullptr;
            addedFont.Color = sec ? (state > 0 ? sec->HotFontColor[0] : sec->FontColor[0]) : font.Color;
        }
        const TRect addedRect = Rect(textRect.Right + 4, r.Top, r.Right, r.Bottom);
        ContouredTextOnBitmap32(nullptr, -1, false, false, image, added, addedRect, addedFont, flags);
    }
}

} // namespace

void PaintTitleButton(TvkBitmap& image, const TvkFrameScene& scene, const TitleBarButton& button, bool enabled) {
    PaintButton(image, scene, button, enabled);
}

TSize FrameImageSize(const TvkFrameScene& s) { return TSize{s.Metrics.ImageWidth, s.Metrics.ImageHeight}; }

// No icon or no caption gives an empty rectangle. Otherwise the icon sits past the frame and
// BILeft, centred in the caption below the frame width.
TRect TitleIconRect(const TvkFrameScene& s) {
    const TvkFrameMetrics& m = s.Metrics;
    if (m.IconSize <= 0 || m.CaptionHeight <= 0)
        return {};
    const int x = m.FrameWidth + (s.Skin ? s.Skin->SkinData.BILeft : 0);
    const int y = m.FrameWidth + (m.CaptionHeight - m.IconSize) / 2;
    return Bounds(x, y, m.IconSize, m.IconSize);
}

// The result comes from the rectangles of the last layout: BIRight plus each shown button and its
// spacing, plus the 8-pixel gap when there are user buttons.
int TitleButtonsWidth(const TvkFrameScene& s) {
    if (!s.Skin || !s.System)
        return 0;
    const int spacing = s.Images.Large ? s.Skin->SkinData.BISpace : 0;
    int width = s.Skin->SkinData.BIRight;
    for (const TitleBarButton& b : *s.System)
        if (b.State >= 0 && !b.Rect.IsEmpty())
            width += b.Rect.Width() + spacing;
    if (s.User && s.User->Count() > 0) {
        width += 8;
        for (int i = 0; i < s.User->Count(); ++i)
            if (const TsTitleButton* u = s.User->Button(i); u->Visible())
                width += u->Bar.Rect.Width() + spacing;
    }
    return width;
}

void PaintTitleButtons(TvkBitmap& image, const TvkFrameScene& s) {
    const auto& sys = *s.System;
    const TvkTitleRules& r = s.Rules;
    // Close and help are always painted enabled. Maximize and minimize use the restore rule while
    // the form is in that state.
    PaintButton(image, s, sys[tbClose], true);
    PaintButton(image, s, sys[tbMax], s.Maximized ? r.EnabledRestore : r.EnabledMax);
    PaintButton(image, s, sys[tbMin], s.Minimized ? r.EnabledRestore : r.EnabledMin);
    PaintButton(image, s, sys[tbHelp], true);
    if (!s.User)
        return;
    for (int i = 0; i < s.User->Count(); ++i) {
        TsTitleButton* u = s.User->Button(i);
        if (!u->Visible() || u->Bar.Rect.IsEmpty())
            continue;
        // The skin background is painted only when a user button uses skin data and the image
        // exists. The glyph is always drawn, pushed 1 pixel down and right while pressed.
        if (u->UseSkinData() && MaskAt(s.Skin, u->Bar.ImageIndex))
            PaintButton(image, s, u->Bar, u->Enabled());
        const TRect& b = u->Bar.Rect;
        const int shift = u->Bar.State == 2 ? 1 : 0;
        DrawUserGlyph(image, u->Glyph(),
                      TPoint{b.Left + (b.Width() - u->Glyph().Width()) / 2 + shift,
                             b.Top + (b.Height() - u->Glyph().Height()) / 2 + shift});
    }
}

void PaintFrameImage(TvkBitmap& image, TvkFrameScene& s, TvkBitmap* titleStrip, TvkBitmap* barStrip) {
    const TvkFrameMetrics& m = s.Metrics;
    const TvkSkin* skin = s.Skin;
    TvkSectionPaint form;
    form.Skin = skin;
    form.Section = s.FormSection;
    form.Target = &image;
    form.State = StateFor(skin, s.FormSection, s.Active);
    form.TakeParent = false;
    form.CustomColor = s.CustomColor;
    PaintSection(form);

    if (s.Grip) {
        // The grip goes in the bottom-right corner, inside the side and bottom frame widths and 1
        // more pixel.
        if (const TsMaskData* grip = MaskAt(skin, skin->MaskIndexExact("GLOBALINFO", "GRIPIMAGE"))) {
            const TPoint at{image.Width() - MaskFrameWidth(*grip) - m.FrameWidth - 1,
                            image.Height() - MaskFrameHeight(*grip) - m.BottomFrameWidth - 1};
            DrawSkinGlyph(image, at, 0, EmptyCI, *grip, 1);
        }
    }
    // MDI child buttons are laid out before the menu bar is painted.
    LayOutMDIChildButtons(s.Menu, skin, image.Width(), m.FrameWidth);
    PaintMenuBarImage(image, s, barStrip);
    // Without a caption or system buttons, the picture ends after the menu bar: no title, text or
    // buttons.
    if (m.CaptionHeight <= 0 || !s.System)
        return;
    // Layout comes first because the caption's right edge and the title bar mask read the button
    // rectangles.
    LayOutButtons(s);
    const TRect title = Rect(0, 0, image.Width(), m.TitleBottom());
    if (s.TitleSection >= 0) {
        TvkSectionPaint t = form;
        t.Section = s.TitleSection;
        t.Rect = title;
        t.State = StateFor(skin, s.TitleSection, s.Active);
        t.CustomColor = clKeyColor;
        PaintSection(t);
    }
    const TRect icon = TitleIconRect(s);
    if (!icon.IsEmpty()) {
        // A user title glyph with pixels is drawn in place of the window icon.
        if (s.TitleGlyph && !s.TitleGlyph->Image().Empty()) {
            DrawUserGlyph(image, *s.TitleGlyph, TPoint{icon.Left, icon.Top});
        } else if (s.Icon) {
            TvkMemoryDC dc(image);
            DrawIconEx(dc.Handle(), icon.Left, icon.Top, s.Icon, icon.Width(), icon.Height(), 0, nullptr, DI_NORMAL);
        }
    }
    PaintCaption(image, s);
    const bool anyButton = std::any_of(s.System->begin(), s.System->end(), [](const TitleBarButton& b) {
        return b.State >= 0 && !b.Rect.IsEmpty();
    });
    if (anyButton && s.TitleSection >= 0) {
        const int bar = skin->MaskIndexOf(s.TitleSection, skin->Sections[std::size_t(s.TitleSection)].SectionName, "TITLEBAR");
        if (const TsMaskData* item = MaskAt(skin, bar)) {
            // The mask covers the buttons and two of its own widths: image 400, mask width 10 and
            // buttons 80 give left = 400 - 100 = 300.
            const int left = image.Width() - (2 * MaskFrameWidth(*item) + TitleButtonsWidth(s));
            DrawSkinRect(image, Rect(left, 0, image.Width(), title.Bottom), EmptyCI, *item,
                         StateFor(skin, s.TitleSection, s.Active), false);
        }
    }
    // The snapshot is taken before the buttons are painted, so RepaintTitleButtons can draw them
    // again over a clean title.
    if (titleStrip) {
        titleStrip->SetSize(image.Width(), title.Bottom);
        CopyPixels(*titleStrip, Rect(0, 0, image.Width(), title.Bottom), image, TPoint{0, 0});
    }
    PaintTitleButtons(image, s);
}

void RepaintTitleButtons(TvkBitmap& image, const TvkBitmap& titleStrip, const TvkFrameScene& s) {
    // A missing snapshot, or one from another width, leaves the image unchanged.
    if (titleStrip.Empty() || titleStrip.Width() != image.Width())
        return;
    CopyPixels(image, Rect(0, 0, titleStrip.Width(), titleStrip.Height()), titleStrip, TPoint{0, 0});
    PaintTitleButtons(image, s);
}

// ---------------------------------------------------------------- to the screen

namespace {

// The client rectangle in window coordinates.
RECT ClientInWindow(HWND window) {
    RECT wr{}, cr{};
    GetWindowRect(window, &wr);
    GetClientRect(window, &cr);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The offset is the client origin less the window's corner: window at (100, 100), client
    // origin (108, 131) moves the rectangle by (8, 31).
    OffsetRect(&cr, origin.x - wr.left, origin.y - wr.top);
    return cr;
}

} // namespace

void CopyFrameToDC(const TvkBitmap& image, HWND window, HDC windowDC) {
    if (image.Empty() || !windowDC)
        return;
    TMemoryDC mem(windowDC);
    TSelectObject select(mem.Get(), static_cast<HBITMAP>(image.NativeHandle()));
    const RECT c = ClientInWindow(window);
    const int w = image.Width(), h = image.Height();
    // Top, left, right and bottom strips around the client rectangle. The client area itself is
    // never copied, and empty strips are skipped.
    const RECT strips[4] = {{0, 0, w, c.top}, {0, c.top, c.left, c.bottom}, {c.right, c.top, w, c.bottom}, {0, c.bottom, w, h}};
    for (const RECT& s : strips)
        if (s.right > s.left && s.bottom > s.top)
            BitBlt(windowDC, s.left, s.top, s.right - s.left, s.bottom - s.top, mem.Get(), s.left, s.top, SRCCOPY);
}

void CopyClientToDC(const TvkBitmap& image, HWND window, HDC clientDC, const RECT& area) {
    if (image.Empty() || !clientDC)
        return;
    const RECT c = ClientInWindow(window);
    TMemoryDC mem(clientDC);
    TSelectObject select(mem.Get(), static_cast<HBITMAP>(image.NativeHandle()));
    // area is in client coordinates, so the source is moved by the client's place inside the frame
    // image.
    BitBlt(clientDC, area.left, area.top, area.right - area.left, area.bottom - area.top, mem.Get(), c.left + area.left,
           c.top + area.top, SRCCOPY);
}

// ---------------------------------------------------------------- region

std::vector<TRect> FormRegionRects(const TvkSkin& skin, int formSection, int titleSection, TSize image, int formHeight) {
    std::vector<TRect> rects;
    if (skin.IsValidSectionIndex(formSection)) {
        const TsGeneralData& s = skin.Sections[std::size_t(formSection)];
        if (const TsMaskData* border = MaskAt(&skin, s.BorderItem)) {
            // Corner runs from the border mask are taken at the top and again at the form's bottom
            // less the mask's bottom margin. The title's BORDERSMASK adds top runs only.
            CollectCornerKeyRuns(rects, image.cx, *border, false, 0);
            CollectCornerKeyRuns(rects, image.cx, *border, true, formHeight - MaskMarginBottom(*border));
        }
    }
    if (skin.IsValidSectionIndex(titleSection)) {
        const TsGeneralData& t = skin.Sections[std::size_t(titleSection)];
        if (const TsMaskData* mask = MaskAt(&skin, skin.MaskIndexExact(t.SectionName, "BORDERSMASK")))
            CollectCornerKeyRuns(rects, image.cx, *mask, false, 0);
    }
    return rects;
}

HRGN MakeFormRegion(TSize image, const std::vector<TRect>& rects) {
    // The region starts as the whole image, and each collected run is subtracted. A cut that
    // cannot be created is skipped. The caller owns the returned region.
    HRGN region = CreateRectRgn(0, 0, image.cx, image.cy);
    if (!region)
        return nullptr;
    for (const TRect& r : rects) {
        HRGN cut = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        if (!cut)
            continue;
        CombineRgn(region, region, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    return region;
}

} // namespace vk
