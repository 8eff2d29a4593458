/*
 * Keeps a rebar window's bands in step with a collection of band items and carries the user's
 * drags back into that collection. Each band setter stores its value and calls Changed;
 * TCoolBands::Update, the collection's change hook, then calls TCoolBar::UpdateBands, which
 * rewrites every window band from the items. The reading_, updating_ and fitting_ flags stop
 * ReadBands, UpdateBands and FitHeight from setting one another off while one of them is running.
 * Styles the window takes only at creation make their setters recreate the window, and CreateWnd
 * sends the image list and the bands to the new one.
 */
#include "vcl/vclCoolBar.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclImageList.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TCoolBand

TCoolBand::TCoolBand(TCollection* collection) : TCollectionItem(collection) {}

// Undoes the FreeNotification that SetControl registered for the bar; skipped for a band with no
// control or no bar.
TCoolBand::~TCoolBand() {
    if (control_ && CoolBar())
        control_->RemoveFreeNotification(CoolBar());
}

TCoolBar* TCoolBand::CoolBar() const {
    // The collection's owner is the bar, because TCoolBands hands it to TOwnedCollection.
    return Collection() ? static_cast<TCoolBar*>(static_cast<TCoolBands*>(Collection())->Owner()) : nullptr;
}

void TCoolBand::SetControl(TWinControl* control) {
    if (control == control_)
        return;
    TCoolBar* bar = CoolBar();
    if (control && bar) {
        // A bar placed in its own band would become its own child, so the request is ignored.
        if (control == bar)
            return;
        // A control sits in one band at a time.
        if (TCoolBand* other = static_cast<TCoolBands&>(*Collection()).FindBand(control))
            other->control_ = nullptr;
    }
    if (control_ && bar)
        control_->RemoveFreeNotification(bar);
    control_ = control;
    if (control && bar) {
        control->FreeNotification(bar);
        control->SetParent(bar);
    }
    // UpdateBands, reached through Changed, puts the new control's handle into the window band.
    Changed(false);
}

void TCoolBand::SetText(const std::string& value) {
    if (value == text_)
        return;
    text_ = value;
    Changed(false);
}

int TCoolBand::Width() const {
    TCoolBar* bar = CoolBar();
    // Only a band the window already has is measured: on a vertical bar the height of its
    // rectangle, otherwise the width. Without one, the stored width is returned.
    if (bar && bar->HandleAllocated() && Index() < bar->WindowBandCount()) {
        RECT r{};
        if (SendMessageW(bar->Handle(), RB_GETRECT, WPARAM(Index()), LPARAM(&r)))
            return bar->Vertical() ? int(r.bottom - r.top) : int(r.right - r.left);
    }
    return width_;
}

void TCoolBand::SetWidth(int value) {
    // Negative widths store 0, and a width of 0 is never sent, so the rebar sizes that band
    // itself.
    width_ = std::max(0, value);
    Changed(false);
}

void TCoolBand::SetMinHeight(int value) {
    if (value == minHeight_)
        return;
    minHeight_ = std::max(0, value);
    Changed(false);
}

void TCoolBand::SetMinWidth(int value) {
    if (value == minWidth_)
        return;
    minWidth_ = std::max(0, value);
    Changed(false);
}

void TCoolBand::SetBreak(bool value) {
    if (value == break_)
        return;
    break_ = value;
    Changed(false);
}

void TCoolBand::SetFixedSize(bool value) {
    if (value == fixedSize_)
        return;
    fixedSize_ = value;
    Changed(false);
}

void TCoolBand::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    Changed(false);
}

void TCoolBand::SetImageIndex(int value) {
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    Changed(false);
}

// ------------------------------------------------------------------ TCoolBands

TCoolBands::TCoolBands(TCoolBar* bar) : TOwnedCollection(bar, ItemClass<TCoolBand>()), bar_(bar) {}

TCoolBand* TCoolBands::FindBand(const TControl* control) const {
    if (!control)
        return nullptr;
    // Linear search that returns the first band holding the control.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Control() == control)
            return Items(i);
    return nullptr;
}

// Any change, to any item, rewrites all the window's bands; which item changed is not used.
void TCoolBands::Update(TCollectionItem*) { bar_->UpdateBands(); }

// ------------------------------------------------------------------ TCoolBar

TCoolBar::TCoolBar(TComponent* owner) : TWinControl(owner) {
    // Accepts child controls, and by default is 150 by 75, aligned to the top, in the button face
    // colour.
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetBounds(0, 0, 150, 75);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
}

TCoolBar::~TCoolBar() {
    // The bands go with the members; the window hears nothing of it.
    Destroying();
    // Drops the bar's registration with the image list, so the list's later destruction no longer
    // reaches this freed bar.
    if (images_)
        images_->RemoveFreeNotification(this);
}

