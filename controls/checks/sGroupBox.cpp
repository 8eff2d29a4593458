/*
 * Paints the skinned group box and works out where its caption band lies. PaintBackground fills
 * the whole cache from the parent's cached picture, or from a fill colour, and then draws the
 * control's section from FrameTop down. PaintContent then paints the band's background inside
 * CaptionRect and writes the caption over it. Each setter that changes the look goes through
 * Changed, which sets BackgroundChanged so the cache is rebuilt on the next paint. WndProc does
 * the same for text, font and enabled changes before the base class handles the message.
 */
#include "controls/checks/sGroupBox.h"

#include "controls/buttons/sPushButton.h"
#include "framework/sSkinText.h"
#include "framework/sVclUtils.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {
namespace {

// Measures the text as one line of UTF-16 on a memory DC with the font selected. CaptionBandHeight
// measures "W" for the band's height and CaptionWidth measures the caption for its width.
TSize TextExtent(TFont& font, const std::string& text) {
    const std::wstring wide = Widen(text);
    TMemoryDC dc;
    TSelectObject selected(dc.Get(), font.Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), wide.c_str(), int(wide.size()), &size);
    return TSize{size.cx, size.cy};
}

// What the parent shows behind rect of the cache (whose place in the parent is at).
void FillFromParent(TvkBitmap& cache, TRect rect, const TCacheInfo& parent, TPoint at, TColor fallback) {
    // The parent's bitmap is used only when it is ready. The source point adds this control's
    // position, the parent cache's own offset and the rect's corner, so cache pixel (rect.Left,
    // rect.Top) takes the parent pixel that lies behind it. Otherwise the rect gets a solid fill,
    // using the fallback when the parent's fill is the key colour.
    if (parent.Ready && parent.Bmp)
        CopyPixels(cache, rect, *parent.Bmp, TPoint{at.X + parent.X + rect.Left, at.Y + parent.Y + rect.Top});
    else
        FillPixels(cache, rect, parent.FillColor != clKeyColor ? parent.FillColor : fallback);
}

} // namespace

TsGroupBox::TsGroupBox(TComponent* owner) : TsSkinned<TGroupBox>(owner) {
    SkinData()->ControlKind = 74;
    // With csOpaque cleared the control does not claim to cover its whole area, which suits a box
    // whose band shows the parent.
    SetControlStyle(ControlStyle() & ~csOpaque);
}

