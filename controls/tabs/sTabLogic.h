#pragma once
// What skinned page and tab controls do alike: the tab strip and the page
// area painted from the skin into the cached image (farther rows of tabs
// first, the page over them, the active tab on top), each tab in its own
// section and state with its picture and caption (rotated for side tabs),
// the hot tab under the mouse, and close buttons on the tabs. A control owns
// one and hands it every message; what differs per tab it answers itself.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclTabControl.h"

#include <functional>
#include <string>

namespace vk {

// What the control tells its logic about its tabs.
class IvkTabHost {
public:
    virtual ~IvkTabHost() = default;
    // The section a tab names for itself; empty for the default one.
    virtual std::string TabSkinOf(int) const { return {}; }
    // Whether a tab shows a close button.
    virtual bool TabCloses(int) const { return false; }
    // The close button of a tab was pressed and released. The control may
    // be freed by what it runs.
    virtual void CloseTab(int) {}
};

class TsTabLogic {
public:
    using TInherited = std::function<void(TMessage&)>;
    TsTabLogic(TCustomTabControl& host, TsCtrlSkinData& data, IvkTabHost& tabs, TInherited inherited);
    TsTabLogic(const TsTabLogic&) = delete;
    TsTabLogic& operator=(const TsTabLogic&) = delete;

    bool ShowFocus = true;
    bool ShowCloseBtns() const { return showCloseBtns_; }
    void SetShowCloseBtns(bool value);
    const std::string& CloseBtnSkin() const { return closeBtnSkin_; }
    void SetCloseBtnSkin(const std::string& value);

    bool Skinned() const { return data_.IsSkinnedNow(); }
    // The tab under the mouse (-1 for none); never the active tab.
    int HotTab() const { return hotTab_; }
    // The section a tab is painted in, or -1; its border item follows.
    int TabSection(int tab) const;
    int TabBorder(int tab) const;
    // The section of the page area, or -1.
    int PageSection() const;
    // A tab's rectangle as painted (the active one larger).
    TRect PaintedTabRect(int tab);
    TRect PageArea();
    TRect StripArea();
    // The close button's size (0 x 0 without an image) and a tab's button.
    TSize CloseButtonSize() const;
    TRect CloseButtonRect(int tab);
    // The tab's state painted now: 2 active, 1 hot, else 0.
    int TabState(int tab);
    // Forgets the hot tab and the pressed close button (tabs went away).
    void ResetTracking();

    // Strip, tabs and page into the cached image.
    void PaintCache(TvkBitmap& cache);
    void WndProc(TMessage& message);

private:
    int DefaultTabSection() const;
    void PaintTab(TvkBitmap& cache, int tab, int state);
    void PaintCaption(TvkBitmap& tabBitmap, int tab, int state, int section);
    void PaintRotatedCaption(TvkBitmap& tabBitmap, const std::string& caption, int state, int section);
    void PaintCloseButton(TvkBitmap& cache, int tab);
    std::string TabCaption(int tab) const;
    int TabImage(int tab) const;
    void TrackMouse(int x, int y);
    void RepaintTabs(int first, int second);
    int CloseButtonAt(int x, int y);

    TCustomTabControl& host_;
    TsCtrlSkinData& data_;
    IvkTabHost& tabs_;
    TInherited inherited_;
    TCanvas canvas_;
    bool showCloseBtns_ = false;
    std::string closeBtnSkin_;
    int hotTab_ = -1;
    int closeHot_ = -1;
    int closePressed_ = -1;
};

} // namespace vk
