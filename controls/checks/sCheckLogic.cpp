#include "controls/checks/sCheckLogic.h"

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
    const TRect source = Bounds(frame * frameWidth, 0, frameWidth, strip.Height());
    if (strip.PixelFormat() == TPixelFormat::pf32bit && AnyOpaque(strip)) {
        ZudevDraw(at, source, cache, strip, TZudevDrawOptions{});
        return;
    }
    if (strip.PixelFormat() != TPixelFormat::pf32bit)
        return;
    const TColor key = TColor(SwapRB(strip.Row32(strip.Height() - 1)[source.Left]) & 0xFFFFFF);
    CopyOpaquePixels(cache, strip, at.Left, at.Top, key, source);
}

} // namespace

TsCheckLogic::TsCheckLogic(TButtonControl& host, TsCtrlSkinData& data, IvkCheckHost& checks, TInherited inherited)
    : host_(host), data_(data), checks_(checks), inherited_(std::move(inherited)) {
    auto changed = [this](TObject*) {
        AdjustSize();
        Invalidate();
    };
    glyphChecked_.OnChange = changed;
    glyphUnChecked_.OnChange = changed;
}

TsCheckLogic::~TsCheckLogic() { StopFade(); }

// ------------------------------------------------------------------ properties

void TsCheckLogic::Invalidate() {
    data_.BackgroundChanged = true;
    data_.RequestRepaint();
    if (!Skinned())
        host_.Invalidate();
}

void TsCheckLogic::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustSize();
}

void TsCheckLogic::SetMargin(int value) {
    value = std::max(0, value);
    if (value == margin_)
        return;
    margin_ = value;
    AdjustSize();
    Invalidate();
}

void TsCheckLogic::SetTextIndent(int value) {
    if (value == textIndent_)
        return;
    textIndent_ = value;
    AdjustSize();
    Invalidate();
}

void TsCheckLogic::SetShowFocus(bool value) {
    if (value == showFocus_)
        return;
    showFocus_ = value;
    Invalidate();
}

void TsCheckLogic::SetReadOnly(bool value) {
    if (value == readOnly_)
        return;
    readOnly_ = value;
    pressed_ = false;
    Invalidate();
}

void TsCheckLogic::SetImages(TCustomImageList* list) {
    if (list == images_)
        return;
    images_ = list;
    if (list)
        list->FreeNotification(&host_);
    AdjustSize();
    Invalidate();
}

void TsCheckLogic::SetImgChecked(int value) {
    if (value == imgChecked_)
        return;
    imgChecked_ = value;
    AdjustSize();
    Invalidate();
}

void TsCheckLogic::SetImgUnchecked(int value) {
    if (value == imgUnchecked_)
        return;
    imgUnchecked_ = value;
    AdjustSize();
    Invalidate();
}