void TsGroupBox::Changed() {
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

void TsGroupBox::SetCaptionLayout(TsCaptionLayout value) {
    if (value == captionLayout_)
        return;
    captionLayout_ = value;
    Changed();
}

void TsGroupBox::SetCaptionYOffset(int value) {
    if (value == captionYOffset_)
        return;
    captionYOffset_ = value;
    // AdjustClientRect moves the client area by this offset, so the children are realigned before
    // the repaint.
    Realign();
    Changed();
}

void TsGroupBox::SetCaptionSkin(const std::string& value) {
    if (value == captionSkin_)
        return;
    captionSkin_ = value;
    Changed();
}

int TsGroupBox::CaptionBandHeight() const {
    TFont& font = const_cast<TsGroupBox*>(this)->Font();
    // The band is at least 4 pixels plus 2. For example, a font whose "W" is 13 pixels high gives
    // a band of 15, and FrameTop then starts the frame at 7.
    return std::max(4, TextExtent(font, "W").cy) + 2;
}

int TsGroupBox::CaptionWidth() const {
    TFont& font = const_cast<TsGroupBox*>(this)->Font();
    return TextExtent(font, Caption()).cx;
}

TRect TsGroupBox::CaptionRect() const {
    const bool skinned = Skinned();
    const int band = CaptionBandHeight();
    // The offset moves the band only while skinned. A negative offset lifts the band's top above
    // the control (offset -3 gives top -3), while a positive one only lowers its bottom.
    const int top = skinned && captionYOffset_ < 0 ? captionYOffset_ : 0;
    const int bottom = band + (skinned ? captionYOffset_ : 0);
    const int text = CaptionWidth(), W = Width();
    // A right-to-left box mirrors its caption's side.
    const bool rtl =
        HandleAllocated() && (GetWindowLongW(const_cast<TsGroupBox*>(this)->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
    // Under WS_EX_RTLREADING, left and right swap places and the centre stays as it is.
    const TsCaptionLayout layout = !rtl ? captionLayout_
                                   : captionLayout_ == TsCaptionLayout::clTopLeft  ? TsCaptionLayout::clTopRight
                                   : captionLayout_ == TsCaptionLayout::clTopRight ? TsCaptionLayout::clTopLeft
                                                                                   : captionLayout_;
    int left = 0;
    switch (layout) {
    // Example with W 200 and a caption 60 wide: centre gives (200-60-10)/2 = 65, left gives 6,
    // right gives 200-60-14 = 126. The rect then runs from left to left+text+8, so the centred one
    // spans 65..133.
    case TsCaptionLayout::clTopCenter: left = (W - text - 10) / 2; break;
    case TsCaptionLayout::clTopLeft: left = 6; break;
    case TsCaptionLayout::clTopRight: left = W - text - 14; break;
    }
    // A caption wider than the box starts at 0, and its right edge is cut at W.
    left = std::max(0, left);
    TRect r = Rect(left, top, std::min(left + text + 8, W), bottom);
    // Example with BevelWidth 10 and a band 8 wide: 8 is less than 20, so the band grows by 10 on
    // each side and may start left of 0.
    if (r.Width() < 2 * bevelWidth_) {
        r.Left -= bevelWidth_;
        r.Right += bevelWidth_;
    }
    return r;
}

void TsGroupBox::SetBevelWidth(int value) {
    // Values below 1 are raised to 1.
    value = std::max(1, value);
    if (value == bevelWidth_)
        return;
    bevelWidth_ = value;
    Changed();
}

// A negative offset starts the frame at the very top. Otherwise the frame starts at half the band
// height, so the caption sits across the frame's top edge.
int TsGroupBox::FrameTop() const { return captionYOffset_ < 0 ? 0 : CaptionBandHeight() / 2; }

TRect TsGroupBox::AdjustClientRect(TRect rect) const {
    rect = TsSkinned<TGroupBox>::AdjustClientRect(rect);
    // Children move down by the offset, or up when it is negative.
    rect.Top += captionYOffset_;
    return rect;
}

void TsGroupBox::PaintBackground(TvkBitmap& cache, int state) {
    const TCacheInfo parent = ParentCacheInfo(*SkinData());
    const TPoint at{Left(), Top()};
    // The whole cache first takes the parent's picture, so the strip above FrameTop shows through.
    // The section then covers only the part from FrameTop down.
    FillFromParent(cache, Rect(0, 0, cache.Width(), cache.Height()), parent, at, ColorToRGB(Color()));
    PaintControlSection(*SkinData(), parent, cache, at, Rect(0, FrameTop(), cache.Width(), cache.Height()), state);
}

void TsGroupBox::PaintContent(TvkBitmap& cache, int) {
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const TRect r = CaptionRect();
    const TvkSkin* skin = SkinData()->Skin();
    const TCacheInfo parent = ParentCacheInfo(*SkinData());
    // The result is -1 when CaptionSkin is empty or names no section of the skin.
    const int own = captionSkin_.empty() ? -1 : SectionIndexOf(skin, captionSkin_);
    TvkSectionPaint request;
    request.Skin = skin;
    request.Target = &cache;
    request.Rect = r;
    request.Parent = parent;
    request.Offset = TPoint{Left(), Top()};
    if (own >= 0) {
        request.Section = own;
        // The caption's own section shows state 1 while the box holds the focus.
        request.State = SkinData()->HoldsFocus() ? 1 : 0;
        PaintSection(request);
    } else if (parent.Ready && parent.Bmp) {
        // A see-through look that blends the band with the parent's picture.
        request.Section = SectionIndexOf(skin, "CHECKBOX");
        // Without a CHECKBOX section, the band is simply the parent's picture behind it.
        if (request.Section >= 0)
            PaintSection(request);
        else
            FillFromParent(cache, r, parent, request.Offset, ColorToRGB(Color()));
    } else {
        // Without a parent picture, the band gets a flat fill in the parent's colour, or in the
        // box's colour when the parent's is the key colour.
        FillPixels(cache, r, parent.FillColor != clKeyColor ? parent.FillColor : ColorToRGB(Color()));
    }
    const bool rtl = HandleAllocated() && (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
    TBitmapScopeCanvas scope(canvas_, cache, Font());
    WriteControlText(scope.Canvas(), caption, Enabled(), false, *SkinData(),
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | (rtl ? DT_RTLREADING : 0u), r);
    // Pending GDI drawing is flushed so the text is in the cache before the cache is used.
    GdiFlush();
}

void TsGroupBox::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
        // These messages change the caption, its font or its enabled colour, so the cache is
        // marked stale before the base handling paints.
        SkinData()->BackgroundChanged = true;
        break;
    default: break;
    }
    TsSkinned<TGroupBox>::WndProc(message);
    // Controls that painted while the group was out of date waited for it.
    if (message.Msg == WM_PAINT && Skinned() && !HasState(csDestroying))
        DistributeFinishUpdate(this);
}

} // namespace vk
