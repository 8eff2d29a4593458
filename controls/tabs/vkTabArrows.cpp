/*
 * Keeps a skinned spin wrapper on the host's up-down child window while the host is skinned, and
 * drops it otherwise.
 */
#include "controls/tabs/vkTabArrows.h"

#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "windows/wrappers/vkWrappers.h"

#include <commctrl.h>

namespace vk {

void TvkTabArrows::Release() {
    wrapper_.reset();
    window_ = nullptr;
}

void TvkTabArrows::Update() {
    RoZiroVudediz* manager = data_.SkinManager();
    const bool skinned = host_.HandleAllocated() && !host_.HasState(csDestroying) && data_.IsSkinnedNow() && manager;
    HWND arrows = skinned ? FindWindowExW(host_.Handle(), nullptr, UPDOWN_CLASSW, nullptr) : nullptr;
    // The wrapper is dropped when its window is destroyed or another up-down window, or none, is
    // found.
    if (wrapper_ && (wrapper_->Destroyed() || window_ != arrows))
        Release();
    if (wrapper_ || !arrows)
        return;
    TvkWrapParams params;
    params.Window = arrows;
    params.Manager = manager;
    // UPDOWNBTN is used when the skin has that section, and BUTTON otherwise.
    params.Section = SectionIndexOf(&manager->Skin(), "UPDOWNBTN") >= 0 ? "UPDOWNBTN" : "BUTTON";
    wrapper_ = CreateWrapper(TvkWrapperKind::Spin, params);
    window_ = wrapper_ ? arrows : nullptr;
    if (wrapper_)
        InvalidateRect(arrows, nullptr, FALSE);
}

} // namespace vk
