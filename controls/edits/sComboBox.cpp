/*
 * Paints skinned combo boxes. PaintContent draws the closed face into a cache bitmap, writing the
 * current item through PaintCurrentItem and then adding the skin's button and arrow. DrawItem
 * owner-draws the list items. The free helpers hold the button geometry, the item look and the
 * list wrapping, and work from a TsCommonData alone. WndProc drops input when read-only, tracks
 * focus and drop-down state for the button, and wraps the list in the skin when it opens. Every
 * change of look is sent through Changed, and an editable box's inner edit is hooked so it stays
 * hidden behind the face unless it is typed in.
 */
#include "controls/edits/sComboBox.h"

#include "windows/wrappers/vkWrappers.h"

#include "controls/panels/sLabel.h"
#include "framework/sSkinText.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "paint/vkTextRaster.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

namespace {

TRect Whole(const TvkBitmap& bmp) { return Rect(0, 0, bmp.Width(), bmp.Height()); }

// A small arrow pointing down, for skins without an arrow picture.
void DrawPlainArrow(TvkBitmap& bmp, TPoint at, TColor color) {
    // The colour is converted with SwapRB and given an opaque alpha byte before it is written into
    // the 32-bit rows.
    const std::uint32_t pixel = SwapRB(std::uint32_t(ColorToRGB(color))) | 0xFF000000u;
    // Each row is two pixels narrower: row 0 covers at.X to at.X+6 and row 3 only at.X+3; rows and
    // columns outside the bitmap are skipped.
    for (int row = 0; row < 4; ++row) {
        const int y = at.Y + row;
        if (y < 0 || y >= bmp.Height())
            continue;
        std::uint32_t* line = bmp.Row32(y);
        for (int x = std::max(0, at.X + row); x < std::min(bmp.Width(), at.X + 7 - row); ++x)
            line[x] = pixel;
    }
}

void DrawItemText(TCanvas& canvas, const std::string& text, TRect rect, TColor color) {
    HDC dc = canvas.Handle();
    // Transparent background mode keeps the skin behind the text; the old mode is restored
    // afterwards.
    const int mode = SetBkMode(dc, TRANSPARENT);
    canvas.Font().SetColor(color);
    canvas.TextRect(rect, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, mode);
}

} // namespace

// ------------------------------------------------------------------ the shared face

TRect ComboButtonRect(int width, int height, bool buttonShown, bool rightToLeft) {
    // The button is as wide as a system scroll bar and 2 pixels in from the edges: at 120 by 21
    // with a 17-pixel bar, it spans 101..118 by 2..19.
    const int w = buttonShown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int left = rightToLeft ? 2 : width - w - 2;
    return Rect(left, 2, left + w, std::max(2, height - 2));
}

void PaintComboButton(TvkBitmap& cache, const TsCommonData& data, TRect button, int state) {
    const TvkSkin* skin = data.Skin();
    // The rectangle is clipped to the cache first; an empty one or a missing skin paints nothing.
    button = Rect(std::max(0, button.Left), std::max(0, button.Top), std::min(cache.Width(), button.Right),
                  std::min(cache.Height(), button.Bottom));
    if (!skin || button.IsEmpty())
        return;
    const int section = skin->Indices.ComboBtnSection;
    if (section >= 0 && section < int(skin->Sections.size())) {
        // A state past the section's last one is clamped, so state 2 on a two-state section draws
        // state 1.
        const int states = std::max(1, int(skin->Sections[std::size_t(section)].States));
        TvkBitmap piece = NewBitmap32(button.Width(), button.Height());
        PaintSection(skin, section, MakeCacheInfo(cache), skin->Indices.ComboBtnHotTexture,
                     skin->Indices.ComboBtnTexture, piece, TPoint{button.Left, button.Top}, Whole(piece),
                     std::min(state, states - 1), true);
        CopyPixels(cache, button, piece, TPoint{0, 0});
    }
    const int arrow = skin->Indices.ComboBoxGlyph;
    if (skin->IsValidMaskIndex(arrow)) {
        const TsMaskData& mask = skin->Masks[std::size_t(arrow)];
        const int frames = std::max(1, int(mask.FrameCount));
        // The glyph is centred across the button and down the whole cache; once it is drawn, the
        // plain arrow is not.
        const TPoint at{button.Left + (button.Width() - MaskFrameWidth(mask)) / 2,
                        (cache.Height() - MaskFrameHeight(mask)) / 2};
        DrawSkinGlyph(cache, at, std::min(state, frames - 1), MakeCacheInfo(cache), mask, 1);
        return;
    }
    const TsGeneralData* own = data.Section();
    // Without a glyph, a 7 by 4 arrow is drawn in the section's font colour, the hot one for any
    // state above 0, or black without a section.
    const TColor ink = !own ? clBlack : state > 0 ? own->HotFontColor[0] : own->FontColor[0];
    DrawPlainArrow(cache, TPoint{button.Left + (button.Width() - 7) / 2, (cache.Height() - 4) / 2}, ink);
}

