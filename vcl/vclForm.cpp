/*
 * Implements forms, whether top-level, embedded, MDI frames or MDI children, and also frames.
 * CreateParams turns border, icon, style and position settings into window styles, and CreateWnd
 * replays the menu, icon and transparency; setters that change the kind of window call
 * RecreateWnd. Showing runs through SetVisible and PlaceOnFirstShow. Closing runs through
 * CloseQuery, the OnClose action and, for freeing, a posted CM_RELEASE. ShowModal disables the
 * thread's other windows and pumps messages until modalResult_ is set. Focus bookkeeping keeps
 * activeControl_ and focusedControl_ and sends exit and enter messages. MDI frames subclass an
 * MDICLIENT window and route default handling through the frame and child procedures.
 */
#include "vcl/vclForm.h"

#include "vcl/vclApplication.h"
#include "vcl/vclMenus.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <stdexcept>

namespace vk {

// Walks Parent links to the topmost control and returns it only if it is a form; a null control or
// a non-form top gives null.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* top = control;
    while (top && top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// ------------------------------------------------------------------ construction

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
    // MDIClientProc routes every message to the MDI client through this method pointer.
    ClientWindowProc = TWndMethod::Of<&TCustomForm::ClientWndProc>(this);
    // Forms start hidden until SetVisible shows them.
    SetVisibleFlag(false);
    SetControlStyle(ControlStyle() | csAcceptsControls | csSetCaption);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    // Sends both icon sizes to a live window on every icon change; with no handle yet, CreateWnd
    // applies the icon later.
    icon_.OnChange = [this](TObject*) {
        if (HandleAllocated()) {
            SendMessageW(Handle(), WM_SETICON, ICON_BIG, LPARAM(icon_.Handle()));
            SendMessageW(Handle(), WM_SETICON, ICON_SMALL, LPARAM(icon_.Handle()));
        }
    };
    // Listed on the screen for the form's lifetime; the destructor removes it.
    Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
    if (OnDestroy)
        OnDestroy(this);
    // Children go while the form is still a form: their focus messages reach it.
    DestroyComponents();
    // Cleared so DestroyHandle does not refer to controls just freed.
    activeControl_ = focusedControl_ = nullptr;
    DestroyHandle();
    Screen().RemoveForm(this);
}

void TCustomForm::EndLoading() {
    TScrollingWinControl::EndLoading();
    // OnCreate fires only after loading ends, so handlers see the loaded properties.
    DoCreate();
}

void TCustomForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    // Only removals matter: a freed menu, control or window-menu item must not stay as a dangling
    // pointer.
    if (operation != TOperation::opRemove)
        return;
    if (component == static_cast<TComponent*>(menu_))
        SetMenu(nullptr);
    if (component == activeControl_)
        activeControl_ = nullptr;
    if (component == focusedControl_)
        focusedControl_ = nullptr;
    if (component == static_cast<TComponent*>(windowMenu_))
        windowMenu_ = nullptr;
}

// The window styles of each border style; border icons add theirs below.
struct TBorderStyleInfo {
    DWORD style;
    DWORD exStyle;
    bool icons; // minimize and maximize boxes are allowed
};
// Indexed by int(borderStyle_), so the rows must stay in the order of the border style values.
static constexpr TBorderStyleInfo kBorderStyles[] = {
    /* bsNone        */ {WS_POPUP, 0, false},
    /* bsSingle      */ {WS_CAPTION | WS_BORDER, 0, true},
    /* bsSizeable    */ {WS_CAPTION | WS_THICKFRAME, 0, true},
    /* bsDialog      */ {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, false},
    /* bsToolWindow  */ {WS_CAPTION, WS_EX_TOOLWINDOW, false},
    /* bsSizeToolWin */ {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW, false},
};

void TCustomForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // A parentless MDI child gets fixed child styles under the frame's client window, not the
    // border table.
    if (formStyle_ == TFormStyle::fsMDIChild && !Parent()) {
        TCustomForm* frame = FindMDIFrame();
        if (!frame)
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                       WS_MINIMIZEBOX | WS_MAXIMIZEBOX | (Visible() ? WS_VISIBLE : 0);
        // The parent is the client window, which MakeWindow then asks to create the child.
        params.WndParent = frame->ClientHandle();
        if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultPosOnly)
            params.X = params.Y = CW_USEDEFAULT;
        if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultSizeOnly)
            params.Width = params.Height = CW_USEDEFAULT;
        return;
    }
    // An embedded form keeps the base styles; border, topmost and position settings do not apply.
    if (Parent()) {
        params.Style |= WS_CLIPCHILDREN;
        return; // an embedded form is a child window
    }
    const TBorderStyleInfo& info = kBorderStyles[int(borderStyle_)];
    params.Style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | info.style;
    params.ExStyle = info.exStyle;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    // A borderless form gets no system menu. The boxes also need biSystemMenu and a row whose
    // icons flag is set, so bsDialog ignores biMinimize.
    if (borderStyle_ != TFormBorderStyle::bsNone && (borderIcons_ & biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (info.icons) {
            if (borderIcons_ & biMinimize)
                params.Style |= WS_MINIMIZEBOX;
            if (borderIcons_ & biMaximize)
                params.Style |= WS_MAXIMIZEBOX;
        }
        // The help button shows only where there are no minimize or maximize boxes.
        if ((borderIcons_ & biHelp) && !(params.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
            params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == TFormStyle::fsStayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    if (alphaBlend_)
        params.ExStyle |= WS_EX_LAYERED;
    if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultPosOnly)
        params.X = params.Y = CW_USEDEFAULT;
    if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultSizeOnly)
        params.Width = params.Height = CW_USEDEFAULT;
    // A top-level form is owned by the application window.
    params.WndParent = Application().Handle();
    params.ClassCursor = LoadCursor(nullptr, IDC_ARROW);
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    // The client is created after the frame window, since it needs the frame's handle and client
    // size.
    if (formStyle_ == TFormStyle::fsMDIForm && !Parent())
        CreateMDIClient();
    // A child window has no menu bar: an MDI child's menu shows merged in its frame's.
    if (menu_ && formStyle_ != TFormStyle::fsMDIChild) {
        ::SetMenu(Handle(), menu_->Handle());
        menu_->SetWindow(Handle());
        menu_->SetMDIClient(clientHandle_, windowMenu_);
    }
    if (!icon_.Empty()) {
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, LPARAM(icon_.Handle()));
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, LPARAM(icon_.Handle()));
    }
    // Applied after creation because layered attributes need a handle.
    ApplyAlphaBlend();
}

