/*
 * Draws the skinned tool bar's buttons into the bar's cached image and decides when that image is
 * stale. PaintContent walks the buttons, and PaintButton paints each one from the "TOOLBUTTON"
 * section in the state that ButtonState reads from the native tool bar, then lays out its image,
 * caption and drop-down arrow. Look sums up each button's state and horizontal place in a vector,
 * and PaintContent stores it in lastLook_. WndProc compares a fresh one before painting and after
 * mouse messages, so a change the native control made by itself rebuilds the cache.
 */
#include "controls/panels/sToolBar.h"

#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "skin/vkSkin.h"
#include "vcl/vclImageList.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {
namespace {
constexpr int kArrowPart = 14;
} // namespace

TsToolBar::TsToolBar(TComponent* owner) : TsSkinned<TToolBar>(owner) { SkinData()->ControlKind = 54; }

// Pressed-like flags are tested before the enabled flag, so a checked button that is disabled
// still gets 2. TB_GETHOTITEM reports a position, so the command id is turned into a position
// before the two are compared.
int TsToolBar::ButtonState(int index) const {
    const TToolButton* button = Buttons(index);
    auto* self = const_cast<TsToolBar*>(this);
    if (!HandleAllocated() || !button->Visible())
        return 0;
    const LRESULT state = SendMessageW(self->Handle(), TB_GETSTATE, WPARAM(button->CommandId()), 0);
    // TB_GETSTATE gives -1 for a command id the bar does not know, which ends up as normal here.
    if (state < 0)
        return 0;
    if (state & (TBSTATE_PRESSED | TBSTATE_CHECKED | TBSTATE_MARKED | TBSTATE_INDETERMINATE))
        return 2;
    if (!(state & TBSTATE_ENABLED))
        return 0;
    const int hot = int(SendMessageW(self->Handle(), TB_GETHOTITEM, 0, 0));
    const int position = int(SendMessageW(self->Handle(), TB_COMMANDTOINDEX, WPARAM(button->CommandId()), 0));
    if (hot >= 0 && hot == position)
        return 1;
    if (!Flat()) {
        // A raised bar shows the button under the mouse as hot too.
        POINT p{};
        GetCursorPos(&p);
        ::ScreenToClient(self->Handle(), &p);
        const TRect r = button->BoundsRect();
        if (p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom)
            return 1;
    }
    return 0;
}

// Three entries per button: its state plus 4 when enabled, its left edge and its width. An enabled
// hot button at x 23 that is 23 wide adds 5, 23, 23.
std::vector<int> TsToolBar::Look() const {
    std::vector<int> look;
    look.reserve(std::size_t(ButtonCount()) * 3);
    for (int i = 0; i < ButtonCount(); ++i) {
        const TRect r = Buttons(i)->BoundsRect();
        look.push_back(ButtonState(i) | (Buttons(i)->Enabled() ? 4 : 0));
        look.push_back(r.Left);
        look.push_back(r.Width());
    }
    return look;
}

// The index is -1 without a skin; PaintButton checks it before any section paint, so the buttons
// still get their images and captions.
void TsToolBar::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = SkinData()->Skin();
    const int section = skin ? skin->SectionIndexOf("TOOLBUTTON") : -1;
    for (int i = 0; i < ButtonCount(); ++i)
        PaintButton(cache, i, section);
    lastLook_ = Look();
}

