/*
 * Base of the window wrappers. It binds one wrapper to one window of the calling thread, hooks the
 * window, and routes each message through Proc into the virtual WndProc. A wrapper is registered
 * both as a window property and in a process-wide map, and Find accepts it only when the two
 * agree. Painting goes through a cache bitmap held by the skin data: RebuildCache repaints it
 * through PaintBackground and PaintContent when its size changes or BackgroundChanged is set, and
 * CopyCacheTo or PaintFromCache puts it on screen. Attach saves the window's look and applies the
 * skin's; Release restores, unhooks and unregisters. Free deletes at once or, if a message is in
 * progress, when Proc's depth drops to zero.
 */
#include "windows/wrappers/vkMainWnd.h"

#include "framework/sSkinText.h"
#include "framework/sVclUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "framework/vkSkinnedControl.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclText.h"
#include "vcl/vclWinControl.h"

#include <algorithm>
#include <unordered_map>

namespace vk {

namespace {

// Never destroyed: wrappers held by the application's forms leave it while
// the process ends.
std::unordered_map<HWND, TvkMainWnd*>& liveWrappers() {
    static auto& map = *new std::unordered_map<HWND, TvkMainWnd*>;
    return map;
}

// Counts nested TvkBulkRelease scopes; while it is above zero, released windows are neither
// reframed nor redrawn.
int bulkDepth = 0;

// A component that only hosts the skin data of a window without control.
class TvkWindowHost : public TComponent {
    VK_CLASS(TvkWindowHost, TComponent)
public:
    TvkWindowHost() : TComponent(nullptr) {}
};

} // namespace

bool WrappersReleasingInBulk() { return bulkDepth > 0; }
// The scope raises the depth on construction and lowers it on destruction, so nested scopes keep
// bulk mode until the outermost one ends.
TvkBulkRelease::TvkBulkRelease() { ++bulkDepth; }
TvkBulkRelease::~TvkBulkRelease() { --bulkDepth; }
int LiveWrapperCount() { return int(liveWrappers().size()); }

TvkMainWnd* TvkMainWnd::Find(HWND window) {
    if (!window)
        return nullptr;
    auto* claimed = static_cast<TvkMainWnd*>(GetPropW(window, kWrapperProperty));
    const auto& map = liveWrappers();
    const auto it = map.find(window);
    // A property left by a freed wrapper, or one the map does not know, gives null.
    return claimed && it != map.end() && it->second == claimed ? claimed : nullptr;
}

void TvkMainWnd::Free(TvkMainWnd* wrapper) {
    if (!wrapper)
        return;
    // Released while whole: the wrapper's own slots give the window back.
    wrapper->Release();
    // Inside Proc the delete is put off and made by Proc once the outermost message returns, so
    // the running handler never uses freed memory.
    if (wrapper->depth_ > 0) {
        wrapper->freeWhenIdle_ = true;
        return;
    }
    delete wrapper;
}

TvkMainWnd::TvkMainWnd(const TvkWrapParams& params)
    : window_(params.Window), manager_(params.Manager), section_(params.Section), dlgMode_(params.DialogMode),
      recalcFrame_(params.RecalcFrame) {
    // A window without a control gets a stub component as host of its own skin data. Skin data
    // passed in the params is used as given and not owned.
    control_ = TWinControl::FindControl(window_);
    if (params.SkinData) {
        data_ = params.SkinData;
    } else {
        TComponent* host = control_;
        if (!host) {
            hostStub_ = std::make_unique<TvkWindowHost>();
            host = hostStub_.get();
        }
        ownData_ = std::make_unique<TsCommonData>(host, true);
        data_ = ownData_.get();
        if (manager_)
            data_->SetSkinManager(manager_);
    }
}

TvkMainWnd::~TvkMainWnd() { Release(); }

// The wrapper's own manager comes first, then the one in its skin data.
RoZiroVudediz* TvkMainWnd::Manager() const { return manager_ ? manager_ : data_->SkinManager(); }

const TvkSkin* TvkMainWnd::Skin() const {
    RoZiroVudediz* m = Manager();
    return m && m->Active() ? &m->Skin() : nullptr;
}

bool TvkMainWnd::Skinned() const {
    const TvkSkin* skin = Skin();
    // A released wrapper is never skinned, and neither is one whose section index the skin does
    // not know.
    return !destroyed_ && skin && skin->IsValidSectionIndex(data_->SectionIndex);
}

bool TvkMainWnd::Attach() {
    // One wrapper per window, whatever the property says.
    if (attached_ || !window_ || !IsWindow(window_) || liveWrappers().count(window_))
        return false;
    DWORD process = 0;
    // Only windows created by the calling thread are wrapped.
    if (GetWindowThreadProcessId(window_, &process) != GetCurrentThreadId())
        return false;
    attached_ = true;
    // The platform's visual styles would draw over what the skin paints.
    if (section_ != "DIALOG")
        themeOff_ = SetThemeOf(window_, false);
    // An unset or UNKNOWN section takes the one from the params, or a default; a set section only
    // has its indexes refreshed.
    if (data_->SkinSection().empty() || data_->SkinSection() == "UNKNOWN")
        data_->SetSkinSection(section_.empty() ? DefaultSectionOf(*data_) : section_);
    else
        data_->RefreshIndexes();
    // The colours are saved before ApplyParams runs, so they are the control's own and not the
    // skin's.
    SaveParams();
    busy_ = false;
    RereadCaption();
    const TWndMethod target = TWndMethod::Of<&TvkMainWnd::Proc>(this);
    // A control is hooked through its window procedure property, a bare window through
    // subclassing.
    hook_ = control_ ? std::make_unique<TvkWindowHook>(static_cast<TControl*>(control_), target)
                     : std::make_unique<TvkWindowHook>(window_, target);
    if (hook_->Released()) { // the platform refused the subclass
        hook_.reset();
        attached_ = false;
        return false;
    }
    // The wrapper is registered only after the hook succeeded, so a failed attach leaves no trace
    // for Find.
    SetPropW(window_, kWrapperProperty, this);
    liveWrappers()[window_] = this;
    if (control_)
        control_->SetControlStyle(control_->ControlStyle() | csOpaque);
    AfterHook(recalcFrame_);
    if (Skinned())
        ApplyParams();
    return true;
}

void TvkMainWnd::Release() {
    // Release runs once: it does nothing when not attached, already released, or already
    // releasing.
    if (!attached_ || destroyed_ || releasing_)
        return;
    releasing_ = true;
    // On the destroy path the window may already be gone; then the wrapper is only unhooked and
    // unregistered.
    const bool alive = IsWindow(window_) != FALSE;
    // The control's own colours back while the control is still ours to reach.
    if (alive)
        RestoreParams();
    // Once destroyed_ is set, Proc passes every message to the old procedure and Skinned is false.
    destroyed_ = true;
    if (hook_)
        hook_->Release();
    // The property is removed only while it still points at this wrapper.
    if (alive && Find(window_) == this)
        RemovePropW(window_, kWrapperProperty);
    auto& map = liveWrappers();
    if (auto it = map.find(window_); it != map.end() && it->second == this)
        map.erase(it);
    if (!alive)
        return;
    if (themeOff_)
        SetThemeOf(window_, true);
    // A redraw is made only for visible windows and outside bulk release.
    if (!WrappersReleasingInBulk() && IsWindowVisible(window_))
        RedrawAfterRelease();
}

void TvkMainWnd::RedrawAfterRelease() {
    RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TvkMainWnd::CallOld(TMessage& message) {
    // The previous procedure of the hook comes first, then the control's window procedure, then
    // DefWindowProcW.
    if (hook_ && !hook_->Released())
        hook_->CallPrevious(message);
    else if (control_ && !destroyed_)
        control_->WindowProc(message);
    else
        message.Result = DefWindowProcW(window_, message.Msg, message.WParam, message.LParam);
}

LRESULT TvkMainWnd::CallOld(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    CallOld(m);
    return m.Result;
}

void TvkMainWnd::Proc(TMessage& message) {
    // depth_ counts Proc calls nested by messages sent while a message is handled.
    ++depth_;
    try {
        // Destroy messages take their own path even after release, so the previous procedure still
        // sees them.
        if (message.Msg == WM_DESTROY || message.Msg == WM_NCDESTROY)
            OnDestroyMessage(message);
        else if (destroyed_)
            CallOld(message);
        else
            WndProc(message);
    } catch (...) {
        message.Result = 0; // nothing leaves a window procedure
    }
    // The delete is the last step, so nothing touches members after it.
    if (--depth_ == 0 && freeWhenIdle_)
        delete this;
}

void TvkMainWnd::OnDestroyMessage(TMessage& message) {
    // The previous procedure sees the message first, while everything is
    // still in place; then the window is given up.
    CallOld(message);
    try {
        Release();
    } catch (...) {
    }
}

int TvkMainWnd::SkinState() const { return Hot() ? 1 : 0; }

bool TvkMainWnd::Hot() const {
    RoZiroVudediz* m = Manager();
    // Hot means enabled and either the manager's active (mouse-over) window or focused.
    return Enabled() && ((m && m->ActiveControl() == window_) || GetFocus() == window_);
}

void TvkMainWnd::RereadCaption() {
    // The length is clamped to 0..32767 and the buffer holds one more character for the
    // terminator, then shrinks to what was copied. For a caption of two characters the buffer is 3
    // long and ends 2 long.
    const int length = std::clamp(GetWindowTextLengthW(window_), 0, 32767);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window_, text.data(), length + 1)));
    caption_ = Narrow(text);
}

