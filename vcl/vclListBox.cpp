/*
 * Wraps the system list box. Setters either send a message to the live window or, for settings
 * that are window styles, store the value and rebuild the window through Recreate, which
 * CreateParams turns into style bits. Items pass through TListControlItems: DestroyWnd moves them
 * out of the window and CreateWnd puts them back, and savedIndex_ carries the current index across
 * the same gap. Owner-drawn painting and measuring arrive as reflected CN_ messages. Each draw
 * request opens a TOwnerDrawScope that points the canvas at the item's DC in its selection
 * colours, then calls DrawItem and draws the focus frame.
 */
#include "vcl/vclListBox.h"

#include <algorithm>

namespace vk {

// Maps each system ODS_ bit to our own flag through the table, so the two sets need not share
// values, and bits with no entry are dropped. For example, ODS_SELECTED|ODS_FOCUS gives
// odSelected|odFocused = 17.
TOwnerDrawState OwnerDrawState(UINT itemState) {
    static constexpr std::pair<UINT, unsigned> kFlags[] = {
        {ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed},   {ODS_DISABLED, odDisabled}, {ODS_CHECKED, odChecked},
        {ODS_FOCUS, odFocused},     {ODS_DEFAULT, odDefault}, {ODS_COMBOBOXEDIT, odComboBoxEdit},
    };
    TOwnerDrawState state = 0;
    for (auto [system, ours] : kFlags)
        if (itemState & system)
            state |= ours;
    return state;
}

TOwnerDrawScope::TOwnerDrawScope(TCanvas& canvas, const DRAWITEMSTRUCT& draw, const TFont& font, TColor background)
    : paint_(canvas, draw.hDC, font), draw_(draw), state_(OwnerDrawState(draw.itemState)) {
    const bool selected = (state_ & odSelected) != 0;
    // Selected items use the system highlight pair and others use the control's colour and font
    // colour, so DrawItem's FillRect and TextRect need set no colours themselves.
    canvas.Brush().SetColor(selected ? clHighlight : background);
    canvas.Font().SetColor(selected ? clHighlightText : font.Color());
}

TRect TOwnerDrawScope::ItemRect() const {
    return Rect(draw_.rcItem.left, draw_.rcItem.top, draw_.rcItem.right, draw_.rcItem.bottom);
}

void TOwnerDrawScope::DrawFocusFrame() const {
    // DrawFocusRect inverts what it covers, so drawing the frame twice over the same item would
    // remove it again.
    if (state_ & odFocused)
        ::DrawFocusRect(draw_.hDC, &draw_.rcItem);
}

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TListControlItems>(*this, kListBoxMessages)) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    // The default size is 121x97 pixels.
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

void TListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // Superclasses the system LISTBOX class. LBS_HASSTRINGS keeps the text in the window even in
    // the owner-drawn styles, which TListControlItems needs in order to read items back.
    // LBS_NOTIFY makes the window send the LBN_SELCHANGE that Dispatch turns into Click.
    params.BaseClassName = L"LISTBOX";
    params.Style |= WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    if (sorted_)
        params.Style |= LBS_SORT;
    if (multiSelect_)
        params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (columns_ > 0)
        params.Style |= LBS_MULTICOLUMN;
    // Without this flag the system shrinks the window to a whole number of rows.
    if (!integralHeight_)
        params.Style |= LBS_NOINTEGRALHEIGHT;
    static constexpr DWORD kStyles[] = {0, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE};
    // The table is indexed by TListBoxStyle, so its order must follow the enum: lbStandard adds no
    // bits.
    params.Style |= kStyles[int(style_)];
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
    TWinControl::CreateWnd();
    // Owner-drawn lists take their row height from itemHeight_; the standard style keeps the
    // height that comes from its font.
    if (style_ != TListBoxStyle::lbStandard)
        SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
    if (columns_ > 0)
        SendMessageW(Handle(), LB_SETCOLUMNWIDTH, std::max(1, Width() / columns_), 0);
    // Items go back before the saved index is applied, because SetItemIndex checks the index
    // against Count and would turn it into -1 on a still empty list.
    items_->WindowCreated();
    if (savedIndex_ >= 0)
        SetItemIndex(savedIndex_);
    // Reset so that from now on ItemIndex reads only from the window.
    savedIndex_ = -1;
}

void TListBox::DestroyWnd() {
    // Read while the window still exists and before the items leave it, so it is the window's own
    // selection.
    savedIndex_ = ItemIndex();
    items_->WindowDestroying();
    TWinControl::DestroyWnd();
}

void TListBox::Recreate() {
    // The saved list is told to sort like the new window before RecreateWnd moves the items
    // through it.
    items_->SetSorted(sorted_);
    RecreateWnd();
}

int TListBox::ItemIndex() {
    if (!HandleAllocated())
        return savedIndex_;
    // A multiselect list has no single current selection, so the caret (focused) item is reported
    // instead.
    if (multiSelect_)
        return int(SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0));
    return int(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int index) {
    // Out-of-range values, -1 included, all mean no selection rather than an error.
    if (index < -1 || index >= Count())
        index = -1;
    if (!HandleAllocated()) {
        savedIndex_ = index;
        return;
    }
    // Skips the message when the window already shows this index.
    if (ItemIndex() == index)
        return;
    if (multiSelect_)
        SendMessageW(Handle(), LB_SETCARETINDEX, WPARAM(index), FALSE);
    else
        SendMessageW(Handle(), LB_SETCURSEL, WPARAM(index), 0);
}

