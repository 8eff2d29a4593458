#pragma once
// The arrows a tab control shows when its tabs do not fit: the platform's
// up-down window inside the tab strip, taken over by a skinned spin wrapper
// while the control is skinned ("UPDOWNBTN", or "BUTTON" when the skin lacks
// it) and given back when the skin goes. Clicks still reach the platform's
// window, which scrolls the tabs.

#include "framework/sCommonData.h"
#include "vcl/vclTabControl.h"
#include "windows/wrappers/vkMainWnd.h"

namespace vk {

class TvkTabArrows {
public:
    TvkTabArrows(TCustomTabControl& host, TsCommonData& data) : host_(host), data_(data) {}
    TvkTabArrows(const TvkTabArrows&) = delete;
    TvkTabArrows& operator=(const TvkTabArrows&) = delete;

    // Wraps the arrows when they exist and the control is skinned; releases
    // them otherwise, or when the window they were is gone.
    void Update();
    // Gives the arrows back (the skin changed or went; Update wraps them again).
    void Release();
    // The wrapper of the arrows, or null.
    TvkMainWnd* Wrapper() const { return wrapper_.get(); }

private:
    TCustomTabControl& host_;
    TsCommonData& data_;
    TvkWrapperPtr wrapper_;
    HWND window_ = nullptr;
};

} // namespace vk
