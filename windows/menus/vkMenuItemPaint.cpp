/*
 * Paints skinned menus into 32-bit bitmaps. PaintPopupBackground fills a whole popup with the
 * MAINMENU section and, when asked, an extra-line strip with a turned caption. PaintMenuItem then
 * draws each item into a work bitmap of the item's own size, first copying that item's part of the
 * popup background. MeasureMenuItem gives the sizes the painter lays out in from the same Margin,
 * Spacing and ExtraLineWidth, so measuring and painting must share one TvkMenuPaintRules. Sections
 * and masks are looked up by name, and the code falls back to plain white fills or hand-drawn
 * pixel marks when the skin lacks them.
 */
#include "windows/menus/vkMenuItemPaint.h"

#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cmath>

namespace vk {

namespace {

// Looks the mask up by exact name in the skin's GLOBALINFO section. It returns null when the index
// is invalid, so each caller picks its own fallback.
const TsMaskData* GlobalMask(const TvkSkin& skin, const char* key) {
    const int index = skin.MaskIndexExact("GLOBALINFO", key);
    return skin.IsValidMaskIndex(index) ? &skin.Masks[std::size_t(index)] : nullptr;
}

// Wraps one PaintSection call. The target's own cache info is passed as the parent.
void PaintSectionAt(const TvkSkin& skin, int section, TvkBitmap& target, TRect rect, int state) {
    TvkSectionPaint p;
    p.Skin = &skin;
    p.Section = section;
    p.Target = &target;
    p.Rect = rect;
    p.State = state;
    p.Parent = MakeCacheInfo(target);
    PaintSection(p);
}

// The caption turned a quarter to the left, bottom to top, through GDI:
// the text rasteriser writes horizontal text only.
void PaintTurnedCaption(TvkBitmap& target, TRect area, const std::string& caption, const TvkFont& font,
                        TColor color) {
    // An empty caption or area returns before any DC or font is created.
    if (caption.empty() || area.IsEmpty())
        return;
    TvkMemoryDC dc(target);
    LOGFONTW lf{};
    lf.lfHeight = font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    // 900 tenths of a degree turns the text a quarter counter-clockwise, so it runs from bottom to
    // top.
    lf.lfEscapement = lf.lfOrientation = 900;
    const std::wstring face = Widen(font.Name);
    // At most LF_FACESIZE-1 characters are copied into a zero-initialised LOGFONTW, so a long name
    // is cut but stays terminated.
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    TFontHandle handle(CreateFontIndirectW(&lf));
    // One SaveDC/RestoreDC pair undoes the font selection, colours, background mode and clip
    // before the font handle goes out of scope.
    const int saved = SaveDC(dc.Handle());
    SelectObject(dc.Handle(), handle.Get());
    SetBkMode(dc.Handle(), TRANSPARENT);
    SetTextColor(dc.Handle(), COLORREF(color & 0xFFFFFF));
    IntersectClipRect(dc.Handle(), area.Left, area.Top, area.Right, area.Bottom);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Handle(), &tm);
    const std::wstring text = Widen(caption);
    // With the text turned, the cell height tmHeight lies across the strip. For example, a strip
    // 24 wide with tmHeight 14 gives x = Left + 5, which centres the line.
    const int x = area.Left + (area.Width() - tm.tmHeight) / 2;
    // The start point sits near the strip's bottom, because turned text grows upwards from it.
    TextOutW(dc.Handle(), x, area.Bottom - 6, text.c_str(), int(text.size()));
    RestoreDC(dc.Handle(), saved);
    // GdiFlush makes GDI finish writing to the bitmap before its pixels are read back below.
    GdiFlush();
    // GDI leaves alpha 0 where it wrote: the whole strip is opaque.
    for (int y = std::max(0, area.Top); y < std::min(target.Height(), area.Bottom); ++y) {
        // Rows and columns are clamped to the bitmap, so an area reaching outside it touches only
        // existing pixels. Each pixel keeps its colour and only gains full alpha.
        std::uint32_t* row = target.Row32(y);
        for (int px = std::max(0, area.Left); px < std::min(target.Width(), area.Right); ++px)
            row[px] |= 0xFF000000u;
    }
}

void PaintMark(TvkBitmap& work, const TvkSkin& skin, const TvkMenuItemLook& look, TRect box, TColor textColor) {
    // Radio items use RADIOCHECKED. Check items try CHECK and then BOXCHECKED. A radio item whose
    // skin lacks RADIOCHECKED falls through to the drawn dot.
    const TsMaskData* mark = look.Radio ? GlobalMask(skin, "RADIOCHECKED") : GlobalMask(skin, "CHECK");
    if (!mark && !look.Radio)
        mark = GlobalMask(skin, "BOXCHECKED");
    if (mark) {
        const int w = MaskFrameWidth(*mark), h = MaskFrameHeight(*mark);
        // Enabled items use frame 0. Disabled items use frame 2, or the last frame when the mask
        // has fewer: FrameCount 2 gives frame 1, FrameCount 1 gives frame 0.
        const int state = look.Enabled ? 0 : std::min<int>(2, std::max(0, mark->FrameCount - 1));
        DrawSkinGlyph(work, TPoint{box.Left + (box.Width() - w) / 2, box.Top + (box.Height() - h) / 2}, state,
                      MakeCacheInfo(work), *mark, 1);
        return;
    }
    // A skin without marks: a tick or a dot of plain pixels in the text's colour.
    const int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
    // The dot is two overlapping rectangles around the centre, 6x4 and 4x6, which form a small
    // square with its corners cut.
    if (look.Radio) {
        FillPixels(work, Rect(cx - 3, cy - 2, cx + 3, cy + 2), textColor);
        FillPixels(work, Rect(cx - 2, cy - 3, cx + 2, cy + 3), textColor);
        return;
    }
    // The tick has two strokes of 2x2 squares. Three squares step down-right from (cx-4, cy-1) to
    // (cx-2, cy+1), then five step up-right from (cx-1, cy+1) to (cx+3, cy-3), so the strokes meet
    // at the bottom point.
    for (int i = 0; i < 3; ++i)
        FillPixels(work, Bounds(cx - 4 + i, cy - 1 + i, 2, 2), textColor);
    for (int i = 0; i < 5; ++i)
        FillPixels(work, Bounds(cx - 1 + i, cy + 1 - i, 2, 2), textColor);
}

} // namespace

