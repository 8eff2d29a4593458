#pragma once
// Skinned scroll bars of wrapped windows: a scroll wrapper takes the bars
// out of the window's own frame computation, paints both bars and the
// corner between them from the skin, answers the non-client hit test for
// them and turns presses, drags and repeats into the same WM_HSCROLL and
// WM_VSCROLL messages a platform scroll bar sends. The window keeps its
// scroll information; the wrapper only reads it.

#include "paint/vkScrollGeometry.h"
#include "windows/wrappers/vkMainWnd.h"

#include <array>
#include <cstdint>

namespace vk {

// Where the bars' timers and the cursor come from: the platform, or a
// test's own clock and mouse.
class IvkScrollInput {
public:
    virtual ~IvkScrollInput() = default;
    virtual POINT Cursor() = 0;
    virtual void StartTimer(HWND window, UINT_PTR id, UINT milliseconds) = 0;
    virtual void StopTimer(HWND window, UINT_PTR id) = 0;
};
// null: the platform again.
void SetScrollInput(IvkScrollInput* input);

// The wrappers' own timers.
inline constexpr UINT_PTR kScrollFirstRepeat = 0xFFFD, kScrollRepeat = 0xFFFE, kScrollHover = 0xFFF2;
inline constexpr UINT kScrollFirstDelay = 300, kScrollRepeatDelay = 55, kScrollHoverDelay = 20;

// One bar of a wrapped window.
class TvkScrollBar {
public:
    explicit TvkScrollBar(int barType) : barType_(barType) {}
    int BarType() const { return barType_; } // SB_HORZ or SB_VERT
    // Stored values: negative n means n times the default (16 pixels; the system metric).
    int ArrowLengthValue = -1;
    int ThicknessValue = -1;
    int MinThumbSize = 10;
    bool Visible = false;

    int ArrowLength() const;
    int Thickness() const;
    // Flags (sbf*) and scroll information read from the window now.
    std::uint8_t Flags(HWND window) const;
    TvkScrollRange Range(HWND window) const;

private:
    int barType_;
};

class TvkScrollWnd : public TvkMainWnd {
public:
    explicit TvkScrollWnd(const TvkWrapParams& params);
    ~TvkScrollWnd() override;

    TvkScrollBar& Bar(int barType) { return bars_[std::size_t(barType)]; }
    // A bar's rectangle in window coordinates (empty when invisible).
    TRect BarRect(int barType) const;
    // The bar's parts along its length, from the window's scroll information.
    TvkBarGeometry Geometry(int barType) const;
    // The part pressed now and the one hot now (bpNone: none).
    int PressedPart() const { return action_.Part; }
    int HotPart(int barType) const { return hoverBar_ == barType ? hotPart_ : bpNone; }
    bool Tracking() const { return action_.Active && action_.Part == bpThumb; }

protected:
    void WndProc(TMessage& message) override;
    void AfterHook(bool recalcFrame) override;
    void RedrawAfterRelease() override;
    // The window's frame and both bars into the window's context.
    virtual void PaintFrame(HDC windowDC);
    void PaintBars(HDC windowDC);
    // Edge widths the window's own frame leaves (measured on WM_NCCALCSIZE).
    TRect Edges() const { return edges_; }
    bool RemovingStyles() const { return removingStyles_; }
    bool BarsOnly() const { return barsOnly_; }

private:
    struct TAction {
        bool Active = false;
        int Bar = SB_VERT;
        int Part = bpNone;
        int PartUnderMouse = bpNone;
        int ThumbGrab = 0;
        int ThumbStart = 0;
        int TrackPos = 0;
        bool Sending = false;
    };

    // What the wrapper leaves to others: the shared wrapper handling, or
    // for bars only the window's control.
    void Inherited(TMessage& message);
    void OnNCCalcSize(TMessage& message);
    bool OnNCHitTest(TMessage& message);
    void OnPress(TMessage& message);
    void OnActionMouseMove(POINT windowPoint);
    void OnRelease();
    void EndAction(bool sendEnd);
    void OnTimer(TMessage& message);
    void OnHoverTick();
    void SendScroll(int bar, int command, int position = 0);
    void PaintBar(HDC dc, int barType);
    void PaintCorner(HDC dc);
    POINT WindowPoint(POINT screen) const;
    int PartAt(int barType, POINT windowPoint) const;
    // The scroll positions changed under a message: the bars again.
    void RepaintBarsIfScrolled();

    std::array<TvkScrollBar, 2> bars_{TvkScrollBar(SB_HORZ), TvkScrollBar(SB_VERT)};
    TRect edges_{};
    const bool barsOnly_;
    // Whether the window's frame was last computed with our bars in it.
    bool barsInFrame_ = false;
    bool leftScroll_ = false;
    bool removingStyles_ = false;
    TAction action_;
    int hoverBar_ = -1;
    int hotPart_ = bpNone;
    std::array<TvkScrollRange, 2> painted_{};
};

} // namespace vk
