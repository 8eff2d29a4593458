#pragma once
// The page control: a tab control whose tabs are its pages (tab sheets).
// Only the active page shows; a page with TabVisible off has no tab. A
// sheet joins a page control by being placed on it.

#include "vcl/vclTabControl.h"

#include <vector>

namespace vk {

class TPageControl;

class TTabSheet : public TWinControl {
    VK_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner);
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* control);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    // The place among all pages, shown or not.
    int PageIndex() const;
    void SetPageIndex(int index);
    // The place among the shown tabs, or -1.
    int TabIndex() const;
    // The picture of the page's tab in the page control's Images; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    void Dispatch(TMessage& message) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

class TPageControl : public TCustomTabControl {
    VK_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    void Dispatch(TMessage& message) override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(index); }
    TTabSheet* ActivePage() const { return activePage_; }
    // Shows page (which must be one of ours, or nullptr); no change events.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The next (or previous) page with a tab, wrapping; nullptr when none.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward, bool checkTabVisible = true);

protected:
    friend class TTabSheet;
    std::vector<std::string> TabCaptions() const override;
    int TabImage(int tabIndex) const override;
    void AlignControls(TControl* changed, TRect& rect) override;
    void Change() override;
    bool CanChange() override;
    void InsertPage(TTabSheet* page);
    void RemovePage(TControl* control);
    void MovePage(TTabSheet* page, int index);
    // The tabs changed (captions, visibility, order): the window follows.
    void TabsChanged();
    TTabSheet* PageOfTab(int tabIndex) const;

private:
    void ShowActive();

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

} // namespace vk
