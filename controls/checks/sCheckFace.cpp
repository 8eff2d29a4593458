/*
 * Lays out and paints a check control's face. GlyphSourceNow picks the glyph in a fixed order: the
 * image list, then the program's own strips, then the skin's item for the check state, else none.
 * GlyphSize, GlyphRect, CaptionRect and NaturalSize are all built from that choice, so a change of
 * check state can move the caption. Paint writes the caption and focus frame, flushes GDI, then
 * draws the glyph frame and the disabled look. Every setter calls the owner's changed callback
 * only when the value really differs.
 */
#include "controls/checks/sCheckFace.h"

#include "framework/sSkinText.h"
#include "framework/sVclUtils.h"
#include "framework/vkDottedFrame.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/vkZudevDraw.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"
#include "vcl/vclText.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {
namespace {

// Where the skin has no glyph item, the box keeps this much room.
constexpr int kDefaultGlyph = 16;

// Tests the top (alpha) byte of each pixel and stops at the first non-zero one. An empty picture
// gives false.
bool AnyOpaque(const TvkBitmap& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row32(y);
        for (int x = 0; x < picture.Width(); ++x)
            if ((row[x] >> 24) != 0)
                return true;
    }
    return false;
}

// One frame of a strip into the cached image: with its alpha when it has
// one, else with the colour of the frame's bottom-left pixel see-through.
void DrawFrame(TvkBitmap& cache, const TvkBitmap& strip, TRect at, int frame, int frameWidth) {
    if (strip.Empty() || frameWidth <= 0)
        return;
    // The frame's source rectangle: frame 2 of a 16-wide strip starts at x = 32.
    const TRect source = Bounds(frame * frameWidth, 0, frameWidth, strip.Height());
    // A 32-bit strip whose alpha bytes are all zero counts as having no alpha and takes the
    // colour-key path below.
    if (strip.PixelFormat() == TPixelFormat::pf32bit && AnyOpaque(strip)) {
        ZudevDraw(at, source, cache, strip, TZudevDrawOptions{});
        return;
    }
    // Strips that are not 32-bit are not drawn.
    if (strip.PixelFormat() != TPixelFormat::pf32bit)
        return;
    // The key is the bottom-left pixel of this frame, with red and blue swapped into TColor order
    // and alpha masked off.
    const TColor key = TColor(SwapRB(strip.Row32(strip.Height() - 1)[source.Left]) & 0xFFFFFF);
    CopyOpaquePixels(cache, strip, at.Left, at.Top, key, source);
}

// Pictures at least twice as wide as high, and a whole multiple of their
// height, hold square frames side by side.
int FrameCountOf(int width, int height) {
    // Examples: 48x16 gives 3 frames; 40x16 gives 1 (not a whole multiple); 16x16 gives 1 (not
    // twice as wide); a zero height gives 1, avoiding a division by zero.
    if (height <= 0 || width < 2 * height || width % height != 0)
        return 1;
    return width / height;
}

} // namespace

TsCheckFace::TsCheckFace(TButtonControl& host, TsCommonData& data, IvkCheckHost& checks, std::function<void()> changed)
    : host_(host), data_(data), checks_(checks), changed_(std::move(changed)) {
    // Editing either glyph bitmap also relays out and repaints the control.
    glyphChecked_.OnChange = [this](TObject*) { changed_(); };
    glyphUnChecked_.OnChange = [this](TObject*) { changed_(); };
}

// A negative margin is stored as 0.
void TsCheckFace::SetMargin(int value) { Set(margin_, std::max(0, value)); }
void TsCheckFace::SetTextIndent(int value) { Set(textIndent_, value); }
void TsCheckFace::SetShowFocus(bool value) { Set(showFocus_, value); }
void TsCheckFace::SetImgChecked(int value) { Set(imgChecked_, value); }
void TsCheckFace::SetImgUnchecked(int value) { Set(imgUnchecked_, value); }

void TsCheckFace::SetImages(TCustomImageList* list) {
    if (list == images_)
        return;
    images_ = list;
    // Registering for free notification makes the host's Notification call ForgetImages when the
    // list is destroyed.
    if (list)
        list->FreeNotification(&host_);
    changed_();
}

void TsCheckFace::ForgetImages(TComponent* component) {
    if (component == images_) {
        images_ = nullptr;
        changed_();
    }
}

// ------------------------------------------------------------------ glyph


TsCheckFace::TGlyphSource TsCheckFace::GlyphSourceNow() const {
    // The image list is used only when both indices are set; with one of them still -1, the choice
    // falls through to the other sources.
    if (images_ && imgChecked_ >= 0 && imgUnchecked_ >= 0)
        return TGlyphSource::ImageList;
    if (!UserGlyph().Empty())
        return TGlyphSource::UserGlyph;
    const TvkSkin* skin = data_.Skin();
    if (skin && skin->IsValidMaskIndex(checks_.SkinGlyphItem(checks_.CheckState())))
        return TGlyphSource::Skin;
    return TGlyphSource::None;
}

