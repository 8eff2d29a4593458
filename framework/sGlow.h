#pragma once
// Glows around hot controls and title buttons: layered, click-through
// windows above the control's top-level window, showing the section's
// "GLOW0" picture. A glow handle is the index of its effect in the list;
// hidden effects leave an empty slot until every glow is hidden.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"
#include "skin/win32/vkManagerLinks.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vk {

class RoZiroVudediz;
class TsCommonData;
class TvkGlowForm;

class TvkGlowWindows final : public IvkGlowWindows {
public:
    TvkGlowWindows();
    ~TvkGlowWindows() override;
    TvkGlowWindows(const TvkGlowWindows&) = delete;
    TvkGlowWindows& operator=(const TvkGlowWindows&) = delete;

    // A glow for a control at controlOnScreen whose visible part (control
    // coordinates) is visible; -1 when the platform has no layered windows
    // or the section no glow picture.
    int ShowGlowWindow(TRect controlOnScreen, TRect visible, std::string_view section, const RoZiroVudediz* manager,
                       HWND owner, int margin, std::string_view itemBase = "GLOW");
    void HideGlow(int handle) override;
    void HideAllGlows();
    void ClearGlows() override { HideAllGlows(); }
    // Shows or hides the glow of a skinned host as its state asks.
    void ShowGlow(TsCommonData& data, bool onlyWhenAbsent, HWND window) override;

    // The window of a shown glow, or null.
    HWND WindowOf(int handle) const;
    int ShownCount() const;
    // Told every picture handed to the layered window (what a screen
    // without a compositor cannot show).
    std::function<void(const TvkBitmap&)> OnPicture;

private:
    struct TEffect;
    std::vector<std::unique_ptr<TEffect>> effects_;
    using TUpdateLayered = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    TUpdateLayered updateLayered_ = nullptr;
};

// The glow windows of the process (made on first use; the skin manager
// reaches them through its links from then on).
TvkGlowWindows& GlowWindows();

} // namespace vk
