/*
 * Draws a value as a bar, pie, needle or text, either into the skin's cached image (PaintContent)
 * or, without a skin, straight onto the canvas with a frame and two colours (Paint). Every setter
 * that changes what shows goes through Changed, which marks the skin background changed and
 * invalidates. On bars a timer calls AnimationStep, which moves lightPos_ along the bar.
 * PrepareLight loads and sizes the light picture for the current size and orientation, and
 * PaintContent blends the part of it that overlaps the filled rectangle. FollowAnimation is called
 * from steps, painting and skin messages, so the timer runs only while a skinned bar is animated.
 */
#include "controls/ranges/sGauge.h"

#include "controls/ranges/vkRangePaint.h"
#include "framework/sSkinText.h"
#include "paint/vkPicture.h"
#include "paint/vkRangeGeometry.h"
#include "paint/vkResample.h"
#include "paint/vkZudevDraw.h"
#include "skin/vkSkin.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclStreams.h"
#include "vcl/vclText.h"
#include "framework/sMessages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vk {

namespace {

// Length in pixels of the light picture along the bar; lightPos_ starts at minus this, so the
// light begins wholly before the bar.
constexpr int kLightLength = 300;
// kTick is the timer interval in milliseconds; kSweep is how long one pass of the light lasts
// before it starts over (see AnimationStep).
constexpr int kTick = 22, kSweep = 2222;
constexpr unsigned kTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Builds the message for a rejected bound, e.g. BoundsError(0, 99) gives "Value must be between 0
// and 99".
std::string BoundsError(long long low, long long high) {
    return "Value must be between " + std::to_string(low) + " and " + std::to_string(high);
}

} // namespace

// The timer is created disabled, with the gauge as its owner, and FollowAnimation enables it
// later; the default size is 120 by 30.
TsGauge::TsGauge(TComponent* owner) : TsSkinned<TGraphicControl>(owner) {
    SkinData()->ControlKind = 161;
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(Left(), Top(), 120, 30);
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->SetInterval(kTick);
    timer_->SetOnTimer([this](TObject*) { AnimationStep(); });
}

TsGauge::~TsGauge() = default;

