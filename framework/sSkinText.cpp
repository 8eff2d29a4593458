#include "framework/sSkinText.h"

#include "framework/sCommonData.h"
#include "framework/vkTextMemo.h"
#include "paint/vkColors.h"
#include "paint/vkTextRaster.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclControl.h"
#include "vcl/vclGdi.h"
#include "vcl/vclGraphics.h"

#include <array>

namespace vk {
namespace {

// Left, top, right, bottom: the contour colours in the order they are drawn.
using TContour = std::array<TColor, 4>;
constexpr TPoint kContourShift[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// What the painters change on the canvas, put back at the end of the scope:
// the font's colour and style, the brush style and, when asked, the clipping.
class TCanvasTextScope {
public:
    explicit TCanvasTextScope(TCanvas& canvas)
        : canvas_(canvas), color_(canvas.Font().Color()), style_(canvas.Font().Style()),
          brush_(canvas.Brush().Style()) {}
    ~TCanvasTextScope() {
        if (clipSaved_) {
            SelectClipRgn(canvas_.Handle(), hadClip_ ? clip_.Get() : nullptr);
        }
        canvas_.Brush().SetStyle(brush_);
        canvas_.Font().SetStyle(style_);
        canvas_.Font().SetColor(color_);
    }
    TCanvasTextScope(const TCanvasTextScope&) = delete;
    TCanvasTextScope& operator=(const TCanvasTextScope&) = delete;

    void ClipTo(TRect rect) {
        HDC dc = canvas_.Handle();
        if (!dc)
            return;
        clip_ = TRegionHandle(CreateRectRgn(0, 0, 0, 0));
        hadClip_ = clip_.Get() && GetClipRgn(dc, clip_.Get()) == 1;
        clipSaved_ = true;
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    }

private:
    TCanvas& canvas_;
    TColor color_;
    TFontStyles style_;
    TBrushStyle brush_;
    TRegionHandle clip_;
    bool hadClip_ = false;
    bool clipSaved_ = false;
};

// A skin colour moved by the host's hue offset and saturation shift.
TColor ShiftedColor(TColor color, int hue, int saturation) {
    return ShiftSaturation(saturation, RotateHue(hue, ColorToRGB(color)));
}

void DrawOnce(TCanvas& canvas, const std::string& text, TRect rect, unsigned flags, TColor color) {
    canvas.Font().SetColor(color);
    canvas.TextRect(rect, text, flags);
}

// Each contour colour that is set, at its one-pixel shift.
void DrawContour(TCanvas& canvas, const std::string& text, TRect rect, unsigned flags, const TContour& contour,
                 int hue, int saturation) {
    for (int side = 0; side < 4; ++side) {
        if (contour[std::size_t(side)] == -1)
            continue;
        const TPoint d = kContourShift[side];
        DrawOnce(canvas, text, Rect(rect.Left + d.X, rect.Top + d.Y, rect.Right + d.X, rect.Bottom + d.Y), flags,
                 ShiftedColor(contour[std::size_t(side)], hue, saturation));
    }
}

TContour ContourOf(const TsGenState& state) { return {state.TCLeft, state.TCTop, state.TCRight, state.TCBottom}; }

// Kinds whose caption follows the font of the section they lie on.
constexpr int kCheckBoxKind = 32, kRadioButtonKind = 33, kGroupBoxKind = 74;

TvkFont FontOf(TFont& font) {
    TvkFont f;
    f.Name = font.Name();
    f.Height = font.Height();
    f.Bold = (font.Style() & fsBold) != 0;
    f.Italic = (font.Style() & fsItalic) != 0;
    f.Underline = (font.Style() & fsUnderline) != 0;
    f.Color = ColorToRGB(font.Color());
    return f;
}

// The section whose colours the caption takes: the host's own, or, for hosts
// that show their text on what lies beneath them and are see-through in the
// state, the section that gives its font to them.
int FontSectionOf(TsCommonData& skinData, const TvkSkin& skin, RoZiroVudediz* manager, int state) {
    const int own = skinData.SectionIndex;
    if (!skin.IsValidSectionIndex(own))
        return own;
    TControl* host = skinData.HostControl;
    const int kind = skinData.ControlKind;
    const bool onParentFont = kind == kCheckBoxKind || kind == kRadioButtonKind || kind == kGroupBoxKind ||
                              (host && dynamic_cast<TGraphicControl*>(host) && host->ParentFont() && host->Parent());
    if (onParentFont && skin.Sections[std::size_t(own)].StateValues[std::size_t(state)].Transparency >= 1)
        return FindFontSection(host, own, manager);
    return own;
}

// The colours a caption is written in: the contour sides first (-1: none),
// then the text; all moved by the host's hue and saturation shift.
struct TTextInk {
    TContour Contour{-1, -1, -1, -1};
    TColor Color = 0;
    TColor Glow = 0;
    int GlowSize = 0;
};

TTextInk InkOf(const TsGeneralData& section, int state, bool enabled, const TvkSkin& skin, int hue,
               int saturation) {
    TTextInk ink;
    const TsGenState& look = section.StateValues[std::size_t(state)];
    ink.Glow = ShiftedColor(look.GlowColor, hue, saturation);
    ink.GlowSize = look.GlowSize;
    if (!enabled) {
        // Disabled: the normal font colour mixed into the skin's colour, no contour.
        const TColor dimmed = MixColors(ColorToRGB(section.StateValues[0].FontColor), skin.GlobalColor(), 0.4);
        ink.Color = ShiftedColor(dimmed, hue, saturation);
        return ink;
    }
    const TContour contour = ContourOf(look);
    for (std::size_t side = 0; side < 4; ++side)
        ink.Contour[side] = contour[side] == -1 ? -1 : ShiftedColor(contour[side], hue, saturation);
    ink.Color = ShiftedColor(look.FontColor, hue, saturation);
    return ink;
}

void DrawInk(TCanvas& canvas, const std::string& text, TRect rect, unsigned flags, const TTextInk& ink) {
    for (int side = 0; side < 4; ++side) {
        if (ink.Contour[std::size_t(side)] == -1)
            continue;
        const TPoint d = kContourShift[side];
        DrawOnce(canvas, text, Rect(rect.Left + d.X, rect.Top + d.Y, rect.Right + d.X, rect.Bottom + d.Y), flags,
                 ink.Contour[std::size_t(side)]);
    }
    DrawOnce(canvas, text, rect, flags, ink.Color);
}

template <class T>
void AppendValue(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Everything besides the pixels beneath that the written text depends on,
// or false when the canvas is not a plain context over cache (another
// bitmap, a clipping of the caller's, a transform): then the text is
// written each time. The system's font smoothing belongs to it too: a user
// may switch it while the program runs.
bool MemoKey(TCanvas& canvas, const TvkBitmap& cache, const std::string& text, unsigned flags, TRect rect,
             bool underlined, const TTextInk& ink, std::string& key) {
    HDC dc = canvas.Handle();
    if (!dc || !cache.NativeHandle() || GetCurrentObject(dc, OBJ_BITMAP) != cache.NativeHandle() ||
        (flags & DT_CALCRECT))
        return false;
    // A clipping that leaves the whole bitmap changes nothing of what the text leaves.
    RECT box{};
    if (GetClipBox(dc, &box) != SIMPLEREGION || box.left > 0 || box.top > 0 || box.right < cache.Width() ||
        box.bottom < cache.Height())
        return false;
    POINT viewport{}, window{};
    GetViewportOrgEx(dc, &viewport);
    GetWindowOrgEx(dc, &window);
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetLayout(dc) != 0 ||
        viewport.x != 0 || viewport.y != 0 || window.x != 0 || window.y != 0)
        return false;
    TFont& font = canvas.Font();
    key.clear();
    key.reserve(text.size() + font.Name().size() + 96);
    key.append(text);
    key.push_back('\0');
    key.append(font.Name());
    key.push_back('\0');
    AppendValue(key, font.Height());
    AppendValue(key, TFontStyles(font.Style() | (underlined ? TFontStyles(fsUnderline) : TFontStyles(0))));
    AppendValue(key, font.Charset());
    AppendValue(key, font.Pitch());
    AppendValue(key, flags);
    AppendValue(key, rect);
    AppendValue(key, ink.Contour);
    AppendValue(key, ink.Color);
    AppendValue(key, GetTextAlign(dc));
    AppendValue(key, GetTextCharacterExtra(dc));
    BOOL smoothing = FALSE;
    UINT smoothingKind = 0, contrast = 0;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &smoothingKind, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGCONTRAST, 0, &contrast, 0);
    AppendValue(key, smoothing);
    AppendValue(key, smoothingKind);
    AppendValue(key, contrast);
    return true;
}

} // namespace

int WriteControlText(TCanvas& canvas, const std::string& text, bool enabled, bool hot, TsCommonData& skinData,
                     unsigned flags, TRect rect) {
    if (text.empty())
        return 0;
    RoZiroVudediz* manager = skinData.SkinManager();
    const TvkSkin* skin = manager ? &manager->Skin() : nullptr;
    const int state = hot ? 1 : 0;
    const bool underlined = hot && skin && skin->IsValidSectionIndex(skinData.SectionIndex) &&
                            skin->Sections[std::size_t(skinData.SectionIndex)].SectionName == "WEBBUTTON";
    const bool skinned = skin && skinData.IsSkinnedNow();
    const int sectionIndex = !skinned || (skinData.CustomFont() && enabled) ? -1
                             : skinData.CustomFont()                       ? skinData.SectionIndex
                                                     : FontSectionOf(skinData, *skin, manager, state);
    const TsGeneralData* section =
        sectionIndex >= 0 && skin->IsValidSectionIndex(sectionIndex) ? &skin->Sections[std::size_t(sectionIndex)]
                                                                       : nullptr;
    const int hue = skinData.HUEOffset(), saturation = skinData.Saturation();
    TTextInk ink;
    if (section)
        ink = InkOf(*section, state, enabled, *skin, hue, saturation);
    const bool glow = section && !skinData.CustomFont() && ink.GlowSize > 0 && skinData.Cache();

    // Text in section colours written into the host's own cached image
    // before: the pixels it left come back from the memo.
    std::string memoKey;
    TvkBitmap* cache = skinData.Cache();
    if (section && !glow && cache &&
        MemoKey(canvas, *cache, text, flags, rect, underlined, ink, memoKey) &&
        skinData.TextMemo().Replay(memoKey, *cache, rect))
        return 0;

    TCanvasTextScope scope(canvas);
    scope.ClipTo(rect);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (underlined)
        canvas.Font().SetStyle(canvas.Font().Style() | fsUnderline);

    if (!skinned || (skinData.CustomFont() && enabled)) {
        canvas.TextRect(rect, text, skinned ? flags | DT_NOCLIP : flags);
        return 0;
    }
    if (!section) {
        canvas.TextRect(rect, text, flags);
        return 0;
    }
    if (glow) {
        // The halo goes into the host's cached image, under the text the
        // canvas draws next.
        TvkBitmap mask;
        TextGlowOnBitmap32(*skinData.Cache(), text, rect, mask, ink.Glow, ink.GlowSize, 15, flags,
                           FontOf(canvas.Font()));
    }
    if (!memoKey.empty()) {
        skinData.TextMemo().Begin(memoKey, *cache, rect);
        DrawInk(canvas, text, rect, flags, ink);
        GdiFlush(); // the pixels read next must hold the text
        skinData.TextMemo().End(*cache);
        return 0;
    }
    DrawInk(canvas, text, rect, flags, ink);
    return 0;
}

void WriteSectionText(TCanvas& canvas, const std::string& text, bool enabled, const RoZiroVudediz* manager, bool hot,
                      int sectionIndex, unsigned flags, TRect rect) {
    if (!manager)
        manager = DefaultManager();
    if (text.empty() || !manager || !manager->Skin().IsValidSectionIndex(sectionIndex))
        return;
    const TsGeneralData& section = manager->Skin().Sections[std::size_t(sectionIndex)];
    TCanvasTextScope scope(canvas);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TColor color;
    if (enabled) {
        const TsGenState& state = section.StateValues[hot ? 1 : 0];
        DrawContour(canvas, text, rect, flags, ContourOf(state), 0, 0);
        color = state.FontColor;
    } else {
        color = MixColors(ColorToRGB(section.StateValues[0].FontColor), ColorToRGB(section.StateValues[0].Color), 0.4);
    }
    DrawOnce(canvas, text, rect, flags, color);
}

} // namespace vk
