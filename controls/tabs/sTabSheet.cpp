/*
 * Paints a page of a skinned page control from that control's cached image and answers the
 * library's skin commands for the page. Erasing copies the page's part of the cache into the
 * client area. When BorderWidth is above zero, the non-client handling shrinks the client
 * rectangle by that width on each side and paints the border from the same cache, or in the page's
 * colour when no fresh cache is at hand. Changes to the tab's section and to close button use are
 * passed to the page control, which in turn calls ShowCloseButton to make, place or free a close
 * button.
 */
#include "controls/tabs/sTabSheet.h"

#include "controls/tabs/sPageControl.h"
#include "controls/tabs/sTabBtn.h"
#include "framework/sMessages.h"
#include "framework/sVclUtils.h"
#include "framework/vkParentBackground.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclGdi.h"

#include <algorithm>

namespace vk {
namespace {

// The whole window's device context, border included.
class TWholeWindowDC {
public:
    explicit TWholeWindowDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    // Releases only a DC that GetWindowDC actually returned, so a failed call leaves nothing to
    // release.
    ~TWholeWindowDC() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    TWholeWindowDC(const TWholeWindowDC&) = delete;
    TWholeWindowDC& operator=(const TWholeWindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

} // namespace

TsTabSheet::TsTabSheet(TComponent* owner) : TTabSheet(owner) {}

// Frees the close button in the body, before the base destructor runs, so no button whose click
// handler captured this page outlives it.
TsTabSheet::~TsTabSheet() { closeButton_.reset(); }

void TsTabSheet::CreateParams(TCreateParams& params) {
    TTabSheet::CreateParams(params);
    // Its background comes from the page control: a resize repaints only what is new.
    params.ClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

// Null when the page has no page control or that control is not a TsPageControl; the skinned
// notices below are then skipped.
TsPageControl* TsTabSheet::SkinnedControl() const { return dynamic_cast<TsPageControl*>(PageControl()); }

void TsTabSheet::SetTabSkin(const std::string& value) {
    if (value == tabSkin_)
        return;
    tabSkin_ = value;
    if (TsPageControl* control = SkinnedControl())
        control->TabSkinChanged();
}

// Unlike the tab section, a button skin change sends no notice: whatever page control holds the
// page is just invalidated.
void TsTabSheet::SetButtonSkin(const std::string& value) {
    if (value == buttonSkin_)
        return;
    buttonSkin_ = value;
    if (PageControl())
        PageControl()->Invalidate();
}

void TsTabSheet::SetUseCloseBtn(bool value) {
    if (value == useCloseBtn_)
        return;
    useCloseBtn_ = value;
    if (TsPageControl* control = SkinnedControl())
        control->CloseButtonsChanged();
}

// With shown false or no skinned page control, the button is freed. Otherwise it is made once, as
// a child of the page control, and moved onto the given tab rectangle on each call.
void TsTabSheet::ShowCloseButton(bool shown, TRect tab) {
    TsPageControl* control = SkinnedControl();
    if (!shown || !control) {
        closeButton_.reset();
        return;
    }
    if (!closeButton_) {
        closeButton_ = std::make_unique<TsTabBtn>(nullptr);
        closeButton_->SetParent(control);
        // The page goes once the click is over: freeing it here would free
        // the button inside its own click.
        closeButton_->OnClick = [this](TObject*) {
            if (TsPageControl* owner = SkinnedControl())
                owner->RequestClose(this);
        };
    }
    // Tabs on the left get the button at their left edge; all others get it 16 pixels in from the
    // right edge. For example, a tab spanning 100 to 180 puts the button at 164, or at 101 when
    // tabs are on the left.
    const int x = control->TabPosition() == TTabPosition::tpLeft ? tab.Left + 1 : tab.Right - 16;
    closeButton_->SetBounds(x, tab.Top + 1, TsTabBtn::kSize, TsTabBtn::kSize);
    closeButton_->BringToFront();
}

void TsTabSheet::SetBorderWidth(int value) {
    // Negative widths count as 0. After a change, SWP_FRAMECHANGED makes Windows send
    // WM_NCCALCSIZE again, so the client area follows the new border.
    value = std::max(0, value);
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns false when it cannot paint (no DC, no skinned control, skin updating or no cache), so
// WndProc falls back to the base erase.
bool TsTabSheet::PaintFromControl(HDC dc) {
    TsPageControl* control = SkinnedControl();
    if (!dc || !control || !control->Skinned() || control->SkinData()->Updating)
        return false;
    TvkBitmap* cache = control->FreshCache();
    if (!cache)
        return false;
    TvkMemoryDC source(*cache);
    // The client area starts a border inside the page.
    BitBlt(dc, 0, 0, Width(), Height(), source.Handle(), Left() + borderWidth_, Top() + borderWidth_, SRCCOPY);
    return true;
}

void TsTabSheet::PaintBorder() {
    const int w = Width(), h = Height(), b = borderWidth_;
    TWholeWindowDC dc(Handle());
    if (!dc.Get())
        return;
    // The client part is clipped out so only the border is drawn. std::max keeps the rectangle
    // from turning inside out when the border exceeds half the page: with w 10 and b 6 it excludes
    // 6 to 6, which is nothing.
    ExcludeClipRect(dc.Get(), b, b, std::max(b, w - b), std::max(b, h - b));
    TsPageControl* control = SkinnedControl();
    TvkBitmap* cache = control && control->Skinned() && !control->SkinData()->Updating ? control->FreshCache() : nullptr;
    if (cache) {
        TvkMemoryDC source(*cache);
        // The window DC starts at the page's outer edge, so the source is the page's own position
        // in the cache, with no border offset.
        BitBlt(dc.Get(), 0, 0, w, h, source.Handle(), Left(), Top(), SRCCOPY);
        return;
    }
    TBrushHandle brush(CreateSolidBrush(ColorToRGB(Color())));
    RECT all{0, 0, w, h};
    FillRect(dc.Get(), &all, brush.Get());
}

void TsTabSheet::HandleSkin(TMessage& message) {
    if (!AcceptSkinCommand(message)) {
        message.Result = 0;
        return;
    }
    TsPageControl* control = SkinnedControl();
    // The page counts as skinned only while its page control is skinned and the page is not being
    // destroyed. Unskinned, it still answers, with its own colour and no cache.
    const bool skinned = control && control->Skinned() && !HasState(csDestroying);
    message.Result = 0;
    switch (CommandOf(message)) {
    case SkinCommand::IsSkinned:
        // It answers the skin commands, skinned or not, and passes the
        // skin-wide ones on to its controls.
        message.Result = 1;
        return;
    case SkinCommand::GetBackground: {
        auto* info = SkinCommandPointer<TvkBackgroundInfo>(message);
        TvkBitmap* cache = skinned ? control->FreshCache() : nullptr;
        if (!info || !cache)
            return;
        info->BgType = TvkBgKind::btCache;
        // With PleaseDraw and a DC, the asked rectangle is copied straight into that DC, shifted
        // by the asker's offset plus the client origin in the cache. Otherwise, the cache and that
        // origin are handed back for the asker to copy from.
        if (info->PleaseDraw && info->DrawDC) {
            TvkMemoryDC source(*cache);
            BitBlt(info->DrawDC, info->R.Left, info->R.Top, info->R.Width(), info->R.Height(), source.Handle(),
                   info->R.Left + info->Offset_X + Left() + borderWidth_,
                   info->R.Top + info->Offset_Y + Top() + borderWidth_, SRCCOPY);
        } else {
            // Its controls stand in the client area, a border inside the page.
            info->Bmp = cache;
            info->Offset_X = Left() + borderWidth_;
            info->Offset_Y = Top() + borderWidth_;
        }
        message.Result = 1;
        return;
    }
    case SkinCommand::GetBackgroundColor:
        message.Result = LRESULT(skinned ? BackgroundColor(*control->SkinData(), 0) : ColorToRGB(Color()));
        return;
    case SkinCommand::QueryUpdating:
        // Reports 1 while the page control's skin data is updating or its background has changed.
        message.Result = skinned && (control->SkinData()->Updating || control->SkinData()->BackgroundChanged) ? 1 : 0;
        return;
    case SkinCommand::FinishUpdate:
    case SkinCommand::AnimationDone:
        // The page control's image is ready: what waited on this page paints.
        DistributeFinishUpdate(this);
        return;
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::StopFade:
    case SkinCommand::SectionChanged:
        // The page's controls follow the skin as the page control's do.
        BroadcastToControls(this, message);
        message.Result = 0;
        // RDW_FRAME is added only with a border, so the border is repainted from the new skin too.
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (borderWidth_ > 0 ? RDW_FRAME : 0u));
        return;
    default: return;
    }
}

void TsTabSheet::WndProc(TMessage& message) {
    if (IsSkinMessage(message)) {
        HandleSkin(message);
        return;
    }
    // The non-client handling takes part only with a border; without one, the base class handles
    // these messages alone.
    if (borderWidth_ > 0 && !HasState(csDestroying)) {
        if (message.Msg == WM_NCCALCSIZE) {
            // The base runs first, and the border is taken from the rectangle it settled on. For
            // example, a 200 by 100 client with b 3 becomes 3 to 197 by 3 to 97.
            TTabSheet::WndProc(message);
            // Either form of the message starts with the proposed client rectangle.
            RECT& client = *reinterpret_cast<RECT*>(message.LParam);
            const int b = borderWidth_;
            client.left += b;
            client.top += b;
            // std::max keeps right no smaller than left, and bottom no smaller than top, when the
            // border is wider than the window.
            client.right = std::max(client.left, client.right - b);
            client.bottom = std::max(client.top, client.bottom - b);
            return;
        }
        if (message.Msg == WM_NCPAINT) {
            // The base paints its non-client area first, then PaintBorder draws over the border.
            TTabSheet::WndProc(message);
            PaintBorder();
            message.Result = 0;
            return;
        }
    }
    if (message.Msg == WM_ERASEBKGND && !HasState(csDestroying) &&
        PaintFromControl(reinterpret_cast<HDC>(message.WParam))) {
        message.Result = 1;
        return;
    }
    TTabSheet::WndProc(message);
}

} // namespace vk