// ------------------------------------------------------------------ properties

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_)
        return;
    borderIcons_ = icons;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_)
        return;
    auto isMDI = [](TFormStyle s) { return s == TFormStyle::fsMDIChild || s == TFormStyle::fsMDIForm; };
    if (isMDI(style) || isMDI(formStyle_)) {
        // An MDI window is another kind of window: it is made anew.
        formStyle_ = style;
        RecreateWnd();
        return;
    }
    formStyle_ = style;
    // Between ordinary styles only topmost placement differs, so it changes in place;
    // SWP_NOACTIVATE leaves activation alone.
    if (HandleAllocated())
        SetWindowPos(Handle(), style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetAlphaBlend(bool value) {
    if (value == alphaBlend_)
        return;
    alphaBlend_ = value;
    ApplyAlphaBlend();
}

void TCustomForm::SetAlphaBlendValue(BYTE value) {
    if (value == alphaBlendValue_)
        return;
    alphaBlendValue_ = value;
    ApplyAlphaBlend();
}

void TCustomForm::ApplyAlphaBlend() {
    // Embedded forms are not layered. Without a handle, CreateWnd calls this again later.
    if (!HandleAllocated() || Parent())
        return;
    HWND window = Handle();
    const LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
    if (alphaBlend_) {
        SetWindowLongW(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, alphaBlendValue_, LWA_ALPHA);
    } else if (ex & WS_EX_LAYERED) {
        SetWindowLongW(window, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_)
        return;
    if (menu_) {
        // The outgoing menu is detached from this window and the MDI client first.
        menu_->SetMDIClient(nullptr, nullptr);
        menu_->SetWindow(nullptr);
    }
    // The active MDI child shows its menu in the frame's bar: a new one takes the old one's place there.
    TCustomForm* frame = active_ ? MDIFrame() : nullptr;
    // Skipped while the frame is being destroyed, so its menu is left alone then.
    if (frame && frame->menu_ && !frame->HasState(csDestroying)) {
        if (menu_)
            frame->menu_->Unmerge(menu_);
        if (menu)
            frame->menu_->Merge(menu);
    }
    menu_ = menu;
    // Requests a notice when the menu is freed, so Notification can clear menu_.
    if (menu)
        FreeNotification(menu);
    // An MDI child never puts a menu on its own window; its menu appears only through merging into
    // the frame's.
    if (HandleAllocated() && !HasState(csDestroying) && formStyle_ != TFormStyle::fsMDIChild) {
        ::SetMenu(Handle(), menu ? menu->Handle() : nullptr);
        if (menu) {
            menu->SetWindow(Handle());
            menu->SetMDIClient(clientHandle_, windowMenu_);
        }
    }
}

// Used both when showing and when a recreated window is shown again.
int TCustomForm::ShowCommand() const {
    switch (windowState_) {
    case TWindowState::wsMinimized: return SW_SHOWMINIMIZED;
    case TWindowState::wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
    }
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_)
        return;
    windowState_ = state;
    // A hidden form only records the state; SetVisible applies it later through ShowCommand.
    if (HandleAllocated() && Visible())
        ShowWindow(Handle(), state == TWindowState::wsMinimized   ? SW_MINIMIZE
                             : state == TWindowState::wsMaximized ? SW_MAXIMIZE
                                                                  : SW_RESTORE);
}

// ------------------------------------------------------------------ showing

void TCustomForm::PlaceOnFirstShow() {
    // Runs once per form, so later shows keep wherever the form was moved.
    if (placed_)
        return;
    placed_ = true;
    const TCustomForm* over = nullptr;
    switch (position_) {
    case TPosition::poMainFormCenter: over = Application().MainForm(); break;
    case TPosition::poOwnerFormCenter: over = dynamic_cast<const TCustomForm*>(Owner()); break;
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter: break;
    // Any other position leaves the bounds as they were set.
    default: return;
    }
    TRect area;
    // The screen is used when the reference form is missing, is this form, or has no window.
    // poDesktopCenter takes the whole desktop; the others take the work area.
    if (over && over != this && over->HandleAllocated())
        area = over->BoundsRect();
    else if (position_ == TPosition::poDesktopCenter)
        area = Screen().DesktopRect();
    else
        area = Screen().WorkAreaRect();
    // Example: an area at 0,0 of 1920 by 1040 and a 320 by 240 form give left (1920-320)/2 = 800
    // and top (1040-240)/2 = 400.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
              Height());
}

void TCustomForm::SetVisible(bool visible) {
    // Embedded forms behave as ordinary child controls.
    if (Parent()) {
        TWinControl::SetVisible(visible);
        return;
    }
    if (visible == Visible())
        return;
    SetVisibleFlag(visible);
    if (visible) {
        HWND window = Handle();
        PlaceOnFirstShow();
        DoShow();
        ShowWindow(window, ShowCommand());
        SetShowing(true);
    } else {
        DoHide();
        if (HandleAllocated())
            ShowWindow(Handle(), SW_HIDE);
        SetShowing(false);
    }
    // Sent once the window matches the new visibility.
    Perform(CM_VISIBLECHANGED, visible);
}

void TCustomForm::Show() {
    SetVisible(true);
    // An MDI child is activated through its client window instead of being brought to the
    // foreground.
    if (formStyle_ == TFormStyle::fsMDIChild && HandleAllocated()) {
        SendMessageW(GetParent(Handle()), WM_MDIACTIVATE, WPARAM(Handle()), 0);
        return;
    }
    if (HandleAllocated() && !Parent()) {
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(Handle());
    }
}

void TCustomForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide)
        OnHide(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    // Starts true, so the form closes unless a handler sets it false.
    CallEvent(OnCloseQuery, this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) { CallEvent(OnClose, this, action); }

void TCustomForm::Close() {
    // A modal form only records mrCancel; the ShowModal loop then runs CloseModal.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    // The handlers may free the form; caFree is the way that waits for the message to unwind.
    const TFreeWatch watch(*this);
    if (!CloseQuery() || watch.Freed())
        return;
    // An MDI child stays in its frame: it is minimized, if it may be.
    TCloseAction action = TCloseAction::caHide;
    // A child with biMinimize defaults to caMinimize. Without it the action is caNone, and nothing
    // happens unless OnClose changes it.
    if (formStyle_ == TFormStyle::fsMDIChild)
        action = (borderIcons_ & biMinimize) ? TCloseAction::caMinimize : TCloseAction::caNone;
    DoClose(action);
    if (action == TCloseAction::caNone || watch.Freed())
        return;
    // Closing the main form ends the application for any action except caNone.
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    // The default covers caFree: the form is freed later through CM_RELEASE.
    default: Release(); break;
    }
}

void TCustomForm::Release() {
    // Posted to our own window: by the time it arrives, the message that
    // asked for it has unwound, so nothing runs on a freed form.
    PostOwnMessage(Handle(), CM_RELEASE);
}

// Runs from the ShowModal loop once a result is set. A veto or caNone resets the result to mrNone
// so the loop goes on. Any other action ends the loop, and caFree also schedules the release.
void TCustomForm::CloseModal() {
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) {
        action = TCloseAction::caHide;
        DoClose(action);
    }
    if (action == TCloseAction::caNone)
        modalResult_ = mrNone;
    else if (action == TCloseAction::caFree)
        Release();
}

namespace {

// A named stdcall function: 32-bit Windows cannot call a lambda here.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM data) {
    auto* list = reinterpret_cast<std::vector<HWND>*>(data);
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        list->push_back(window);
    // TRUE keeps the enumeration going over all the thread's top-level windows.
    return TRUE;
}

} // namespace

TModalResult TCustomForm::ShowModal() {
    // Only a hidden, enabled, top-level form that is not already modal can be shown modally.
    if (Visible() || !Enabled() || modal_ || Parent())
        throw EInvalidOperation("Cannot make a visible window modal");
    // Cancels any mouse capture so a drag elsewhere does not keep the input.
    if (GetCapture())
        SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    modal_ = true;
    HWND previousActive = GetActiveWindow();
    // Every other enabled, visible window of this thread waits for us.
    std::vector<HWND> disabled;
    HWND own = Handle();
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
    // The form's own window is removed from the list so it is not disabled with the others.
    disabled.erase(std::remove(disabled.begin(), disabled.end(), own), disabled.end());
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    // Shared by the normal and the exception exits. It re-enables only windows that still exist,
    // hides the form, returns activation and clears modal_.
    auto restore = [&] {
        for (HWND window : disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (HandleAllocated())
            Hide();
        if (previousActive && IsWindow(previousActive))
            SetActiveWindow(previousActive);
        modal_ = false;
    };
    try {
        Show();
        // Reset after Show, so a result set during OnShow is discarded.
        modalResult_ = mrNone;
        do {
            // Each pass handles one message. A handler or Close sets the result, and termination
            // forces mrCancel.
            Application().HandleMessage();
            if (Application().Terminated())
                modalResult_ = mrCancel;
            else if (modalResult_ != mrNone)
                CloseModal();
        } while (modalResult_ == mrNone);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return modalResult_;
}

// ------------------------------------------------------------------ focus

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_)
        return;
    // The control must lie inside this form and must not be the form itself.
    if (control && (!ContainsControl(control) || control == this))
        throw EInvalidOperation("Invalid active control");
    activeControl_ = control;
    // Focus moves now only while the form is active; otherwise SetActive focuses the control on
    // activation.
    if (control && active_ && HandleAllocated() && control->CanFocus())
        ::SetFocus(control->Handle());
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = active_;
    SetActiveControl(control);
    // An inactive form is brought forward and activated first; then the control gets focus.
    if (!wasActive && Visible() && HandleAllocated()) {
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        if (control && control->CanFocus())
            ::SetFocus(control->Handle());
    }
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    // Returns false when nothing changes or while destroying; no exit or enter messages are sent
    // then.
    if (control == focusedControl_ || HasState(csDestroying))
        return false;
    TWinControl* old = focusedControl_;
    focusedControl_ = control;
    // The form itself never becomes activeControl_.
    if (control != this)
        activeControl_ = control;
    // Exit from the old control up to the common container, enter down to the new one.
    std::vector<TWinControl*> leaving, entering;
    for (TWinControl* c = old; c && c != this; c = c->Parent())
        leaving.push_back(c);
    for (TWinControl* c = control; c && c != this; c = c->Parent())
        entering.push_back(c);
    // Trims the shared outer part of both chains. Old A and new B both in panel P give leaving
    // [A,P] and entering [B,P], trimmed to [A] and [B], so P gets neither message.
    while (!leaving.empty() && !entering.empty() && leaving.back() == entering.back()) {
        leaving.pop_back();
        entering.pop_back();
    }
    for (TWinControl* c : leaving)
        c->Perform(CM_EXIT);
    // Enter goes outermost first, the reverse of the upward chain.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        (*it)->Perform(CM_ENTER);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // activeControl_ is cleared whenever control contains it, but focusedControl_ only when
    // control is being removed.
    if (activeControl_ && control->ContainsControl(activeControl_))
        activeControl_ = nullptr;
    if (removing && focusedControl_ && control->ContainsControl(focusedControl_))
        focusedControl_ = nullptr;
}