TColor SkinnedItemInk(const TsCommonData& data, bool selected, bool focused) {
    const TvkSkin* skin = data.Skin();
    if (selected && skin)
        return skin->SelectionFontColor(focused);
    return data.HostControl ? data.HostControl->Font().Color() : clBlack;
}

void PaintSkinnedItem(TCanvas& canvas, const TsCommonData& data, const TRect& rect, const std::string& text,
                      bool selected, bool focused, int textLeft) {
    const TvkSkin* skin = data.Skin();
    TControl* host = data.HostControl;
    const TColor back = host ? ColorToRGB(host->Color()) : clWhite;
    TColor ink = host ? host->Font().Color() : clBlack;
    // A skin with a SELECTION section paints that section behind the item; other skins fill with
    // the flat selection colour.
    if (selected && skin) {
        const int section = skin->SectionIndexOf("SELECTION");
        if (section >= 0) {
            TCacheInfo behind;
            behind.FillColor = back;
            PaintSectionToDC(data.SkinManager(), section, "SELECTION", behind, canvas.Handle(), TPoint{0, 0}, rect,
                             focused ? 1 : 0);
        } else {
            canvas.Brush().SetColor(skin->SelectionColor(focused));
            canvas.FillRect(rect);
        }
        ink = skin->SelectionFontColor(focused);
    } else {
        canvas.Brush().SetColor(back);
        canvas.FillRect(rect);
    }
    if (!text.empty())
        DrawItemText(canvas, text, Rect(std::max(rect.Left + 2, textLeft), rect.Top, rect.Right, rect.Bottom), ink);
}

void WrapComboList(HWND combo, const TsCommonData& data, TvkWrapperPtr& wrapper) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The list is wrapped only while the skin is applied and the combo reports a list handle.
    HWND list = combo && data.IsSkinnedNow() && GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
    // A wrapper that is gone or belongs to another list window is dropped, so each list keeps one
    // live wrapper.
    if (wrapper && (wrapper->Destroyed() || wrapper->Handle() != list))
        wrapper.reset();
    if (wrapper || !list)
        return;
    TvkWrapParams params;
    params.Window = list;
    params.Manager = data.SkinManager();
    params.Section = "EDIT";
    params.RecalcFrame = true;
    wrapper = CreateWrapper(TvkWrapperKind::ComboList, params);
}

bool ChangesComboListSkin(const TMessage& message) {
    return IsSkinMessage(message) && AcceptSkinCommand(message) &&
           (CommandOf(message) == SkinCommand::SetNewSkin || CommandOf(message) == SkinCommand::RemoveSkin);
}

// ------------------------------------------------------------------ the box

TsCustomComboBox::TsCustomComboBox(TComponent* owner) : TsSkinned<TComboBox>(owner), boundLabel_(*SkinData(), &MakeEditLabel) {
    SkinData()->ControlKind = 3;
    SkinData()->SetSkinSection("COMBOBOX");
    SkinData()->BoundLabel = &boundLabel_;
    SetDropDownCount(16);
}