const TBitmap& TsCheckFace::UserGlyph() const {
    // Only state 1 uses the checked glyph; grayed (2) shares the unchecked one.
    return checks_.CheckState() == 1 ? glyphChecked_ : glyphUnChecked_;
}

TSize TsCheckFace::GlyphSize() const {
    switch (GlyphSourceNow()) {
    case TGlyphSource::ImageList: {
        const int w = images_->Width(), h = images_->Height();
        // An image 48 wide and 16 high holds 3 frames, so the glyph is 16x16.
        return TSize{w / FrameCountOf(w, h), h};
    }
    case TGlyphSource::UserGlyph: {
        const TBitmap& glyph = UserGlyph();
        // The user glyph counts frames as width divided by height, rounded down, with at least 1;
        // a 40x16 strip gives 2 frames of 20.
        const int frames = std::max(1, glyph.Width() / std::max(1, glyph.Height()));
        return TSize{glyph.Width() / frames, glyph.Height()};
    }
    case TGlyphSource::Skin: {
        const TsMaskData& item = data_.Skin()->Masks[std::size_t(checks_.SkinGlyphItem(checks_.CheckState()))];
        return TSize{MaskFrameWidth(item), MaskFrameHeight(item)};
    }
    case TGlyphSource::None: break;
    }
    return TSize{kDefaultGlyph, kDefaultGlyph};
}

