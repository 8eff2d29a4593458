#pragma once
// What skinned page and tab controls show: the tab strip and the page area
// painted from the skin into the cached image (farther rows of tabs first,
// the page over them, the active tab on top), each tab in its own section
// and state with its picture and caption (turned for side tabs), and the
// close buttons on the tabs.

#include "framework/sCommonData.h"
#include "vcl/vclTabControl.h"

#include <string>

namespace vk {

// What the control tells about its tabs.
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

class TsTabPainter {
public:
    TsTabPainter(TCustomTabControl& host, TsCommonData& data, IvkTabHost& tabs);
    TsTabPainter(const TsTabPainter&) = delete;
    TsTabPainter& operator=(const TsTabPainter&) = delete;

    // ---- what the control's input decided
    bool ShowFocus = true;
    // The tab under the mouse (-1 for none); never the active tab.
    int HotTab = -1;
    // The close button under the mouse, and the one pressed (-1 for none).
    int CloseHot = -1;
    int ClosePressed = -1;

    bool ShowCloseBtns() const { return showCloseBtns_; }
    void SetShowCloseBtns(bool value);
    const std::string& CloseBtnSkin() const { return closeBtnSkin_; }
    void SetCloseBtnSkin(const std::string& value);

    // ---- sections and places
    // The section a tab is painted in, or -1; its border item follows.
    int TabSection(int tab) const;
    int TabBorder(int tab) const;
    // The section of the page area, or -1.
    int PageSection() const;
    // A tab's rectangle as painted (the active one larger).
    TRect PaintedTabRect(int tab);
    TRect PageArea();
    TRect StripArea();
    // The tab's state painted now: 2 active, 1 hot, else 0.
    int TabState(int tab);
    // The close button's size (0 x 0 without an image), a tab's button, and
    // the tab whose button is at a point (-1 for none).
    TSize CloseButtonSize() const;
    TRect CloseButtonRect(int tab);
    int CloseButtonAt(int x, int y);

    // Strip, tabs and page into the cached image.
    void PaintCache(TvkBitmap& cache);

private:
    int DefaultTabSection() const;
    void PaintTab(TvkBitmap& cache, int tab, int state);
    void PaintCaption(TvkBitmap& tabBitmap, int tab, int state, int section);
    void PaintRotatedCaption(TvkBitmap& tabBitmap, const std::string& caption, int image, int state, int section);
    void PaintCloseButton(TvkBitmap& cache, int tab);
    std::string TabCaption(int tab) const;
    int TabImage(int tab) const;

    TCustomTabControl& host_;
    TsCommonData& data_;
    IvkTabHost& tabs_;
    TCanvas canvas_;
    bool showCloseBtns_ = false;
    std::string closeBtnSkin_;
};

} // namespace vk
