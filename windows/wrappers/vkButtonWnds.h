#pragma once
// Wrappers of button windows: push buttons, bit buttons, check boxes and
// radio buttons, and group boxes. Each paints its whole window from the
// cached image; the button keeps its behaviour.

#include "windows/wrappers/vkMainWnd.h"

namespace vk {

// What push and check buttons do alike: the platform paints a button
// straight away on many of its own messages; those run with redrawing off
// and the skinned image follows at once.
class TvkButtonBase : public TvkMainWnd {
public:
    using TvkMainWnd::TvkMainWnd;

protected:
    void WndProc(TMessage& message) override;
    // The old procedure with the platform's own drawing kept out, then ours.
    void CallQuietly(TMessage& message);
    void RepaintNow();
    bool Pushed() const;
    bool FocusShown() const;
};

class TvkBtnWnd : public TvkButtonBase {
public:
    using TvkButtonBase::TvkButtonBase;

protected:
    int SkinState() const override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;
    bool IsDefault() const;
    // The glyph of a bit button goes between background and caption.
    virtual void PaintGlyph(TvkBitmap& cache, int state, TRect& textRect) { (void)cache, (void)state, (void)textRect; }
};

class TvkBitBtnWnd : public TvkBtnWnd {
public:
    using TvkBtnWnd::TvkBtnWnd;

protected:
    void PaintGlyph(TvkBitmap& cache, int state, TRect& textRect) override;
};

class TvkCheckBoxWnd : public TvkButtonBase {
public:
    using TvkButtonBase::TvkButtonBase;
    // The glyph's rectangle in the window (tests and hit checks).
    TRect GlyphRect() const;

protected:
    int SkinState() const override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void WndProc(TMessage& message) override;

private:
    bool Radio() const;
    bool OwnerDrawn() const;
    int GlyphItem() const;
};

class TvkGroupBoxWnd : public TvkMainWnd {
public:
    using TvkMainWnd::TvkMainWnd;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    int SkinState() const override { return 0; }
    void WndProc(TMessage& message) override;

private:
    TRect CaptionRect(TvkBitmap& cache) const;
};

} // namespace vk