void TvkMainWnd::Invalidate(bool frame) {
    data_->BackgroundChanged = true;
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | (frame ? RDW_FRAME : 0u));
}

void TvkMainWnd::TrackHover() {
    RoZiroVudediz* m = Manager();
    if (!m || !Enabled())
        return;
    RECT r{};
    GetWindowRect(window_, &r);
    POINT p{};
    GetCursorPos(&p);
    const bool inside = PtInRect(&r, p) != FALSE;
    // On entering, the window becomes the manager's active control and asks for one WM_MOUSELEAVE.
    // On leaving, the active control is cleared only if it is this window.
    if (inside && m->ActiveControl() != window_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        TrackMouseEvent(&track); // the hot look ends when the mouse leaves
        m->SetActiveControl(window_);
    }
    else if (!inside && m->ActiveControl() == window_)
        m->SetActiveControl(nullptr);
}

TSize TvkMainWnd::WindowSize() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return TSize{r.right - r.left, r.bottom - r.top};
}

TSize TvkMainWnd::ClientSize() const {
    RECT r{};
    GetClientRect(window_, &r);
    // The client rectangle always starts at 0,0, so its right and bottom are the size.
    return TSize{r.right, r.bottom};
}

TPoint TvkMainWnd::PlaceInParent() const {
    RECT r{};
    GetWindowRect(window_, &r);
    POINT p{r.left, r.top};
    // A window without a parent keeps screen coordinates.
    if (HWND parent = GetParent(window_))
        ScreenToClient(parent, &p);
    return TPoint{p.x, p.y};
}

