/*
 * Implements push buttons, command links and split buttons over the system BUTTON class, plus the
 * margins of their images. The button type is chosen at creation from the style and from active_;
 * CreateWnd then checks whether the window class honoured it, and if not falls back to a push
 * button whose split arrow this code paints and hit-tests itself. The default frame follows the
 * focus: active_ is recomputed on focus changes and in SetDefault, and SetButtonStyle switches the
 * window's type to match. Pictures are copied per state from the image list into stateImages_,
 * which is handed to the window whenever images, indices, alignment or margins change.
 */
#include "vcl/vclButton.h"

#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"
#include "vcl/vclMenus.h"
#include "vcl/vclText.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TImageMargins

void TImageMargins::Set(int& field, int value) {
    // Returning when unchanged spares the listener, and so the button's image rebuild.
    if (value == field)
        return;
    field = value;
    if (OnChange)
        OnChange(this);
}

void TImageMargins::Assign(const TPersistent* source) {
    // All four margins are copied before a single notification; other sources go to the base
    // class.
    if (auto* other = dynamic_cast<const TImageMargins*>(source)) {
        left_ = other->left_;
        top_ = other->top_;
        right_ = other->right_;
        bottom_ = other->bottom_;
        if (OnChange)
            OnChange(this);
        return;
    }
    TPersistent::Assign(source);
}

// ------------------------------------------------------------------ TButton

namespace {

// The system's button types of each style, plain and as the default button.
struct TStyleTypes {
    LONG plain, asDefault;
};
// Rows are indexed by int(style_), so their order must follow TButtonStyle as the labels show.
constexpr TStyleTypes kStyleTypes[] = {
    /* bsPushButton  */ {BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
    /* bsCommandLink */ {BS_COMMANDLINK, BS_DEFCOMMANDLINK},
    /* bsSplitButton */ {BS_SPLITBUTTON, BS_DEFSPLITBUTTON},
};

// Indexed by int(imageAlignment_), in the order of TImageAlignment.
constexpr UINT kImageAlign[] = {BUTTON_IMAGELIST_ALIGN_LEFT, BUTTON_IMAGELIST_ALIGN_RIGHT,
                                BUTTON_IMAGELIST_ALIGN_TOP, BUTTON_IMAGELIST_ALIGN_BOTTOM,
                                BUTTON_IMAGELIST_ALIGN_CENTER};

} // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
    // The margins travel with the image list, so any margin change resends the images.
    imageMargins_.OnChange = [this](TObject*) { ApplyImages(); };
}

TButton::~TButton() {
    // The window lets go of the state pictures before they go.
    if (stateImages_ && HandleAllocated()) {
        BUTTON_IMAGELIST none{};
        SendMessageW(Handle(), BCM_SETIMAGELIST, 0, LPARAM(&none));
    }
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"BUTTON";
    const TStyleTypes& types = kStyleTypes[int(style_)];
    // active_ picks the default variant here; later changes go through SetButtonStyle.
    params.Style |= active_ ? types.asDefault : types.plain;
    if (wordWrap_)
        params.Style |= BS_MULTILINE;
}

