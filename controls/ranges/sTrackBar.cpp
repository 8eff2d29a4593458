/*
 * Paints a skinned track bar over the platform slider, taking every place from the slider itself.
 * ChannelRect and ThumbRect ask the slider for its rectangles, and the channel, the ticks and the
 * thumb are drawn at those spots from skin items that ItemIndex finds in the control's own section
 * or else in "TRACKBAR". WndProc marks the thumb pressed before the slider sees a click, and
 * afterwards compares the slider's thumb with the one last painted, so the image is rebuilt only
 * when the thumb has really moved. Changed and SetShowFocus also rebuild it, and Changed fires
 * OnUserChange.
 */
#include "controls/ranges/sTrackBar.h"

#include "framework/vkDottedFrame.h"
#include "paint/sGraphUtils.h"
#include "paint/vkRangeGeometry.h"
#include "skin/vkSkin.h"
#include "vcl/vclMessages.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace vk {

TsTrackBar::TsTrackBar(TComponent* owner) : TsSkinned<TTrackBar>(owner) {
    SkinData()->ControlKind = 165;
    SetThumbLength(23);
}

void TsTrackBar::SetShowFocus(bool value) {
    if (value == showFocus_)
        return;
    showFocus_ = value;
    Repaint();
}

void TsTrackBar::Repaint() {
    // Flags the cached image for a rebuild; the invalidation only asks the window to repaint and
    // leaves the background unerased.
    SkinData()->BackgroundChanged = true;
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, FALSE);
}

void TsTrackBar::Changed() {
    // The inherited handler runs first, so the repaint and OnUserChange see the new position.
    TTrackBar::Changed();
    Repaint();
    if (OnUserChange)
        OnUserChange(this);
}

TRect TsTrackBar::ChannelRect() {
    // Stays all zero when there is no window yet, so the result is an empty rectangle at the
    // origin.
    RECT r{};
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_GETCHANNELRECT, 0, LPARAM(&r));
    // The platform answers a vertical slider's channel as if it lay across.
    if (Orientation() == TTrackBarOrientation::trVertical && r.right - r.left > r.bottom - r.top)
        return Rect(r.top, r.left, r.bottom, r.right);
    // For example, a vertical slider answering left 4, right 100, top 10, bottom 14 is wider than
    // tall, so it comes back as left 10, top 4, right 14, bottom 100.
    return Rect(r.left, r.top, r.right, r.bottom);
}

TRect TsTrackBar::ThumbRect() {
    RECT r{};
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_GETTHUMBRECT, 0, LPARAM(&r));
    TRect thumb = Rect(r.left, r.top, r.right, r.bottom);
    // An empty range has no place along the channel to divide: the thumb
    // rests at the start, where Min would put it, not wherever the platform's
    // division by nothing lands.
    if (Max() <= Min() && !thumb.IsEmpty()) {
        // Only the coordinate along the bar is moved to the channel's start; the thumb keeps its
        // size and its position across the bar.
        const TRect channel = ChannelRect();
        if (Orientation() == TTrackBarOrientation::trVertical)
            thumb = Bounds(thumb.Left, channel.Top, thumb.Width(), thumb.Height());
        else
            thumb = Bounds(channel.Left, thumb.Top, thumb.Width(), thumb.Height());
    }
    return thumb;
}

int TsTrackBar::ThumbState() const {
    if (pressed_)
        return 2;
    return SkinData()->IsActive() ? 1 : 0;
}

int TsTrackBar::ItemIndex(std::string_view name) const {
    const TvkSkin* skin = SkinData()->Skin();
    if (!skin)
        return -1;
    // The control's own section is searched first, so a skin can give this control its own
    // pictures for an item.
    const int own = skin->MaskIndexOf(SkinData()->SectionIndex, SkinData()->SkinSection(), name);
    if (skin->IsValidMaskIndex(own))
        return own;
    // A section index of -1 with the name "TRACKBAR" looks in the shared track-bar section.
    const int shared = skin->MaskIndexOf(-1, "TRACKBAR", name);
    return skin->IsValidMaskIndex(shared) ? shared : -1;
}