// An '&' followed by any character is dropped and that character is kept as it is, so "&&" gives
// "&" and "A&B" gives "AB". A lone '&' at the end is dropped.
std::string MenuCaptionWithoutAccelerators(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

TSize MeasureMenuItem(TsMenuItemType type, int textHeight, TSize text, TSize glyph, const TvkMenuPaintRules& r) {
    if (type == smDivider)
        return TSize{0, 2};
    // One line is 1.25 times the text height, rounded: textHeight 13 gives 16.
    const int line = int(std::lround(textHeight * 1.25));
    const int height = (type == smCaption ? line : std::max(line, glyph.cy)) + 2 * r.Margin;
    // The two glyph widths match where PaintMenuItem starts the caption. For example, glyph 16,
    // text 80, Margin 2, Spacing 8 and no extra line give 32+80+6+8 = 126.
    const int width = 2 * glyph.cx + text.cx + 3 * r.Margin + r.Spacing + (type == smNormal ? r.ExtraLineWidth : 0);
    return TSize{width, height};
}

void PaintPopupBackground(TvkBitmap& target, const TvkSkin& skin, const TvkMenuPaintRules& rules,
                          const TvkExtraLine* line, const TvkFont& lineFont) {
    const TRect all = Rect(0, 0, target.Width(), target.Height());
    const int section = skin.SectionIndexOf("MAINMENU");
    // Without a MAINMENU section the popup is plain white and gets no extra line.
    if (!skin.IsValidSectionIndex(section)) {
        FillPixels(target, all, 0xFFFFFF);
        return;
    }
    // Every pixel is given the section colour before the section is painted over it.
    FillPixels(target, all, skin.Sections[std::size_t(section)].Color);
    PaintSectionAt(skin, section, target, all, 0);
    // The strip is drawn only for a visible line with a positive width.
    if (!line || !line->Visible || rules.ExtraLineWidth <= 0)
        return;
    const int b = rules.BorderWidth;
    // The strip lies inside the border and its right edge is clamped to the bitmap. For example,
    // BorderWidth 3 and ExtraLineWidth 20 on a popup 150 wide give Left 3 and Right 23.
    const TRect strip = Rect(b, b, std::min(target.Width() - b, b + rules.ExtraLineWidth), target.Height() - b);
    if (strip.IsEmpty())
        return;
    const int lineSection = skin.SectionIndexOf(line->Section);
    // When the line's section is missing, the text colour stays 0 and the strip keeps the popup
    // background.
    TColor color = 0;
    if (skin.IsValidSectionIndex(lineSection)) {
        PaintSectionAt(skin, lineSection, target, strip, 0);
        color = skin.Sections[std::size_t(lineSection)].FontColor[0];
    }
    int bottom = strip.Bottom;
    // The glyph sits 4 pixels above the strip's bottom, centred across it. Its width is clamped to
    // the strip. The caption's area then ends at the glyph's top, so the two do not overlap.
    if (!line->Glyph.Empty()) {
        const int w = std::min(line->Glyph.Width(), strip.Width()), h = line->Glyph.Height();
        const TRect at = Bounds(strip.Left + (strip.Width() - w) / 2, strip.Bottom - h - 4, w, h);
        CopyPixels(target, at, line->Glyph, TPoint{0, 0});
        bottom = at.Top;
    }
    PaintTurnedCaption(target, Rect(strip.Left, strip.Top, strip.Right, bottom), line->Caption, lineFont, color);
}

void PaintMenuItem(TvkBitmap& work, const TvkSkin& skin, const TvkMenuItemLook& look, const TvkBitmap* background,
                   TPoint offset, const TvkMenuPaintRules& rules,
                   const std::function<void(TvkBitmap&, TRect)>& drawImage) {
    const TRect all = Rect(0, 0, work.Width(), work.Height());
    if (all.IsEmpty())
        return;
    // The item's part of the popup background is copied from offset, so the item's see-through
    // parts match the popup. Without a background the item starts from white.
    if (background)
        CopyPixels(work, all, *background, offset);
    else
        FillPixels(work, all, 0xFFFFFF);
    // A divider uses the DIVIDERV mask, else the section's colour, else nothing over the
    // background. It spans the item's width less the extra line and one Margin at each end.
    if (look.Type == smDivider) {
        const int divider = skin.SectionIndexOf("DIVIDERV");
        const int mask = skin.MaskIndexOf(divider, "DIVIDERV", "BORDERSMASK");
        // When mirrored, the extra line is on the right.
        const int left = look.RightToLeft ? 0 : rules.ExtraLineWidth;
        const int right = look.RightToLeft ? work.Width() - rules.ExtraLineWidth : work.Width();
        const TRect line = Rect(left + rules.Margin, 0, right - rules.Margin, work.Height());
        if (skin.IsValidMaskIndex(mask))
            DrawSkinRect(work, line, MakeCacheInfo(work), skin.Masks[std::size_t(mask)], 0, true);
        else if (skin.IsValidSectionIndex(divider))
            FillPixels(work, line, skin.Sections[std::size_t(divider)].Color);
        return;
    }
    // The item's own area: right of the extra line (left of it when mirrored).
    TRect area = all;
    // Only popup items (smNormal) leave room for the extra line; bar captions use the whole
    // bitmap.
    if (look.Type == smNormal) {
        if (look.RightToLeft)
            area.Right -= rules.ExtraLineWidth;
        else
            area.Left += rules.ExtraLineWidth;
    }
    if (area.IsEmpty())
        return;
    const int section = skin.SectionIndexOf("MENUITEM");
    // A selected but disabled item is drawn in its normal state.
    const bool hot = look.Selected && look.Enabled;
    // A bar caption with no background gets MENULINE painted under it across the whole bitmap.
    if (look.Type == smCaption && !background) {
        const int line = skin.SectionIndexOf("MENULINE");
        if (skin.IsValidSectionIndex(line))
            PaintSectionAt(skin, line, work, all, 0);
    }
    // Popup items show the item section in both states (a skin makes its
    // normal state see-through where the popup should show); the bar's
    // items only while hot.
    if ((hot || look.Type == smNormal) && skin.IsValidSectionIndex(section))
        PaintSectionAt(skin, section, work, area, hot ? 1 : 0);

    TColor text = 0, bg = 0xFFFFFF;
    // Bar captions that are not hot take their colours from MENULINE; all others take them from
    // MENUITEM. A missing section leaves black text on white.
    const int fontSection = look.Type == smCaption && !hot ? skin.SectionIndexOf("MENULINE") : section;
    if (skin.IsValidSectionIndex(fontSection)) {
        const TsGeneralData& s = skin.Sections[std::size_t(fontSection)];
        text = hot ? s.HotFontColor[0] : s.FontColor[0];
        bg = hot ? s.HotColor : s.Color;
    }
    // Disabled text is mixed halfway towards the background colour.
    if (!look.Enabled)
        text = MixColors(text, bg, 0.5);

    TvkFont font = look.Font;
    font.Bold = font.Bold || look.Default;
    if (look.Type == smCaption) {
        TRect r = area;
        // DT_NOCLIP lets the caption's text reach past r.
        unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP;
        if (look.HasImage && drawImage) {
            // The image sits 3 pixels in from the leading edge, centred vertically. The caption is
            // still centred over the whole area.
            const TRect image = Bounds(look.RightToLeft ? r.Right - 3 - look.Glyph.cx : r.Left + 3,
                                       r.Top + (r.Height() - look.Glyph.cy) / 2, look.Glyph.cx, look.Glyph.cy);
            drawImage(work, image);
        }
        TextOnBitmap32(work, look.Caption, r, font, flags, text);
        return;
    }
    // The mark or picture column, Margin from the item's start.
    const int gx = look.RightToLeft ? area.Right - rules.Margin - look.Glyph.cx : area.Left + rules.Margin;
    const TRect box = Bounds(gx, area.Top + (area.Height() - look.Glyph.cy) / 2, look.Glyph.cx, look.Glyph.cy);
    // A Webdings character comes before an image or a mark, so a checked item with one shows no
    // mark. The font is forced to non-bold.
    if (look.Webding) {
        TvkFont webdings = font;
        webdings.Name = "Webdings";
        webdings.Bold = false;
        TextOnBitmap32(work, std::string(1, look.Webding), box, webdings,
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, text);
    } else if (look.HasImage && drawImage) {
        // A checked item with a picture gets SPEEDBUTTON_SMALL in state 2 behind the picture.
        if (look.Checked) {
            const int button = skin.SectionIndexOf("SPEEDBUTTON_SMALL");
            if (skin.IsValidSectionIndex(button))
                PaintSectionAt(skin, button, work, box, 2);
        }
        drawImage(work, box);
    } else if (look.Checked) {
        PaintMark(work, skin, look, box, text);
    }
    // Caption after two glyph widths, the shortcut at the far end.
    const int start = 2 * look.Glyph.cx + rules.Margin;
    // The caption area starts after two glyph widths plus Margin and ends Margin+Spacing from the
    // far side. For example, area 0..126, glyph 16, Margin 2 and Spacing 8 give r = 34..116 left
    // to right; mirrored, r = 10..92.
    TRect r = look.RightToLeft ? Rect(area.Left + rules.Margin + rules.Spacing, area.Top, area.Right - start, area.Bottom)
                               : Rect(area.Left + start, area.Top, area.Right - rules.Margin - rules.Spacing, area.Bottom);
    unsigned flags = DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS;
    // Right justification flips in a mirrored item, so left-justified text lands on the right
    // there. Centred text stays centred.
    const bool right = (rules.Alignment == TAlignment::taRightJustify) != look.RightToLeft;
    flags |= rules.Alignment == TAlignment::taCenter ? DT_CENTER : right ? DT_RIGHT : DT_LEFT;
    if (look.RightToLeft)
        flags |= DT_RTLREADING;
    TextOnBitmap32(work, look.Caption, r, font, flags, text);
    // The shortcut shares r with the caption and sits flush at its far end. DT_NOPREFIX keeps an
    // '&' in it from being taken as an accelerator.
    if (!look.ShortCut.empty())
        TextOnBitmap32(work, look.ShortCut, r, font,
                       DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | (look.RightToLeft ? DT_LEFT : DT_RIGHT), text);
}

} // namespace vk