void TButton::CreateWnd() {
    TWinControl::CreateWnd();
    // The type the window really got, which may differ from the one asked for.
    const LONG type = GetWindowLongW(Handle(), GWL_STYLE) & BS_TYPEMASK;
    const TStyleTypes& types = kStyleTypes[int(style_)];
    // A button class that does not know the modern styles answers none of
    // their messages; it gets a push button, and the split part is ours.
    systemStyle_ = type == types.plain || type == types.asDefault;
    if (systemStyle_ && style_ == TButtonStyle::bsSplitButton) {
        BUTTON_SPLITINFO info{};
        info.mask = BCSIF_STYLE;
        // The answer of the split query tells whether the class knows split buttons; zero counts
        // as not.
        systemStyle_ = SendMessageW(Handle(), BCM_GETSPLITINFO, 0, LPARAM(&info)) != 0;
    } else if (systemStyle_ && style_ == TButtonStyle::bsCommandLink) {
        // Setting an empty note is the probe for command links.
        systemStyle_ = SendMessageW(Handle(), BCM_SETNOTE, 0, LPARAM(L"")) != 0;
    }
    const bool pushKind = type == types.plain || type == types.asDefault;
    // The fallback keeps the default-ness of the type it got: the default variant becomes
    // BS_DEFPUSHBUTTON, anything else BS_PUSHBUTTON.
    if (pushKind && !systemStyle_)
        SendMessageW(Handle(), BM_SETSTYLE, type == types.asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    // Only a split button that fell back draws and handles its own arrow part.
    ownSplitPart_ = pushKind && !systemStyle_ && style_ == TButtonStyle::bsSplitButton;
    // Each new window starts from default_; focus changes move active_ from there.
    active_ = default_;
    SetButtonStyle(active_);
    ApplyHint();
    ApplyImages();
}

// The first row whose plain or default type matches the window decides; with asDefault true,
// BS_PUSHBUTTON becomes BS_DEFPUSHBUTTON, and a type already right sends nothing.
void TButton::SetButtonStyle(bool asDefault) {
    if (!HandleAllocated())
        return;
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    // Owner-drawn and other kinds keep their type; only the push kinds show the default frame.
    for (const TStyleTypes& types : kStyleTypes) {
        if (type != types.plain && type != types.asDefault)
            continue;
        const LONG wanted = asDefault ? types.asDefault : types.plain;
        if (type != wanted)
            SendMessageW(Handle(), BM_SETSTYLE, wanted, TRUE);
        return;
    }
}

void TButton::SetDefault(bool value) {
    default_ = value;
    if (!HandleAllocated())
        return;
    // Recompute as if the focus had just moved to the focused control.
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    auto* focusedButton = dynamic_cast<TButton*>(focused);
    // While a button has the focus only that button shows the frame; otherwise this button's own
    // value does.
    active_ = focusedButton ? focusedButton == this : value;
    SetButtonStyle(active_);
}

void TButton::SetStyle(TButtonStyle value) {
    if (value == style_)
        return;
    style_ = value;
    // The button type is fixed at window creation, so a new style needs a new window.
    RecreateWnd();
}

void TButton::SetCommandLinkHint(const std::string& value) {
    if (value == commandLinkHint_)
        return;
    commandLinkHint_ = value;
    ApplyHint();
}

void TButton::ApplyHint() {
    // The note goes only to a window that accepted the command-link type.
    if (HandleAllocated() && style_ == TButtonStyle::bsCommandLink && systemStyle_)
        SendMessageW(Handle(), BCM_SETNOTE, 0, LPARAM(Widen(commandLinkHint_).c_str()));
}

void TButton::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    // BS_MULTILINE is set only in CreateParams, hence the recreate.
    RecreateWnd();
}

void TButton::SetDropDownMenu(TPopupMenu* menu) {
    if (menu == dropDownMenu_)
        return;
    // Free notifications make Notification clear the pointer when the menu is destroyed.
    if (dropDownMenu_)
        RemoveFreeNotification(dropDownMenu_);
    dropDownMenu_ = menu;
    if (menu)
        FreeNotification(menu);
}

void TButton::DropDown() {
    // The handler may free the button, so nothing of it is touched afterwards.
    const TFreeWatch watch(*this);
    CallEvent(OnDropDownClick, this);
    if (watch.Freed() || !dropDownMenu_)
        return;
    // The menu opens below the button's bottom-left corner, in screen coordinates.
    const TPoint at = ClientToScreen(TPoint{0, Height()});
    dropDownMenu_->SetPopupComponent(this);
    dropDownMenu_->Popup(at.X, at.Y);
}

// The rightmost kSplitArrowWidth pixels; always false where the system draws the split part.
bool TButton::OnSplitArrow(int x) const { return ownSplitPart_ && x >= Width() - kSplitArrowWidth; }

void TButton::PaintSplitArrow() {
    HWND window = Handle();
    HDC dc = GetDC(window);
    if (!dc)
        return;
    {
        // The saved state puts back the brush and pen selected below before the context is
        // released.
        TSavedDC saved(dc);
        RECT r{};
        GetClientRect(window, &r);
        // An etched line before the arrow part and a small triangle in it.
        RECT line{r.right - kSplitArrowWidth, r.top + 4, r.right - kSplitArrowWidth + 2, r.bottom - 4};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        // The downward triangle spans cx - 3 to cx + 4 across and cy - 1 to cy + 3 down, centred
        // in the arrow part.
        const int cx = r.right - kSplitArrowWidth / 2, cy = (r.top + r.bottom) / 2;
        const POINT arrow[] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
        const int colour = Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
        SelectObject(dc, GetSysColorBrush(colour));
        SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, arrow, 3);
    }
    ReleaseDC(window, dc);
}

// ------------------------------------------------------------------ images

void TButton::SetImages(TCustomImageList* list) {
    if (list == images_)
        return;
    if (images_)
        RemoveFreeNotification(images_);
    images_ = list;
    if (list)
        FreeNotification(list);
    ApplyImages();
}

