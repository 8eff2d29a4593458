#pragma once
// The wrapper of a popup menu window: the platform keeps laying out and
// tracking the menu and its owner-drawn items paint themselves; the wrapper
// paints everything around the items (the border and the gaps between
// columns) from the picture of the whole popup its painter gives.

#include "windows/wrappers/vkScrollBar.h"

#include <functional>

namespace vk {

class TvkMnuWnd : public TvkScrollWnd {
public:
    // The picture behind the whole popup window at its size, or null (then
    // the platform's own look stays).
    using TBackground = std::function<const TvkBitmap*(HWND popup)>;
    TvkMnuWnd(const TvkWrapParams& params, TBackground background);

    // The parts of the window no item covers, in window coordinates.
    HRGN UncoveredRegion() const;

protected:
    void WndProc(TMessage& message) override;

private:
    void PaintBorder(HDC dc);

    TBackground background_;
};

} // namespace vk
