/*
 * Wraps the common-controls tab class. TCustomTabControl turns its properties into window styles
 * at creation, fills the tab items from TabCaptions, routes selection notifications to OnChanging
 * and OnChange, and routes owner-draw requests to DrawTab. Styles are read only at creation, so
 * each style setter stores the shown tab in savedIndex_ and recreates the window; CreateWnd then
 * rebuilds the tabs and restores that tab. While no window exists, the selection and the tab count
 * come from savedIndex_ and TabCaptions. TTabControl supplies captions from a TStringList it owns,
 * and any change to that list rebuilds the tabs.
 */
#include "vcl/vclTabControl.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csAcceptsControls | csDoubleClicks);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
}

TCustomTabControl::~TCustomTabControl() {
    Destroying();
}

void TCustomTabControl::CreateParams(TCreateParams& params) {
    // Registers the tab classes before the class name below is used.
    InitCommonControl(ICC_TAB_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_TABCONTROLW;
    params.Style |= WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
    static constexpr DWORD kStyles[] = {TCS_TABS, TCS_BUTTONS, TCS_BUTTONS | TCS_FLATBUTTONS};
    // Indexed by the style's underlying value: plain tabs, buttons, or flat buttons.
    params.Style |= kStyles[int(style_)];
    // Side tabs are drawn only by a multi-line control.
    static constexpr DWORD kPositions[] = {0, TCS_BOTTOM, TCS_VERTICAL | TCS_MULTILINE,
                                           TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE};
    params.Style |= kPositions[int(tabPosition_)];
    if (multiLine_)
        params.Style |= TCS_MULTILINE;
    if (raggedRight_)
        params.Style |= TCS_RAGGEDRIGHT;
    if (hotTrack_)
        params.Style |= TCS_HOTTRACK;
    if (ownerDraw_)
        params.Style |= TCS_OWNERDRAWFIXED;
    // A width of 0 leaves tab widths to the text; any positive width fixes them all.
    if (tabWidth_ > 0)
        params.Style |= TCS_FIXEDWIDTH;
}

void TCustomTabControl::CreateWnd() {
    TWinControl::CreateWnd();
    images_.Apply();
    if (tabWidth_ > 0 || tabHeight_ > 0)
        SendMessageW(Handle(), TCM_SETITEMSIZE, 0, MAKELPARAM(tabWidth_, tabHeight_));
    // Restores the tab recorded before the window existed or was recreated; -1 then marks nothing
    // pending.
    UpdateTabs(savedIndex_);
    savedIndex_ = -1;
}

// Without a window, only the wanted index is kept for CreateWnd. With one, all items are deleted
// and re-inserted from TabCaptions, each with its image index.
void TCustomTabControl::UpdateTabs(int shownIndex) {
    if (!HandleAllocated()) {
        savedIndex_ = shownIndex;
        return;
    }
    HWND window = Handle();
    SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
    const auto captions = TabCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // item.pszText points into text, which must stay alive until the insert message returns.
        std::wstring text = Widen(captions[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text.data();
        item.iImage = GetImageIndex(int(i));
        SendMessageW(window, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
    }
    SendMessageW(window, TCM_SETCURSEL, WPARAM(shownIndex), 0);
    Realign(); // rows of tabs may have changed the display area
}

int TCustomTabControl::GetImageIndex(int tabIndex) const {
    // TabImage gives the default; OnGetImageIndex may change it through the reference.
    int index = TabImage(tabIndex);
    if (OnGetImageIndex)
        OnGetImageIndex(const_cast<TCustomTabControl*>(this), tabIndex, index);
    return index;
}

void TCustomTabControl::SetImages(TCustomImageList* list) {
    if (images_.Set(list) && HandleAllocated()) {
        Realign(); // the tabs' height follows the pictures
        Invalidate();
    }
}

void TCustomTabControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Drops a removed image list, so the control keeps no reference to a freed component.
    if (operation == TOperation::opRemove)
        images_.Forget(component);
}

void TCustomTabControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    if (OnDrawTab)
        OnDrawTab(this, tabIndex, rect, active);
    else
        canvas_.FillRect(rect);
}

int TCustomTabControl::ShownIndex() {
    // Without a window, returns the pending index from savedIndex_.
    if (!HandleAllocated())
        return savedIndex_;
    return int(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
}

void TCustomTabControl::ShowIndex(int index) {
    if (!HandleAllocated()) {
        savedIndex_ = index;
        return;
    }
    SendMessageW(Handle(), TCM_SETCURSEL, WPARAM(index), 0);
}

int TCustomTabControl::TabCount() {
    return HandleAllocated() ? int(SendMessageW(Handle(), TCM_GETITEMCOUNT, 0, 0))
                             : static_cast<int>(TabCaptions().size());
}

int TCustomTabControl::RowCount() {
    return HandleAllocated() ? int(SendMessageW(Handle(), TCM_GETROWCOUNT, 0, 0)) : 0;
}

// TCM_ADJUSTRECT with FALSE turns the window rectangle into the display area below the tabs. The
// result is clamped, so a control too small for its tabs yields an empty rectangle, not an
// inverted one.
TRect TCustomTabControl::AdjustClientRect(TRect rect) const {
    auto& self = const_cast<TCustomTabControl&>(*this);
    if (!self.HandleAllocated())
        return rect;
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    SendMessageW(self.Handle(), TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    return Rect(r.left, r.top, std::max(r.left, r.right), std::max(r.top, r.bottom));
}

TRect TCustomTabControl::DisplayRect() { return AdjustClientRect(ClientRect()); }

int TCustomTabControl::IndexOfTabAt(int x, int y) {
    TCHITTESTINFO info{{x, y}, 0};
    return int(SendMessageW(Handle(), TCM_HITTEST, 0, LPARAM(&info)));
}

TRect TCustomTabControl::TabRect(int index) {
    RECT r{};
    // An index with no tab yields an empty rectangle.
    if (!SendMessageW(Handle(), TCM_GETITEMRECT, WPARAM(index), LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
    if (value == tabPosition_)
        return;
    tabPosition_ = value;
    StyleChanged();
}

void TCustomTabControl::SetStyle(TTabStyle value) {
    if (value == style_)
        return;
    style_ = value;
    StyleChanged();
}

void TCustomTabControl::SetMultiLine(bool value) {
    if (value == multiLine_)
        return;
    multiLine_ = value;
    StyleChanged();
}

void TCustomTabControl::SetHotTrack(bool value) {
    if (value == hotTrack_)
        return;
    hotTrack_ = value;
    StyleChanged();
}

void TCustomTabControl::SetRaggedRight(bool value) {
    if (value == raggedRight_)
        return;
    raggedRight_ = value;
    StyleChanged();
}

void TCustomTabControl::SetOwnerDraw(bool value) {
    if (value == ownerDraw_)
        return;
    ownerDraw_ = value;
    StyleChanged();
}

void TCustomTabControl::SetTabSize(int width, int height) {
    // Negative sizes become 0, and 0 means not fixed in that dimension.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == tabWidth_ && height == tabHeight_)
        return;
    tabWidth_ = width;
    tabHeight_ = height;
    StyleChanged();
}

void TCustomTabControl::StyleChanged() {
    // The tab class reads these styles only when it is created.
    savedIndex_ = ShownIndex();
    RecreateWnd();
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    // A handler vetoes the change by setting allow to false.
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomTabControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header->code == UINT(TCN_SELCHANGING)) {
            // Answering TRUE to TCN_SELCHANGING makes the tab control keep the current tab.
            message.Result = CanChange() ? FALSE : TRUE;
            return;
        }
        if (header->code == UINT(TCN_SELCHANGE)) {
            Change();
            message.Result = 0;
            return;
        }
        break;
    }
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const TRect rect = Rect(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
        // Binds the canvas to the item's device context and the control's font for the length of
        // this drawing.
        TCanvasPaintScope scope(canvas_, item.hDC, Font());
        canvas_.Brush().SetColor(Color());
        DrawTab(int(item.itemID), rect, (item.itemState & ODS_SELECTED) != 0);
        // A result of 1 tells the control that the item has been drawn.
        message.Result = 1;
        return;
    }
    case WM_SIZE:
        TWinControl::Dispatch(message);
        // Invalidation comes after the base handling, so the whole frame is repainted at the new
        // size.
        Invalidate(); // the frame around the display area moves
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

// ------------------------------------------------------------------ TTabControl

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner), tabs_(std::make_unique<TStringList>()) {
    tabs_->OnChange = [this](TObject*) {
        // Keeps the shown tab if it still exists, else the last one. Showing 2 of 3 and deleting
        // one shows 1; an emptied list gives -1.
        const int index = ShownIndex();
        UpdateTabs(index < tabs_->Count() ? index : tabs_->Count() - 1);
    };
}

std::vector<std::string> TTabControl::TabCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < tabs_->Count(); ++i)
        captions.push_back(tabs_->Get(i));
    return captions;
}

void TTabControl::SetTabIndex(int index) {
    // Any index outside -1 to Count-1 becomes -1, meaning no tab is shown.
    if (index < -1 || index >= tabs_->Count())
        index = -1;
    ShowIndex(index);
}

} // namespace vk