void TCoolBar::CreateParams(TCreateParams& params) {
    // Registers the rebar window class before the base class fills in the parameters.
    InitCommonControl(ICC_COOL_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = REBARCLASSNAMEW;
    // The bar keeps the bounds we give it instead of docking itself to the parent.
    params.Style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | RBS_VARHEIGHT | WS_CLIPCHILDREN;
    // These styles are read only when the window is made, which is why their setters call
    // RecreateWnd.
    if (bandBorderStyle_ == TCoolBandBorderStyle::bsSingle)
        params.Style |= RBS_BANDBORDERS;
    if (fixedOrder_)
        params.Style |= RBS_FIXEDORDER;
    if (vertical_)
        params.Style |= CCS_VERT;
    if (autoSize_)
        params.Style |= RBS_AUTOSIZE;
}

void TCoolBar::CreateWnd() {
    TWinControl::CreateWnd();
    // The image list goes first, so the image indexes of the bands refer to it.
    SendImages();
    UpdateBands();
}

int TCoolBar::WindowBandCount() {
    return HandleAllocated() ? int(SendMessageW(Handle(), RB_GETBANDCOUNT, 0, 0)) : 0;
}

void TCoolBar::UpdateBands() {
    // reading_ keeps ReadBands's reordering from being written back halfway through. updating_
    // stops a change made during the rewrite from starting the rewrite again.
    if (!HandleAllocated() || HasState(csDestroying) || reading_ || updating_)
        return;
    updating_ = true;
    UpdateWindowBands();
    updating_ = false;
    FitHeight();
}

void TCoolBar::UpdateWindowBands() {
    HWND bar = Handle();
    // Surplus window bands are deleted from the end. For example, with 5 in the window and 3
    // items, index 4 goes first, then index 3.
    while (WindowBandCount() > bands_.Count())
        SendMessageW(bar, RB_DELETEBAND, WPARAM(WindowBandCount() - 1), 0);
    for (int i = 0; i < bands_.Count(); ++i) {
        const TCoolBand& band = *bands_.Items(i);
        // When ShowText is off every band gets an empty caption. lpText points into this string,
        // which lives until the band's messages are sent.
        std::wstring text = showText_ ? Widen(band.text_) : std::wstring();
        REBARBANDINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IMAGE | RBBIM_ID;
        info.fStyle = RBBS_CHILDEDGE;
        if (band.break_)
            info.fStyle |= RBBS_BREAK;
        if (band.fixedSize_)
            info.fStyle |= RBBS_FIXEDSIZE | RBBS_NOGRIPPER;
        if (!band.visible_)
            info.fStyle |= RBBS_HIDDEN;
        info.lpText = text.data();
        info.hwndChild = band.control_ ? band.control_->Handle() : nullptr;
        info.cxMinChild = UINT(band.minWidth_);
        // A band row is at least as tall as its control. For example, MinHeight 25 with a 30 pixel
        // control asks for 30.
        info.cyMinChild = UINT(std::max(band.minHeight_, band.control_ ? band.control_->Height() : 0));
        info.iImage = images_ ? band.imageIndex_ : -1;
        // The item's ID travels as wID, so ReadBands can match the window's bands back to items
        // after the user moves them.
        info.wID = UINT(band.ID());
        if (band.width_ > 0) {
            info.fMask |= RBBIM_SIZE;
            info.cx = UINT(band.width_);
        }
        // The XOR is nonzero under RBBS_BREAK only when the window band's break differs from the
        // item's. With the same break, the band is updated in place.
        if (i < WindowBandCount() && !((WindowBandStyle(i) ^ info.fStyle) & RBBS_BREAK)) {
            SendMessageW(bar, RB_SETBANDINFOW, WPARAM(i), LPARAM(&info));
            continue;
        }
        // Some rebars keep a band's break whatever it is told later: a band
        // that changes rows is made anew in its place.
        if (i < WindowBandCount())
            SendMessageW(bar, RB_DELETEBAND, WPARAM(i), 0);
        SendMessageW(bar, RB_INSERTBANDW, WPARAM(i), LPARAM(&info));
        // Only a band that was just inserted gets its child shown, without activating it.
        if (band.control_ && band.visible_)
            ShowWindow(info.hwndChild, SW_SHOWNA);
    }
}

UINT TCoolBar::WindowBandStyle(int index) {
    // The struct is zeroed, so a failed query returns style 0.
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    SendMessageW(Handle(), RB_GETBANDINFOW, WPARAM(index), LPARAM(&info));
    return info.fStyle;
}

void TCoolBar::ReadBands() {
    if (!HandleAllocated())
        return;
    // The user's drags reorder the window's bands: the collection follows, by band id.
    reading_ = true;
    bands_.BeginUpdate();
    // Only positions that both the window and the collection have are read back.
    const int count = std::min(WindowBandCount(), bands_.Count());
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_ID | RBBIM_STYLE | RBBIM_SIZE;
        if (!SendMessageW(Handle(), RB_GETBANDINFOW, WPARAM(i), LPARAM(&info)))
            continue;
        // Window bands whose ID matches no item are skipped. break_ and width_ are written
        // directly so no setter calls Changed.
        if (auto* band = static_cast<TCoolBand*>(bands_.FindItemID(int(info.wID)))) {
            band->SetIndex(i);
            band->break_ = (info.fStyle & RBBS_BREAK) != 0;
            band->width_ = int(info.cx);
        }
    }
    bands_.EndUpdate();
    // reading_ is cleared only after EndUpdate, so any change notice sent from there also finds it
    // set.
    reading_ = false;
}

