// The provider's window procedure: the dispatch of NewWndProc, the skin
// commands, the non-client messages and the title buttons' hover and press.

#include "windows/provider/sSkinProvider.h"
#include "windows/provider/vkMoveBlend.h"

#include "framework/sFade.h"
#include "framework/sGlow.h"
#include "framework/vkParentBackground.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclHintWindow.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclScrollBox.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace vk {

namespace {

// How long a hidden form waits for a running window animation.
constexpr DWORD kHideWaitMs = 1000;
// How long the platform's system menu waits for what the click started.
constexpr DWORD kSystemMenuDelayMs = 200;
// How long the end of a session waits for threaded timers to stop.
constexpr std::chrono::milliseconds kSessionEndWait{1000};
// Private messages of the component layer that a skinned form swallows.
constexpr UINT kSwallowedControlMessage = 0xB04C, kSwallowedNotification = 0xBC4D;

// The wheel is being handed to a control: a control that sends it back to
// its form is not served again.
bool forwardingWheel = false;

// The MDI form a new MDI child will live in, when its client exists.
const TCustomForm* ShownMDIFrame() {
    // A form counts as the frame only when it is an MDI form, has no parent and its MDI client
    // window already exists.
    const auto isFrame = [](const TCustomForm* f) {
        return f && f->FormStyle() == TFormStyle::fsMDIForm && !f->Parent() && f->ClientHandle();
    };
    // The main form is tried first. After that, Screen's forms are tried in order, and the first
    // match wins. The result is nullptr when no form qualifies.
    if (const TCustomForm* main = Application().MainForm(); isFrame(main))
        return main;
    for (int i = 0; i < Screen().FormCount(); ++i)
        if (const TCustomForm* f = Screen().Forms(i); isFrame(f))
            return f;
    return nullptr;
}

// How a form is shown: 1 normal, 2 minimized, 3 maximized.
int ShowActionOf(const TCustomForm& form) {
    // These values are what showAction_ stores. OnNCActivate looks for 3, and it sets the field
    // back to 0 once it has used it.
    switch (form.WindowState()) {
    case TWindowState::wsMinimized:
        return 2;
    case TWindowState::wsMaximized:
        return 3;
    default:
        return 1;
    }
}

// The walk is recursive. The entered control is skipped, and so is its whole subtree when it is
// windowed. Only non-windowed controls whose class name is exactly "TsSpeedButton" get
// ForceMouseLeave. The match is on the name string, so a subclass with another name is not told.
void NotifySpeedButtonsOfLeave(const TWinControl& parent, const TControl* entered) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (c == entered)
            continue;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            NotifySpeedButtonsOfLeave(*w, entered);
        else if (std::string_view(c->ClassName()) == "TsSpeedButton")
            c->Perform(SM_VESPERCMD, SkinWParam(SkinCommand::ForceMouseLeave), 0);
    }
}

// The rectangle is half-open: Left and Top are inside, Right and Bottom are not. For a rect
// 10..30, x = 30 is outside.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

} // namespace

// ================================================================ dispatch

void TsSkinProvider::CallOld(TMessage& message) {
    // Without a hook, or without a previous procedure, the message goes nowhere and its Result
    // stays as it was.
    if (hook_ && hook_->Previous())
        hook_->Previous()(message);
}

// Result starts at 0, so the overload returns 0 when there is no previous procedure to answer.
LRESULT TsSkinProvider::CallOld(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    CallOld(m);
    return m.Result;
}

void TsSkinProvider::NewWndProc(TMessage& message) {
    // Handlers run user code; nothing of it may leave a window procedure.
    try {
        // This pattern is used throughout the file. alive_ is copied before any call that may run
        // user code, and members are touched afterwards only while *alive holds. Here borders_ is
        // skipped if Dispatch freed the provider.
        const auto alive = alive_;
        Dispatch(message);
        if (*alive && !inactive_)
            borders_->Follow(message);
    } catch (...) {
        // An exception from any handler ends the message with Result 0 instead of leaving the
        // window procedure.
        message.Result = 0;
    }
}

void TsSkinProvider::ProviderMessage(TMessage& message) {
    // Unlike Dispatch, a command that HandleSkinCommand declines is not passed on to the previous
    // procedure.
    if (IsSkinMessage(message))
        HandleSkinCommand(message);
}

