/*
 * Skins the extended combo box through two hooked child windows and its own image. The system's
 * inner combo, on WM_PAINT, copies the control's cached skin image into place. Its edit stops
 * painting while it lacks the focus. PaintContent builds that image: an "EDIT" or "SELECTION"
 * section behind the text, the current item's picture and caption, the combo button and the
 * disabled blend. WndProc draws the open list's items on WM_DRAWITEM, wraps the list when it drops
 * down and repaints on focus, enable and drop-down changes. CreateWnd makes the hooks; DestroyWnd
 * releases the hooks and the wrapper before the base destroys the windows.
 */
#include "controls/edits/sComboBoxEx.h"

#include "controls/edits/sComboBox.h"
#include "controls/panels/sLabel.h"
#include "framework/sSkinText.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/vkTextRaster.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"

#include <algorithm>

namespace vk {

// The skin data is pointed at the bound label member here; the destructor sets that pointer back
// to null.
TsComboBoxEx::TsComboBoxEx(TComponent* owner) : TsSkinned<TComboBoxEx>(owner), boundLabel_(*SkinData(), &MakeEditLabel) {
    SkinData()->ControlKind = 1;
    SkinData()->SetSkinSection("COMBOBOX");
    SkinData()->BoundLabel = &boundLabel_;
}

// The list wrapper, edit hook and combo hook are released in that order while the object is whole,
// before the bound label is detached from the skin data.
TsComboBoxEx::~TsComboBoxEx() {
    listWrapper_.reset();
    editHook_.reset();
    comboHook_.reset();
    SkinData()->BoundLabel = nullptr;
}

void TsComboBoxEx::SetDisabledKind(TsDisabledKinds value) {
    if (value == disabledKind_)
        return;
    // Changed marks the background for a rebuild, so the new disabled look shows on the next
    // paint.
    disabledKind_ = value;
    Changed();
}

void TsComboBoxEx::CreateWnd() {
    TsSkinned<TComboBoxEx>::CreateWnd();
    HWND combo = ComboHandle();
    // Without an inner combo window no hook is made, and the control paints as its base does.
    if (!combo)
        return;
    // Every message of the inner combo passes through InnerComboMessage first, which can hand it
    // to the inherited handler.
    comboHook_ = std::make_unique<TvkInnerWindowHook>(
        combo, [this](TMessage& m, const auto& inherited) { return InnerComboMessage(m, inherited); });
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // A list-style combo reports itself as its item window, so the edit hook is made only when a
    // separate edit exists.
    if (GetComboBoxInfo(combo, &info) && info.hwndItem && info.hwndItem != combo)
        editHook_ = std::make_unique<TvkInnerWindowHook>(info.hwndItem,
                                                    [this](TMessage& m, const auto&) { return InnerEditMessage(m); });
}

void TsComboBoxEx::DestroyWnd() {
    // Hooks and wrapper are let go while the windows they hold still exist.
    editHook_.reset();
    listWrapper_.reset();
    comboHook_.reset();
    TsSkinned<TComboBoxEx>::DestroyWnd();
}

bool TsComboBoxEx::Focused() const {
    HWND focus = GetFocus();
    // True for the box's own window and any window inside it, such as the inner combo or its edit,
    // so focus in either counts.
    return HandleAllocated() && focus && (focus == const_cast<TsComboBoxEx*>(this)->Handle() ||
                                          IsChild(const_cast<TsComboBoxEx*>(this)->Handle(), focus));
}

void TsComboBoxEx::Changed() {
    // BackgroundChanged makes the inner combo's WM_PAINT rebuild the cache; RDW_ALLCHILDREN
    // repaints the inner combo and edit too.
    SkinData()->BackgroundChanged = true;
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int TsComboBoxEx::SkinState() const {
    const TsGeneralData* section = SkinData()->Section();
    // A section with fewer than two states has no active look, so the state stays 0; with two or
    // more, activity or focus gives 1.
    if (!section || section->States < 2)
        return 0;
    return SkinData()->IsActive() || Focused() ? 1 : 0;
}

TRect TsComboBoxEx::ButtonRect() const {
    // The button shows for every style except csExSimple and is always placed for left-to-right.
    return ComboButtonRect(Width(), Height(), Style() != TComboBoxExStyle::csExSimple, false);
}

// The inner combo covers the box: its face is the box's cached image.
bool TsComboBoxEx::InnerComboMessage(TMessage& message, const std::function<void(TMessage&)>& inherited) {
    TsCtrlSkinData& data = *SkinData();
    // Unskinned or simple boxes let the inner combo paint its own face.
    if (!data.IsSkinnedNow() || Style() == TComboBoxExStyle::csExSimple)
        return false;
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // Claiming the erase keeps the system background from flashing under the image.
        message.Result = 1;
        return true;
    case WM_PAINT: {
        HWND combo = ComboHandle();
        TPaintScope scope(combo);
        if (data.BackgroundChanged)
            RebuildCache(data, *this);
        // The inner combo's top-left, mapped into the box's coordinates, selects the part of the
        // cached image under it.
        POINT origin{0, 0};
        MapWindowPoints(combo, Handle(), &origin, 1);
        const TRect all = Rect(0, 0, Width(), Height());
        CopyCacheToDC(nullptr, data, Rect(origin.x, origin.y, Width(), Height()), 0, 0, false, scope.Dc(), all);
        message.Result = 0;
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        // The base handles the change first; the repaint then picks up the new SkinState or
        // disabled look.
        inherited(message);
        Changed();
        return true;
    default:
        return false;
    }
}

bool TsComboBoxEx::InnerEditMessage(TMessage& message) {
    if (message.Msg != WM_PAINT && message.Msg != WM_ERASEBKGND)
        return false;
    // The edit paints itself while the skin is off, or while it is focused and enabled, so typing
    // stays visible.
    if (!SkinData()->IsSkinnedNow() || (Focused() && Enabled()))
        return false;
    // The skin's image shows the text while the edit has no focus.
    if (editHook_)
        ValidateRect(editHook_->Window(), nullptr);
    message.Result = message.Msg == WM_ERASEBKGND ? 1 : 0;
    return true;
}

void TsComboBoxEx::PaintContent(TvkBitmap& cache, int state) {
    TsCtrlSkinData& data = *SkinData();
    const TRect button = ButtonRect();
    // The item area is inset 3 px and ends 1 px left of the button, never below 3. Example: button
    // left 100, cache height 21 gives 3..99 by 3..18.
    const TRect item = Rect(3, 3, std::max(3, button.Left - 1), std::max(3, cache.Height() - 3));
    const int index = ItemIndex();
    // The selection look is only for the drop-down list style, which has no editable text to show
    // selected.
    const bool selected = Focused() && Style() == TComboBoxExStyle::csExDropDownList;
    TCustomImageList* images = Images();
    const int imageWidth = images ? images->Width() : 0;
    // With 16-px images the text starts at 3 + 16 + 4 = 23; without an image list it starts at the
    // item's left.
    const TRect text = Rect(item.Left + (imageWidth ? imageWidth + 4 : 0), item.Top, item.Right, item.Bottom);
    // The text area in the "EDIT" section, or the selection's while focused.
    if (const TvkSkin* skin = data.Skin(); skin && !text.IsEmpty()) {
        const char* name = selected ? "SELECTION" : "EDIT";
        const int section = skin->SectionIndexOf(name);
        // A skin without the section leaves the text area as the COMBOBOX section painted it.
        if (section >= 0) {
            // The section is painted into its own bitmap of the text area's size, then copied into
            // the cache at that place.
            TvkBitmap piece = NewBitmap32(text.Width(), text.Height());
            PaintSection(skin, section, MakeCacheInfo(cache), -1, -1, piece, TPoint{text.Left, text.Top},
                         Rect(0, 0, piece.Width(), piece.Height()), selected ? 1 : 0, true);
            CopyPixels(cache, text, piece, TPoint{0, 0});
        }
    }
    {
        TBitmapScopeCanvas canvas(faceCanvas_, cache, Font());
        if (index >= 0 && index < ItemCount()) {
            TComboExItem& chosen = Items(index);
            const int picture = chosen.ImageIndex();
            // The image is centred vertically: height 21 and 16-px images give y = 2.
            if (images && picture >= 0 && picture < images->Count())
                images->Draw(canvas.Canvas(), item.Left, (cache.Height() - images->Height()) / 2, picture, Enabled());
            // clKeyColor means no forced colour, so the text goes through WriteControlText with
            // the skin's own text colours.
            const TColor ink = selected && data.Skin() ? data.Skin()->SelectionFontColor(true)
                                                       : clKeyColor;
            if (ink != clKeyColor) {
                TRect r = Rect(text.Left + 2, text.Top, text.Right, text.Bottom);
                SetBkMode(canvas.Canvas().Handle(), TRANSPARENT);
                canvas.Canvas().Font().SetColor(ink);
                canvas.Canvas().TextRect(r, chosen.Caption(), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            } else {
                WriteControlText(canvas.Canvas(), chosen.Caption(), true, state > 0, data,
                                 tfSingleLine | tfVCenter | tfNoPrefix,
                                 Rect(text.Left + 2, text.Top, text.Right, text.Bottom));
            }
        } else if (Style() == TComboBoxExStyle::csExDropDown) {
            WriteControlText(canvas.Canvas(), GetText(), true, state > 0, data, tfSingleLine | tfVCenter | tfNoPrefix,
                             Rect(text.Left + 2, text.Top, text.Right, text.Bottom));
        }
    }
    if (button.Width() > 0)
        PaintComboButton(cache, data, button, droppedDown_ ? 2 : state > 0 ? 1 : 0);
    // The blend uses the parent's background at the control's position so the disabled face
    // matches what lies behind it.
    if (!Enabled() && (disabledKind_ & dkBlendedBit))
        PaintDisabledLook(cache, dkBlended, BackgroundColor(data, 0), TPoint{Left(), Top()}, ParentCacheInfo(data));
}

void TsComboBoxEx::WndProc(TMessage& message) {
    if (HasState(csDestroying)) {
        TsSkinned<TComboBoxEx>::WndProc(message);
        return;
    }
    // Items of the open list are drawn before the base sees WM_DRAWITEM; items it declines go on
    // to the base.
    if (message.Msg == WM_DRAWITEM && DrawListItem(message))
        return;
    if (ChangesComboListSkin(message))
        listWrapper_.reset();
    // The base may free the control while handling the message; the watch stops any member access
    // after that.
    const TFreeWatch watch(*this);
    TsSkinned<TComboBoxEx>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case CBN_DROPDOWN:
            WrapComboList(ComboHandle(), *SkinData(), listWrapper_);
            droppedDown_ = true;
            break;
        case CBN_CLOSEUP: droppedDown_ = false; break;
        default: break;
        }
        // Every CN_COMMAND repaints the face, so a new selection shows as well as the drop-down
        // state.
        Changed();
        break;
    default:
        FollowComboLook(message, *this, boundLabel_, disabledKind_, [this] { Changed(); });
        break;
    }
}

// The items of the open list, drawn as the plain combo box draws its own:
// the "SELECTION" section under the selected one, the skin's colours.
bool TsComboBoxEx::DrawListItem(TMessage& message) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
    // Only combo items of this box's inner combo, while skinned, are drawn here; anything else
    // goes to the base.
    if (!item || item->CtlType != ODT_COMBOBOX || item->hwndItem != ComboHandle() || !SkinData()->IsSkinnedNow())
        return false;
    const int index = int(item->itemID);
    // The closed face is the skin's image; only the list's items are drawn here.
    if ((item->itemState & ODS_COMBOBOXEDIT) || index < 0 || index >= ItemCount())
        return false;
    TComboExItem& entry = Items(index);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const TRect r = Rect(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    // The DC is saved and restored around the canvas so font and mode changes do not stay on the
    // system's DC.
    const int saved = SaveDC(item->hDC);
    faceCanvas_.SetHandle(item->hDC);
    faceCanvas_.Font().Assign(&Font());
    TCustomImageList* images = Images();
    // Indent levels are clamped to 0..64 at 10 px each. Example: level 2 with 16-px images puts
    // the picture at left+22 and the text at left+42.
    const int indent = r.Left + 2 + std::clamp(entry.Indent(), 0, 64) * 10;
    const int imageWidth = images ? images->Width() + 4 : 0;
    PaintSkinnedItem(faceCanvas_, *SkinData(), r, entry.Caption(), selected, (item->itemState & ODS_FOCUS) != 0,
                     indent + imageWidth);
    // The selected image replaces the normal one only when it is set.
    const int picture = selected && entry.SelectedImageIndex() >= 0 ? entry.SelectedImageIndex() : entry.ImageIndex();
    if (images && picture >= 0 && picture < images->Count())
        images->Draw(faceCanvas_, indent, r.Top + (r.Height() - images->Height()) / 2, picture, Enabled());
    faceCanvas_.SetHandle(nullptr);
    RestoreDC(item->hDC, saved);
    // A result of 1 reports the item as drawn.
    message.Result = 1;
    return true;
}

} // namespace vk
