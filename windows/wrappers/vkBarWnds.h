#pragma once
// Wrappers of the common controls' bars: status bars, tool bars, track
// bars, up-down buttons, and tab and page controls.

#include "windows/wrappers/vkPanelWnds.h"

#include <vector>

namespace vk {

// Panels ("STATUSPANELMASK" of its section), dividers and texts.
class TvkStatusBarWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;
    // The rectangles of the parts (tests).
    std::vector<TRect> PartRects() const;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;
};

// A tool bar of a dialog: its section behind the platform's buttons.
class TvkToolBarWnd : public TvkMainWnd {
public:
    using TvkMainWnd::TvkMainWnd;

protected:
    void WndProc(TMessage& message) override;
    int SkinState() const override { return 0; }
};

// The component layer's tool bar: its buttons "TOOLBUTTON" under the
// platform's images and texts, through the tool bar's custom drawing.
class TvkToolBarVCLWnd : public TvkToolBarWnd {
public:
    using TvkToolBarWnd::TvkToolBarWnd;

protected:
    void WndProc(TMessage& message) override;
};

// A track bar: channel "SLIDERCHANNEL", thumb "SLIDERMASK" / "SLIDERVMASK".
class TvkTrackWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;
};

// Up-down arrows as two small buttons of its section.
class TvkSpinWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;
};

// A tab control: the pane in its section, the tabs "TABTOP" (or the side
// they are on) with the selected one pressed and the one under the mouse hot.
class TvkTabControlWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;
    // The pane under the tabs, client coordinates (tests).
    TRect PaneRect() const;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;
    virtual int PaneSection() const { return SkinData().SectionIndex; }

private:
    int TabSection() const;
    int hotTab_ = -1;
};

// A page control: the pane's section by the side of the tabs; its sheets
// show the pane through them.
class TvkPageControlWnd : public TvkTabControlWnd {
public:
    using TvkTabControlWnd::TvkTabControlWnd;

protected:
    int PaneSection() const override;
    void WndProc(TMessage& message) override;

private:
    void WrapSheets();
    std::vector<TvkWrapperPtr> sheets_;
};

} // namespace vk