namespace {

// Recurses over owned components. Visible controls and menu items get InitiateAction, and every
// child is walked whether or not it qualified.
void InitiateActions(TComponent& component) {
    for (int i = 0; i < component.ComponentCount(); ++i) {
        TComponent* child = component.Components(i);
        if (auto* control = dynamic_cast<TControl*>(child); control && control->Visible())
            control->InitiateAction();
        else if (auto* item = dynamic_cast<TMenuItem*>(child))
            item->InitiateAction();
        InitiateActions(*child);
    }
}

} // namespace

void TCustomForm::UpdateActions() {
    // Skipped while loading or destroying.
    if (HasState(csLoading | csDestroying))
        return;
    InitiateActions(*this);
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
    // Shift state becomes bits for the menu: shift 1, alt 2, ctrl 4, so Ctrl+Shift gives 5.
    unsigned menuShift = 0;
    if (shift & ssShift) menuShift |= 1;
    if (shift & ssAlt) menuShift |= 2;
    if (shift & ssCtrl) menuShift |= 4;
    return menu_ && menu_->IsShortCut(key, menuShift);
}

void TCustomForm::SetActive(bool active) {
    active_ = active;
    // A form whose menu merges shows it in the main form's bar while it is active.
    TCustomForm* main = Application().MainForm();
    // An auto-merging menu of a form other than the main form joins the main form's bar while
    // active and leaves it on deactivation.
    if (menu_ && menu_->AutoMerge() && main && main != this && main->menu_ && !main->HasState(csDestroying)) {
        if (active)
            main->menu_->Merge(menu_);
        else
            main->menu_->Unmerge(menu_);
    }
    if (!active) {
        Deactivate();
        return;
    }
    Screen().SetActiveForm(this);
    // With no remembered control, the first one FindNextControl finds becomes active.
    if (!activeControl_)
        activeControl_ = FindNextControl(nullptr, true, true, false);
    // Falls back to the form itself when the chosen control cannot take focus.
    TWinControl* target = activeControl_ && activeControl_->CanFocus() ? activeControl_ : this;
    if (HandleAllocated())
        ::SetFocus(target->Handle());
    Activate();
}

void TCustomForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate)
        OnDeactivate(this);
}

// ------------------------------------------------------------------ painting and messages

