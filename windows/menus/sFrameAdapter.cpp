/*
 * Skins a frame of the component layer by hooking its window procedure, so each message passes
 * through WndProc and Dispatch before the frame's previous procedure. Skin commands set, refresh
 * or drop the skin data and pass the command on to the frame's controls. Erasing paints the
 * frame's section over its parent's background into a cache and copies it out. Popup menus owned
 * by the frame are prepared whenever skinning changes or a context menu may show. Scroll bars are
 * wrapped once, when an auto-scrolling frame is created while skinned.
 */
#include "windows/menus/sFrameAdapter.h"

#include "framework/sMessages.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "windows/menus/sSkinMenus.h"
#include "windows/wrappers/vkWrappers.h"

namespace vk {

TsFrameAdapter::TsFrameAdapter(TComponent* owner) : TComponent(owner) {
    frame_ = dynamic_cast<TCustomFrame*>(owner);
    // The adapter works only as a component owned by the frame it skins.
    if (!frame_)
        throw EInvalidOperation("TsFrameAdapter adapter must be placed on the handled frame");
    skinData_ = std::make_unique<TsCommonData>(frame_, true);
    skinData_->ControlKind = kFrameAdapterKind;
    UseDefaultSection();
    // From here on the frame's messages reach WndProc, so the skin data and section are set up
    // before the hook.
    hook_ = std::make_unique<TvkWindowHook>(static_cast<TControl*>(frame_), TWndMethod::Of<&TsFrameAdapter::WndProc>(this));
    AfterConstruction();
}

TsFrameAdapter::~TsFrameAdapter() {
    // The members are released in the order scroll wrapper, hook, skin data, so the data WndProc
    // reads is freed last.
    Destroying();
    scrollWrapper_.reset();
    hook_.reset();
    skinData_.reset();
}

void TsFrameAdapter::UseDefaultSection() {
    const std::string& section = skinData_->SkinSection();
    // Example: a section left empty or "UNKNOWN" becomes "GROUPBOX", and any other name stays as
    // it is.
    if (section.empty() || section == "UNKNOWN")
        skinData_->SetSkinSection("GROUPBOX");
}

void TsFrameAdapter::AfterConstruction() {
    // Indexes are read now when there is no window yet or when the frame is already skinned.
    if (!frame_->HandleAllocated() || skinData_->IsSkinnedNow())
        skinData_->RefreshIndexes();
}

void TsFrameAdapter::Loaded() {
    TComponent::Loaded();
    // An unskinned frame leaves its indexes and popups as they are after loading.
    if (!skinData_->IsSkinnedNow(true))
        return;
    skinData_->RefreshIndexes();
    PreparePopups();
}

void TsFrameAdapter::PreparePopups() {
    RoZiroVudediz* manager = skinData_->SkinManager();
    if (!manager || !manager->SkinnedPopups())
        return;
    // Only popup menus owned directly by the frame are prepared, each told whether skinning is on
    // now.
    for (int i = 0; i < frame_->ComponentCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupMenu*>(frame_->Components(i)))
            SkinableMenus().PreparePopupMenu(popup, skinData_->IsSkinnedNow(true));
}

void TsFrameAdapter::RepaintWithChildren() {
    skinData_->BackgroundChanged = true;
    if (frame_->HandleAllocated())
        RedrawWindow(frame_->Handle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool TsFrameAdapter::HandleSkinCommand(TMessage& m) {
    const RoZiroVudediz* manager = skinData_->SkinManager();
    // A command carrying no RoZiroVudediz, or carrying this frame's own, applies here; a command
    // for another one is consumed with no effect.
    const bool own = !m.LParam || reinterpret_cast<const RoZiroVudediz*>(m.LParam) == manager;
    switch (CommandOf(m)) {
    case SkinCommand::SetNewSkin:
        if (!own)
            return true;
        // A new skin reaches the controls before this frame's data, whereas a refresh updates the
        // data first.
        BroadcastToControls(frame_, m);
        skinData_->HandleSkinCommand(m);
        PreparePopups();
        RepaintWithChildren();
        return true;
    case SkinCommand::RefreshSkin:
        if (!own)
            return true;
        skinData_->HandleSkinCommand(m);
        BroadcastToControls(frame_, m);
        PreparePopups();
        RepaintWithChildren();
        return true;
    case SkinCommand::RemoveSkin:
        if (!own)
            return true;
        // Scroll bars wrapped for the skin are dropped with it, and SWP_FRAMECHANGED then makes
        // the system recompute the frame's non-client area.
        scrollWrapper_.reset();
        skinData_->HandleSkinCommand(m);
        BroadcastToControls(frame_, m);
        PreparePopups();
        if (frame_->HandleAllocated())
            SetWindowPos(frame_->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RepaintWithChildren();
        return true;
    default:
        // Other commands go to the skin data; a false result there sends the message on to the
        // previous procedure.
        return skinData_->HandleSkinCommand(m);
    }
}

void TsFrameAdapter::EraseBackground(HDC dc) {
    skinData_->PrepareCacheBitmap();
    TvkBitmap* cache = skinData_->Cache();
    // Without a cache image nothing is painted, yet the caller still reports the background as
    // erased.
    if (!cache || cache->Empty())
        return;
    // What shows through the frame may have changed with no word to the
    // frame (its form became active): the image is made on every erase.
    PaintControlSection(*skinData_, ParentCacheInfo(*skinData_), *cache, TPoint{frame_->Left(), frame_->Top()},
                        Rect(0, 0, cache->Width(), cache->Height()), 0);
    skinData_->BackgroundChanged = false;
    const TRect all = Rect(0, 0, cache->Width(), cache->Height());
    // SaveDC and RestoreDC keep the copy from changing the caller's DC state.
    const int saved = SaveDC(dc);
    CopyCacheToDC(frame_, *skinData_, all, 0, 0, false, dc, all);
    RestoreDC(dc, saved);
}

void TsFrameAdapter::Dispatch(TMessage& m) {
    if (IsSkinMessage(m)) {
        if (!HandleSkinCommand(m))
            hook_->CallPrevious(m);
        return;
    }
    // The default section is checked on every message, so a cleared section falls back to
    // "GROUPBOX".
    UseDefaultSection();
    // While the skin data is updating, messages are handled as if the frame were unskinned.
    const bool skinned = skinData_->IsSkinnedNow(true) && !skinData_->Updating;
    switch (m.Msg) {
    case WM_ERASEBKGND:
        if (!skinned)
            break;
        EraseBackground(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return;
    case WM_PRINTCLIENT:
        if (!skinned)
            break;
        skinData_->BackgroundChanged = true;
        // For printing, the image is made anew, and the previous procedure then draws the frame's
        // content on top.
        EraseBackground(reinterpret_cast<HDC>(m.WParam));
        hook_->CallPrevious(m);
        return;
    case WM_SIZE:
    case WM_MOVE:
    case WM_WINDOWPOSCHANGED:
        // A move or resize can change what shows through the frame, so the background is marked as
        // changed and the message goes on.
        skinData_->BackgroundChanged = true;
        break;
    case WM_CONTEXTMENU:
        // Popups are prepared before the frame's own handler shows one.
        PreparePopups();
        break;
    case CM_PARENTCOLORCHANGED:
    case CM_COLORCHANGED:
        // The form behind a see-through frame changed its look (activation).
        hook_->CallPrevious(m);
        if (skinned && frame_->HandleAllocated())
            RedrawWindow(frame_->Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        return;
    default:
        break;
    }
    hook_->CallPrevious(m);
    // Scroll bars are wrapped only once, after the previous procedure has created the window, and
    // only for an auto-scrolling skinned frame.
    if (m.Msg == WM_CREATE && skinned && frame_->AutoScroll() && !scrollWrapper_)
        scrollWrapper_ = WrapScrollBars(ParamsSpeakingFor(frame_->Handle(), *skinData_));
}

void TsFrameAdapter::WndProc(TMessage& m) {
    // The frame's handlers run user code; nothing of it may leave here.
    try {
        Dispatch(m);
    } catch (...) {
        // If a handler fails, the result is 0 and the message counts as handled.
        m.Result = 0;
    }
}

} // namespace vk
