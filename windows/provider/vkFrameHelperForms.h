#pragma once
// Two small windows a skinned frame puts on the screen for a moment while
// the platform draws over it: the caption cover, which never paints, so the
// screen keeps the skinned title until the frame is painted again; and the
// MDI icons window, which shows the maximized child's buttons from the
// frame's image while the platform draws the open menu bar. Both are
// borderless forms of their own that are never skinned (Tag -98), shown
// without activation and freed with their owner object.

#include "vcl/vclForm.h"
#include "paint/vkTypes.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace vk {

class TvkBitmap;

// A borderless form that takes no focus and erases nothing.
class TvkFrameHelperForm : public TForm {
    VK_CLASS(TvkFrameHelperForm, TForm)
public:
    TvkFrameHelperForm();
    // Shown over screen rectangle area, directly above the window 'over'
    // (above every topmost window when that one is topmost).
    void ShowOver(HWND over, const TRect& area);

protected:
    void WndProc(TMessage& message) override;
    void CreateParams(TCreateParams& params) override;
};

// Keeps the screen's pixels of area while it lives.
class TvkCaptionCover {
public:
    TvkCaptionCover(HWND over, const TRect& area);
    ~TvkCaptionCover();
    TvkCaptionCover(const TvkCaptionCover&) = delete;
    TvkCaptionCover& operator=(const TvkCaptionCover&) = delete;
    HWND Handle() const;

private:
    std::unique_ptr<TvkFrameHelperForm> form_;
};

// Shows a part of the frame's image at a screen rectangle while it lives.
class TvkMenuIconsWindow {
public:
    // image: asked for on every paint (the frame's image may be rebuilt);
    // source: the part's top-left corner in it.
    TvkMenuIconsWindow(HWND over, const TRect& area, std::function<const TvkBitmap*()> image, TPoint source);
    ~TvkMenuIconsWindow();
    TvkMenuIconsWindow(const TvkMenuIconsWindow&) = delete;
    TvkMenuIconsWindow& operator=(const TvkMenuIconsWindow&) = delete;
    HWND Handle() const;

private:
    std::unique_ptr<TvkFrameHelperForm> form_;
};

// The helper forms' Tag: never skinned, never offered to a provider.
inline constexpr std::intptr_t kHelperFormTag = -98;

} // namespace vk
