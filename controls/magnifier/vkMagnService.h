#pragma once
// The platform's magnification service ("Magnification.dll"): a click-through
// tool window over the magnifier's lens holding the service's own child
// window, which draws the screen under it enlarged. Made only where the
// library loads and the desktop is composed.

#include "paint/vkTypes.h"

#include <windows.h>

#include <memory>

namespace vk {

class TvkMagnService {
public:
    // nullptr when the service is not there.
    static std::unique_ptr<TvkMagnService> Open();
    ~TvkMagnService();
    TvkMagnService(const TvkMagnService&) = delete;
    TvkMagnService& operator=(const TvkMagnService&) = delete;

    // The lens over lens (screen), magnifying by zoom, leaving out magnifier.
    void Update(const TRect& lens, int zoom, HWND magnifier);
    HWND OwnerWindow() const { return owner_; }

private:
    TvkMagnService() = default;
    HWND owner_ = nullptr;
    HWND view_ = nullptr;
};

} // namespace vk