void TButton::SetStateImage(TButtonImageState state, int value) {
    int& slot = imageIndex_[int(state)];
    if (value == slot)
        return;
    slot = value;
    ApplyImages();
}

void TButton::SetImageAlignment(TImageAlignment value) {
    if (value == imageAlignment_)
        return;
    imageAlignment_ = value;
    ApplyImages();
}

// Gives the state's own index if it lies in the list, else slot 0's index if that does, else -1;
// with 3 pictures, a Hot index of 5 and slot 0 at 1, Hot shows picture 1.
int TButton::ImageForState(TButtonImageState state) const {
    if (!images_)
        return -1;
    const int count = images_->Count();
    auto inList = [count](int index) { return index >= 0 && index < count; };
    // The stylus has no index of its own: it shows the hot picture.
    const int own = imageIndex_[state == TButtonImageState::StylusHot ? int(TButtonImageState::Hot) : int(state)];
    if (inList(own))
        return own;
    return inList(imageIndex_[0]) ? imageIndex_[0] : -1;
}

void TButton::ApplyImages() {
    // No list is built for a window without a handle or one being destroyed.
    if (!HandleAllocated() || HasState(csDestroying))
        return;
    BUTTON_IMAGELIST info{};
    info.himl = nullptr;
    stateImages_.reset();
    // Without a usable first picture, himl stays null and the window drops its images.
    if (images_ && ImageForState(TButtonImageState::Normal) >= 0) {
        // The system takes one picture per state, in the order of TButtonImageState.
        stateImages_ = std::make_unique<TImageList>(nullptr, images_->Width(), images_->Height());
        TBitmap picture;
        // States run from 0 through StylusHot, one picture each.
        for (int state = 0; state <= int(TButtonImageState::StylusHot); ++state)
            if (images_->GetBitmap(ImageForState(TButtonImageState(state)), picture))
                stateImages_->Add(picture);
        info.himl = stateImages_->Handle();
    }
    info.margin = RECT{imageMargins_.Left(), imageMargins_.Top(), imageMargins_.Right(), imageMargins_.Bottom()};
    // The system alignment comes from the table indexed by imageAlignment_.
    info.uAlign = kImageAlign[int(imageAlignment_)];
    SendMessageW(Handle(), BCM_SETIMAGELIST, 0, LPARAM(&info));
    Invalidate();
}

void TButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Only removals matter: pointers to freed components are cleared, and the images are resent so
    // the window stops showing freed pictures.
    if (operation != TOperation::opRemove)
        return;
    if (component == static_cast<TComponent*>(dropDownMenu_))
        dropDownMenu_ = nullptr;
    if (component == static_cast<TComponent*>(images_)) {
        images_ = nullptr;
        ApplyImages();
    }
}

// ------------------------------------------------------------------ behaviour

void TButton::Click() {
    // The form's modal result is set before the base Click runs the handlers.
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // Only BN_CLICKED counts; other commands are swallowed.
        if (HIWORD(message.WParam) == BN_CLICKED)
            Click();
        return;
    case CN_NOTIFY:
        // A system split button reports a press on its arrow as BCN_DROPDOWN.
        if (reinterpret_cast<NMHDR*>(message.LParam)->code == BCN_DROPDOWN) {
            DropDown();
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Where the system draws no split part, a press on ours drops it down
        // and is no click of the button.
        if (OnSplitArrow(GET_X_LPARAM(message.LParam))) {
            DropDown();
            return;
        }
        break;
    case WM_PAINT:
        // The system paints the button first; our arrow goes on top.
        TWinControl::Dispatch(message);
        if (ownSplitPart_ && HandleAllocated())
            PaintSplitArrow();
        return;
    case CM_DIALOGKEY: {
        // Enter works only for the button showing the default frame and Escape only for a cancel
        // button, neither with Shift, Ctrl or Alt; Result 1 marks the key as taken.
        const bool enter = message.WParam == VK_RETURN && active_;
        const bool escape = message.WParam == VK_ESCAPE && cancel_;
        if ((enter || escape) && (KeyDataToShiftState(message.LParam) & (ssShift | ssCtrl | ssAlt)) == 0 &&
            CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_FOCUSCHANGED: {
        // LParam carries the newly focused control; focus on a non-button returns the frame to
        // default_.
        auto* focused = dynamic_cast<TButton*>(reinterpret_cast<TWinControl*>(message.LParam));
        active_ = focused ? focused == this : default_;
        SetButtonStyle(active_);
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
