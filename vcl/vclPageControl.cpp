/*
 * Keeps a page control's ordered list of tab sheets and its single active page in step with the
 * tab strip of the base tab control. Sheets join and leave through the control-change messages
 * that Dispatch receives when they are parented on it. Changes of order, caption, image or tab
 * visibility call TabsChanged, which moves the active page off a tab that went away and passes the
 * active tab index to UpdateTabs. Captions and images go to the base class counting only pages
 * with a visible tab, so tab and page indexes differ once a tab is hidden.
 */
#include "vcl/vclPageControl.h"

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // The style is assigned outright, not added to the inherited one; a new sheet starts hidden
    // until ShowActive shows it as the active page.
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetColor(clBtnFace);
    SetVisible(false);
}

void TTabSheet::SetPageControl(TPageControl* control) {
    // Joining and leaving both go through SetParent, whose control-change messages reach the page
    // controls' Dispatch; nullptr takes the sheet off its page control.
    if (control == pageControl_)
        return;
    SetParent(control);
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == tabVisible_)
        return;
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->TabsChanged();
}

int TTabSheet::PageIndex() const {
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    // A sheet's pageControl_ is set only while it is in that control's list, so the search finds
    // it.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_)
        pageControl_->MovePage(this, index);
}

// Counts the visible tabs before this page; with A shown, B hidden and C shown, C gets tab 1.
int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_)
        return -1;
    int tab = 0;
    for (const TTabSheet* page : pageControl_->pages_) {
        if (page == this)
            return tab;
        tab += page->tabVisible_ ? 1 : 0;
    }
    return -1;
}

void TTabSheet::SetImageIndex(int value) {
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    // A hidden tab draws no image, so there is nothing to refresh.
    if (pageControl_ && tabVisible_)
        pageControl_->TabsChanged();
}

void TTabSheet::Dispatch(TMessage& message) {
    // A caption change is a tab caption change.
    if (message.Msg == CM_TEXTCHANGED && pageControl_)
        pageControl_->TabsChanged();
    TWinControl::Dispatch(message);
}

// ------------------------------------------------------------------ TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
    // Pages outlive us when another component owns them: they forget us now,
    // while their removal below can no longer reach our page list.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
}

std::vector<std::string> TPageControl::TabCaptions() const {
    std::vector<std::string> captions;
    for (const TTabSheet* page : pages_)
        if (page->tabVisible_)
            captions.push_back(page->Caption());
    return captions;
}

int TPageControl::TabImage(int tabIndex) const {
    const TTabSheet* page = PageOfTab(tabIndex);
    return page ? page->imageIndex_ : -1;
}

// Counts tabIndex down at each visible page: for tab 1 over A shown, B hidden, C shown, A takes it
// from 1 to 0, B is skipped, and C matches.
TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
    if (tabIndex < 0)
        return nullptr;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_ && tabIndex-- == 0)
            return page;
    return nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    // A page already in the list is ignored; the first page to arrive becomes the active one.
    if (std::find(pages_.begin(), pages_.end(), page) != pages_.end())
        return;
    pages_.push_back(page);
    page->pageControl_ = this;
    TabsChanged();
    Realign();
    if (!activePage_)
        SetActivePage(page);
}

void TPageControl::RemovePage(TControl* control) {
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [control](TTabSheet* p) { return static_cast<TControl*>(p) == control; });
    if (it == pages_.end())
        return;
    TTabSheet* page = *it;
    // Only the pointer is used: the page may be half destroyed.
    TTabSheet* next = page == activePage_ ? FindNextPage(page, true, true) : activePage_;
    if (next == page)
        next = nullptr;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (page == activePage_)
        activePage_ = nullptr;
    // While the control is being destroyed the page is only unlinked; no tabs are rebuilt.
    if (HasState(csDestroying))
        return;
    TabsChanged();
    if (!activePage_)
        SetActivePage(next);
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    pages_.erase(it);
    // Clamped after the erase, so an index past the end appends: with 3 pages, index 10 becomes 2.
    index = std::clamp(index, 0, PageCount());
    pages_.insert(pages_.begin() + index, page);
    TabsChanged();
}

void TPageControl::TabsChanged() {
    if (activePage_ && !activePage_->tabVisible_) {
        // A page whose tab went away stops being the active one.
        TTabSheet* next = FindNextPage(activePage_, true, true);
        // FindNextPage gives back the active page only when no other tab is visible.
        activePage_ = next == activePage_ ? nullptr : next;
        ShowActive();
    }
    UpdateTabs(activePage_ ? activePage_->TabIndex() : -1);
}

void TPageControl::ShowActive() {
    for (TTabSheet* page : pages_)
        if (page != activePage_)
            page->SetVisible(false);
    if (activePage_) {
        activePage_->SetBoundsRect(DisplayRect());
        activePage_->SetVisible(true);
        activePage_->BringToFront();
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this)
        return;
    // The same page is shown again when it has been hidden.
    if (page == activePage_ && (!page || page->Visible()))
        return;
    activePage_ = page;
    ShowActive();
    ShowIndex(page ? page->TabIndex() : -1);
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range clears the active page.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[std::size_t(index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    const int count = PageCount();
    if (count == 0)
        return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // With no current page, the first step lands on page 0 going forward or on the last page going
    // back.
    int start = it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    // Each page is visited once, the current one last, so it is returned only when nothing else
    // matches.
    for (int step = 0; step < count; ++step) {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[std::size_t(i)];
        if (!checkTabVisible || page->tabVisible_)
            return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    TTabSheet* next = FindNextPage(activePage_, goForward, checkTabVisible);
    if (next && next != activePage_ && CanChange()) {
        SetActivePage(next);
        // The base Change is called directly, as this class's Change would pick the page again
        // from the shown tab.
        TCustomTabControl::Change();
    }
}

bool TPageControl::CanChange() { return TCustomTabControl::CanChange(); }

void TPageControl::Change() {
    // The user picked a tab: its page becomes the active one.
    if (TTabSheet* page = PageOfTab(ShownIndex()); page != activePage_) {
        activePage_ = page;
        ShowActive();
    }
    TCustomTabControl::Change();
}

// Only the active page takes the display rectangle; hidden pages keep their bounds.
void TPageControl::AlignControls(TControl* changed, TRect& rect) {
    for (TTabSheet* page : pages_)
        if (page == activePage_)
            page->SetBoundsRect(rect);
    TCustomTabControl::AlignControls(changed, rect);
}

void TPageControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_CONTROLCHANGE:
        // WParam carries the control; controls that are not tab sheets are ignored, and the
        // message goes no further.
        if (auto* page = dynamic_cast<TTabSheet*>(reinterpret_cast<TControl*>(message.WParam)))
            InsertPage(page);
        return;
    // A zero LParam marks a removal.
    case CM_CONTROLLISTCHANGE:
        // Removal is told before the control leaves; insertion is handled above.
        if (!message.LParam)
            RemovePage(reinterpret_cast<TControl*>(message.WParam));
        return;
    // A negative GetKeyState means the key is down; the keys work only when focus is on the
    // control or inside it.
    case CM_DIALOGKEY:
        // Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
        if (message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && HandleAllocated() &&
            (Focused() || IsChild(Handle(), GetFocus()))) {
            // Without Shift the pages turn forward; Result 1 marks the key as handled.
            SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
            message.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TCustomTabControl::Dispatch(message);
}

} // namespace vk