void TsCheckLogic::ForgetImages(TComponent* component) {
    if (component == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

// ------------------------------------------------------------------ glyph

TsCheckLogic::TGlyphSource TsCheckLogic::GlyphSourceNow() const {
    if (images_ && imgChecked_ >= 0 && imgUnchecked_ >= 0)
        return TGlyphSource::ImageList;
    if (!UserGlyph().Empty())
        return TGlyphSource::UserGlyph;
    const TvkSkin* skin = data_.Skin();
    if (skin && skin->IsValidMaskIndex(checks_.SkinGlyphItem(checks_.CheckState())))
        return TGlyphSource::Skin;
    return TGlyphSource::None;
}

const TBitmap& TsCheckLogic::UserGlyph() const {
    return checks_.CheckState() == 1 ? glyphChecked_ : glyphUnChecked_;
}

// Pictures at least twice as wide as high, and a whole multiple of their
// height, hold square frames side by side.
int TsCheckLogic::FrameCountOf(int width, int height) const {
    if (height <= 0 || width < 2 * height || width % height != 0)
        return 1;
    return width / height;
}

TSize TsCheckLogic::GlyphSize() const {
    switch (GlyphSourceNow()) {
    case TGlyphSource::ImageList: {
        const int w = images_->Width(), h = images_->Height();
        return TSize{w / FrameCountOf(w, h), h};
    }
    case TGlyphSource::UserGlyph: {
        const TBitmap& glyph = UserGlyph();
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

int TsCheckLogic::SkinState() const {
    const TsGeneralData* section = data_.Section();
    const int states = section ? std::max(1, int(section->States)) : 2;
    const int state = data_.IsActive() && !readOnly_ ? 1 : 0;
    return std::min(state, states - 1);
}

int TsCheckLogic::GlyphFrame() const { return pressed_ ? 2 : data_.IsActive() && !readOnly_ ? 1 : 0; }

bool TsCheckLogic::RightToLeft() const {
    return host_.HandleAllocated() && (GetWindowLongW(host_.Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

bool TsCheckLogic::AlignedRight() const { return host_.Alignment() == TAlignment::taRightJustify; }

TRect TsCheckLogic::GlyphRect() const {
    const TSize size = GlyphSize();
    const int top = (host_.Height() - size.cy) / 2;
    const int left = AlignedRight() ? margin_ : host_.Width() - size.cx - margin_;
    return Bounds(left, top, size.cx, size.cy);
}

TSize TsCheckLogic::MeasureCaption(int width) const {
    const std::wstring text = Widen(host_.Caption());
    if (text.empty())
        return TSize{0, 0};
    TMemoryDC dc;
    TSelectObject font(dc.Get(), host_.Font().Handle());
    RECT r{0, 0, std::max(1, width), 0};
    const UINT wrap = host_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | wrap);
    return TSize{r.right - r.left, r.bottom - r.top};
}

TRect TsCheckLogic::CaptionRect(unsigned* flags) const {
    const TSize glyph = GlyphSize();
    const int W = host_.Width(), H = host_.Height();
    const int available = W - (glyph.cx + textIndent_ + 2 * margin_) - 2;
    const TSize text = MeasureCaption(available);
    const int width = std::min(text.cx, std::max(0, available));
    const int top = std::max((H - text.cy) / 2, margin_);
    const bool rtl = RightToLeft();
    TRect r;
    if (!AlignedRight()) {
        r = Rect(margin_, top, margin_ + available, top + text.cy);
    } else if (!rtl) {
        const int left = margin_ + glyph.cx + textIndent_ + 4;
        r = Rect(left, top, left + width, top + text.cy);
    } else {
        const int right = W - margin_ - glyph.cx - textIndent_ - 4;
        r = Rect(right - width, top, right, top + text.cy);
    }
    const bool wrap = host_.WordWrap();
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

void TsCheckLogic::DrawGlyph(TvkBitmap& cache) {
    const TRect at = GlyphRect();
    const int frame = GlyphFrame();
    switch (GlyphSourceNow()) {
    case TGlyphSource::ImageList: {
        const int index = checks_.CheckState() == 1 ? imgChecked_ : imgUnchecked_;
        TBitmap picture;
        if (index < 0 || index >= images_->Count() || !images_->GetBitmap(index, picture) || picture.Empty())
            return;
        const int frames = FrameCountOf(picture.Width(), picture.Height());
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

void TsCheckLogic::PaintContent(TvkBitmap& cache, int state) {
    const std::string caption = host_.Caption();
    if (!caption.empty()) {
        TBitmapScopeCanvas scope(canvas_, cache, host_.Font());
        unsigned flags = 0;
        const TRect r = CaptionRect(&flags);
        WriteControlText(scope.Canvas(), caption, true, state > 0 && !readOnly_, data_, flags, r);
        if (data_.HoldsFocus() && showFocus_ && host_.Enabled()) {
            TRect frame = r;
            frame.Top += 1;
            if (!host_.WordWrap())
                frame.Bottom -= 1;
            frame = Rect(frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1);
            // The frame in the colour the caption was written in.
            const TsGeneralData* section = data_.Section();
            const bool hot = state > 0 && !readOnly_ && section && section->States > 1;
            const TColor ink = section && !data_.CustomFont()
                                   ? ColorToRGB(hot ? section->HotFontColor[0] : section->FontColor[0])
                                   : ColorToRGB(host_.Font().Color());
            DrawDottedFrame(scope.Canvas(), frame, ink, ink);
        }
    }
    DrawGlyph(cache);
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

void TsCheckLogic::AdjustSize() {
    if (!autoSize_ || adjusting_ || host_.HasState(csLoading | csReading | csDestroying))
        return;
    adjusting_ = true;
    const bool hasCaption = !host_.Caption().empty();
    int width = host_.Width(), height = host_.Height();
    if (Skinned()) {
        const TSize glyph = GlyphSize();
        const TSize text = MeasureCaption(host_.WordWrap() ? width - (glyph.cx + textIndent_ + 2 * margin_) - 2 : 32767);
        if (!host_.WordWrap())
            width = glyph.cx + 2 * margin_ + (hasCaption ? text.cx + textIndent_ + 8 : 0);
        height = std::max(glyph.cy, (hasCaption ? text.cy : 0) + 2 * margin_) + 2;
    } else {
        const TSize text = MeasureCaption(host_.WordWrap() ? width - 20 : 32767);
        if (!host_.WordWrap())
            width = text.cx + 20;
        height = std::max(text.cy + 4, 20);
    }
    if (width != host_.Width() || height != host_.Height())
        host_.SetBounds(host_.Left(), host_.Top(), width, height);
    adjusting_ = false;
}

// ------------------------------------------------------------------ input

void TsCheckLogic::StopFade() {
    if (data_.FadeTimer)
        EndFade(data_.FadeTimer, data_);
}

void TsCheckLogic::RepaintNow() {
    data_.BackgroundChanged = true;
    if (host_.HandleAllocated())
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsCheckLogic::Animate(TvkAnimatEvent event, bool half) {
    if (AnimationAllowed(event, AnimatEvents, data_.SkinManager())) {
        ChangeStateAnimated(data_.FadeTimer, data_, half, 1);
        return;
    }
    RepaintNow();
}

void TsCheckLogic::Press() {
    pressed_ = true;
    Animate(aeMouseDown, true);
}

void TsCheckLogic::Release(TMessage& message, bool byKey) {
    if (!pressed_) {
        message.Result = 0;
        return;
    }
    pressed_ = false;
    const TFreeWatch watch(host_);
    // The toggle runs the program's click handler, which may free the control.
    checks_.ToggleByUser();
    if (watch.Freed())
        return;
    const TShiftState shift = 0;
    if (byKey) {
        WORD key = WORD(message.WParam);
        if (host_.OnKeyUp)
            host_.OnKeyUp(&host_, key, shift);
    } else if (host_.OnMouseUp) {
        host_.OnMouseUp(&host_, TMouseButton::mbLeft, shift, GET_X_LPARAM(message.LParam),
                        GET_Y_LPARAM(message.LParam));
    }
    if (watch.Freed())
        return;
    // A fade started from a cache of another size cannot blend into this one.
    if (data_.FadeTimer && data_.FadeTimer->FromImage().Width() != host_.Width()) {
        StopFade();
        RepaintNow();
    } else if (!data_.FadeTimer) {
        RepaintNow(); // the pressed look goes, whether the state changed or not
    }
    message.Result = 0;
}

void TsCheckLogic::FocusChange(TMessage& message) {
    const bool gained = message.Msg == WM_SETFOCUS;
    if (!gained)
        StopFade();
    // The system's button draws its focus over the skin otherwise.
    SendMessageW(host_.Handle(), WM_SETREDRAW, FALSE, 0);
    const TFreeWatch watch(host_);
    inherited_(message);
    if (watch.Freed())
        return;
    SendMessageW(host_.Handle(), WM_SETREDRAW, TRUE, 0);
    data_.BackgroundChanged = true;
    if (!gained) {
        data_.HasFocus = false;
        data_.MouseOver = false;
        pressed_ = false;
    }
    if (!data_.FadeTimer)
        InvalidateRect(host_.Handle(), nullptr, FALSE);
}

void TsCheckLogic::SkinCommandMessage(TMessage& message) {
    const SkinCommand command = CommandOf(message);
    switch (command) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::StopFade:
        StopFade();
        break;
    default: break;
    }
    const TFreeWatch watch(host_);
    inherited_(message);
    if (watch.Freed() || !AcceptSkinCommand(message))
        return;
    const bool ours = reinterpret_cast<RoZiroVudediz*>(message.LParam) == data_.SkinManager();
    if (!ours)
        return;
    if (command == SkinCommand::SetNewSkin || command == SkinCommand::RefreshSkin) {
        if (host_.HandleAllocated() && Skinned())
            SetThemeOf(host_.Handle(), false);
        AdjustSize();
    } else if (command == SkinCommand::RemoveSkin && host_.HandleAllocated()) {
        SetThemeOf(host_.Handle(), true);
        // The system's button shows the state again, which it was not told while skinned.
        SendMessageW(host_.Handle(), BM_SETCHECK, WPARAM(checks_.CheckState()), 0);
        AdjustSize();
        host_.Invalidate();
    }
}

// Without a skin the system's button does the work; ReadOnly keeps it from
// toggling by swallowing double clicks and the release of a press.
void TsCheckLogic::UnskinnedMessage(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDBLCLK:
        if (readOnly_) {
            message.Result = 0;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        break;
    case WM_LBUTTONUP:
    case WM_KEYUP:
        if (message.Msg == WM_KEYUP && message.WParam != VK_SPACE)
            break;
        pressed_ = false;
        if (readOnly_) {
            // The system's press ends without its click.
            if (host_.HandleAllocated())
                SendMessageW(host_.Handle(), BM_SETSTATE, FALSE, 0);
            if (GetCapture() == (host_.HandleAllocated() ? host_.Handle() : nullptr))
                ReleaseCapture();
            message.Result = 0;
            return;
        }
        break;
    case WM_KEYDOWN:
        if (message.WParam == VK_SPACE)
            pressed_ = true;
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        inherited_(message);
        AdjustSize();
        return;
    default: break;
    }
    inherited_(message);
}

void TsCheckLogic::WndProc(TMessage& message) {
    if (host_.HasState(csDestroying)) {
        inherited_(message);
        return;
    }
    if (IsSkinMessage(message)) {
        SkinCommandMessage(message);
        return;
    }
    if (!Skinned()) {
        UnskinnedMessage(message);
        return;
    }
    const bool designing = host_.HasState(csDesigning);
    switch (message.Msg) {
    case WM_ENABLE:
    case WM_NCPAINT:
        message.Result = 0;
        return;
    case WM_UPDATEUISTATE:
        if (host_.HandleAllocated())
            SetThemeOf(host_.Handle(), false);
        break;
    case BM_SETCHECK:
        // The system's button is not told while skinned: it would draw itself
        // over the skin. The new state fades in instead.
        StopFade();
        message.Result = 0;
        if (!designing)
            Animate(aeMouseUp, true);
        else
            Invalidate();
        return;
    case BM_SETSTATE:
        message.Result = 0;
        return;
    case CM_MOUSEENTER: {
        const bool wasAbove = data_.MouseOver;
        const TFreeWatch watch(host_);
        inherited_(message);
        if (!watch.Freed() && host_.Enabled() && !designing && !wasAbove)
            Animate(aeMouseEnter, false);
        return;
    }
    case CM_MOUSELEAVE: {
        const TFreeWatch watch(host_);
        inherited_(message);
        if (watch.Freed())
            return;
        pressed_ = false;
        if (host_.Enabled() && !designing)
            Animate(aeMouseLeave, false);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!host_.Enabled() || designing || host_.DragMode() != TDragMode::dmManual)
            break;
        message.Result = 0;
        if (readOnly_)
            return;
        Press();
        const TFreeWatch watch(host_);
        if (host_.CanFocus())
            host_.SetFocus();
        if (watch.Freed())
            return;
        if (message.Msg == WM_LBUTTONDBLCLK) {
            if (host_.OnDblClick)
                host_.OnDblClick(&host_);
        } else if (host_.OnMouseDown) {
            host_.OnMouseDown(&host_, TMouseButton::mbLeft, 0, GET_X_LPARAM(message.LParam),
                              GET_Y_LPARAM(message.LParam));
        }
        return;
    }
    case WM_LBUTTONUP:
        if (!host_.Enabled() || designing)
            break;
        message.Result = 0;
        if (!readOnly_)
            Release(message, false);
        return;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        if (message.WParam != VK_SPACE)
            break;
        message.Result = 0;
        if (readOnly_)
            return;
        if (message.Msg == WM_KEYUP) {
            Release(message, true);
            return;
        }
        if (message.LParam & (1 << 30)) // held down: the press is already on
            return;
        pressed_ = true;
        const TFreeWatch watch(host_);
        if (host_.CanFocus() && !host_.Focused())
            host_.SetFocus();
        if (watch.Freed())
            return;
        RepaintNow();
        WORD key = VK_SPACE;
        if (host_.OnKeyDown)
            host_.OnKeyDown(&host_, key, 0);
        return;
    }
    case WM_CHAR:
        if (message.WParam == L' ') {
            message.Result = 0;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (host_.HandleAllocated()) {
            FocusChange(message);
            return;
        }
        break;
    case CM_ENABLEDCHANGED: {
        inherited_(message);
        if (!host_.Enabled())
            StopFade();
        pressed_ = false;
        Invalidate();
        return;
    }
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        inherited_(message);
        AdjustSize();
        Invalidate();
        return;
    case WM_SETTEXT: {
        // The system's button writes its new caption at once; the skin paints it again.
        SendMessageW(host_.Handle(), WM_SETREDRAW, FALSE, 0);
        inherited_(message);
        SendMessageW(host_.Handle(), WM_SETREDRAW, TRUE, 0);
        return;
    }
    default: break;
    }
    inherited_(message);
}

} // namespace vk