// Common end of every visible change: flags the skin background so the cached image is made again,
// then asks for a repaint.
void TsGauge::Changed() {
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

void TsGauge::SetKind(TsGaugeKind value) {
    if (value == kind_)
        return;
    kind_ = value;
    // Clearing lightFor_ makes PrepareLight load the light again, since a switch between
    // horizontal and vertical needs the picture turned and sized the other way.
    lightFor_ = {};
    Changed();
}

void TsGauge::SetMinValue(int value) {
    if (value == min_)
        return;
    // The order check is skipped while csLoading is set, so loaded properties may bring min before
    // max. Otherwise a min above max throws; with max 100, a min of 150 names the upper bound 99.
    if (value > max_ && !HasState(csLoading))
        throw EInvalidOperation(BoundsError(-2147483647LL, (long long)max_ - 1));
    min_ = value;
    // Progress is pulled into the new range at once, e.g. raising min to 50 moves a progress of 47
    // to 50.
    if (progress_ < min_)
        progress_ = min_;
    Changed();
}

void TsGauge::SetMaxValue(int value) {
    if (value == max_)
        return;
    if (value < min_ && !HasState(csLoading))
        throw EInvalidOperation(BoundsError((long long)min_ + 1, 2147483647LL));
    max_ = value;
    if (progress_ > max_)
        progress_ = max_;
    Changed();
}

void TsGauge::SetProgress(int value) {
    // Clamped between the smaller and the larger bound, which still works if loading left min
    // above max; with 0..100, 150 becomes 100 and -5 becomes 0.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == progress_)
        return;
    // The shown number and filled length are taken before the change so they can be compared after
    // it; pie and needle always repaint, since their drawing follows the exact share.
    const int shown = ShownValue();
    const int filled = BarLength() > 0 ? RangeShare(progress_, min_, max_, BarLength()) : 0;
    progress_ = value;
    // Only a change that shows costs a repaint.
    if (ShownValue() != shown || (BarLength() > 0 && RangeShare(progress_, min_, max_, BarLength()) != filled) ||
        kind_ == TsGaugeKind::gkPie || kind_ == TsGaugeKind::gkNeedle)
        Changed();
    // OnChange fires on every real change of progress, even when no repaint was needed.
    if (OnChange)
        OnChange(this);
}

void TsGauge::SetCalcPercents(bool value) {
    if (value != calcPercents_) {
        calcPercents_ = value;
        Changed();
    }
}

void TsGauge::SetShowText(bool value) {
    if (value != showText_) {
        showText_ = value;
        Changed();
    }
}

void TsGauge::SetSuffix(const std::string& value) {
    if (value != suffix_) {
        suffix_ = value;
        Changed();
    }
}

void TsGauge::SetBorderSingle(bool value) {
    if (value != borderSingle_) {
        borderSingle_ = value;
        Changed();
    }
}

void TsGauge::SetAnimated(bool value) {
    animated_ = value;
    FollowAnimation();
}

void TsGauge::SetBackColor(TColor value) {
    if (value != backColor_) {
        backColor_ = value;
        Changed();
    }
}

void TsGauge::SetForeColor(TColor value) {
    if (value != foreColor_) {
        foreColor_ = value;
        Changed();
    }
}

void TsGauge::SetProgressSkin(const std::string& value) {
    if (value != progressSkin_) {
        progressSkin_ = value;
        Changed();
    }
}

int TsGauge::ShownValue() const { return calcPercents_ ? RangePercent(progress_, min_, max_) : progress_; }

std::string TsGauge::Text() const { return std::to_string(ShownValue()) + suffix_; }

// Pixels along the inner rectangle that the bar can fill; 0 for text, pie and needle, which is why
// SetProgress compares no length for them.
int TsGauge::BarLength() const {
    const TRect inner = RangeInnerRect(*SkinData(), Width(), Height());
    switch (kind_) {
    case TsGaugeKind::gkHorizontalBar: return inner.Width();
    case TsGaugeKind::gkVerticalBar: return inner.Height();
    default: return 0;
    }
}

// A vertical bar fills upward from the inner bottom, a horizontal one rightward from the inner
// left.
TRect TsGauge::FilledRect() const {
    const TRect inner = RangeInnerRect(*SkinData(), Width(), Height());
    const int filled = RangeShare(progress_, min_, max_, BarLength());
    if (kind_ == TsGaugeKind::gkHorizontalBar)
        return Rect(inner.Left, inner.Top, inner.Left + filled, inner.Bottom);
    if (kind_ == TsGaugeKind::gkVerticalBar)
        return Rect(inner.Left, inner.Bottom - filled, inner.Right, inner.Bottom);
    return TRect{};
}

// ------------------------------------------------------------------ the light

void TsGauge::FollowAnimation() {
    // The light runs only while animation is on, the control is not being destroyed, a skin is
    // active and the kind is a bar.
    const bool run = animated_ && !HasState(csDestroying) && SkinData()->IsSkinnedNow() &&
                     (kind_ == TsGaugeKind::gkHorizontalBar || kind_ == TsGaugeKind::gkVerticalBar);
    if (timer_->Enabled() != run)
        timer_->SetEnabled(run);
}

bool TsGauge::LightShown() const {
    const TRect filled = FilledRect();
    const int length = Vertical() ? filled.Height() : filled.Width();
    // The light's span lightPos_..lightPos_+300 must overlap the filled length; with 200 filled
    // pixels, -300 is hidden while -299 and 199 show.
    return !light_.Empty() && length > 0 && lightPos_ + kLightLength > 0 && lightPos_ < length;
}

void TsGauge::PrepareLight() {
    // A vertical bar wants the full width by 300, a horizontal one 300 by the full height; an
    // unchanged size reuses the loaded picture.
    const TSize want = Vertical() ? TSize{Width(), kLightLength} : TSize{kLightLength, Height()};
    if (lightFor_ == want)
        return;
    lightFor_ = want;
    light_ = TvkBitmap();
    // A size of 1 or less in either direction is still recorded in lightFor_, so nothing is
    // retried until the size changes, and the light stays empty.
    if (want.cx <= 1 || want.cy <= 1)
        return;
    // The program carries the picture; without it there is no light.
    try {
        // The picture is read from the running module's resources and decoded; a vertical bar
        // needs it turned, then it is resampled with a triangle filter to the wanted size.
        TResourceStream stream(GetModuleHandleW(nullptr), "VKGL");
        TvkBitmap source = DecodePicture(TBytes(stream.Memory(), std::size_t(stream.Size())));
        if (Vertical())
            source = RotateBitmap32(source, true);
        TvkBitmap sized;
        ResampleBitmap(source, sized, want.cx, want.cy, rfTriangle);
        light_ = std::move(sized);
    } catch (const std::exception&) {
        light_ = TvkBitmap();
    }
}

void TsGauge::AnimationStep() {
    // Rechecking first means a tick that arrives after animation was turned off or the skin went
    // stops the timer and does nothing.
    FollowAnimation();
    if (!timer_->Enabled())
        return;
    // Each tick adds 22 ms; elapsed_ first passes 2222 on the 102nd tick (2244), when the light
    // jumps back to -300 and the count restarts.
    elapsed_ += kTick;
    // Kept so that a light which just left the bar still gets one repaint to erase it.
    const bool wasShown = LightShown();
    if (elapsed_ > kSweep) {
        lightPos_ = -kLightLength;
        elapsed_ = 0;
    } else {
        const int length = BarLength();
        // The light moves about length / 50.5 pixels but never less than 15: a 200-pixel bar gives
        // 3.96, rounded to 4, so 15 is used; a 1000-pixel bar gives 19.8, rounded to 20.
        lightPos_ += std::max(15, int(std::lround(length / (double(kSweep) / 44))));
    }
    // Nothing shows of a hidden gauge or an empty bar.
    if (!Showing() || (Parent() && !Parent()->Showing()) || FilledRect().IsEmpty())
        return;
    PrepareLight();
    // Steps where the light lies wholly outside the filled part cost no repaint.
    if (wasShown || LightShown())
        Changed();
}

// ------------------------------------------------------------------ painting

void TsGauge::PaintFigure(TCanvas& canvas, TRect rect, TColor color) {
    const HDC dc = canvas.Handle();
    const int cx = (rect.Left + rect.Right) / 2;
    // The progress as a fraction, taken through RangeShare out of 10000: 0.0 when empty, 1.0 when
    // full.
    const double share = RangeShare(progress_, min_, max_, 10000) / 10000.0;
    canvas.Pen().SetColor(color);
    canvas.Brush().SetColor(color);
    if (kind_ == TsGaugeKind::gkPie) {
        const int size = std::min(rect.Width(), rect.Height());
        const TRect box = Bounds(cx - size / 2, (rect.Top + rect.Bottom) / 2 - size / 2, size, size);
        // The pie is drawn by the platform directly: the canvas's own pen and
        // brush are put into the context for it.
        const TSelectObject pen(dc, canvas.Pen().Handle());
        const TSelectObject brush(dc, canvas.Brush().Handle());
        if (share >= 1.0) {
            Ellipse(dc, box.Left, box.Top, box.Right, box.Bottom);
        } else if (share > 0) {
            // Clockwise from twelve o'clock.
            const double angle = std::numbers::pi / 2 - share * 2 * std::numbers::pi;
            const int mx = (box.Left + box.Right) / 2, my = (box.Top + box.Bottom) / 2;
            // Pie uses its two points only as directions from the centre. Share 0.25 gives angle
            // 0, a start point at three o'clock, and with the default counterclockwise arc
            // direction the slice runs back to twelve, covering the top-right quarter.
            Pie(dc, box.Left, box.Top, box.Right, box.Bottom, mx + int(std::lround(size * std::cos(angle))),
                my - int(std::lround(size * std::sin(angle))), mx, box.Top);
        }
        return;
    }
    // The needle turns from left (empty) to right (full) about the bottom middle.
    const int radius = std::max(1, std::min(rect.Width() / 2, rect.Height()) - 2);
    // Share 0 gives pi (pointing left), 0.5 points straight up, 1 points right; the y offset is
    // subtracted because screen y grows downward.
    const double angle = std::numbers::pi * (1.0 - share);
    canvas.Pen().SetWidth(2);
    canvas.MoveTo(cx, rect.Bottom - 1);
    canvas.LineTo(cx + int(std::lround(radius * std::cos(angle))), rect.Bottom - 1 - int(std::lround(radius * std::sin(angle))));
    // Set back to 1 so that later drawing on the shared canvas is not thickened.
    canvas.Pen().SetWidth(1);
}

void TsGauge::PaintContent(TvkBitmap& cache, int state) {
    (void)state;
    FollowAnimation();
    const TRect inner = RangeInnerRect(*SkinData(), cache.Width(), cache.Height());
    const TvkSkin* skin = SkinData()->Skin();
    const int progressSection = ProgressSectionIndex(*SkinData(), progressSkin_, Vertical());
    // The progress section's colour is used when the skin has one for this name and orientation,
    // else ForeColor.
    const TColor figure = progressSection >= 0 ? ColorToRGB(skin->Sections[std::size_t(progressSection)].Color)
                                               : ColorToRGB(foreColor_);
    const TRect filled = FilledRect();
    if (!filled.IsEmpty()) {
        PaintProgressPart(*SkinData(), cache, progressSkin_, Vertical(), filled, figure);
        PrepareLight();
        if (LightShown()) {
            const int along = Vertical() ? filled.Height() : filled.Width();
            // The part of the light's span inside the fill; lightPos_ -100 on a 200-pixel fill
            // gives 0..200, drawn from picture offsets 100..300.
            const int from = std::max(lightPos_, 0), to = std::min(lightPos_ + kLightLength, along);
            const TRect dst = Vertical() ? Rect(filled.Left, filled.Bottom - to, filled.Right, filled.Bottom - from)
                                         : Rect(filled.Left + from, filled.Top, filled.Left + to, filled.Bottom);
            // A vertical bar counts from the bottom, so picture rows are counted from its bottom
            // too: lightPos_ 50 on a 200-pixel fill gives from 50, to 200 and rows 150..300.
            const TRect src = Vertical() ? Rect(0, kLightLength - (to - lightPos_), light_.Width(),
                                                kLightLength - (from - lightPos_))
                                         : Rect(from - lightPos_, filled.Top, to - lightPos_, filled.Bottom);
            ZudevDraw(dst, src, cache, light_, TZudevDrawOptions{});
        }
    }
    if (kind_ == TsGaugeKind::gkPie || kind_ == TsGaugeKind::gkNeedle || showText_) {
        TBitmapScopeCanvas scope(canvas_, cache, Font());
        if (kind_ == TsGaugeKind::gkPie || kind_ == TsGaugeKind::gkNeedle)
            PaintFigure(scope.Canvas(), inner, figure);
        if (showText_)
            WriteControlText(scope.Canvas(), Text(), Enabled(), false, *SkinData(), kTextFlags,
                             Rect(0, 0, cache.Width(), cache.Height()));
    }
}

// Classic drawing without a skin: an optional one-pixel black frame, a BackColor fill, the filled
// part in ForeColor, the figure and the text.
void TsGauge::Paint() {
    TCanvas& canvas = Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    if (borderSingle_) {
        canvas.Brush().SetColor(clBlack);
        FrameRect(canvas.Handle(), reinterpret_cast<const RECT*>(&r), HBRUSH(GetStockObject(BLACK_BRUSH)));
        // With the frame, the rest is inset by a pixel on each side: 120 by 30 leaves 1,1 to
        // 119,29.
        r = Rect(1, 1, r.Right - 1, r.Bottom - 1);
    }
    canvas.Brush().SetColor(backColor_);
    canvas.FillRect(r);
    const int barLength = kind_ == TsGaugeKind::gkVerticalBar ? r.Height() : r.Width();
    const int filled = RangeShare(progress_, min_, max_, barLength);
    TRect part{};
    if (kind_ == TsGaugeKind::gkHorizontalBar)
        part = Rect(r.Left, r.Top, r.Left + filled, r.Bottom);
    else if (kind_ == TsGaugeKind::gkVerticalBar)
        part = Rect(r.Left, r.Bottom - filled, r.Right, r.Bottom);
    if (!part.IsEmpty()) {
        canvas.Brush().SetColor(foreColor_);
        canvas.FillRect(part);
    }
    if (kind_ == TsGaugeKind::gkPie || kind_ == TsGaugeKind::gkNeedle)
        PaintFigure(canvas, r, ColorToRGB(foreColor_));
    if (!showText_)
        return;
    const std::wstring text = Widen(Text());
    const HDC dc = canvas.Handle();
    SetBkMode(dc, TRANSPARENT);
    RECT whole{r.Left, r.Top, r.Right, r.Bottom};
    SetTextColor(dc, COLORREF(ColorToRGB(foreColor_)));
    DrawTextW(dc, text.c_str(), int(text.size()), &whole, kTextFlags);
    if (!part.IsEmpty()) {
        // Over the filled part the text takes the background's colour.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, part.Left, part.Top, part.Right, part.Bottom);
        SetTextColor(dc, COLORREF(ColorToRGB(backColor_)));
        DrawTextW(dc, text.c_str(), int(text.size()), &whole, kTextFlags);
        RestoreDC(dc, saved);
    }
}

void TsGauge::WndProc(TMessage& message) {
    // TFreeWatch tells whether the base handler freed the control; a skin command may turn the
    // skin on or off, so the timer is rechecked.
    const TFreeWatch watch(*this);
    TsSkinned<TGraphicControl>::WndProc(message);
    if (!watch.Freed() && message.Msg == SM_VESPERCMD)
        FollowAnimation();
}

} // namespace vk
