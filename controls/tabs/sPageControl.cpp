/*
 * A skinned page control built around a shared tab logic object. The logic receives every window
 * message except the control's own close request, and passes what it does not handle to the base
 * class's procedure. It calls back through TabSkinOf, TabCloses and CloseTab to learn each tab's
 * skin, whether the tab closes, and to close a tab. Without a skin, a page's close button goes
 * through RequestClose, which posts a message that WndProc turns into ClosePending and then
 * CloseTab. A page change makes its blend in CanChange, before the change, and starts it in
 * Change, after it.
 */
#include "controls/tabs/sPageControl.h"

#include "controls/tabs/sTabBtn.h"
#include "controls/tabs/vkPageBlend.h"
#include "framework/sVclUtils.h"
#include "skin/win32/sSkinManager.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace vk {
namespace {

// Posted to itself: a page's close button asked for the page to close once
// the button's click is over.
constexpr UINT kCloseRequest = WM_APP + 0x1A0;

} // namespace

TsPageControl::TsPageControl(TComponent* owner)
    : TsSkinned<TPageControl>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TPageControl>::WndProc(m); }) {
    SkinData()->ControlKind = 141;
}

TsPageControl::~TsPageControl() {
    // The blend was made on this control; it is released here, while the control is still whole,
    // rather than later with the members.
    blend_.reset();
    // The pages' close buttons stand on this control: they go before it does.
    for (int i = 0; i < PageCount(); ++i)
        if (auto* sheet = dynamic_cast<TsTabSheet*>(Pages(i)))
            sheet->ShowCloseButton(false, TRect{});
}

void TsPageControl::SetShowCloseBtns(bool value) {
    logic_.Painter().SetShowCloseBtns(value);
    // The painter only covers the buttons drawn into the skinned image; the pages' own button
    // controls, used without a skin, are shown or hidden here.
    UpdateCloseButtons();
}