TCacheInfo TvkMainWnd::ParentBackground() const {
    if (control_ && control_->Parent())
        return ParentCacheInfo(*data_);
    TCacheInfo ci = WindowParentCacheInfo(window_);
    // A parent background that is not ready and still has the key fill colour is painted in the
    // button face colour instead.
    if (!ci.Ready && ci.FillColor == clKeyColor)
        ci.FillColor = ColorToRGB(clBtnFace);
    return ci;
}

void TvkMainWnd::TakeWindowFont(TFont& font) const {
    if (control_) {
        font.Assign(&control_->Font());
        return;
    }
    auto handle = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    // Without a font, or with one that cannot be read, the stock GUI font is used; if even that
    // cannot be read the font is left as it was.
    if (!handle || !GetObjectW(handle, sizeof(lf), &lf))
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!GetObjectW(handle, sizeof(lf), &lf))
        return;
    font.SetName(Narrow(std::wstring(lf.lfFaceName)));
    font.SetHeight(lf.lfHeight);
    font.SetCharset(lf.lfCharSet);
    TFontStyles style = 0;
    // Weights of FW_BOLD and up count as bold.
    if (lf.lfWeight >= FW_BOLD)
        style |= fsBold;
    if (lf.lfItalic)
        style |= fsItalic;
    if (lf.lfUnderline)
        style |= fsUnderline;
    font.SetStyle(style);
}

