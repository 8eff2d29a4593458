/*
 * Paints the progress bar into the skin's cached image as blocks, one smooth part, or, for the
 * marquee style, a run of three blocks moved by a timer. Block length comes from the progress
 * section's picture, falling back to 8 pixels. After position and range messages reach the base
 * control, WndProc rebuilds the image only when the filled count differs from painted_ or the bar
 * is full. FollowMarquee keeps the timer in step from painting, each step and skin messages.
 */
#include "controls/ranges/sProgressBar.h"

#include "controls/ranges/vkRangePaint.h"
#include "framework/sMessages.h"
#include "paint/vkRangeGeometry.h"
#include "skin/vkSkin.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

namespace {

// Gap in pixels before each block, number of blocks in the marquee run, and block length when the
// skin gives none.
constexpr int kGap = 2, kMarqueeRun = 3, kDefaultBlock = 8;

} // namespace

TsProgressBar::TsProgressBar(TComponent* owner) : TsSkinned<TProgressBar>(owner) {
    SkinData()->ControlKind = 161;
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TObject*) { MarqueeStep(); });
}

void TsProgressBar::SetProgressSkin(const std::string& value) {
    if (value == progressSkin_)
        return;
    progressSkin_ = value;
    Repaint();
}

void TsProgressBar::Repaint() {
    SkinData()->BackgroundChanged = true;
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, FALSE);
}

TRect TsProgressBar::BarRect() const { return RangeInnerRect(*SkinData(), Width(), Height()); }

int TsProgressBar::Length() const { return Vertical() ? BarRect().Height() : BarRect().Width(); }

int TsProgressBar::BlockSize() const {
    // Blocks are as long as the progress picture.
    const int section = ProgressSectionIndex(*SkinData(), progressSkin_, Vertical());
    // A missing section, an invalid border mask or a zero frame size all fall back to the default
    // block length.
    if (const TvkSkin* skin = SkinData()->Skin(); section >= 0) {
        const int item = skin->Sections[std::size_t(section)].BorderItem;
        if (skin->IsValidMaskIndex(item)) {
            const TsMaskData& m = skin->Masks[std::size_t(item)];
            const int size = Vertical() ? MaskFrameHeight(m) : MaskFrameWidth(m);
            if (size > 0)
                return size;
        }
    }
    return kDefaultBlock;
}

int TsProgressBar::BlockCount() const { return ProgressBlockCount(Length(), BlockSize()); }

// Smooth bars count filled pixels and block bars filled blocks, so WndProc compares in the unit
// that changes the painting.
int TsProgressBar::FilledBlocks() {
    if (Smooth())
        return RangeShare(Position(), Min(), Max(), Length());
    return RangeShare(Position(), Min(), Max(), BlockCount());
}

void TsProgressBar::FollowMarquee() {
    const bool run = Style() == TProgressBarStyle::pbstMarquee && SkinData()->IsSkinnedNow() &&
                     !HasState(csDestroying);
    // The interval is taken afresh from MarqueeInterval each time, at least 1 ms.
    if (run)
        timer_->SetInterval(unsigned(std::max(1, MarqueeInterval())));
    if (timer_->Enabled() != run)
        timer_->SetEnabled(run);
}

void TsProgressBar::MarqueeStep() {
    FollowMarquee();
    const int count = BlockCount();
    if (count <= 0)
        return;
    // The run enters at the start and leaves past the end before it comes again.
    marquee_ = marquee_ + 1 >= count ? -kMarqueeRun + 1 : marquee_ + 1;
    Repaint();
}

void TsProgressBar::PaintContent(TvkBitmap& cache, int state) {
    (void)state;
    ++builds_;
    FollowMarquee();
    const TRect bar = BarRect();
    const TvkSkin* skin = SkinData()->Skin();
    const int section = ProgressSectionIndex(*SkinData(), progressSkin_, Vertical());
    const TColor fallback = section >= 0 ? ColorToRGB(skin->Sections[std::size_t(section)].Color)
                                         : ColorToRGB(clHighlight);
    const bool vertical = Vertical();
    // A part of length along the bar starting at offset from its origin (the
    // bottom of a vertical bar).
    const auto part = [&](int offset, int length) {
        return vertical ? Rect(bar.Left, bar.Bottom - offset - length, bar.Right, bar.Bottom - offset)
                        : Rect(bar.Left + offset, bar.Top, bar.Left + offset + length, bar.Bottom);
    };
    const auto paint = [&](TRect r) { PaintProgressPart(*SkinData(), cache, progressSkin_, vertical, r, fallback); };
    if (Style() == TProgressBarStyle::pbstMarquee) {
        const int block = BlockSize(), count = BlockCount();
        for (int i = std::max(marquee_, 0); i < std::min(marquee_ + kMarqueeRun, count); ++i)
            paint(part(kGap + i * (block + kGap), block));
        // Recording -1 makes any later position message take the repaint path.
        painted_ = -1;
        return;
    }
    if (Smooth()) {
        painted_ = FilledBlocks();
        paint(part(0, painted_));
        return;
    }
    const int block = BlockSize();
    painted_ = FilledBlocks();
    for (int i = 0; i < painted_; ++i)
        paint(part(kGap + i * (block + kGap), block));
}

void TsProgressBar::WndProc(TMessage& message) {
    const TFreeWatch watch(*this);
    TsSkinned<TProgressBar>::WndProc(message);
    // Nothing more is done if the base handler freed the control, it is being destroyed, or it has
    // no window.
    if (watch.Freed() || HasState(csDestroying) || !HandleAllocated())
        return;
    switch (message.Msg) {
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT:
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // Only a change of the filled blocks (or a full bar) makes the image again.
        const int filled = FilledBlocks();
        const int full = Smooth() ? Length() : BlockCount();
        // A full bar always repaints; otherwise a step that leaves the count where painted_
        // recorded it skips rebuilding the cached image.
        if (filled != painted_ || filled >= full)
            Repaint();
        break;
    }
    case WM_SIZE:
    case PBM_SETMARQUEE:
        Repaint();
        break;
    case SM_VESPERCMD:
        FollowMarquee();
        break;
    default:
        break;
    }
}

} // namespace vk