void TsPageControl::SetShowFocus(bool value) {
    logic_.Painter().ShowFocus = value;
    // The focus frame is drawn into the cached image, so the cache must be rebuilt before the
    // change shows.
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

TvkBitmap* TsPageControl::FreshCache() {
    TsCtrlSkinData& data = *SkinData();
    if (!Skinned())
        return nullptr;
    // A cache that exists but holds no pixels is rebuilt as if it were missing. If it is still
    // empty afterwards, null is returned below.
    if (data.BackgroundChanged || !data.Cache() || data.Cache()->Empty())
        RebuildCache(data, *this);
    TvkBitmap* cache = data.Cache();
    return cache && !cache->Empty() ? cache : nullptr;
}

void TsPageControl::TabSkinChanged() {
    SkinData()->BackgroundChanged = true;
    // RDW_FRAME makes the frame repaint as well as the client area, since tabs can reach it.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TsPageControl::CloseButtonsChanged() {
    // The button controls are placed first, then the tabs are repainted with the new setting.
    UpdateCloseButtons();
    TabSkinChanged();
}

// The state is ignored: SkinState always reports 0, and the painter finds each tab's state itself.
void TsPageControl::PaintBackground(TvkBitmap& cache, int) { logic_.Painter().PaintCache(cache); }

void TsPageControl::Loaded() {
    TsSkinned<TPageControl>::Loaded();
    if (ActivePage())
        ActivePage()->SetBoundsRect(DisplayRect());
    // UpdateCloseButtons shows nothing while csLoading is set, so it runs again once loading is
    // over.
    UpdateCloseButtons();
}

std::string TsPageControl::TabSkinOf(int tabIndex) const {
    // Tab indices are mapped to pages through PageOfTab. A page that is not a TsTabSheet gives an
    // empty skin name, and the painter then uses its default tab section.
    const auto* sheet = dynamic_cast<const TsTabSheet*>(PageOfTab(tabIndex));
    return sheet ? sheet->TabSkin() : std::string();
}

bool TsPageControl::TabCloses(int tabIndex) const {
    const auto* sheet = dynamic_cast<const TsTabSheet*>(PageOfTab(tabIndex));
    return sheet && sheet->UseCloseBtn();
}

// ------------------------------------------------------------------ close buttons

void TsPageControl::CloseTab(int tabIndex) {
    TTabSheet* sheet = PageOfTab(tabIndex);
    if (!sheet)
        return;
    const TFreeWatch self(*this);
    const TFreeWatch page(*sheet);
    // Taken before the page goes, so that the page which moves into its place can be chosen
    // afterwards.
    const int previous = ActivePageIndex();
    bool canClose = true;
    // Without a handler, the page closes and is freed.
    TvkCloseAction action = cbaFree;
    if (OnCloseBtnClick) {
        OnCloseBtnClick(this, tabIndex, canClose, action);
        if (self.Freed())
            return;
    }
    // The hot and pressed indices name tabs that are about to shift, so they are cleared whether
    // or not the close goes ahead.
    logic_.ResetTracking();
    if (!canClose) {
        SkinData()->BackgroundChanged = true;
        // A refused close still repaints, so the pressed look of the button goes.
        Invalidate();
        return;
    }
    // Redraw stays off while the page goes and another is picked, so the passing states are never
    // shown.
    if (HandleAllocated())
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    // The handler may have freed the page itself already.
    if (!page.Freed()) {
        if (action == cbaFree)
            delete sheet;
        else
            sheet->SetTabVisible(false);
    }
    if (self.Freed())
        return;
    // The page at the place of the one active before, unless that was the
    // first: the control's own choice stands then, as it does when the page
    // there has no tab to show.
    if (previous > 0 && PageCount() > 0) {
        // For example, with four pages and page 2 active, closing it leaves three, and page min(2,
        // 2) = 2 (formerly page 3) becomes active. A page that was only hidden is still at that
        // index, and its tab is not visible, so nothing is set.
        TTabSheet* next = Pages(std::min(previous, PageCount() - 1));
        if (next->TabVisible())
            SetActivePage(next);
    }
    // Freeing or hiding the page moved the tabs again.
    logic_.ResetTracking();
    UpdateCloseButtons();
    SkinData()->BackgroundChanged = true;
    if (HandleAllocated()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        // RDW_UPDATENOW repaints the control and every child at once, now that redraw is back on.
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

void TsPageControl::RequestClose(TsTabSheet* sheet) {
    // Only the latest request is kept. Without a handle no message is posted, and the request
    // waits for the next kCloseRequest.
    pendingClose_ = sheet;
    if (HandleAllocated())
        PostMessageW(Handle(), kCloseRequest, 0, 0);
}

void TsPageControl::ClosePending() {
    // The request is cleared first, so a request made while this close runs is kept for its own
    // message.
    TTabSheet* sheet = std::exchange(pendingClose_, nullptr);
    // Only the pointer is compared: the page may have gone meanwhile.
    for (int i = 0; sheet && i < PageCount(); ++i)
        if (Pages(i) == sheet) {
            // A page whose tab is hidden has no tab index and is left open.
            if (sheet->TabIndex() >= 0)
                CloseTab(sheet->TabIndex());
            return;
        }
}

void TsPageControl::UpdateCloseButtons() {
    // With a skin, the buttons are painted into the cached image instead. A handle is needed
    // because TabRect asks the window.
    const bool shown = !Skinned() && ShowCloseBtns() && HandleAllocated() && !HasState(csDestroying | csLoading);
    for (int i = 0; i < PageCount(); ++i) {
        auto* sheet = dynamic_cast<TsTabSheet*>(Pages(i));
        if (!sheet)
            continue;
        const int tab = sheet->TabIndex();
        const bool own = shown && sheet->UseCloseBtn() && tab >= 0;
        // An empty rectangle hides the page's button. Pages whose tab is hidden, or that do not
        // close, get one.
        sheet->ShowCloseButton(own, own ? TabRect(tab) : TRect{});
    }
}

// ------------------------------------------------------------------ page changes

bool TsPageControl::PageChangeAnimated() const {
    const RoZiroVudediz* manager = SkinData()->SkinManager();
    // Under one step the new page shows at once: nothing is pictured then.
    return manager && Skinned() && manager->AnimEffects.PageChange.Active &&
           manager->AnimEffects.PageChange.Time >= TvkPageBlend::kStepMilliseconds && !HasState(csDesigning) &&
           HandleAllocated() && Showing();
}

bool TsPageControl::CanChange() {
    blend_.reset();
    if (PageChangeAnimated())
        blend_ = std::make_unique<TvkPageBlend>(*this);
    const TFreeWatch self(*this);
    // The base class may run a handler that frees the control.
    const bool allow = TsSkinned<TPageControl>::CanChange();
    if (self.Freed())
        return false;
    // A refused change leaves no cover behind.
    if (!allow)
        blend_.reset();
    return allow;
}

void TsPageControl::Change() {
    const TFreeWatch self(*this);
    TsSkinned<TPageControl>::Change();
    if (self.Freed())
        return;
    const int tabs = TabCount();
    SkinData()->BackgroundChanged = true;
    // visibleTabs_ starts at -1, so the first change always takes the full redraw with frame and
    // children. Later, only a change in the number of tabs does.
    if (tabs != visibleTabs_) {
        visibleTabs_ = tabs;
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    } else {
        Invalidate();
    }
    if (blend_ && blend_->Covering()) {
        const RoZiroVudediz* manager = SkinData()->SkinManager();
        // A blend that is not covering anything is left alone. Without a skin manager the time is
        // 0.
        blend_->Start(manager ? manager->AnimEffects.PageChange.Time : 0, BlendAtOnce);
    }
}

void TsPageControl::WndProc(TMessage& message) {
    // Handled before the logic sees it, so the private message never reaches the base procedure.
    if (message.Msg == kCloseRequest) {
        ClosePending();
        return;
    }
    const bool skinCommand = IsSkinMessage(message) && AcceptSkinCommand(message);
    const TFreeWatch self(*this);
    logic_.WndProc(message);
    if (self.Freed() || HasState(csDestroying))
        return;
    if (skinCommand) {
        const SkinCommand command = CommandOf(message);
        // Setting, removing or refreshing a skin can change Skinned(), which decides whether the
        // pages' button controls show.
        if (command == SkinCommand::SetNewSkin || command == SkinCommand::RemoveSkin ||
            command == SkinCommand::RefreshSkin)
            UpdateCloseButtons();
        return;
    }
    switch (message.Msg) {
    case WM_PAINT:
        // Pages and controls that painted while the control was out of date waited for it.
        if (Skinned())
            DistributeFinishUpdate(this);
        break;
    case WM_SIZE:
    case TCM_SETCURSEL:
        // Without a skin the pages' buttons sit over tab rectangles, which move when the control
        // is resized or the selection changes.
        if (ShowCloseBtns() && !Skinned())
            UpdateCloseButtons();
        break;
    default: break;
    }
}

} // namespace vk