TsCustomComboBox::~TsCustomComboBox() {
    listWrapper_.reset();
    editHook_.reset();
    SkinData()->BoundLabel = nullptr;
}

void TsCustomComboBox::SetShowButton(bool value) {
    if (value == showButton_)
        return;
    showButton_ = value;
    Changed();
}

void TsCustomComboBox::SetDisabledKind(TsDisabledKinds value) {
    if (value == disabledKind_)
        return;
    disabledKind_ = value;
    Changed();
}

void TsCustomComboBox::CreateParams(TCreateParams& params) {
    TsSkinned<TComboBox>::CreateParams(params);
    // Every item is drawn here, so that the list shows the skin.
    params.Style = (params.Style & ~DWORD(CBS_OWNERDRAWVARIABLE)) | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    // CBS_HASSTRINGS keeps the item text in the window even though it is owner-drawn; only an
    // explicit csOwnerDrawVariable keeps variable heights.
    if (Style() == TComboBoxStyle::csOwnerDrawVariable)
        params.Style = (params.Style & ~DWORD(CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE;
    // The list of a simple box is a child that paints itself.
    if (Style() == TComboBoxStyle::csSimple)
        params.Style |= WS_CLIPCHILDREN;
}

void TsCustomComboBox::CreateWnd() {
    TsSkinned<TComboBox>::CreateWnd();
    // Only csDropDown has an inner edit to hook; InnerEditMessage returns true for the messages it
    // has handled.
    if (Style() == TComboBoxStyle::csDropDown)
        if (HWND edit = EditHandle())
            editHook_ = std::make_unique<TvkInnerWindowHook>(edit, [this](TMessage& m, const auto& inherited) {
                return InnerEditMessage(m, inherited);
            });
}

void TsCustomComboBox::DestroyWnd() {
    // The hooks are released before the base class destroys the windows they are attached to.
    editHook_.reset();
    listWrapper_.reset();
    TsSkinned<TComboBox>::DestroyWnd();
}

void TsCustomComboBox::Changed() {
    SkinData()->BackgroundChanged = true;
    // Children are redrawn too, so the inner edit and a simple box's list follow the new face.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

TRect TsCustomComboBox::ButtonRect() const {
    return ComboButtonRect(Width(), Height(), showButton_ && Style() != TComboBoxStyle::csSimple, false);
}

int TsCustomComboBox::ButtonState() {
    // The button's state is 2 while the list is open, 1 while the box is active and 0 otherwise.
    if (droppedDown_)
        return 2;
    return SkinData()->IsActive() ? 1 : 0;
}

int TsCustomComboBox::SkinState() const {
    const TsGeneralData* section = SkinData()->Section();
    if (!section || section->States < 2)
        return 0;
    return SkinData()->IsActive() ? 1 : 0;
}

bool TsCustomComboBox::InnerEditSuppressed() {
    if (!SkinData()->IsSkinnedNow() || Style() != TComboBoxStyle::csDropDown)
        return false;
    HWND focus = GetFocus();
    const bool focused = HandleAllocated() && (focus == Handle() || (focus && IsChild(Handle(), focus)));
    // While the box is focused, enabled and editable, the inner edit paints itself; in every other
    // case the cached face shows the text instead.
    return !focused || !Enabled() || readOnly_;
}

// The inner edit of an editable box does not paint while the skin's image
// shows its text, and takes no input while the box is read-only.
bool TsCustomComboBox::InnerEditMessage(TMessage& message, const std::function<void(TMessage&)>& inherited) {
    switch (message.Msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
        if (!InnerEditSuppressed())
            return false;
        // Validating the edit stops further WM_PAINT for it; returning 1 for erase tells Windows
        // the background is done.
        ValidateRect(EditHandle(), nullptr);
        message.Result = message.Msg == WM_ERASEBKGND ? 1 : 0;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus change reaches the edit first, then the face is redrawn, because suppression
        // depends on focus.
        inherited(message);
        Changed();
        return true;
    default:
        if (!SwallowsInput(message.Msg, message.WParam))
            return false;
        message.Result = 0;
        return true;
    }
}

bool TsCustomComboBox::SwallowsInput(UINT message, WPARAM key) const {
    if (!readOnly_)
        return false;
    // Backspace or a letter is dropped, while Tab, Enter and Escape pass.
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_CHAR:
        // Moving on and the form's own keys still work.
        return key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ painting

std::string TsCustomComboBox::ItemText(int index) {
    return index >= 0 && index < Items().Count() ? Items().Get(index) : std::string();
}

// The base draws no picture and leaves a 2-pixel gap; the colour box returns where its text starts
// instead.
int TsCustomComboBox::PaintItemPicture(TCanvas&, int, const TRect& rect) { return rect.Left + 2; }

void TsCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    TsCtrlSkinData& data = *SkinData();
    // paintingFace_ tells PaintContent's own call apart from the system's request for the edit
    // part, which only asks for a repaint of the face.
    if ((state & odComboBoxEdit) && data.IsSkinnedNow() && !paintingFace_ && Style() != TComboBoxStyle::csSimple) {
        // The closed face comes from the cached image, painted whole.
        Changed();
        return;
    }
    if (OnDrawItem || !data.IsSkinnedNow()) {
        // A program's OnDrawItem, or an owner-draw style set by the program on an unskinned box,
        // goes to the base drawing.
        if (OnDrawItem || (Style() != TComboBoxStyle::csDropDown && Style() != TComboBoxStyle::csDropDownList &&
                           Style() != TComboBoxStyle::csSimple)) {
            TComboBox::DrawItem(index, rect, state);
            return;
        }
        // Owner-drawn only for the skin: the standard look.
        TCanvas& canvas = Canvas();
        const bool selected = (state & odSelected) != 0;
        canvas.Brush().SetColor(selected ? TColor(GetSysColor(COLOR_HIGHLIGHT)) : Color());
        canvas.FillRect(rect);
        const int left = PaintItemPicture(canvas, index, rect);
        DrawItemText(canvas, ItemText(index), Rect(left, rect.Top, rect.Right, rect.Bottom),
                     selected ? TColor(GetSysColor(COLOR_HIGHLIGHTTEXT)) : Font().Color());
        return;
    }
    TCanvas& canvas = Canvas();
    const bool selected = (state & odSelected) != 0;
    // The skinned background is painted without text, so the picture comes first and the text
    // follows it.
    PaintSkinnedItem(canvas, data, rect, std::string(), selected, true, 0);
    const int left = PaintItemPicture(canvas, index, rect);
    DrawItemText(canvas, ItemText(index), Rect(left, rect.Top, rect.Right, rect.Bottom),
                 SkinnedItemInk(data, selected, true));
}

void TsCustomComboBox::PaintCurrentItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
    const int index = ItemIndex();
    // Editable styles write the window text rather than an item, since typed text need not match
    // any item.
    if (Style() == TComboBoxStyle::csDropDown || Style() == TComboBoxStyle::csSimple) {
        // The edit's text, written where the edit shows it.
        WriteControlText(canvas, GetText(), true, SkinState() > 0, *SkinData(),
                         tfSingleLine | tfVCenter | tfNoPrefix, rect);
        return;
    }
    if (OnDrawItem) {
        // With paintingFace_ set by PaintContent, this reaches the program's OnDrawItem rather
        // than looping back to Changed.
        DrawItem(index, rect, state);
        return;
    }
    const bool selected = (state & odSelected) != 0;
    if (selected) {
        PaintSkinnedItem(canvas, *SkinData(), rect, std::string(), true, true, 0);
        const int left = PaintItemPicture(canvas, index, rect);
        DrawItemText(canvas, ItemText(index), Rect(left, rect.Top, rect.Right, rect.Bottom),
                     SkinnedItemInk(*SkinData(), true, true));
        return;
    }
    const int left = PaintItemPicture(canvas, index, rect);
    WriteControlText(canvas, ItemText(index), true, SkinState() > 0, *SkinData(),
                     tfSingleLine | tfVCenter | tfNoPrefix, Rect(left, rect.Top, rect.Right, rect.Bottom));
}

void TsCustomComboBox::PaintContent(TvkBitmap& cache, int state) {
    (void)state;
    const TRect button = ButtonRect();
    // The item area ends 1 pixel left of the button, or 3 in from the right without one: with the
    // button at 101, it spans 3..100.
    const int right = button.Width() > 0 ? button.Left - 1 : cache.Width() - 3;
    // A simple box paints only its edit row at the top, ItemHeight plus 5 high.
    const int bottom = Style() == TComboBoxStyle::csSimple ? ItemHeight() + 5 : cache.Height() - 3;
    const TRect item = Rect(3, 3, std::max(3, right), std::max(3, bottom));
    {
        TBitmapScopeCanvas canvas(Canvas(), cache, Font());
        TOwnerDrawState look = odComboBoxEdit;
        // The focused look only shows for styles that draw an item; editable styles write their
        // text whatever the state.
        if (SkinData()->HoldsFocus() && Style() != TComboBoxStyle::csDropDown)
            look |= odFocused | odSelected;
        // The flag is cleared on exceptions too; otherwise DrawItem would stop sending the edit
        // part to Changed.
        paintingFace_ = true;
        try {
            PaintCurrentItem(canvas.Canvas(), item, look);
        } catch (...) {
            paintingFace_ = false;
            throw;
        }
        paintingFace_ = false;
    }
    if (button.Width() > 0)
        PaintComboButton(cache, *SkinData(), button, ButtonState());
    // A disabled box is blended over its parent's background only with dkBlendedBit set and no
    // OnDrawItem.
    if (!Enabled() && !OnDrawItem && (disabledKind_ & dkBlendedBit))
        PaintDisabledLook(cache, dkBlended, BackgroundColor(*SkinData(), 0), TPoint{Left(), Top()},
                          ParentCacheInfo(*SkinData()));
}

// ------------------------------------------------------------------ messages

void TsCustomComboBox::WndProc(TMessage& message) {
    if (HasState(csDestroying)) {
        TsSkinned<TComboBox>::WndProc(message);
        return;
    }
    // Read-only input is dropped before the base handler sees it, so neither the selection nor the
    // text changes.
    if (SwallowsInput(message.Msg, message.WParam)) {
        message.Result = 0;
        return;
    }
    if (ChangesComboListSkin(message))
        listWrapper_.reset(); // wrapped again in the next skin when the list opens
    const TFreeWatch watch(*this);
    TsSkinned<TComboBox>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case CBN_DROPDOWN:
            WrapComboList(Handle(), *SkinData(), listWrapper_);
            droppedDown_ = true;
            Changed();
            break;
        case CBN_CLOSEUP:
            droppedDown_ = false;
            Changed();
            break;
        case CBN_SETFOCUS:
            SkinData()->HasFocus = true;
            Changed();
            if (AutoDropDown && !DroppedDown())
                SetDroppedDown(true);
            break;
        case CBN_KILLFOCUS:
            SkinData()->HasFocus = false;
            Changed();
            break;
        case CBN_SELCHANGE:
        case CBN_EDITCHANGE:
            Changed();
            break;
        default:
            break;
        }
        break;
    default:
        FollowComboLook(message, *this, boundLabel_, disabledKind_, [this] { Changed(); });
        break;
    }
}

bool FollowComboLook(const TMessage& message, TControl& box, TsBoundLabel& label, TsDisabledKinds kind,
                     const std::function<void()>& changed) {
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        // A blended box fades its label with it; one that keeps its look keeps the label's.
        if (TCustomLabel* bound = label.Label())
            bound->SetEnabled(box.Enabled() || !(kind & dkBlendedBit));
        changed();
        return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case WM_SIZE:
        // Hover, text, font and size changes all alter the face, so they only ask for a repaint.
        changed();
        return true;
    default:
        return false;
    }
}

} // namespace vk