bool TListBox::Selected(int index) {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    // LB_GETSEL answers positive for selected, 0 for not selected and negative LB_ERR on error, so
    // only > 0 counts as selected.
    return SendMessageW(Handle(), LB_GETSEL, WPARAM(index), 0) > 0;
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    // LB_SETSEL takes the flag in wParam and the index in lParam. A single-select list can change
    // only its one selection, so false there clears it (-1) whichever index was named.
    if (multiSelect_)
        SendMessageW(Handle(), LB_SETSEL, value, LPARAM(index));
    else
        SendMessageW(Handle(), LB_SETCURSEL, value ? WPARAM(index) : WPARAM(-1), 0);
}

int TListBox::SelCount() {
    if (!multiSelect_)
        return ItemIndex() >= 0 ? 1 : 0;
    // max turns a negative LB_ERR answer into 0.
    return std::max(0, int(SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0)));
}

int TListBox::TopIndex() { return int(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)); }

void TListBox::SetTopIndex(int index) { SendMessageW(Handle(), LB_SETTOPINDEX, WPARAM(std::max(0, index)), 0); }

int TListBox::ItemAtPos(TPoint point, bool existing) {
    // The low word holds the nearest item and a non-zero high word means the point is outside
    // every item.
    const LRESULT result = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.X, point.Y));
    const int index = LOWORD(result);
    const bool outside = HIWORD(result) != 0;
    // With no items, a caller asking for an existing item gets -1 and any other caller gets 0, the
    // place to insert at.
    if (Count() == 0)
        return existing ? -1 : 0;
    if (outside && existing)
        return -1;
    // A point below the last item but inside names the position after it.
    const TRect last = ItemRect(index);
    // For example, with ten items 16 pixels high and a point at Y 200, the nearest item is 9,
    // whose bottom is 160, so the result is 10, one past the end.
    if (outside && point.Y >= last.Bottom)
        return index + 1;
    return index;
}

TRect TListBox::ItemRect(int index) {
    RECT r{};
    // A bad index gives an empty rectangle instead of stale values.
    if (SendMessageW(Handle(), LB_GETITEMRECT, WPARAM(index), LPARAM(&r)) == LB_ERR)
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TListBox::SetStyle(TListBoxStyle value) {
    if (value == style_)
        return;
    style_ = value;
    // The style is fixed when the window is made, so a new window is needed for it to take effect.
    Recreate();
}

void TListBox::SetItemHeight(int value) {
    // The list box takes row heights up to 255 only, and 0 is raised to 1.
    value = std::clamp(value, 1, 255);
    if (value == itemHeight_)
        return;
    itemHeight_ = value;
    if (HandleAllocated() && style_ != TListBoxStyle::lbStandard) {
        SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
        // Repaints so the existing rows show the new height at once.
        Invalidate();
    }
}

void TListBox::SetMultiSelect(bool value) {
    if (value == multiSelect_)
        return;
    multiSelect_ = value;
    Recreate();
}

void TListBox::SetExtendedSelect(bool value) {
    if (value == extendedSelect_)
        return;
    extendedSelect_ = value;
    Recreate();
}

void TListBox::SetSorted(bool value) {
    if (value == sorted_)
        return;
    sorted_ = value;
    // The saved list takes the setting even without a window, so items added before the window
    // exists are sorted too.
    items_->SetSorted(value);
    // The window sorts what it is given when it is made anew.
    if (HandleAllocated())
        Recreate();
}

void TListBox::SetColumns(int value) {
    // Negative counts are treated as 0, which means one ordinary column.
    value = std::max(0, value);
    if (value == columns_)
        return;
    columns_ = value;
    Recreate();
}

void TListBox::SetIntegralHeight(bool value) {
    if (value == integralHeight_)
        return;
    integralHeight_ = value;
    Recreate();
}

void TListBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    Recreate();
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        // A handler replaces the whole default painting, the background included.
        OnDrawItem(this, index, rect, state);
        return;
    }
    // The brush was set by the scope, so the fill shows the selection colour when the item is
    // selected.
    canvas_.FillRect(rect);
    // The system passes -1 as the index for an empty list that has the focus; then only the
    // background is filled.
    if (index >= 0 && index < Count()) {
        // The text is indented 2 pixels. DT_NOPREFIX makes an ampersand show as itself instead of
        // underlining the next letter.
        TRect text = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
        canvas_.TextRect(text, items_->Get(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void TListBox::MeasureItem(int index, int& height) {
    // Without a handler the height stays at itemHeight_.
    if (OnMeasureItem)
        OnMeasureItem(this, index, height);
}

void TListBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // Double clicks come as mouse messages already (LBN_DBLCLK would repeat them).
        if (HIWORD(message.WParam) == LBN_SELCHANGE)
            Click();
        // Every command notification ends here, so none reaches the base.
        return;
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        // The scope must live across DrawItem and the focus frame, because both draw with its DC
        // and colours.
        const TOwnerDrawScope scope(canvas_, item, Font(), Color());
        // A request with only ODA_FOCUS means the focus alone changed, so the item is not
        // repainted and only the frame is drawn.
        if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
            DrawItem(scope.Index(), scope.ItemRect(), scope.State());
        if (item.itemAction & (ODA_DRAWENTIRE | ODA_FOCUS))
            scope.DrawFocusFrame();
        message.Result = 1;
        return;
    }
    case CN_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        int height = itemHeight_;
        // The fixed style uses itemHeight_ without asking; only the variable style asks for each
        // item's height.
        if (style_ == TListBoxStyle::lbOwnerDrawVariable)
            MeasureItem(int(item.itemID), height);
        // The handler's answer is held to the same 1..255 range as SetItemHeight.
        item.itemHeight = UINT(std::clamp(height, 1, 255));
        message.Result = 1;
        return;
    }
    default: break;
    }
    // Messages not handled above go to the base.
    TWinControl::Dispatch(message);
}

} // namespace vk