void TsSkinProvider::Dispatch(TMessage& m) {
    // A false return means this provider does not answer the command, so the window's previous
    // procedure gets it.
    if (IsSkinMessage(m)) {
        if (!HandleSkinCommand(m))
            CallOld(m);
        return;
    }
    // Menu messages are offered first, even when the provider is inactive or the form is not
    // skinned.
    if ((m.Msg == WM_INITMENUPOPUP || m.Msg == WM_COMMAND) && MenuMessage(m))
        return;
    switch (m.Msg) {
    // redrawLockCount_ counts nesting. Each FALSE adds one, and each TRUE takes one away but never
    // goes below zero. So two FALSE and one TRUE leave 1, and OnSetText and OnSetIcon hold back
    // their own redraw handling while it is non-zero.
    case WM_SETREDRAW:
        if (m.WParam == 0)
            ++redrawLockCount_;
        else if (redrawLockCount_ > 0)
            --redrawLockCount_;
        CallOld(m);
        return;
    case kPreviewMessage:
        HandlePreviewMessage(m);
        return;
    case WM_COPYDATA:
        CallOld(m);
        // The RoZiroVudediz of the skin data gets the data only when the previous procedure left
        // Result at 0, this window is the preview host, and LParam carries a structure.
        if (m.Result == 0 && Window() && Window() == PreviewHostWindow() && m.LParam)
            if (RoZiroVudediz* manager = skinData_->SkinManager())
                manager->HandleCopyData(m);
        return;
    case CM_SHOWINGCHANGED:
    case CM_RECREATEWND: {
        // For an MDI child, the maximized state of its siblings is read before the window is torn
        // down and made again.
        if (m.Msg == CM_RECREATEWND && form_->FormStyle() == TFormStyle::fsMDIChild)
            KeepSiblingsMaximized(m);
        const auto alive = alive_;
        CallOld(m);
        if (*alive)
            AnnounceToPreviewEditor();
        // AfterShow runs only for a showing change, after the previous procedure has shown or
        // hidden the form.
        if (*alive && m.Msg == CM_SHOWINGCHANGED)
            animator_->AfterShow();
        return;
    }
    case CM_MOUSEENTER: {
        // Speed buttons have no window to be told the mouse left them when
        // it moves straight onto another control; skinned ones are told
        // whatever the form's own section.
        const auto alive = alive_;
        CallOld(m);
        // The walk is skipped while the form is being destroyed. LParam is the control the mouse
        // has just entered.
        if (*alive && !form_->HasState(csDestroying))
            NotifySpeedButtonsOfLeave(*form_, reinterpret_cast<const TControl*>(m.LParam));
        return;
    }
    case CM_VISIBLECHANGED:
    case WM_CREATE:
    case WM_PAINT:
        // For MDI children these three go to KeepSiblingsMaximized first. Only a WM_PAINT that
        // carries out a pending maximize ends dispatch here; everything else falls through to the
        // skinned handling below.
        if (form_->FormStyle() == TFormStyle::fsMDIChild && KeepSiblingsMaximized(m))
            return;
        break;
    case WM_SHOWWINDOW:
        // The wait applies only to a hide (WParam 0), while some window animation is running that
        // is not this form's own animator.
        if (m.WParam == 0 && AnimationInProgress && !animator_->Animating()) {
            // A running animation gets a bounded time to finish; a hung one
            // never keeps the form from hiding.
            const DWORD start = GetTickCount();
            MSG msg;
            // All messages of the thread are pumped, then the loop sleeps for 1 ms. The unsigned
            // difference of two GetTickCount values stays correct when the counter wraps.
            while (AnimationInProgress && GetTickCount() - start < kHideWaitMs) {
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
                Sleep(1);
            }
        }
        break;
    default:
        break;
    }
    // From here on, only an active provider on a skinned form that is not being destroyed does its
    // own work. Every other case gets just the previous procedure.
    if (inactive_ || form_->HasState(csDestroying) || !Skinned()) {
        CallOld(m);
        return;
    }
    // A form whose window came before the provider, or whose set-up waited
    // for a skin, is set up by its first message.
    if (!initialized_ && Window() && m.Msg != WM_NCCREATE && m.Msg != WM_CREATE)
        Initialize();
    const auto alive = alive_;
    switch (m.Msg) {
    // Initialization waits until after the previous procedure, so the window exists. The check
    // above skips these two messages for the same reason.
    case WM_NCCREATE:
    case WM_CREATE:
        CallOld(m);
        if (*alive)
            Initialize();
        return;
    case WM_NCPAINT:
        if (!drawNonClientArea_) {
            CallOld(m);
            return;
        }
        // While an update is announced, or a menu change is deferred, the frame is left unpainted
        // and the previous procedure is not called either.
        if (skinData_->SkinStateFlags & (ssUpdatingAnnounced | ssMenuUpdate))
            return;
        if (CoveredByMaximizedSibling()) {
            m.Result = 0;
            return;
        }
        if (!skinData_->Updating && Showing()) {
            // The DC's state is saved and restored around PaintFrame, so its selections do not
            // stay on the window DC. If SaveDC fails, nothing is painted. The menu bar is painted
            // after the DC is released.
            if (HDC dc = GetWindowDC(Window())) {
                const int saved = SaveDC(dc);
                if (saved > 0) {
                    PaintFrame(dc);
                    RestoreDC(dc, saved);
                }
                ReleaseDC(Window(), dc);
            }
            if (*alive)
                PaintMenuBar();
        }
        // Result 0 in every branch means the platform's own frame is never drawn over the skinned
        // one.
        m.Result = 0;
        return;
    case WM_NCACTIVATE:
        OnNCActivate(m);
        return;
    case WM_NCHITTEST:
        OnNCHitTest(m);
        return;
    case WM_NCMOUSEMOVE:
        if (drawNonClientArea_) {
            // WParam is the hit-test code. A code that is not a visible title button gives
            // SetHot(0), which clears the hot button.
            SetHot(IsButtonCode(int(m.WParam)) ? int(m.WParam) : 0);
            // Leave tracking is requested once. trackingLeave_ is cleared when the leave arrives,
            // so the next move asks again.
            if (!trackingLeave_) {
                TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE | TME_NONCLIENT, Window(), 0};
                trackingLeave_ = TrackMouseEvent(&t) != FALSE;
            }
        }
        CallOld(m);
        return;
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
        trackingLeave_ = false;
        ClearHover();
        CallOld(m);
        return;
    case WM_NCLBUTTONDOWN:
        OnNCButtonDown(m);
        return;
    case WM_NCLBUTTONUP:
        OnButtonUp(m, true);
        return;
    case WM_LBUTTONUP:
        OnButtonUp(m, false);
        return;
    case WM_NCLBUTTONDBLCLK:
        OnNCDoubleClick(m);
        return;
    case WM_NCRBUTTONDOWN:
        // The press on the caption or icon is swallowed so the previous procedure opens no menu of
        // its own. The release below shows the skinned one.
        if (drawNonClientArea_ && (m.WParam == HTCAPTION || m.WParam == HTSYSMENU))
            return;
        CallOld(m);
        return;
    case WM_NCRBUTTONUP:
        if (drawNonClientArea_ && (m.WParam == HTCAPTION || m.WParam == HTSYSMENU)) {
            // Non-client mouse messages carry screen coordinates, which is what the menu expects.
            ShowSystemMenu(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            return;
        }
        CallOld(m);
        return;
    case 0x313: { // the taskbar's system menu
        POINT p{};
        GetCursorPos(&p);
        // The menu opens at the cursor, since this message carries no point that is used here.
        ShowSystemMenu(p.x, p.y);
        return;
    }
    case WM_SYSCOMMAND:
        OnSysCommand(m);
        return;
    case WM_QUERYENDSESSION:
        OnQueryEndSession(m);
        return;
    case WM_ENDSESSION:
        // The end was called off: timers may run again.
        if (!m.WParam)
            SetSessionEnding(false);
        CallOld(m);
        return;
    case CM_MOUSEWHEEL:
        CallOld(m);
        // The wheel is forwarded only when nothing handled it, which leaves Result at 0.
        if (*alive && m.Result == 0)
            ForwardMouseWheel(m);
        return;
    case WM_SHOWWINDOW:
        if (form_->FormStyle() != TFormStyle::fsMDIChild) {
            // For forms other than MDI children, a direct show (LParam 0) records the show action.
            // A parent-closing notice records it again only if a value is already held.
            if (m.WParam && m.LParam == 0)
                showAction_ = ShowActionOf(*form_);
            else if (m.LParam == SW_PARENTCLOSING && showAction_ != 0)
                showAction_ = ShowActionOf(*form_);
        }
        if (m.WParam && m.LParam == 0)
            animator_->BeforeShow();
        CallOld(m);
        // A child shown maximized puts its buttons into its MDI form's bar.
        if (*alive && m.WParam && Window() && IsZoomed(Window()))
            RefreshMDIMainFrame();
        return;
    case WM_ACTIVATE:
        CallOld(m);
        if (!*alive || !Showing())
            return;
        // The system menu's state follows the activation, but only on activation.
        if (LOWORD(m.WParam) != WA_INACTIVE && systemMenu_)
            systemMenu_->Refresh();
        // A form without a frame shows its active look in the client only.
        if (!(GetWindowLongPtrW(Window(), GWL_STYLE) & (WS_BORDER | WS_THICKFRAME)))
            RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        return;
    case WM_NCCALCSIZE:
        // The frame is measured again: a menu set, changed or merged, a
        // child's buttons added to the bar; the image follows.
        skinData_->BackgroundChanged = true;
        CallOld(m);
        return;
    case CM_MENUCHANGED:
        if (skinData_->SkinStateFlags & ssUpdatingAnnounced) {
            // Re-measured once the update ends (EndUpdateNotify).
            skinData_->SkinStateFlags |= ssMenuUpdate;
            return;
        }
        skinData_->BackgroundChanged = true;
        CallOld(m);
        return;
    case WM_MDIACTIVATE:
    case WM_MDIDESTROY:
        CallOld(m);
        if (*alive)
            RefreshMDIMainFrame();
        return;
    case WM_ENTERMENULOOP:
        CallOld(m);
        if (*alive)
            ShowMenuIcons();
        return;
    case WM_EXITMENULOOP:
        // The platform draws the bar's selected item in its own look while
        // a menu is open; the skinned bar comes back when it closes.
        menuIcons_.reset();
        CallOld(m);
        if (*alive && MenuBarSkinned())
            RepaintFrame();
        return;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        skinData_->BackgroundChanged = true;
        CallOld(m);
        return;
    case WM_CHILDACTIVATE:
        CallOld(m);
        if (*alive)
            RefreshMDIMainFrame();
        return;
    case kSwallowedControlMessage:
    case kSwallowedNotification:
        m.Result = 0;
        return;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(m);
        return;
    case WM_WINDOWPOSCHANGING:
        // A hide starts the form's hide animation first. If that freed the provider, nothing else
        // runs.
        if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam); pos && (pos->flags & SWP_HIDEWINDOW)) {
            animator_->BeforeHide();
            if (!*alive)
                return;
        }
        // Snapping edits the WINDOWPOS before the previous procedure sees it, so the platform
        // moves the window to the snapped place.
        OnWindowPosChanging(m);
        CallOld(m);
        return;
    case WM_SIZE: {
        // The cached image size is taken before the resize and compared with the frame image size
        // after it. Without a cache, the size is empty and differs from any real image.
        const TSize before = skinData_->Cache() ? TSize{skinData_->Cache()->Width(), skinData_->Cache()->Height()} : TSize{};
        CallOld(m);
        if (!*alive)
            return;
        const TvkFrameMetrics metrics = Metrics();
        // Only a real change of the image size clears hover, marks the region and background for
        // rebuilding, and redraws the frame when showing.
        if (before != TSize{metrics.ImageWidth, metrics.ImageHeight}) {
            ClearHover();
            regionChanged_ = true;
            skinData_->BackgroundChanged = true;
            if (Showing()) {
                RebuildRegion(false);
                RedrawWindow(Window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
            }
        }
        return;
    }
    case WM_MOVE:
        HideButtonGlow(); // it stays where the button was
        CallOld(m);
        return;
    case WM_MOUSEMOVE:
        if (tracker_.Active()) {
            // The tracker was started with a screen rectangle, so client coordinates are moved to
            // the screen first.
            POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            ClientToScreen(Window(), &p);
            tracker_.Follow(TPoint{p.x, p.y});
        }
        CallOld(m);
        return;
    case WM_CAPTURECHANGED:
        // Capture taken away: the frame goes and nothing changes.
        if (tracker_.Active() && reinterpret_cast<HWND>(m.LParam) != Window())
            tracker_.Cancel();
        CallOld(m);
        return;
    case WM_SETTEXT:
        OnSetText(m);
        return;
    case WM_SETICON:
        OnSetIcon(m);
        return;
    case WM_ERASEBKGND:
        if (!Showing()) {
            CallOld(m);
            return;
        }
        // While updating, the background is reported as erased without drawing anything, so the
        // platform does not fill it with its own colour.
        if (skinData_->SkinStateFlags & ssUpdatingAnnounced || skinData_->Updating) {
            m.Result = 1;
            return;
        }
        // Result 1 tells the platform the skinned background is in place.
        PaintClientBackground(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return;
    case WM_PRINT: {
        if (CoveredByMaximizedSibling()) {
            m.Result = 0;
            return;
        }
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        // The frame and client background come from the cache. Then the non-client and erase flags
        // are removed, so the previous procedure draws only the client's content. Without a cache
        // or a DC, the previous procedure draws everything.
        if (PrepareCache() && dc) {
            const TvkBitmap& cache = *skinData_->Cache();
            if (m.LParam & PRF_NONCLIENT)
                CopyFrameToDC(cache, Window(), dc);
            if (m.LParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
                const TvkFrameMetrics metrics = Metrics();
                const int saved = SaveDC(dc);
                // The viewport is moved to the client's origin inside the frame. For example, with
                // ClientX 8 the client's x 0 lands at DC x 8.
                OffsetViewportOrgEx(dc, metrics.ClientX, metrics.ClientY, nullptr);
                PaintClientBackground(dc);
                RestoreDC(dc, saved);
            }
            m.LParam &= ~LPARAM(PRF_NONCLIENT | PRF_ERASEBKGND);
        }
        CallOld(m);
        return;
    }
    case WM_PRINTCLIENT:
        m.Result = LRESULT(m.Msg);
        return;
    case WM_ENTERIDLE:
        m.Result = 0;
        return;
    case CM_VISIBLECHANGED:
        CallOld(m);
        // On a hide, hover is cleared and the cached image is emptied. It is rebuilt when needed.
        if (*alive && !m.WParam) {
            ClearHover();
            skinData_->EmptyCache();
        }
        return;
    case CM_ENABLEDCHANGED:
        CallOld(m);
        if (*alive)
            RepaintFrame();
        return;
    case WM_PARENTNOTIFY:
    case CM_CONTROLLISTCHANGE:
    case WM_NOTIFY:
        CallOld(m);
        // Adapter handling runs after the previous procedure, so new child controls exist by then.
        if (*alive)
            AdapterMessage(m);
        return;
    default:
        CallOld(m);
        return;
    }
}