void TCustomForm::PaintWindow(HDC dc) {
    // Paint and OnPaint draw through canvas_ while the scope is alive.
    TCanvasPaintScope scope(canvas_, dc, Font());
    canvas_.Brush().SetColor(Color());
    Paint();
}

void TCustomForm::Paint() {
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_PAINT:
        // Top-level forms paint themselves; embedded ones take the base path.
        if (!Parent()) {
            PaintHandler(message);
            return;
        }
        break;
    case WM_ACTIVATE:
        if (!Parent()) {
            // Any state other than WA_INACTIVE counts as activation.
            SetActive(LOWORD(message.WParam) != WA_INACTIVE);
            message.Result = 0;
            return;
        }
        break;
    case WM_CLOSE:
        // Close decides what happens; the message stops here, so the default handling never runs.
        Close();
        message.Result = 0;
        return;
    case WM_MDIACTIVATE:
        if (formStyle_ == TFormStyle::fsMDIChild && HandleAllocated()) {
            // Default MDI handling runs first; LParam names the child being activated.
            DefaultHandler(message);
            const HWND activated = reinterpret_cast<HWND>(message.LParam);
            MDIActivated(activated == Handle());
            return;
        }
        break;
    // Nothing may touch the form after this delete, hence the immediate return.
    case CM_RELEASE: delete this; return;
    case WM_COMMAND:
        // Only menu commands: LParam 0 means no control sent it, and a high word of 0 means it is
        // not an accelerator.
        if (message.LParam == 0 && HIWORD(message.WParam) == 0 && menu_ &&
            menu_->DispatchCommand(LOWORD(message.WParam))) {
            message.Result = 0;
            return;
        }
        break;
    case WM_GETMINMAXINFO: {
        // The default fills in system limits first, and only positive constraints override them:
        // MinWidth 200 makes 200 the smallest tracking width.
        DefaultHandler(message);
        auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
        const TSizeConstraints& c = Constraints();
        if (c.MinWidth > 0) info->ptMinTrackSize.x = c.MinWidth;
        if (c.MinHeight > 0) info->ptMinTrackSize.y = c.MinHeight;
        if (c.MaxWidth > 0) info->ptMaxTrackSize.x = c.MaxWidth;
        if (c.MaxHeight > 0) info->ptMaxTrackSize.y = c.MaxHeight;
        return;
    }
    case WM_SIZE:
        // Keeps windowState_ in step when the user minimizes, maximizes or restores.
        if (!Parent() && message.WParam == SIZE_MINIMIZED)
            windowState_ = TWindowState::wsMinimized;
        else if (!Parent() && message.WParam == SIZE_MAXIMIZED)
            windowState_ = TWindowState::wsMaximized;
        else if (!Parent() && message.WParam == SIZE_RESTORED)
            windowState_ = TWindowState::wsNormal;
        break;
    case CM_DIALOGKEY:
        // Ignored while Alt is held. Tab without Ctrl moves focus, forward unless Shift is down.
        if (GetKeyState(VK_MENU) >= 0) {
            switch (message.WParam) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
                    message.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                // Arrow keys move within the active control's parent: right and down go forward,
                // left and up go back.
                if (activeControl_ && activeControl_->Parent()) {
                    activeControl_->Parent()->SelectNext(
                        activeControl_, message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
                    message.Result = 1;
                    return;
                }
                break;
            default: break;
            }
        }
        break;
    case CM_RECREATEWND:
        // A top-level form is recreated here and shown again with its saved window state.
        if (!Parent()) {
            const bool visible = Visible();
            DestroyHandle();
            HandleNeeded();
            if (visible) {
                ShowWindow(Handle(), ShowCommand());
                SetShowing(true);
            }
            return;
        }
        break;
    default: break;
    }
    TScrollingWinControl::Dispatch(message);
}

// ------------------------------------------------------------------ MDI

namespace {

const wchar_t kClientFormProp[] = L"Vesperkit.MDIFrame";

} // namespace