bool TsCheckFace::RightToLeft() const {
    // With no window handle yet, the layout is left-to-right.
    return host_.HandleAllocated() && (GetWindowLongW(host_.Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

bool TsCheckFace::AlignedRight() const { return host_.Alignment() == TAlignment::taRightJustify; }

TRect TsCheckFace::GlyphRect() const {
    const TSize size = GlyphSize();
    // The glyph is centred vertically; the top goes negative when the glyph is taller than the
    // control.
    const int top = (host_.Height() - size.cy) / 2;
    // A right-to-left box mirrors its alignment: the box goes to the other side.
    const bool boxOnLeft = AlignedRight() != RightToLeft();
    // The box goes on the left when exactly one of right-aligned caption and right-to-left reading
    // holds.
    const int left = boxOnLeft ? margin_ : host_.Width() - size.cx - margin_;
    return Bounds(left, top, size.cx, size.cy);
}

TSize TsCheckFace::MeasureCaption(int width) const {
    const std::wstring text = Widen(host_.Caption());
    // An empty caption measures 0x0 without creating a DC.
    if (text.empty())
        return TSize{0, 0};
    TMemoryDC dc;
    TSelectObject font(dc.Get(), host_.Font().Handle());
    // DT_CALCRECT fills in the bottom, and for single-line text also the right edge. The width is
    // at least 1.
    RECT r{0, 0, std::max(1, width), 0};
    const UINT wrap = host_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | wrap);
    return TSize{r.right - r.left, r.bottom - r.top};
}

TRect TsCheckFace::CaptionRect(unsigned* flags) const {
    const TSize glyph = GlyphSize();
    const int W = host_.Width(), H = host_.Height();
    // Example: width 100, glyph 16, indent 0, margin 2 gives 100 - 20 - 2 = 78 pixels for text.
    const int available = W - (glyph.cx + textIndent_ + 2 * margin_) - 2;
    const TSize text = MeasureCaption(available);
    const int width = std::min(text.cx, std::max(0, available));
    // The caption never starts above the margin.
    const int top = std::max((H - text.cy) / 2, margin_);
    const bool rtl = RightToLeft();
    TRect r;
    if (!AlignedRight()) {
        // With the box on the right, the caption takes the full available width rather than its
        // measured width.
        r = Rect(margin_, top, margin_ + available, top + text.cy);
        // Mirrored with the box, so that the caption stays clear of it.
        if (rtl)
            r = Rect(W - r.Right, r.Top, W - r.Left, r.Bottom);
    } else if (!rtl) {
        // With the box on the left, the caption starts 4 pixels past the glyph and indent: with
        // margin 2 and glyph 16 that is x = 22. Its width is the measured width clipped to what is
        // available.
        const int left = margin_ + glyph.cx + textIndent_ + 4;
        r = Rect(left, top, left + width, top + text.cy);
    } else {
        const int right = W - margin_ - glyph.cx - textIndent_ - 4;
        r = Rect(right - width, top, right, top + text.cy);
    }
    const bool wrap = host_.WordWrap();
    // The caption is shifted up one pixel, and also left one pixel when wrapping.
    r.Offset(wrap ? -1 : 0, -1);
    if (flags) {
        *flags = wrap ? unsigned(DT_WORDBREAK | DT_CENTER) : unsigned(DT_SINGLELINE);
        if (rtl) {
            *flags |= DT_RTLREADING;
            if (!wrap)
                *flags |= DT_RIGHT;
        }
    }
    return r;
}

void TsCheckFace::DrawGlyph(TvkBitmap& cache, int frame) {
    const TRect at = GlyphRect();
    switch (GlyphSourceNow()) {
    case TGlyphSource::ImageList: {
        const int index = checks_.CheckState() == 1 ? imgChecked_ : imgUnchecked_;
        TBitmap picture;
        // An index outside the list, a failed fetch or an empty picture draws nothing.
        if (index < 0 || index >= images_->Count() || !images_->GetBitmap(index, picture) || picture.Empty())
            return;
        const int frames = FrameCountOf(picture.Width(), picture.Height());
        // The frame is clamped to the last one, so the pressed frame 2 of a single-frame picture
        // draws frame 0.
        DrawFrame(cache, picture.Image(), at, std::min(frame, frames - 1), picture.Width() / frames);
        return;
    }
    case TGlyphSource::UserGlyph: {
        const TBitmap& glyph = UserGlyph();
        const int frames = std::max(1, glyph.Width() / std::max(1, glyph.Height()));
        DrawFrame(cache, glyph.Image(), at, std::min(frame, frames - 1), glyph.Width() / frames);
        return;
    }
    case TGlyphSource::Skin: {
        const TvkSkin* skin = data_.Skin();
        const TsMaskData& item = skin->Masks[std::size_t(checks_.SkinGlyphItem(checks_.CheckState()))];
        // See-through pixels of the item keep what the cache holds there.
        DrawSkinGlyph(cache, TPoint{at.Left, at.Top}, frame, MakeCacheInfo(cache), item, 1);
        return;
    }
    case TGlyphSource::None: return;
    }
}

void TsCheckFace::Paint(TvkBitmap& cache, int glyphFrame, bool hot) {
    const std::string caption = host_.Caption();
    if (!caption.empty()) {
        TBitmapScopeCanvas scope(canvas_, cache, host_.Font());
        unsigned flags = 0;
        const TRect r = CaptionRect(&flags);
        WriteControlText(scope.Canvas(), caption, true, hot, data_, flags, r);
        if (data_.HoldsFocus() && showFocus_ && host_.Enabled()) {
            // The focus rectangle is the caption rectangle grown by one pixel each side, after its
            // top moves down one (and, when not wrapping, its bottom up one).
            TRect frame = r;
            frame.Top += 1;
            if (!host_.WordWrap())
                frame.Bottom -= 1;
            frame = Rect(frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1);
            // The frame in the colour the caption was written in.
            const TsGeneralData* section = data_.Section();
            // The hot colour is used only when the section has more than one state.
            const bool hotInk = hot && section && section->States > 1;
            // With no section or a custom font, the frame takes the control's font colour.
            const TColor ink = section && !data_.CustomFont()
                                   ? ColorToRGB(hotInk ? section->HotFontColor[0] : section->FontColor[0])
                                   : ColorToRGB(host_.Font().Color());
            DrawDottedFrame(scope.Canvas(), frame, ink, ink);
        }
    }
    GdiFlush(); // the text is in the pixels before they are read
    DrawGlyph(cache, glyphFrame);
    // Both disabled bits may be set; the blended look is applied first, then the grayed look.
    if (!host_.Enabled()) {
        const TCacheInfo parent = ParentCacheInfo(data_);
        const TColor background = BackgroundColor(data_, 0);
        const TPoint at{host_.Left(), host_.Top()};
        if (DisabledKind & dkBlendedBit)
            PaintDisabledLook(cache, dkBlended, background, at, parent);
        if (DisabledKind & dkGrayedBit)
            PaintDisabledLook(cache, dkGrayed, background, at, parent);
    }
}

// ------------------------------------------------------------------ size

TSize TsCheckFace::NaturalSize(bool skinned) const {
    const bool hasCaption = !host_.Caption().empty();
    const bool wrap = host_.WordWrap();
    int width = host_.Width(), height = host_.Height();
    if (skinned) {
        const TSize glyph = GlyphSize();
        // Wrapping measures in the width left beside the glyph; otherwise the width is effectively
        // unbounded, so the text stays on one line.
        const TSize text = MeasureCaption(wrap ? width - (glyph.cx + textIndent_ + 2 * margin_) - 2 : 32767);
        // A wrapping caption keeps the width it is given.
        if (!wrap)
            width = glyph.cx + 2 * margin_ + (hasCaption ? text.cx + textIndent_ + 8 : 0);
        // Example: glyph 16 high, text 13 high, margin 2 gives max(16, 17) + 2 = 19.
        height = std::max(glyph.cy, (hasCaption ? text.cy : 0) + 2 * margin_) + 2;
    } else {
        // Unskinned, 20 pixels are left for the system's box, and the height is at least 20.
        const TSize text = MeasureCaption(wrap ? width - 20 : 32767);
        if (!wrap)
            width = text.cx + 20;
        height = std::max(text.cy + 4, 20);
    }
    return TSize{width, height};
}

} // namespace vk
