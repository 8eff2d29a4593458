/*
 * Keeps a system status window in step with a collection of panel items. Each panel setter reports
 * its change to the collection, and TStatusPanels::Update forwards it to the bar. The bar then
 * sends either one part's text and style or the whole part layout. Nothing is sent while the
 * window does not exist; CreateWnd pushes the full state once it does, so panels and texts set
 * earlier still appear. Owner-drawn parts come back as CN_DRAWITEM and are painted through
 * OnDrawPanel.
 */
#include "vcl/vclStatusBar.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclForm.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

void TStatusPanel::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    // Text, alignment, style and bevel touch only this panel's part, so each passes false, unlike
    // a width change.
    Changed(false);
}

void TStatusPanel::SetWidth(int value) {
    // Negative widths become 0.
    value = std::max(0, value);
    if (value == width_)
        return;
    width_ = value;
    Changed(true); // the parts move
}

void TStatusPanel::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
    if (value == style_)
        return;
    style_ = value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
    if (value == bevel_)
        return;
    bevel_ = value;
    Changed(false);
}

TStatusBar* TStatusPanel::StatusBar() const {
    // A panel outside any collection has no bar and yields nullptr.
    return Collection() ? static_cast<TStatusBar*>(static_cast<TOwnedCollection*>(Collection())->Owner()) : nullptr;
}

TStatusPanels::TStatusPanels(TStatusBar* bar) : TOwnedCollection(bar, ItemClass<TStatusPanel>()), bar_(bar) {}

void TStatusPanels::Update(TCollectionItem* item) {
    // Changes made while the bar is being destroyed are dropped rather than sent to a window on
    // its way out.
    if (bar_->HasState(csDestroying))
        return;
    // With an item, only its part is resent; without one, the whole layout is rebuilt.
    if (item)
        bar_->UpdatePanel(item->Index());
    else
        bar_->UpdatePanels();
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetColor(clBtnFace);
    SetBounds(0, 0, 200, 19);
    SetAlign(TAlign::alBottom);
}

void TStatusBar::CreateParams(TCreateParams& params) {
    // Initialises the common controls of the bar classes before the status window class is used.
    InitCommonControl(ICC_BAR_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = STATUSCLASSNAMEW;
    // The bar is placed by our alignment, not by the system's own docking.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
    if (ShowsSizeGrip())
        params.Style |= SBARS_SIZEGRIP;
}

bool TStatusBar::ShowsSizeGrip() const {
    // A grip only sizes a form that can be sized, from the form's own corner.
    const auto* form = dynamic_cast<const TCustomForm*>(Parent());
    // A grip is shown only when the direct parent is a form; a bar inside a panel gets none, even
    // with SizeGrip on.
    if (!sizeGrip_ || !form)
        return false;
    const TFormBorderStyle border = form->BorderStyle();
    return border == TFormBorderStyle::bsSizeable || border == TFormBorderStyle::bsSizeToolWin;
}

void TStatusBar::CreateWnd() {
    TWinControl::CreateWnd();
    // UpdatePanels does nothing without a handle, so this is where settings made before creation
    // reach the window.
    UpdatePanels();
}

TStatusPanel& TStatusBar::AddPanel() { return *panels_.Add(); }

void TStatusBar::DeletePanel(int index) {
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= PanelCount())
        return;
    panels_.Delete(index);
}

void TStatusBar::ClearPanels() {
    panels_.Clear();
    UpdatePanels(); // clearing an empty collection tells no one
}

void TStatusBar::SetSimplePanel(bool value) {
    if (value == simplePanel_)
        return;
    simplePanel_ = value;
    UpdatePanels();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    // Without a window the text is only stored; UpdatePanels sends it later.
    if (HandleAllocated())
        SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, LPARAM(Widen(text).c_str()));
}

void TStatusBar::SetSizeGrip(bool value) {
    if (value == sizeGrip_)
        return;
    sizeGrip_ = value;
    // SBARS_SIZEGRIP is a creation style, so the window is rebuilt to add or drop the grip.
    RecreateWnd();
}

void TStatusBar::UpdatePanels() {
    if (!HandleAllocated())
        return;
    HWND window = Handle();
    // No panels: the simple mode shows SimpleText and avoids a part list of zero.
    const bool simple = simplePanel_ || panels_.Count() == 0;
    SendMessageW(window, SB_SIMPLE, simple, 0);
    // The simple text is sent every time, so switching to simple mode shows the current
    // SimpleText.
    SendMessageW(window, SB_SETTEXTW, SB_SIMPLEID, LPARAM(Widen(simpleText_).c_str()));
    if (panels_.Count() == 0)
        return;
    std::vector<int> edges;
    int right = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        right += panels_.Items(i)->Width();
        // Edges are right ends in client pixels: widths 50, 100 and 80 give 50, 150, and then -1
        // for the last part.
        edges.push_back(right);
    }
    edges.back() = -1; // the last panel reaches the end of the bar
    SendMessageW(window, SB_SETPARTS, WPARAM(edges.size()), LPARAM(edges.data()));
    for (int i = 0; i < PanelCount(); ++i)
        UpdatePanel(i);
}

void TStatusBar::UpdatePanel(int index) {
    if (!HandleAllocated() || index < 0 || index >= PanelCount())
        return;
    const TStatusPanel& panel = *panels_.Items(index);
    // Indexed in TStatusPanelBevel order: none, lowered (the default, no flag), raised.
    static constexpr WPARAM kBevel[] = {SBT_NOBORDERS, 0, SBT_POPOUT};
    // The low bits of the flags carry the part index.
    WPARAM flags = WPARAM(index) | kBevel[int(panel.Bevel())];
    if (panel.Style() == TStatusPanelStyle::psOwnerDraw) {
        // Owner-drawn parts carry no text; the parent gets WM_DRAWITEM.
        SendMessageW(Handle(), SB_SETTEXTW, flags | SBT_OWNERDRAW, 0);
        return;
    }
    // Tabs in the text centre or right-align it, as the system reads them.
    std::string text = panel.Text();
    if (panel.Alignment() == TAlignment::taCenter)
        text = "\t" + text;
    else if (panel.Alignment() == TAlignment::taRightJustify)
        text = "\t\t" + text;
    // The wide buffer lives until the end of this statement, which outlasts the synchronous
    // SendMessageW.
    SendMessageW(Handle(), SB_SETTEXTW, flags, LPARAM(Widen(text).c_str()));
}

TRect TStatusBar::PanelRect(int index) {
    RECT r{};
    // A failed query, as for an index with no part, yields an empty rectangle.
    if (!SendMessageW(Handle(), SB_GETRECT, WPARAM(index), LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TStatusBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const int index = int(item.itemID);
        if (index >= 0 && index < PanelCount()) {
            // The scope binds canvas_ to the item's device context with the bar's font for the
            // drawing below.
            TCanvasPaintScope scope(canvas_, item.hDC, Font());
            canvas_.Brush().SetColor(Color());
            const TRect rect = Rect(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
            if (OnDrawPanel)
                OnDrawPanel(this, *panels_.Items(index), rect);
            else
                canvas_.FillRect(rect);
        }
        // Result 1 marks the item drawn; the message stops here and never reaches the base class.
        message.Result = 1;
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