// The return value means the command was answered, and Dispatch then skips the previous procedure.
// A command that is not accepted is answered with 0 and still counts as answered.
bool TsSkinProvider::HandleSkinCommand(TMessage& m) {
    if (!AcceptSkinCommand(m)) {
        m.Result = 0;
        return true;
    }
    RoZiroVudediz* serving = skinData_->SkinManager();
    // The skin-changing commands below act only when LParam is this form's own RoZiroVudediz. A
    // command from any other sender is swallowed.
    const bool fromServing = reinterpret_cast<RoZiroVudediz*>(m.LParam) == serving;
    switch (CommandOf(m)) {
    case SkinCommand::GetProvider:
        // An address of this process: only for our own senders.
        m.Result = IsOwnMessage(nullptr, m) ? reinterpret_cast<LRESULT>(this) : 0;
        return true;
    case SkinCommand::IsSkinned:
        m.Result = 1;
        return true;
    default:
        break;
    }
    // GetProvider and IsSkinned are answered even while inactive. Everything else goes to the
    // previous procedure then.
    if (inactive_)
        return false;
    switch (CommandOf(m)) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RefreshSkin:
        if (!fromServing || form_->HasState(csDestroying))
            return true;
        skinData_->HandleSkinCommand(m);
        ApplySkin();
        return true;
    case SkinCommand::RemoveSkin:
        if (!fromServing)
            return true;
        skinData_->HandleSkinCommand(m);
        RemoveSkinFromForm();
        return true;
    case SkinCommand::GetBackground:
        if (auto* info = SkinCommandPointer<TvkBackgroundInfo>(m)) {
            // The cache is prepared first. For a cache background, the offsets are shifted by the
            // client's origin, because the cache holds the frame too. With ClientX 8 and ClientY
            // 31, a control at client (0,0) reads the cache at (8,31).
            PrepareCache();
            AnswerBackground(*skinData_, *info, 0, Window());
            if (info->BgType == TvkBgKind::btCache) {
                const TvkFrameMetrics metrics = Metrics();
                info->Offset_X += metrics.ClientX;
                info->Offset_Y += metrics.ClientY;
            }
        }
        return true;
    case SkinCommand::GetBorderDimensions: {
        const TvkFrameMetrics metrics = Metrics();
        // The low word carries ClientX and the high word carries ClientY.
        m.Result = MAKELONG(metrics.ClientX, metrics.ClientY);
        return true;
    }
    case SkinCommand::GetBackgroundColor:
        m.Result = LRESULT(form_->Color());
        return true;
    case SkinCommand::MarkBackgroundChanged:
        skinData_->BackgroundChanged = true;
        return true;
    case SkinCommand::FinishUpdate:
        // The frame is repainted only when an update was actually running.
        if (skinData_->Updating) {
            skinData_->Updating = false;
            RepaintFrame();
        }
        return true;
    case SkinCommand::EndUpdateNotify:
        skinData_->HandleSkinCommand(m);
        if (skinData_->SkinStateFlags & ssMenuUpdate) {
            // A menu change deferred by CM_MENUCHANGED is replayed once here. The flag is cleared
            // first, so one deferral yields one resend.
            skinData_->SkinStateFlags &= std::uint16_t(~ssMenuUpdate);
            if (Window())
                SendMessageW(Window(), CM_MENUCHANGED, 0, 0);
        }
        return true;
    case SkinCommand::GetApplication:
        // An address of this process: only for our own senders.
        m.Result = IsOwnMessage(nullptr, m) ? reinterpret_cast<LRESULT>(&Application()) : 0;
        return true;
    case SkinCommand::AddToAdapter:
        AdapterMessage(m);
        return true;
    default:
        // Any other command goes to the skin data, and its answer decides whether the previous
        // procedure runs.
        return skinData_->HandleSkinCommand(m);
    }
}