void TsTrackBar::PaintTicks(TvkBitmap& cache, int thumbState) {
    if (TickStyle() == TTickStyle::tsNone || !HandleAllocated())
        return;
    const bool vertical = Orientation() == TTrackBarOrientation::trVertical;
    const TRect thumb = ThumbRect();
    if (thumb.IsEmpty())
        return;
    const TRect channel = ChannelRect();
    // Half the thumb's length along the bar, so the end ticks fall under the thumb's middle rather
    // than its edge.
    const int half = vertical ? thumb.Height() / 2 : thumb.Width() / 2;
    // The two ends at the thumb's middle at Min and Max; the slider's inner
    // ticks (values) placed between them as the thumb would stand there,
    // whichever way the bar runs.
    const int first = (vertical ? channel.Top : channel.Left) + half;
    // For example, a channel from 10 to 110 with an 11-pixel thumb gives half 5, first 15 and last
    // 104.
    const int last = (vertical ? channel.Bottom : channel.Right) - half - 1;
    std::vector<int> places{first, last};
    // The slider's tick count includes the two end ticks that are already in places, so it is
    // reduced by two and never below zero.
    const int inner = std::max(0, int(SendMessageW(Handle(), TBM_GETNUMTICS, 0, 0)) - 2);
    const auto* values = reinterpret_cast<const DWORD*>(SendMessageW(Handle(), TBM_GETPTICS, 0, 0));
    // Each inner tick's value is offset from first by RangeShare of that value within Min..Max,
    // scaled to the span last - first.
    for (int i = 0; values && i < inner; ++i)
        places.push_back(first + RangeShare(int(values[i]), Min(), Max(), last - first));
    const TvkSkin* skin = SkinData()->Skin();
    const int item = ItemIndex(vertical ? "TICKVERT" : "TICKHORZ");
    std::vector<int> rows; // where each row of ticks starts across the bar
    const TTickMark marks = TickMarks();
    // Ticks stand one pixel clear of the thumb on each side; with the thumb's top at 5, its bottom
    // at 25 and tickLength_ 4, the rows begin at 0 and at 26.
    const int before = (vertical ? thumb.Left : thumb.Top) - 1 - tickLength_;
    const int after = (vertical ? thumb.Right : thumb.Bottom) + 1;
    // tmBottomRight keeps only the row after the thumb, tmTopLeft only the row before it, and any
    // other mark setting draws both rows.
    if (marks != TTickMark::tmBottomRight)
        rows.push_back(before);
    if (marks != TTickMark::tmTopLeft)
        rows.push_back(after);
    for (int row : rows) {
        for (int at : places) {
            if (item >= 0) {
                const TsMaskData& m = skin->Masks[std::size_t(item)];
                const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
                // The picture ends at the tick's place.
                const TPoint p = vertical ? TPoint{row, at + 1 - h} : TPoint{at + 1 - w, row};
                // The frame follows the thumb's state but is capped at the mask's last frame, so a
                // mask with one frame always uses frame 0.
                DrawSkinGlyph(cache, p, std::min(thumbState, std::max(m.FrameCount - 1, 0)), MakeCacheInfo(cache), m, 1);
            } else {
                // Without a skin item, each tick is a one-pixel shadow line with a white line
                // beside it, tickLength_ long.
                const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clWhite);
                if (vertical) {
                    FillPixels(cache, Rect(row, at, row + tickLength_, at + 1), shadow);
                    FillPixels(cache, Rect(row, at + 1, row + tickLength_, at + 2), light);
                } else {
                    FillPixels(cache, Rect(at, row, at + 1, row + tickLength_), shadow);
                    FillPixels(cache, Rect(at + 1, row, at + 2, row + tickLength_), light);
                }
            }
        }
    }
}