LRESULT CALLBACK MDIClientProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The form was stored as a window property by CreateMDIClient; without it, messages go to the
    // default procedure.
    auto* form = static_cast<TCustomForm*>(GetPropW(window, kClientFormProp));
    if (!form)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    // No exception may cross into the system's code that called us.
    try {
        form->ClientWindowProc(message);
    } catch (const std::exception& e) {
        Application().HandleException(form, &e);
    } catch (...) {
        Application().HandleException(form, nullptr);
    }
    // After the last message, the property and the cached handle are dropped so nothing later uses
    // the dead window.
    if (msg == WM_NCDESTROY) {
        RemovePropW(window, kClientFormProp);
        if (form->clientHandle_ == window)
            form->clientHandle_ = nullptr;
    }
    return message.Result;
}

void TCustomForm::CreateMDIClient() {
    CLIENTCREATESTRUCT create{nullptr, 0xFF00};
    const TRect client = ClientRect();
    clientHandle_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                    client.Width(), client.Height(), Handle(), nullptr, GetModuleHandleW(nullptr),
                                    &create);
    if (!clientHandle_)
        throw std::runtime_error("Error creating the MDI client window");
    // MDIClientProc finds the form through the property; the old procedure is kept for
    // ClientWndProc to call.
    SetPropW(clientHandle_, kClientFormProp, this);
    defClientProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(clientHandle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MDIClientProc)));
}

void TCustomForm::ClientWndProc(TMessage& message) {
    message.Result = CallWindowProcW(defClientProc_, clientHandle_, message.Msg, message.WParam, message.LParam);
}

void TCustomForm::DefaultHandler(TMessage& message) {
    // A frame with a client defaults through DefFrameProc and a top-level MDI child through
    // DefMDIChildProc, as MDI requires.
    if (HandleAllocated() && formStyle_ == TFormStyle::fsMDIForm && clientHandle_) {
        message.Result = DefFrameProcW(Handle(), clientHandle_, message.Msg, message.WParam, message.LParam);
        return;
    }
    if (HandleAllocated() && formStyle_ == TFormStyle::fsMDIChild && !Parent()) {
        message.Result = DefMDIChildProcW(Handle(), message.Msg, message.WParam, message.LParam);
        return;
    }
    TScrollingWinControl::DefaultHandler(message);
}

HWND TCustomForm::MakeWindow(const TCreateParams& params) {
    if (formStyle_ != TFormStyle::fsMDIChild || Parent())
        return TScrollingWinControl::MakeWindow(params);
    // Asked of the client, which then counts the child in its window list.
    MDICREATESTRUCTW create{params.WinClassName.c_str(), params.Caption.c_str(), GetModuleHandleW(nullptr),
                            params.X, params.Y, params.Width, params.Height,
                            params.Style & ~(WS_CHILD | WS_CLIPSIBLINGS), LPARAM(params.Param)};
    // The client returns the new child's handle, or null on failure.
    HWND window = reinterpret_cast<HWND>(SendMessageW(params.WndParent, WM_MDICREATE, 0, LPARAM(&create)));
    // Not every client lists a new child in the window menu by itself.
    if (window)
        SendMessageW(params.WndParent, WM_MDIREFRESHMENU, 0, 0);
    return window;
}

void TCustomForm::DestroyWnd() {
    if (formStyle_ == TFormStyle::fsMDIChild && HandleAllocated() && !Parent()) {
        // The client destroys its children itself, so its window list and
        // the maximized child's buttons follow.
        HWND client = GetParent(Handle());
        // The caption is kept in text_ because the window holding it is about to go.
        text_ = GetText();
        SendMessageW(client, WM_MDIDESTROY, WPARAM(Handle()), 0);
        // If destroying through the client already cleared the handle, the base teardown is
        // skipped.
        if (!HandleAllocated())
            return;
    }
    // The menu forgets the client before the frame's windows are destroyed.
    if (menu_ && clientHandle_)
        menu_->SetMDIClient(nullptr, nullptr);
    TScrollingWinControl::DestroyWnd();
}