// ================================================================ messages

bool TsSkinProvider::KeepSiblingsMaximized(TMessage& m) {
    // A child made while its sibling is maximized is maximized too, after
    // its first paint. The platform restores a maximized child before it
    // makes a new visible one, so the state is read before the window exists.
    switch (m.Msg) {
    case CM_VISIBLECHANGED:
    case CM_RECREATEWND:
        // CM_RECREATEWND is always checked. CM_VISIBLECHANGED is checked only when the form turns
        // visible before its window exists. In both cases the form must not be maximized itself.
        // WM_MDIGETACTIVE writes into the BOOL whether the active child is maximized.
        if ((m.Msg == CM_RECREATEWND || (m.WParam && !Window())) && !IsZoomed(Window()))
            if (const TCustomForm* frame = ShownMDIFrame()) {
                BOOL maximized = FALSE;
                SendMessageW(frame->ClientHandle(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
                pendingMaximize_ = maximized != FALSE;
            }
        return false;
    case WM_CREATE:
        // An earlier pending maximize is kept. Otherwise WM_CREATE asks ActiveSiblingMaximized.
        pendingMaximize_ = pendingMaximize_ || ActiveSiblingMaximized();
        return false;
    case WM_PAINT: {
        if (!pendingMaximize_)
            return false;
        // The flag is cleared before anything else, so the maximize happens once per creation. The
        // first paint is done by the previous procedure, and then the child is maximized.
        pendingMaximize_ = false;
        const auto alive = alive_;
        CallOld(m);
        if (*alive && !IsZoomed(Window()))
            SendMessageW(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return true;
    }
    default:
        return false;
    }
}

void TsSkinProvider::OnNCActivate(TMessage& m) {
    // Showing a form maximized passes through a moment of inactivity: the
    // frame is not painted inactive for it while the form is still the
    // active window.
    if (!m.WParam && showAction_ == 3) {
        // The exception is used once per recorded maximized show, because the field is reset here.
        showAction_ = 0;
        if (drawNonClientArea_ && GetActiveWindow() == Window()) {
            // The previous procedure gets the deactivation with LParam -1, and the frame stays
            // drawn as active.
            TMessage quiet{m.Msg, m.WParam, LPARAM(-1), 0};
            CallOld(quiet);
            m.Result = quiet.Result;
            return;
        }
    }
    // The active state is recorded even when the platform draws the frame.
    formActive_ = m.WParam != 0;
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    skinData_->BackgroundChanged = true;
    ClearHover();
    // LParam -1: the platform keeps its own caption drawing to itself.
    TMessage quiet{m.Msg, m.WParam, LPARAM(-1), 0};
    const auto alive = alive_;
    CallOld(quiet);
    m.Result = quiet.Result;
    if (!*alive)
        return;
    SetFormColor();
    RepaintFrame();
    // The client is redrawn as well, but only when the form's skin section has more than one
    // state, so it can look different when inactive.
    if (const TsGeneralData* s = skinData_->Section(); s && s->States > 1 && Showing())
        RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void TsSkinProvider::OnNCHitTest(TMessage& m) {
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    RECT wr{};
    GetWindowRect(Window(), &wr);
    // The screen point is made relative to the window, which is how the button and border layout
    // is measured.
    const TPoint p{GET_X_LPARAM(m.LParam) - wr.left, GET_Y_LPARAM(m.LParam) - wr.top};
    int code = HitTestFrame(HitLayout(), p);
    // The frame layout decides borders and buttons. For nowhere, client, caption and menu, the
    // previous procedure's answer is kept instead.
    if (code == HTNOWHERE || code == HTCLIENT || code == HTCAPTION || code == HTMENU) {
        const auto alive = alive_;
        CallOld(m);
        if (!*alive)
            return;
        code = int(m.Result);
    }
    m.Result = code;
}

void TsSkinProvider::OnNCButtonDown(TMessage& m) {
    const int code = int(m.WParam);
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    // The MDI button codes act on the maximized child's buttons in this form's bar.
    if (code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE || code == HTHELP || code == htMDIClose ||
        code == htMDIRestore || code == htMDIMinimize) {
        Press(code);
        return;
    }
    if (TsTitleButton* u = UserButtonOf(code)) {
        Press(code);
        if (u->OnMouseDown)
            u->OnMouseDown(u, TMouseButton::mbLeft, 0, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        return;
    }
    if (code == HTSYSMENU) {
        ClearHover();
        DropSystemMenuBelowIcon();
        return;
    }
    if (IsIconic(Window())) {
        // A minimized form is dragged by any of its parts.
        CallOld(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.LParam);
        return;
    }
    // Tracking is tried before MoveWithBlend, so in border resize mode the tracker handles caption
    // drags.
    if (StartTracking(code, POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}))
        return;
    if (code == HTCAPTION && MoveWithBlend(*this, m.LParam))
        return;
    CallOld(m);
}

bool TsSkinProvider::StartTracking(int code, POINT cursor) {
    const HWND w = Window();
    // Tracking is only for rmBorder, and only on an enabled window in its normal state.
    if (ResizeMode != TsResizeMode::rmBorder || !IsWindowEnabled(w) || IsZoomed(w) || IsIconic(w))
        return false;
    const bool sizing = code >= HTLEFT && code <= HTBOTTOMRIGHT;
    // A caption drag always qualifies. Codes HTLEFT..HTBOTTOMRIGHT qualify only when the window
    // has a thick frame.
    if (code != HTCAPTION && !(sizing && (GetWindowLongPtrW(w, GWL_STYLE) & WS_THICKFRAME)))
        return false;
    RECT wr{};
    GetWindowRect(w, &wr);
    const TSizeConstraints& c = form_->Constraints();
    // The minimum is the largest of 1, the form's constraint and the system's minimum track size.
    // With MinWidth 0 and SM_CXMINTRACK 136, the width is limited to 136.
    const TSize min{std::max({1, c.MinWidth, GetSystemMetrics(SM_CXMINTRACK)}),
                    std::max({1, c.MinHeight, GetSystemMetrics(SM_CYMINTRACK)})};
    tracker_.Start(Rect(wr.left, wr.top, wr.right, wr.bottom), code, TPoint{cursor.x, cursor.y}, min);
    // Capture is taken only once the tracker has really started. Mouse moves then reach
    // WM_MOUSEMOVE here until the button is released.
    if (!tracker_.Active())
        return false;
    SetCapture(w);
    return true;
}

void TsSkinProvider::FinishTracking() {
    // Capture is released whatever Finish returns. An empty rectangle leaves the window where it
    // is.
    const TRect r = tracker_.Finish();
    if (GetCapture() == Window())
        ReleaseCapture();
    if (r.IsEmpty())
        return;
    // The frame was tracked on the screen; a child window (an MDI child)
    // is placed in its parent's client coordinates.
    POINT at{r.Left, r.Top};
    if (const HWND parent = GetParent(Window()); parent && (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_CHILD))
        ScreenToClient(parent, &at);
    MoveWindow(Window(), at.x, at.y, r.Width(), r.Height(), TRUE);
}

void TsSkinProvider::OnButtonUp(TMessage& m, bool nonClient) {
    // A running move or size ends on any release, client or non-client.
    if (tracker_.Active()) {
        FinishTracking();
        return;
    }
    if (!titleButtonDown_ || !drawNonClientArea_) {
        // A minimized MDI child's title is all there is of it: a click
        // there shows its system menu.
        if (nonClient && drawNonClientArea_ && IsIconic(Window()) && form_->FormStyle() == TFormStyle::fsMDIChild) {
            ShowSystemMenu(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            ClearHover();
            return;
        }
        CallOld(m);
        return;
    }
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // Non-client releases carry screen coordinates, client releases carry client ones. Both end up
    // relative to the window, like the button rectangles.
    if (!nonClient)
        ClientToScreen(Window(), &p);
    RECT wr{};
    GetWindowRect(Window(), &wr);
    const int x = p.x - wr.left, y = p.y - wr.top;
    const int code = pressedCode_;
    // The pressed state is cleared before the command is sent, because the command may free the
    // provider.
    titleButtonDown_ = false;
    pressedCode_ = 0;
    const TitleBarButton* button = ButtonOf(code);
    // A release outside the button that was pressed cancels it. So pressing close, moving off and
    // releasing sends nothing.
    if (!button || !Inside(button->Rect, x, y)) {
        ClearHover();
        return;
    }
    const auto alive = alive_;
    const HWND w = Window();
    const bool zoomed = IsZoomed(w), iconic = IsIconic(w);
    switch (code) {
    case HTMINBUTTON:
        SendMessageW(w, WM_SYSCOMMAND, iconic ? SC_RESTORE : SC_MINIMIZE, 0);
        break;
    case HTMAXBUTTON:
        SendMessageW(w, WM_SYSCOMMAND, zoomed || iconic ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    case HTCLOSE:
        // The close button is put back to normal before the close, in case the form only hides.
        system_[tbClose].State = 0;
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case HTHELP:
        SendMessageW(w, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        RepaintFrame();
        break;
    case htMDIClose:
    case htMDIRestore:
    case htMDIMinimize:
        // These act on the maximized MDI child, not on this form. Nothing is sent when no child is
        // maximized.
        if (TCustomForm* child = MaximizedMDIChild())
            SendMessageW(child->Handle(), WM_SYSCOMMAND,
                         code == htMDIClose ? SC_CLOSE : code == htMDIRestore ? SC_RESTORE : SC_MINIMIZE, 0);
        break;
    default:
        if (TsTitleButton* u = UserButtonOf(code); u && u->OnMouseUp)
            u->OnMouseUp(u, TMouseButton::mbLeft, 0, p.x, p.y);
        break;
    }
    // The command may have freed the form and this provider with it.
    if (*alive)
        ClearHover();
}

void TsSkinProvider::OnNCDoubleClick(TMessage& m) {
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    const HWND w = Window();
    const TvkTitleRules r = Rules();
    // The caption's double click toggles maximize only when close is visible, and either maximize
    // is allowed or restore is allowed while the form is maximized.
    if (m.WParam == HTCAPTION && r.VisibleClose && (r.EnabledMax || (r.EnabledRestore && IsZoomed(w)))) {
        SendMessageW(w, WM_SYSCOMMAND, IsZoomed(w) || IsIconic(w) ? SC_RESTORE : SC_MAXIMIZE, 0);
        return;
    }
    if (IsIconic(w)) {
        SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    // A double click on the icon closes the form.
    if (m.WParam == HTSYSMENU) {
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    CallOld(m);
}

void TsSkinProvider::OnSysCommand(TMessage& m) {
    // The low four bits of a WM_SYSCOMMAND value are masked off before the command is compared.
    const UINT command = UINT(m.WParam & 0xFFF0);
    // Alt+Space arrives as SC_KEYMENU with a space in LParam, and it opens the skinned menu below
    // the icon.
    if (command == SC_KEYMENU && m.LParam == ' ' && drawNonClientArea_) {
        DropSystemMenuBelowIcon();
        return;
    }
    if ((command == SC_MOVE || command == SC_SIZE) && !tracker_.Active()) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // A keyboard move or size starts the tracker at the cursor. A size starts from the
        // bottom-right corner.
        if (StartTracking(command == SC_MOVE ? HTCAPTION : HTBOTTOMRIGHT, cursor))
            return;
    }
    const auto alive = alive_;
    CallOld(m);
    if (!*alive)
        return;
    const bool stateCommand =
        command == SC_MINIMIZE || command == SC_MAXIMIZE || command == SC_RESTORE || command == SC_CLOSE;
    if (form_->FormStyle() == TFormStyle::fsMDIChild) {
        // Its MDI form's bar shows or drops the child's buttons.
        if (stateCommand)
            RefreshMDIMainFrame();
        return;
    }
    if (command == SC_MINIMIZE) {
        // A minimized form's image is dropped. A maximize or restore changes the frame, so the
        // region and image are rebuilt.
        skinData_->EmptyCache();
    } else if (command == SC_MAXIMIZE || command == SC_RESTORE) {
        ClearHover();
        regionChanged_ = true;
        skinData_->BackgroundChanged = true;
        RebuildRegion(false);
        RepaintFrame();
    }
}

void TsSkinProvider::OnGetMinMaxInfo(TMessage& m) {
    const auto alive = alive_;
    CallOld(m);
    // Only top-level forms with a frame that is drawn here get adjusted sizes. MDI children and
    // parented forms keep the previous procedure's values.
    if (!*alive || !drawNonClientArea_ || form_->Parent() || form_->FormStyle() == TFormStyle::fsMDIChild)
        return;
    const HWND w = Window();
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    if (!(style & (WS_BORDER | WS_THICKFRAME)))
        return;
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!info || !GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    const int border = Metrics().FrameWidth;
    const RECT& work = mi.rcWork;
    // Positions are relative to the monitor; the frame lies outside the work area.
    info->ptMaxPosition = POINT{work.left - mi.rcMonitor.left - border, work.top - mi.rcMonitor.top - border};
    info->ptMaxSize = POINT{work.right - work.left + 2 * border, work.bottom - work.top + 2 * border};
}

void TsSkinProvider::OnWindowPosChanging(TMessage& m) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
    const HWND w = Window();
    // Snapping applies only to real moves of a showing window that is not maximized.
    if (!ScreenSnap || !pos || (pos->flags & SWP_NOMOVE) || !Showing() || IsZoomed(w))
        return;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    RECT wr{};
    GetWindowRect(w, &wr);
    const int cx = (pos->flags & SWP_NOSIZE) ? wr.right - wr.left : pos->cx;
    const int cy = (pos->flags & SWP_NOSIZE) ? wr.bottom - wr.top : pos->cy;
    const TvkSkin* skin = skinData_->Skin();
    // The skin's AlignOffset moves the right and bottom snap lines inward.
    const int extra = skin ? skin->SkinData.AlignOffset : 0;
    const RECT& a = mi.rcWork;
    const int b = SnapBuffer;
    // Right and bottom first, so the left and top edges win.
    if (std::abs(pos->x + cx + extra - a.right) < b)
        pos->x = a.right - cx - extra;
    if (std::abs(pos->y + cy + extra - a.bottom) < b)
        pos->y = a.bottom - cy - extra;
    if (std::abs(pos->x - a.left) < b)
        pos->x = a.left;
    if (std::abs(pos->y - a.top) < b)
        pos->y = a.top;
}

void TsSkinProvider::OnSetText(TMessage& m) {
    if (!Showing() || !drawNonClientArea_ || form_->HasState(csLoading)) {
        CallOld(m);
        return;
    }
    HideButtonGlow();
    // The platform draws its own caption on a text change: a window that
    // never paints keeps the skinned title on the screen meanwhile. A
    // maximized MDI child's title is shown in its MDI form's.
    const HWND w = Window();
    const bool maximizedChild = form_->FormStyle() == TFormStyle::fsMDIChild && IsZoomed(w);
    const HWND titled = maximizedChild ? GetAncestor(w, GA_ROOT) : w;
    std::unique_ptr<TvkCaptionCover> cover;
    // The cover is made only when redraw is not locked and the titled window is visible. It is
    // released right after the previous procedure.
    if (redrawLockCount_ == 0 && titled && IsWindowVisible(titled))
        cover = std::make_unique<TvkCaptionCover>(titled, CaptionCoverArea(titled));
    const auto alive = alive_;
    CallOld(m);
    cover.reset();
    if (*alive)
        RepaintFrame();
}

void TsSkinProvider::OnSetIcon(TMessage& m) {
    // A WParam of 0, ICON_SMALL, goes straight to the previous procedure.
    if (!Showing() || !drawNonClientArea_ || form_->HasState(csLoading) || !m.WParam) {
        CallOld(m);
        return;
    }
    // Redraw is turned off around the change only when nobody else has it off, so an outer lock is
    // not undone here.
    const bool hold = redrawLockCount_ == 0;
    const auto alive = alive_;
    if (hold)
        CallOld(WM_SETREDRAW, FALSE, 0);
    CallOld(m);
    if (!*alive)
        return;
    if (hold)
        CallOld(WM_SETREDRAW, TRUE, 0);
    RepaintFrame();
}

TRect TsSkinProvider::CaptionCoverArea(HWND titled) const {
    RECT wr{};
    GetWindowRect(titled, &wr);
    RECT client{};
    GetClientRect(titled, &client);
    // The client rectangle is moved to screen coordinates, so both rectangles share an origin.
    MapWindowPoints(titled, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Everything above the client area: the title and, with a menu, its bar.
    return Rect(wr.left, wr.top, wr.right, std::max(int(wr.top) + 1, int(client.top)));
}

void TsSkinProvider::OnQueryEndSession(TMessage& m) {
    // Ticks still waiting are handed over so timers can finish; a handler
    // that never ends holds the end of the session up for the bound only.
    SetSessionEnding(true);
    const auto alive = alive_;
    // The wait is limited to kSessionEndWait. The provider may be gone afterwards.
    PumpWhileThreadedTimersRun(kSessionEndWait);
    if (!*alive) {
        m.Result = TRUE; // a form gone meanwhile has no objection
        return;
    }
    CallOld(m);
}

void TsSkinProvider::ForwardMouseWheel(TMessage& m) {
    // A wheel sent back by a control while one is being served is dropped here.
    if (forwardingWheel)
        return;
    const POINT at{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // The innermost windowed control under the point; a scroll box takes
    // the turn for everything inside it.
    TWinControl* target = form_;
    // The search goes one child window deeper at a time, skipping invisible and disabled ones. It
    // stops at a scroll box or where no VCL control owns the window.
    while (!dynamic_cast<TScrollBox*>(target)) {
        POINT local = at;
        ScreenToClient(target->Handle(), &local);
        const HWND child = ChildWindowFromPointEx(target->Handle(), local, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        TWinControl* inner = child && child != target->Handle() ? TWinControl::FindControl(child) : nullptr;
        if (!inner)
            break;
        target = inner;
    }
    // The form itself is never a target, since it already had the message.
    if (target == form_ || !target->Enabled())
        return;
    forwardingWheel = true;
    // The guard clears the flag even when DoMouseWheel throws.
    struct TReset {
        ~TReset() { forwardingWheel = false; }
    } reset;
    // Result 1 tells the sender the wheel was handled.
    if (target->DoMouseWheel(KeysToShiftState(LOWORD(m.WParam)), GET_WHEEL_DELTA_WPARAM(m.WParam), TPoint{at.x, at.y}))
        m.Result = 1;
}

// ================================================================ title buttons

bool TsSkinProvider::IsButtonCode(int code) const {
    switch (code) {
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        return true;
    case htMDIClose:
    case htMDIRestore:
    case htMDIMinimize:
        // An MDI button code counts only while that button's State is not negative.
        return mdi_[std::size_t(code == htMDIClose ? mbClose : code == htMDIRestore ? mbRestore : mbMin)].State >= 0;
    default:
        // User buttons take codes from htUserButton up. With three buttons, htUserButton+2 is
        // valid and htUserButton+3 is not.
        return code >= htUserButton && code < htUserButton + titleButtons_->Count();
    }
}

TsTitleButton* TsSkinProvider::UserButtonOf(int code) {
    const int index = code - htUserButton;
    if (index < 0 || index >= titleButtons_->Count())
        return nullptr;
    TsTitleButton* u = titleButtons_->Button(index);
    // Hidden or disabled user buttons give nullptr, so they cannot become hot or pressed.
    return u->Visible() && u->Enabled() ? u : nullptr;
}

TitleBarButton* TsSkinProvider::ButtonOf(int code) {
    switch (code) {
    case HTMINBUTTON:
        return &system_[tbMin];
    case HTMAXBUTTON:
        return &system_[tbMax];
    case HTCLOSE:
        return &system_[tbClose];
    case HTHELP:
        return &system_[tbHelp];
    case htMDIClose:
        return &mdi_[mbClose];
    case htMDIRestore:
        return &mdi_[mbRestore];
    case htMDIMinimize:
        return &mdi_[mbMin];
    default:
        if (TsTitleButton* u = UserButtonOf(code))
            return &u->Bar;
        return nullptr;
    }
}

void TsSkinProvider::SetHot(int code) {
    if (code == hotHitCode_)
        return;
    // States are: negative for unavailable, 0 for normal, 1 for hot and 2 for pressed. Only a
    // positive state is reset, so an unavailable button stays that way.
    if (TitleBarButton* old = ButtonOf(hotHitCode_); old && old->State > 0)
        old->State = 0;
    hotHitCode_ = code;
    if (TitleBarButton* now = ButtonOf(code); now && now->State >= 0)
        now->State = 1;
    // Moving onto another code drops any press, so a release away from it does nothing.
    titleButtonDown_ = false;
    ShowButtonHint(UserButtonOf(code));
    ShowButtonGlow(code);
    // The buttons are repainted at once, not when the next paint comes.
    RepaintTitleButtonsNow();
}

void TsSkinProvider::HideButtonGlow() {
    if (glowHandle_ >= 0)
        GlowWindows().HideGlow(std::exchange(glowHandle_, -1));
}

void TsSkinProvider::ShowButtonGlow(int code) {
    HideButtonGlow();
    const TvkSkin* skin = skinData_->Skin();
    RoZiroVudediz* manager = skinData_->SkinManager();
    const TitleBarButton* b = ButtonOf(code);
    // A glow needs the manager's permission, a top-level form, a button that is exactly hot, and a
    // valid mask image.
    if (!skin || !manager || !manager->Effects.AllowGlowing || form_->Parent() || !b || b->State != 1 ||
        !skin->IsValidMaskIndex(b->ImageIndex))
        return;
    const TsSkinData& d = skin->SkinData;
    const auto [glow, margin] = code == HTCLOSE       ? std::pair{d.BIconCloseGlow, d.BIconCloseGlowMargin}
                                : code == HTMAXBUTTON ? std::pair{d.BIconMaxGlow, d.BIconMaxGlowMargin}
                                : code == HTMINBUTTON ? std::pair{d.BIconMinGlow, d.BIconMinGlowMargin}
                                                      : std::pair<std::int16_t, std::int16_t>{0, 0};
    // Only close, maximize and minimize carry glow values. Every other code gets 0 and shows none.
    if (glow <= 0)
        return;
    RECT wr{};
    GetWindowRect(Window(), &wr);
    TRect onScreen = b->Rect;
    onScreen.Offset(wr.left, wr.top);
    // The image's own glow: "BICONCLOSEGLOW" for "BICONCLOSE", and so on.
    const std::string base = skin->Masks[std::size_t(b->ImageIndex)].KeyName + "GLOW";
    glowHandle_ = GlowWindows().ShowGlowWindow(onScreen, Rect(0, 0, onScreen.Width(), onScreen.Height()), "GLOBALINFO",
                                               manager, Window(), margin, base);
}

void TsSkinProvider::ShowButtonHint(TsTitleButton* button) {
    // An empty short hint, including when there is no button, hides any hint that is showing.
    const std::string text = button ? GetShortHint(button->Hint()) : std::string();
    if (text.empty()) {
        if (hint_)
            hint_->ReleaseHandle();
        return;
    }
    if (!hint_)
        hint_ = std::make_unique<THintWindow>(nullptr);
    constexpr int kHintWidthLimit = 800;
    TRect r = hint_->CalcHintRect(kHintWidthLimit, text);
    POINT cursor{};
    GetCursorPos(&cursor);
    // The hint sits 8 pixels right of and 16 below the cursor.
    r.Offset(cursor.x + 8, cursor.y + 16);
    // Kept inside the work area of the monitor under the cursor.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &mi)) {
        // An overflow past the right or bottom is shifted back first. Then a shortfall at the left
        // or top is shifted forward, so the top-left stays visible for a hint wider than the area.
        // With the cursor at x 1900, a 200-wide hint and a work right of 1920, it moves from
        // 1908..2108 to 1720..1920.
        r.Offset(std::min(0, int(mi.rcWork.right - r.Right)), std::min(0, int(mi.rcWork.bottom - r.Bottom)));
        r.Offset(std::max(0, int(mi.rcWork.left - r.Left)), std::max(0, int(mi.rcWork.top - r.Top)));
    }
    hint_->ActivateHint(r, text);
}

void TsSkinProvider::Press(int code) {
    TitleBarButton* b = ButtonOf(code);
    if (!b || b->State < 0)
        return;
    const TvkTitleRules r = Rules();
    // Maximize can be pressed when it is allowed, or as restore when the form is maximized and
    // restore is allowed.
    if (code == HTMAXBUTTON && !r.EnabledMax && !(IsZoomed(Window()) && r.EnabledRestore))
        return;
    if (code == HTMINBUTTON && !r.EnabledMin && !r.EnabledRestore)
        return;
    // The MDI restore button works only for a maximized child that has a maximize icon.
    if (code == htMDIRestore) {
        const TCustomForm* child = MaximizedMDIChild();
        if (!child || !(child->BorderIcons() & biMaximize))
            return;
    }
    // Any other hot button goes back to normal, so only one button is highlighted.
    if (TitleBarButton* old = ButtonOf(hotHitCode_); old && old != b && old->State > 0)
        old->State = 0;
    hotHitCode_ = code;
    b->State = 2;
    titleButtonDown_ = true;
    // pressedCode_ tells OnButtonUp which button the release must land on.
    pressedCode_ = code;
    RepaintTitleButtonsNow();
}

void TsSkinProvider::ClearHover() {
    bool changed = false;
    const auto rest = [&changed](TitleBarButton& b) {
        if (b.State > 0) {
            b.State = 0;
            changed = true;
        }
    };
    for (TitleBarButton& b : system_)
        rest(b);
    for (TitleBarButton& b : mdi_)
        rest(b);
    // User buttons are reset too, including hidden or disabled ones.
    for (int i = 0; i < titleButtons_->Count(); ++i)
        if (TitleBarButton& b = titleButtons_->Button(i)->Bar; b.State > 0) {
            b.State = 0;
            changed = true;
        }
    hotHitCode_ = 0;
    titleButtonDown_ = false;
    pressedCode_ = 0;
    ShowButtonHint(nullptr);
    HideButtonGlow();
    // The hint and glow go in every case. A repaint happens only when some state actually changed.
    if (changed && Skinned() && Showing())
        RepaintTitleButtonsNow();
}

void TsSkinProvider::ShowSystemMenu(int x, int y) {
    // The platform's menu is used only when there is a RoZiroVudediz and it reports that popups
    // are not skinned. Without one, the skinned menu is used.
    if (const RoZiroVudediz* manager = skinData_->SkinManager(); manager && !manager->SkinnedPopups()) {
        ShowPlatformSystemMenu(x, y);
        return;
    }
    TsSystemMenu& menu = SystemMenu();
    // The menu is rebuilt and refreshed before the skin list and painter are applied, so these
    // work on the current items.
    menu.Rebuild();
    menu.Refresh();
    menu.UpdateSkinList(skinData_->SkinManager(), MakeSkinMenu);
    if (IvkMenuPainter* painter = ManagerLinks().MenuPainter)
        painter->PreparePopup(&menu);
    menu.Popup(x, y);
}

void TsSkinProvider::DropSystemMenuBelowIcon() {
    const HWND w = Window();
    const TvkFrameMetrics metrics = Metrics();
    int x = 0, y = 0;
    if (form_->FormStyle() == TFormStyle::fsMDIChild) {
        // Below the child's own title, inside its MDI form.
        POINT origin{0, 0};
        // The client origin less one frame width gives the child's left edge on the screen. The y
        // value lies below its caption. With an origin of (208,131), a frame of 8 and a caption of
        // 23, the menu opens at (200,150).
        ClientToScreen(w, &origin);
        x = origin.x - metrics.FrameWidth;
        y = origin.y - metrics.FrameWidth + metrics.CaptionHeight + 4;
    } else {
        RECT wr{};
        GetWindowRect(w, &wr);
        x = wr.left + TitleIconRect(Scene()).Left;
        y = wr.top + metrics.TitleBottom();
    }
    const RoZiroVudediz* manager = skinData_->SkinManager();
    if (manager && !manager->SkinnedPopups()) {
        // The platform's menu opens in a loop of its own: what the click
        // started (a repaint, a double click's first half) is let through
        // first, and a form that began to update meanwhile opens nothing.
        const auto alive = alive_;
        const DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < kSystemMenuDelayMs) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // WM_QUIT is posted again, so the application's own loop still ends.
                    PostQuitMessage(int(msg.wParam));
                    return;
                }
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            // If a message dispatched in the loop freed the form, the menu is not opened.
            if (!*alive)
                return;
            Sleep(5);
        }
        if (skinData_->Updating || (skinData_->SkinStateFlags & ssUpdatingAnnounced))
            return;
    }
    ShowSystemMenu(x, y);
}

void TsSkinProvider::ShowPlatformSystemMenu(int x, int y) {
    const HWND w = Window();
    // A form without a window, or without a system menu, shows nothing.
    const HMENU menu = w ? GetSystemMenu(w, FALSE) : nullptr;
    if (!menu)
        return;
    const TvkTitleRules r = Rules();
    const bool normal = !IsZoomed(w) && !IsIconic(w);
    // The platform repaints its caption when its menu changes: the form is
    // not visible to it while the items are set.
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    // WS_VISIBLE is cleared in the style directly, not through ShowWindow, and the old style is
    // restored once the items are set.
    SetWindowLongPtrW(w, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
    const auto enable = [menu](UINT command, bool on) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, r.EnabledRestore && !normal);
    enable(SC_MOVE, r.MoveItemEnabled);
    enable(SC_SIZE, normal && r.SizeItemEnabled);
    enable(SC_MINIMIZE, r.EnabledMin);
    enable(SC_MAXIMIZE, r.EnabledMax);
    enable(SC_CLOSE, r.VisibleClose);
    SetWindowLongPtrW(w, GWL_STYLE, style);
    const auto alive = alive_;
    // TPM_RETURNCMD returns the chosen command instead of sending it, and 0 means the menu was
    // dismissed. The command is posted, so it runs after the menu has closed, and only if the form
    // is still alive.
    const UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, w, nullptr));
    if (command && *alive)
        PostMessageW(w, WM_SYSCOMMAND, command, 0);
}

} // namespace vk