void TCoolBar::FitHeight() {
    // fitting_ keeps the WM_SIZE sent below, which comes back through Dispatch, from calling
    // UpdateBands.
    if (!autoSize_ || !HandleAllocated() || fitting_)
        return;
    // Some rebars lay their rows out again only when sized: the height they
    // report is then the one after the last band change.
    fitting_ = true;
    RECT client{};
    GetClientRect(Handle(), &client);
    SendMessageW(Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    fitting_ = false;
    const int extent = int(SendMessageW(Handle(), RB_GETBARHEIGHT, 0, 0));
    if (extent <= 0)
        return;
    // A vertical bar takes the rebar's reported extent as its width and a horizontal one as its
    // height. An extent of 0 or less leaves the bounds unchanged.
    if (vertical_)
        SetWidth(extent);
    else
        SetHeight(extent);
}

void TCoolBar::SendImages() {
    if (!HandleAllocated())
        return;
    REBARINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBIM_IMAGELIST;
    info.himl = images_ ? images_->Handle() : nullptr;
    SendMessageW(Handle(), RB_SETBARINFO, 0, LPARAM(&info));
}

void TCoolBar::SetImages(TCustomImageList* list) {
    if (list == images_)
        return;
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = list;
    if (list)
        list->FreeNotification(this);
    SendImages();
    UpdateBands();
}

void TCoolBar::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    // RBS_AUTOSIZE is a creation style, so the window is made again.
    RecreateWnd();
}

void TCoolBar::SetBandBorderStyle(TCoolBandBorderStyle value) {
    if (value == bandBorderStyle_)
        return;
    bandBorderStyle_ = value;
    RecreateWnd();
}

void TCoolBar::SetFixedOrder(bool value) {
    if (value == fixedOrder_)
        return;
    fixedOrder_ = value;
    RecreateWnd();
}

void TCoolBar::SetShowText(bool value) {
    if (value == showText_)
        return;
    showText_ = value;
    // Only the captions change, so the bands are rewritten without recreating the window.
    UpdateBands();
}

void TCoolBar::SetVertical(bool value) {
    if (value == vertical_)
        return;
    vertical_ = value;
    // Width and height are swapped, so a 150 by 75 horizontal bar becomes 75 by 150, before the
    // window is made again with CCS_VERT.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TCoolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Clears the bar's references to a component being freed, whether it is the image list or a
    // band's control, and sends the window the change.
    if (component == images_) {
        images_ = nullptr;
        SendImages();
        UpdateBands();
    }
    for (int i = 0; i < bands_.Count(); ++i)
        if (bands_.Items(i)->control_ == component) {
            bands_.Items(i)->control_ = nullptr;
            UpdateBands();
        }
}

void TCoolBar::Dispatch(TMessage& message) {
    if (message.Msg == WM_SIZE) {
        // The base class handles the resize first, and then the items' own breaks are written
        // back.
        TWinControl::Dispatch(message);
        // Some rebars mark a band that wrapped on a narrow bar as starting a
        // row, and keep it so when the bar grows: the bands' own breaks go back.
        if (!fitting_)
            UpdateBands();
        return;
    }
    if (message.Msg == CN_NOTIFY) {
        // LParam carries the rebar's notification header.
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        switch (header->code) {
        // The rebar's rows changed, so the bar is fitted to them again.
        case RBN_HEIGHTCHANGE:
            FitHeight();
            message.Result = 0;
            return;
        case RBN_LAYOUTCHANGED:
            // The user moved or resized a band: the collection takes the window's layout before
            // OnChange runs.
            ReadBands();
            message.Result = 0;
            if (OnChange)
                OnChange(this);
            return;
        default: break;
        }
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
