/*
 * Draws an extended skin border around a top-level form through a separate layered, click-through
 * companion window kept directly behind it. Update asks SkinForBorders whether the skin, manager
 * and form all allow the border. It sizes the companion to the form's window rect plus the skin's
 * shadow margins, repaints the nine-part shadow only when skin, size, activity or background
 * changed, and pushes the picture to the companion. Follow runs Update on moves, sizing,
 * activation, style and skin changes, and Free on destroy, which drops the companion and the
 * cached picture.
 */
#include "windows/provider/vkBorderForm.h"

#include "framework/sMessages.h"
#include "framework/vkAnimationWindow.h"
#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "windows/provider/sSkinProvider.h"

#include <algorithm>

namespace vk {

namespace {
// Private message the companion posts to itself to restack after the form's move.
constexpr UINT kRestack = WM_APP + 0x31;
} // namespace

// The companion: never activated, never hit (clicks reach what lies below).
class TvkCompanionWindow : public TvkAnimationWindow {
    VK_CLASS(TvkCompanionWindow, TvkAnimationWindow)
public:
    // The form it stays behind.
    HWND Behind = nullptr;
    // Its place in Z order is set again once the form's own move is done:
    // one set from inside the form's move may be undone by its end.
    void RestackLater() {
        // At most one restack is pending; the flag is set only if posting succeeded.
        if (!restackPosted_ && HandleAllocated())
            restackPosted_ = PostMessageW(Handle(), kRestack, 0, 0) != FALSE;
    }
    void WndProc(TMessage& message) override {
        if (message.Msg == kRestack) {
            // Cleared before restacking so a later move can post again.
            restackPosted_ = false;
            // Inserting after the form places the companion just below it in Z order.
            if (Behind && IsWindow(Behind))
                SetWindowPos(Handle(), Behind, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
            return;
        }
        TvkAnimationWindow::WndProc(message);
    }

private:
    bool restackPosted_ = false;

protected:
    void CreateParams(TCreateParams& params) override {
        TvkAnimationWindow::CreateParams(params);
        // WS_EX_TRANSPARENT lets mouse input pass to the windows below; WS_EX_LAYERED lets the
        // picture's alpha show through.
        params.ExStyle |= WS_EX_LAYERED | WS_EX_TRANSPARENT;
    }
};

namespace {

// src's nine parts (borders of the given widths) stretched over dst.
void StretchNineParts(TvkBitmap& dst, const TvkBitmap& src, TRect borders) {
    const int sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
    // Borders are clamped to the source: left and top to half its size, right and bottom to what
    // remains. A 10-pixel-wide source with borders 8 and 8 gives l = 5 and r = 5.
    const int l = std::min(borders.Left, sw / 2), r = std::min(borders.Right, sw - l), t = std::min(borders.Top, sh / 2),
              b = std::min(borders.Bottom, sh - t);
    const int sx[4] = {0, l, sw - r, sw}, sy[4] = {0, t, sh - b, sh};
    // The right cut never falls left of the left one. With dw = 8 and l = r = 5, dx is {0,5,5,8}:
    // an empty middle column and a 3-pixel right column stretched from 5.
    const int dx[4] = {0, std::min(l, dw), std::max(std::min(l, dw), dw - r), dw};
    const int dy[4] = {0, std::min(t, dh), std::max(std::min(t, dh), dh - b), dh};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const TRect to = Rect(dx[col], dy[row], dx[col + 1], dy[row + 1]);
            const TRect from = Rect(sx[col], sy[row], sx[col + 1], sy[row + 1]);
            // Empty parts, such as a squeezed middle, are skipped.
            if (!to.IsEmpty() && !from.IsEmpty())
                StretchColorOnColor(dst, to, src, from);
        }
}

} // namespace

TvkBorderForm::TvkBorderForm(TsSkinProvider& provider) : provider_(provider) {}

TvkBorderForm::~TvkBorderForm() { Free(); }

// Null while there is no companion or it has no handle yet.
HWND TvkBorderForm::Companion() const { return window_ && window_->HandleAllocated() ? window_->Handle() : nullptr; }

const TvkSkin* TvkBorderForm::SkinForBorders() const {
    TCustomForm* form = provider_.Form();
    RoZiroVudediz* manager = provider_.SkinData()->SkinManager();
    // No extended border when the manager or provider options are off, or the form is a child, an
    // MDI child or borderless. The same holds while the form is being destroyed, or has no handle,
    // is hidden or is minimized.
    if (!form || !manager || !manager->Active() || !manager->ExtendedBorders() || !provider_.AllowExtBorders() ||
        !provider_.DrawNonClientArea() || !provider_.Skinned() || form->HasState(csDestroying) || form->Parent() ||
        form->FormStyle() == TFormStyle::fsMDIChild || form->BorderStyle() == TFormBorderStyle::bsNone ||
        !form->HandleAllocated() || !IsWindowVisible(form->Handle()) || IsIconic(form->Handle()))
        return nullptr;
    const TvkSkin& skin = manager->Skin();
    // The skin must also be active, with a valid ExBorderItem mask and a non-empty active shadow
    // bitmap.
    if (!skin.SkinData.Active || !skin.IsValidMaskIndex(skin.Indices.ExBorderItem) || skin.ShadowActive.Empty())
        return nullptr;
    return &skin;
}

void TvkBorderForm::Free() {
    window_.reset();
    picture_ = TvkBitmap{};
    paintedSkin_ = nullptr;
    paintedSize_ = TSize{};
}

void TvkBorderForm::Paint(const TvkSkin& skin, int w, int h, bool active) {
    // The mask item's margins give the fixed border widths of the shadow bitmap; inactive forms
    // use ShadowInactive.
    const TsMaskData& item = skin.Masks[std::size_t(skin.Indices.ExBorderItem)];
    const TvkBitmap& frame = active ? skin.ShadowActive : skin.ShadowInactive;
    picture_ = NewBitmap32(w, h);
    StretchNineParts(picture_, frame,
                     TRect{MaskMarginLeft(item), MaskMarginTop(item), MaskMarginRight(item), MaskMarginBottom(item)});
    // A hole where the form lies: the companion never covers the form.
    const TRect hole = Rect(margins_.Left, margins_.Top, w - margins_.Right, h - margins_.Bottom);
    // Rows and columns are clamped to the picture, and the fill's end never precedes its start, so
    // an oversized or inverted hole writes nothing outside.
    for (int y = std::max(0, hole.Top); y < std::min(h, hole.Bottom); ++y) {
        std::uint32_t* row = picture_.Row32(y);
        std::fill(row + std::max(0, hole.Left), row + std::max(std::max(0, hole.Left), std::min(w, hole.Right)), 0u);
    }
    // Cache keys that Update checks before repainting.
    paintedSkin_ = &skin;
    paintedSize_ = TSize{w, h};
    paintedActive_ = active;
}

void TvkBorderForm::Update() {
    if (Showing)
        return;
    const TvkSkin* skin = SkinForBorders();
    // Any reason for no border removes the companion and its cached picture.
    if (!skin)
        return Free();
    const HWND form = provider_.Form()->Handle();
    const TRect m = skin->ShadowMargins;
    // Negative skin margins count as 0.
    margins_ = TRect{std::max(0, m.Left), std::max(0, m.Top), std::max(0, m.Right), std::max(0, m.Bottom)};
    RECT r{};
    GetWindowRect(form, &r);
    // A 400×300 form with margins of 10 on each side gives a 420×320 companion, 10 pixels left of
    // and above the form.
    const int w = r.right - r.left + margins_.Left + margins_.Right;
    const int h = r.bottom - r.top + margins_.Top + margins_.Bottom;
    const bool active = provider_.FormActive();
    if (!window_)
        window_ = std::make_unique<TvkCompanionWindow>();
    window_->Behind = form;
    // BackgroundChanged forces a repaint even when the cache keys match.
    if (paintedSkin_ != skin || paintedSize_.cx != w || paintedSize_.cy != h || paintedActive_ != active ||
        provider_.SkinData()->BackgroundChanged)
        Paint(*skin, w, h, active);
    const HWND companion = window_->Handle();
    const POINT at{r.left - margins_.Left, r.top - margins_.Top};
    UpdateLayeredPicture(companion, picture_, 255, &at);
    // Directly behind the form.
    SetWindowPos(companion, form, at.x, at.y, w, h,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING |
                     (IsWindowVisible(companion) ? 0 : SWP_SHOWWINDOW));
    // The Z order just set can be undone when the form's own move ends, so it is set again from a
    // posted message.
    window_->RestackLater();
}

void TvkBorderForm::Follow(const TMessage& m) {
    switch (m.Msg) {
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_SIZE:
    case WM_STYLECHANGED:
    case CM_SHOWINGCHANGED:
        Update();
        return;
    case WM_DESTROY:
    case WM_NCDESTROY:
        Free();
        return;
    default:
        // Setting, refreshing or removing a skin also runs Update, because the border's skin or
        // shadows may differ.
        if (IsSkinMessage(m)) {
            const SkinCommand c = CommandOf(m);
            if (c == SkinCommand::SetNewSkin || c == SkinCommand::RefreshSkin || c == SkinCommand::RemoveSkin)
                Update();
        }
        return;
    }
}

} // namespace vk
