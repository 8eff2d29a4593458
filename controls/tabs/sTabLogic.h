#pragma once
// What skinned page and tab controls do alike with input: the hot tab under
// the mouse, repainting only the tabs involved, and the close buttons on the
// tabs, pressed and released without selecting their tab. What the control
// shows is its painter's. A control owns one and hands it every message.

#include "controls/tabs/sTabPainter.h"
#include "controls/tabs/vkTabArrows.h"
#include "framework/vkSkinnedControl.h"

#include <functional>

namespace vk {

class TsTabLogic {
public:
    using TInherited = std::function<void(TMessage&)>;
    TsTabLogic(TCustomTabControl& host, TsCtrlSkinData& data, IvkTabHost& tabs, TInherited inherited);
    TsTabLogic(const TsTabLogic&) = delete;
    TsTabLogic& operator=(const TsTabLogic&) = delete;

    TsTabPainter& Painter() { return painter_; }
    const TsTabPainter& Painter() const { return painter_; }
    bool Skinned() const { return data_.IsSkinnedNow(); }
    int HotTab() const { return painter_.HotTab; }
    // The skinned arrows that scroll the tabs when they do not fit.
    TvkTabArrows& Arrows() { return arrows_; }
    // Forgets the hot tab and the pressed close button (tabs went away).
    void ResetTracking();
    void WndProc(TMessage& message);

private:
    void TrackMouse(int x, int y);
    void RepaintTabs(int first, int second);

    TCustomTabControl& host_;
    TsCtrlSkinData& data_;
    IvkTabHost& tabs_;
    TInherited inherited_;
    TsTabPainter painter_;
    TvkTabArrows arrows_;
};

} // namespace vk