void TsTrackBar::PaintContent(TvkBitmap& cache, int state) {
    (void)state;
    const TvkSkin* skin = SkinData()->Skin();
    if (!skin || !HandleAllocated())
        return;
    const bool vertical = Orientation() == TTrackBarOrientation::trVertical;
    const int thumbState = ThumbState();
    // The dotted focus frame is drawn first, so the channel, ticks and thumb all paint over it.
    if (showFocus_ && (Focused() || pressed_)) {
        TBitmapScopeCanvas scope(canvas_, cache, Font());
        const TColor ink = Font().Color();
        DrawDottedFrame(scope.Canvas(), Rect(1, 1, Width() - 1, Height() - 1), ink, ink);
    }
    // Channel and ticks are painted only when the skin has a "TRACKBAR" section; without it, only
    // the focus frame, OnSkinPaint and the thumb are drawn.
    if (skin->SectionIndexOf("TRACKBAR") >= 0) {
        const int channelItem = ItemIndex("SLIDERCHANNEL");
        if (channelItem >= 0) {
            const TsMaskData& m = skin->Masks[std::size_t(channelItem)];
            TRect r = ChannelRect();
            if (vertical) {
                // The channel is narrowed to one pixel less than the mask's frame and centered
                // across the slider's channel; a channel 20 high with a 7-high frame gives a band
                // 6 high starting 7 pixels down.
                const int w = std::max(1, MaskFrameWidth(m) - 1);
                r = Rect(r.Left + (r.Width() - w) / 2, r.Top, r.Left + (r.Width() - w) / 2 + w, r.Bottom);
            } else {
                const int h = std::max(1, MaskFrameHeight(m) - 1);
                r = Rect(r.Left, r.Top + (r.Height() - h) / 2, r.Right, r.Top + (r.Height() - h) / 2 + h);
            }
            if (!r.IsEmpty())
                DrawSkinRect(cache, r, MakeCacheInfo(cache), m, std::min(SkinState(), std::max(m.FrameCount - 1, 0)),
                             true);
        }
        PaintTicks(cache, thumbState);
    }
    if (OnSkinPaint) {
        TBitmapScopeCanvas scope(canvas_, cache, Font());
        OnSkinPaint(this, scope.Canvas());
    }
    if (!SliderVisible())
        return;
    const TRect thumb = ThumbRect();
    // Remembered even when empty, so WndProc can tell later when the slider's thumb no longer
    // matches the painted one.
    painted_ = thumb;
    if (thumb.IsEmpty())
        return;
    // A user-supplied glyph takes the place of the skin's thumb mask altogether.
    if (thumbGlyph_.Width() > 0 && thumbGlyph_.Height() > 0) {
        const TvkBitmap& g = thumbGlyph_.Image();
        const TPoint at{thumb.Left + (thumb.Width() - g.Width()) / 2, thumb.Top + (thumb.Height() - g.Height()) / 2};
        // Magenta pixels of the glyph let the channel show through.
        CopyKeyedRect(cache, g, at.X, at.Y, true, MakeCacheInfo(cache), TColor(0xFF00FF),
                      Rect(0, 0, g.Width() - 1, g.Height() - 1));
        return;
    }
    // Vertical bars prefer "SLIDERVMASK" and fall back to "SLIDERMASK"; horizontal bars use only
    // "SLIDERMASK".
    int item = vertical ? ItemIndex("SLIDERVMASK") : -1;
    if (item < 0)
        item = ItemIndex("SLIDERMASK");
    if (item < 0)
        return;
    const TsMaskData& m = skin->Masks[std::size_t(item)];
    const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
    DrawSkinGlyph(cache, TPoint{thumb.Left + (thumb.Width() - w) / 2, thumb.Top + (thumb.Height() - h) / 2},
                  std::min(thumbState, std::max(m.FrameCount - 1, 0)), MakeCacheInfo(cache), m, 1);
}

void TsTrackBar::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Set before the slider handles the click, so the pressed thumb look shows as the button
        // goes down.
        pressed_ = true;
        Repaint();
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_KILLFOCUS:
        if (pressed_) {
            pressed_ = false;
            Repaint();
        }
        break;
    default:
        break;
    }
    // The inherited handler can free the control, so nothing after it runs once the watch reports
    // that, or while the control is being destroyed, or when it has no window.
    const TFreeWatch watch(*this);
    TsSkinned<TTrackBar>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying) || !HandleAllocated())
        return;
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        // The channel shows the hot look under the mouse: faded in and out
        // as AnimatEvents allow.
        const TvkAnimatEvent event = message.Msg == CM_MOUSEENTER ? aeMouseEnter : aeMouseLeave;
        ChangeStateAnimated(SkinData()->FadeTimer, *SkinData(), false, 1,
                            AnimationAllowed(event, AnimatEvents, SkinData()->SkinManager()));
        break;
    }
    case TBM_SETPOS:
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
    case TBM_SETTHUMBLENGTH:
    case TBM_SETSEL:
    case TBM_SETTIC:
    case TBM_CLEARTICS:
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
        // The slider moves its thumb itself: the image follows it.
        if (ThumbRect() != painted_)
            Repaint();
        break;
    default:
        break;
    }
}

} // namespace vk
