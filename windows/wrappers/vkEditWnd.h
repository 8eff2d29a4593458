#pragma once
// Wrappers of windows that keep painting their own content and get a
// skinned border and skinned scroll bars: edits, memos, list boxes, tree
// and list views, grids, combo boxes and their drop-down lists.

#include "windows/wrappers/vkScrollBar.h"

namespace vk {

// A scrollable window whose border is its section's border image.
class TvkBaseWnd : public TvkScrollWnd {
public:
    using TvkScrollWnd::TvkScrollWnd;

protected:
    void WndProc(TMessage& message) override;
    void PaintFrame(HDC windowDC) override;
    TSize CacheSize() const override { return WindowSize(); }
    void PaintBackground(TvkBitmap& cache, int state) override;
    int SkinState() const override;
};

// Edits and everything that takes its colours from the "EDIT" section.
class TvkEditWnd : public TvkBaseWnd {
public:
    using TvkBaseWnd::TvkBaseWnd;
    // The colours a window without control is painted in.
    TColor WindowColor() const { return color_; }
    TColor TextColor() const { return fontColor_; }
    // The control's own colours, as remembered when it was first wrapped:
    // a control wrapped again (its window made anew) shows the skin's by then.
    bool OriginalColors(TColor& color, TColor& fontColor) const;
    void SetOriginalColors(TColor color, TColor fontColor);

protected:
    void SaveParams() override;
    void RestoreParams() override;
    void ApplyParams() override;
    void WndProc(TMessage& message) override;
    // Colours through the control's published properties (grids have more).
    virtual void SetControlColors(TColor color, TColor fontColor);

private:
    bool saved_ = false;
    TColor savedColor_ = clWindow, savedFontColor_ = clWindowText;
    TColor color_ = clWindow, fontColor_ = clWindowText;
};

class TvkComboListWnd : public TvkEditWnd {
public:
    using TvkEditWnd::TvkEditWnd;
};

class TvkListViewWnd : public TvkEditWnd {
public:
    using TvkEditWnd::TvkEditWnd;

protected:
    void SetControlColors(TColor color, TColor fontColor) override;
};

class TvkTreeViewWnd : public TvkEditWnd {
public:
    using TvkEditWnd::TvkEditWnd;

protected:
    void SetControlColors(TColor color, TColor fontColor) override;
};

class TvkGridWnd : public TvkEditWnd {
public:
    using TvkEditWnd::TvkEditWnd;

protected:
    void SaveParams() override;
    void RestoreParams() override;
    void SetControlColors(TColor color, TColor fontColor) override;

private:
    TColor savedFixed_ = clBtnFace;
};

// A combo box: the platform paints it, the skin paints its border and its
// button over it.
class TvkComboBoxWnd : public TvkEditWnd {
public:
    using TvkEditWnd::TvkEditWnd;

protected:
    void WndProc(TMessage& message) override;
    // The border and button over what the platform painted.
    virtual void PaintButton(HDC dc);
};

} // namespace vk