void TCustomForm::AlignControls(TControl* changed, TRect& rect) {
    TScrollingWinControl::AlignControls(changed, rect);
    // The client window takes what the aligned controls leave.
    if (clientHandle_)
        MoveWindow(clientHandle_, rect.Left, rect.Top, std::max(0, rect.Width()), std::max(0, rect.Height()), TRUE);
}

TCustomForm* TCustomForm::FindMDIFrame() {
    // Prefers the main form if it is an MDI frame, else the first top-level MDI frame; either way
    // its window is created so ClientHandle is valid.
    TCustomForm* main = Application().MainForm();
    if (main && main->FormStyle() == TFormStyle::fsMDIForm) {
        main->HandleNeeded();
        return main;
    }
    for (int i = 0; i < Screen().FormCount(); ++i)
        if (TCustomForm* form = Screen().Forms(i); form->FormStyle() == TFormStyle::fsMDIForm && !form->Parent()) {
            form->HandleNeeded();
            return form;
        }
    return nullptr;
}

TCustomForm* TCustomForm::MDIFrame() const {
    if (formStyle_ != TFormStyle::fsMDIChild || !HandleAllocated())
        return nullptr;
    HWND client = GetParent(const_cast<TCustomForm*>(this)->Handle());
    // The child's parent is the client, and the client's parent is the frame window.
    return dynamic_cast<TCustomForm*>(FindControl(client ? GetParent(client) : nullptr));
}

void TCustomForm::MDIActivated(bool active) {
    TCustomForm* frame = MDIFrame();
    // The child's menu is merged into the frame's bar only while the child is active.
    if (frame && frame->menu_ && menu_ && !frame->HasState(csDestroying)) {
        if (active)
            frame->menu_->Merge(menu_);
        else
            frame->menu_->Unmerge(menu_);
    }
    active_ = active;
    if (active)
        Activate();
    else
        Deactivate();
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
    if (!clientHandle_)
        return nullptr;
    auto active = reinterpret_cast<HWND>(SendMessageW(clientHandle_, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TCustomForm*>(FindControl(active));
}

int TCustomForm::MDIChildCount() const {
    int count = 0;
    // Counts only client children that are MDI child forms.
    for (HWND w = clientHandle_ ? GetWindow(clientHandle_, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(w)); form && form->FormStyle() == TFormStyle::fsMDIChild)
            ++count;
    return count;
}

TCustomForm* TCustomForm::MDIChildren(int index) const {
    for (HWND w = clientHandle_ ? GetWindow(clientHandle_, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(w));
            form && form->FormStyle() == TFormStyle::fsMDIChild && index-- == 0)
            return form;
    // Reached for an index past the count or a frame without a client.
    throw std::out_of_range("MDI child index out of bounds");
}

void TCustomForm::SetWindowMenu(TMenuItem* item) {
    if (item == windowMenu_)
        return;
    windowMenu_ = item;
    if (item)
        FreeNotification(item);
    // Passed on only when both exist; otherwise CreateWnd or SetMenu passes it later.
    if (menu_ && clientHandle_)
        menu_->SetMDIClient(clientHandle_, item);
}

void TCustomForm::Cascade() {
    if (clientHandle_)
        SendMessageW(clientHandle_, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
    if (clientHandle_)
        SendMessageW(clientHandle_, WM_MDITILE,
                     tileMode_ == TTileMode::tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::ArrangeIcons() {
    if (clientHandle_)
        SendMessageW(clientHandle_, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
    if (clientHandle_)
        SendMessageW(clientHandle_, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    // LParam 1 steps to the previous child, 0 to the next.
    if (clientHandle_)
        SendMessageW(clientHandle_, WM_MDINEXT, 0, 1);
}

// ------------------------------------------------------------------ TCustomFrame

TCustomFrame::TCustomFrame(TComponent* owner) : TScrollingWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls | csSetCaption);
    SetBounds(0, 0, 320, 240);
    SetParentColor(true);
    SetState(csInline, true);
}

void TCustomFrame::EndLoading() {
    // Built inside its owner's bracket: the owner finishes the loading of all.
    if (Owner() && Owner()->HasState(csLoading))
        return;
    TScrollingWinControl::EndLoading();
}

} // namespace vk