void TvkMainWnd::WriteText(TvkBitmap& cache, const std::string& text, TRect rect, unsigned flags, bool hot,
                           int section, TRect* measure) const {
    if (text.empty() || cache.Empty())
        return;
    TvkMemoryDC dc(cache);
    TCanvas canvas;
    canvas.SetHandle(dc.Handle());
    TakeWindowFont(canvas.Font());
    // With measure given, only the bounding rectangle is computed through DT_CALCRECT and nothing
    // is drawn.
    if (measure) {
        RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
        const std::wstring wide = Widen(text);
        HGDIOBJ old = SelectObject(dc.Handle(), canvas.Font().Handle());
        DrawTextW(dc.Handle(), wide.c_str(), int(wide.size()), &r, flags | DT_CALCRECT);
        SelectObject(dc.Handle(), old);
        *measure = Rect(r.left, r.top, r.right, r.bottom);
    } else {
        // A negative section stands for the window's own section.
        WriteSectionText(canvas, text, Enabled(), Manager(), hot, section >= 0 ? section : data_->SectionIndex, flags,
                         rect);
    }
    // The canvas lets go of the handle before the memory DC is destroyed.
    canvas.SetHandle(nullptr);
}

void TvkMainWnd::PaintDisabled(TvkBitmap& cache) {
    // The window's control tells how it looks disabled; a window of no
    // control of ours fades.
    std::uint8_t kinds = std::uint8_t(dkBlendedBit);
    if (!destroyed_)
        SendSkinCommand(window_, SkinCommand::GetDisabledKind, LPARAM(&kinds));
    if (kinds & dkBlendedBit)
        PaintDisabledLook(cache, dkBlended, ColorToRGB(clBtnFace), PlaceInParent(), ParentBackground());
    if (kinds & dkGrayedBit)
        PaintDisabledLook(cache, dkGrayed, ColorToRGB(clBtnFace), PlaceInParent(), ParentBackground());
}

void TvkMainWnd::PaintBackground(TvkBitmap& cache, int state) {
    const TPoint place = PlaceInParent();
    PaintControlSection(*data_, ParentBackground(), cache, place, Rect(0, 0, cache.Width(), cache.Height()), state);
}

TvkBitmap* TvkMainWnd::RebuildCache(bool always) {
    const TSize size = CacheSize();
    if (!data_->Cache())
        data_->PrepareCacheBitmap();
    TvkBitmap* cache = data_->Cache();
    if (!cache)
        return nullptr;
    // A size change forces a repaint; negative sizes become 0. Example: a window grown from 100x24
    // to 120x24 is resized and repainted even when BackgroundChanged is false.
    if (cache->Width() != size.cx || cache->Height() != size.cy) {
        cache->SetSize(std::max(0, size.cx), std::max(0, size.cy), TPixelFormat::pf32bit);
        always = true;
    }
    // An empty cache comes back unpainted.
    if (cache->Empty() || !(always || data_->BackgroundChanged))
        return cache;
    const int state = SkinState();
    PaintBackground(*cache, state);
    PaintContent(*cache, state);
    data_->BackgroundChanged = false;
    return cache;
}

void TvkMainWnd::CopyCacheTo(HDC dc) {
    TvkBitmap* cache = data_->Cache();
    if (!cache || cache->Empty())
        return;
    const TRect all = Rect(0, 0, cache->Width(), cache->Height());
    if (control_) {
        // With a control, its non-windowed children are painted over the cache as well.
        CopyCacheToDC(control_, *data_, all, 0, 0, false, dc, all);
        PaintGraphicChildren(dc, control_, true, true);
    } else
        CopyCacheToWindowDC(window_, *cache, all, 0, 0, dc, all, Skin());
}

bool TvkMainWnd::PaintFromCache(TMessage& message) {
    // False leaves the paint message to the caller, as does an animation in progress without a
    // print target or a given DC.
    if (!Skinned() || data_->Updating)
        return false;
    HDC given = reinterpret_cast<HDC>(message.WParam);
    if (AnimationInProgress && !data_->PrintTarget && !given)
        return false;
    // A given DC or WM_PRINTCLIENT paints into that DC; otherwise the update region is painted
    // between BeginPaint and EndPaint.
    if (message.Msg == WM_PRINTCLIENT || given) {
        data_->BackgroundChanged = true;
        RebuildCache(true);
        CopyCacheTo(given);
    } else {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(window_, &ps);
        if (dc) {
            data_->BackgroundChanged = true;
            RebuildCache(true);
            CopyCacheTo(dc);
        }
        EndPaint(window_, &ps);
    }
    message.Result = 0;
    return true;
}