void TsToolBar::PaintButton(TvkBitmap& cache, int index, int section) {
    TToolButton* button = Buttons(index);
    const TToolButtonStyle style = button->Style();
    if (!button->Visible() || style == TToolButtonStyle::tbsSeparator || style == TToolButtonStyle::tbsDivider)
        return;
    // A button may reach past the bar's edge: only what shows is drawn.
    TRect r = button->BoundsRect();
    r = Rect(std::max(0, r.Left), std::max(0, r.Top), std::min(cache.Width(), r.Right), std::min(cache.Height(), r.Bottom));
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const TvkSkin* skin = SkinData()->Skin();
    const int state = ButtonState(index);
    const bool dropDown = style == TToolButtonStyle::tbsDropDown;
    // A drop-down button keeps its right kArrowPart pixels for the arrow. For r from 0 to 40, the
    // main part is 0..26 and the arrow part is 26..40.
    const TRect main = Rect(r.Left, r.Top, dropDown ? std::max(r.Left, r.Right - kArrowPart) : r.Right, r.Bottom);
    // The button's piece of the bar, then the section over it.
    TvkSectionPaint request;
    request.Skin = skin;
    request.Section = section;
    request.Target = &cache;
    request.Rect = main;
    request.State = state;
    request.Parent = MakeCacheInfo(cache);
    if (skin && skin->IsValidSectionIndex(section))
        PaintSection(request);
    if (dropDown && skin && skin->IsValidSectionIndex(section)) {
        request.Rect = Rect(main.Right, r.Top, r.Right, r.Bottom);
        PaintSection(request);
    }
    TBitmapScopeCanvas scope(canvas_, cache, Font());
    TCanvas& canvas = scope.Canvas();
    const int shift = state == 2 ? 1 : 0;
    TCustomImageList* images = Images();
    const bool hasImage = images && button->ImageIndex() >= 0 && button->ImageIndex() < images->Count();
    const int iw = hasImage ? images->Width() : 0, ih = hasImage ? images->Height() : 0;
    TRect text{};
    int ix = 0, iy = 0;
    // With captions beside the images, the image sits 3 pixels in and the text starts 6 pixels
    // after it (1 pixel in without an image), both centred vertically.
    if (ShowCaptions() && List()) {
        ix = main.Left + 3;
        iy = main.Top + (main.Height() - ih) / 2;
        text = Rect(main.Left + (hasImage ? 3 + iw + 6 : 1), main.Top + 2, main.Right - 2, main.Bottom - 2);
    } else if (ShowCaptions()) {
        SIZE size{};
        const std::wstring wide = Widen(button->Caption());
        GetTextExtentPoint32W(canvas.Handle(), wide.c_str(), int(wide.size()), &size);
        // With captions under the images, the image, a 3 pixel gap (only when there are both an
        // image and text) and the text are centred as one block. With a 36 high part, 16 high
        // images and 13 high text, the block is 32 high, the image starts 2 down and the text
        // starts 21 down.
        const int total = ih + (hasImage && size.cy ? 3 : 0) + size.cy;
        iy = main.Top + (main.Height() - total) / 2;
        ix = main.Left + (main.Width() - iw) / 2;
        text = Rect(main.Left, iy + ih + (hasImage ? 3 : 0), main.Right, iy + total);
    } else {
        ix = main.Left + (main.Width() - iw) / 2;
        iy = main.Top + (main.Height() - ih) / 2;
    }
    if (ShowCaptions() && !button->Caption().empty()) {
        const TRect shifted = Rect(text.Left + shift, text.Top + shift, text.Right + shift, text.Bottom + shift);
        const unsigned align = List() ? DT_LEFT : DT_CENTER;
        if (skin && skin->IsValidSectionIndex(section))
            WriteSectionText(canvas, button->Caption(), button->Enabled(), SkinData()->SkinManager(), state == 1,
                             section, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, shifted);
    }
    if (hasImage) {
        TCustomImageList* shown = !button->Enabled() && DisabledImages() ? DisabledImages() : images;
        shown->Draw(canvas, ix + shift, iy + shift, button->ImageIndex(), button->Enabled() || DisabledImages());
    }
    if (dropDown) {
        // The arrow, in the section's font colour, centred in its part.
        const TColor colour = skin && skin->IsValidSectionIndex(section)
                                  ? skin->Sections[std::size_t(section)].FontColor[0]
                                  : ColorToRGB(clBtnText);
        // Three rows of 5, 3 and 1 pixels, each one pixel narrower on both sides, so the arrow
        // points down. It starts 5 pixels into its part and is centred over its 3 rows.
        const int cx = main.Right + (kArrowPart - 5 - 3) / 2 + 2, cy = r.Top + (r.Height() - 3) / 2;
        // Finishes queued GDI drawing on the cache before FillPixels writes into it.
        GdiFlush();
        for (int row = 0; row < 3; ++row)
            FillPixels(cache, Rect(cx + row, cy + row, cx + 5 - row, cy + row + 1), colour);
    }
    GdiFlush();
    // A disabled button without disabled images is blended halfway toward the bar colour when the
    // blend bit is set.
    if (!button->Enabled() && !DisabledImages() && (BtnDisabledKind & dkBlendedBit))
        BlendColorIntoRect(cache, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), 50,
                           skin ? skin->GlobalColor() : ColorToRGB(clBtnFace));
}

void TsToolBar::WndProc(TMessage& message) {
    // Checked before the base paints, so the cache is rebuilt in this same paint.
    if (message.Msg == WM_PAINT && SkinData()->IsSkinnedNow() && Look() != lastLook_)
        SkinData()->BackgroundChanged = true;
    // The base handler may free the control; after that, none of its members are touched.
    const TFreeWatch watch(*this);
    TsSkinned<TToolBar>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case CM_MOUSELEAVE:
        // The system changed a button's look without painting it here.
        if (SkinData()->IsSkinnedNow() && Look() != lastLook_) {
            SkinData()->BackgroundChanged = true;
            Invalidate();
        }
        break;
    default:
        break;
    }
}

} // namespace vk
