#pragma once
// Wrappers of windows that show text or pictures over their parent, and of
// containers: static texts, edged statics, icons, links, dialog panels, the
// component layer's panels and tab sheets, size grips.

#include "windows/wrappers/vkMainWnd.h"

namespace vk {

// A window painted whole from the cached image.
class TvkPaintedWnd : public TvkMainWnd {
public:
    using TvkMainWnd::TvkMainWnd;

protected:
    void WndProc(TMessage& message) override;
    int SkinState() const override { return 0; }
};

// Text over the parent's background in the section's font colour.
class TvkStaticWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    virtual void PaintText(TvkBitmap& cache);
};

// A static with a sunken edge: the edge is the "EDIT" border.
class TvkEdgeWnd : public TvkStaticWnd {
public:
    using TvkStaticWnd::TvkStaticWnd;

protected:
    void WndProc(TMessage& message) override;
    void PaintContent(TvkBitmap& cache, int state) override;
};

// A static icon or bitmap over the parent's background.
class TvkIconWnd : public TvkStaticWnd {
public:
    using TvkStaticWnd::TvkStaticWnd;

protected:
    void PaintText(TvkBitmap& cache) override;
};

// A link window: the text without its "<A>" marks, the links in the hot font colour.
class TvkLinkWnd : public TvkStaticWnd {
public:
    using TvkStaticWnd::TvkStaticWnd;

protected:
    void PaintText(TvkBitmap& cache) override;
};

// A container of a dialog: its parent's background, answered to its children.
class TvkTransPanelWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
};

// A tab sheet: the page control's image shows through it.
class TvkPageWnd : public TvkTransPanelWnd {
public:
    using TvkTransPanelWnd::TvkTransPanelWnd;
};

// The component layer's panel: its section ("PANEL", "PANEL_LOW" for a
// lowered bevel) and caption.
class TvkPanelWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void SaveParams() override;
    void ApplyParams() override;
    void PaintContent(TvkBitmap& cache, int state) override;
};

// A size grip: the skin's "GRIPIMAGE".
class TvkSizerWnd : public TvkPaintedWnd {
public:
    using TvkPaintedWnd::TvkPaintedWnd;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
};

// The parent's pixels under the window into cache (or its colour).
void CopyParentPixels(TvkBitmap& cache, TRect rect, const TCacheInfo& parent, TPoint place);

} // namespace vk