void TvkMainWnd::PassOnToChildren(TMessage& m) {
    // A skinned container passes the skin-wide commands on to its children
    // itself: the broadcasts stop at it.
    if (destroyed_ || !AcceptSkinCommand(m))
        return;
    switch (CommandOf(m)) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::StopFade:
    case SkinCommand::SectionChanged:
        break;
    default:
        return;
    }
    // The result is saved and restored so the children's answers do not overwrite this window's
    // answer.
    const LRESULT result = m.Result;
    if (control_)
        BroadcastToControls(control_, m);
    else
        BroadcastToChildWindows(window_, m);
    m.Result = result;
}

bool TvkMainWnd::HandleSkinCommand(TMessage& m) {
    if (!AcceptSkinCommand(m)) {
        // A command that is not accepted is answered with 0 and goes no further.
        m.Result = 0;
        return true;
    }
    RoZiroVudediz* serving = Manager();
    // LParam names the sending manager; set, remove and refresh are obeyed only when it is the one
    // serving this wrapper.
    const bool fromServing = reinterpret_cast<RoZiroVudediz*>(m.LParam) == serving;
    switch (CommandOf(m)) {
    case SkinCommand::IsSkinned:
        m.Result = 1;
        return true;
    case SkinCommand::SetNewSkin:
        if (fromServing) {
            data_->HandleSkinCommand(m);
            data_->BackgroundChanged = true;
            if (Skinned())
                ApplyParams();
        }
        return true;
    case SkinCommand::RemoveSkin:
        if (fromServing)
            RestoreParams();
        return true;
    case SkinCommand::RefreshSkin:
        if (fromServing) {
            data_->BackgroundChanged = true;
            data_->Updating = false;
            if (Skinned())
                ApplyParams();
            if (Visible())
                RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
        }
        return true;
    case SkinCommand::FinishUpdate:
        if (data_->Updating) {
            data_->Updating = false;
            RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        return true;
    case SkinCommand::QueryUpdating:
        m.Result = data_->Updating ? 1 : 0;
        return true;
    case SkinCommand::GetBackgroundColor:
        // The old procedure still gets the message, but the answer is replaced by the skin's
        // background colour.
        CallOld(m);
        m.Result = LRESULT(BackgroundColor(*data_, 0, window_));
        return true;
    case SkinCommand::PrepareCache:
        RebuildCache(true);
        m.Result = 1;
        return true;
    case SkinCommand::GetBackground:
        if (auto* info = SkinCommandPointer<TvkBackgroundInfo>(m)) {
            RebuildCache(false);
            AnswerBackground(*data_, *info, 0, window_);
        }
        return true;
    case SkinCommand::GetApplication:
        m.Result = reinterpret_cast<LRESULT>(&Application());
        return true;
    case SkinCommand::ForceMouseEnter:
    case SkinCommand::ForceMouseLeave:
        data_->Updating = false;
        Invalidate(true);
        return true;
    default:
        // Other commands go to the skin data, and when it does not handle one, WndProc passes it
        // to the old procedure.
        return data_->HandleSkinCommand(m);
    }
}

void TvkMainWnd::WndProc(TMessage& m) {
    if (IsSkinMessage(m)) {
        // A skin message is answered or passed to the old procedure, and then forwarded to
        // children when it is skin-wide.
        if (!HandleSkinCommand(m))
            CallOld(m);
        PassOnToChildren(m);
        return;
    }
    switch (m.Msg) {
    case WM_SIZE:
    case WM_UPDATEUISTATE:
        data_->BackgroundChanged = true;
        break;
    case WM_SETTEXT:
        // The caption is reread after the old procedure has stored the new text.
        CallOld(m);
        if (destroyed_)
            return;
        RereadCaption();
        data_->BackgroundChanged = true;
        return;
    case WM_CONTEXTMENU:
        // The popup menu is prepared before the old procedure shows it.
        if (IvkMenuPainter* painter = ManagerLinks().MenuPainter; painter && control_ && control_->PopupMenu())
            painter->PreparePopup(control_->PopupMenu());
        break;
    case WM_MOUSEMOVE:
        CallOld(m);
        if (!destroyed_)
            TrackHover();
        return;
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
        // The old procedure sees the leave first; then the active control is cleared only if it is
        // still this window.
        CallOld(m);
        if (RoZiroVudediz* manager = Manager(); !destroyed_ && manager && manager->ActiveControl() == window_)
            manager->SetActiveControl(nullptr);
        return;
    default:
        break;
    }
    CallOld(m);
}

} // namespace vk
