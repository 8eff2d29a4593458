/*
 * Makes a top-aligned caption strip that, on a left press, hands the target control's window to
 * the system move loop. The target is the control set with SetDraggedControl(), or else the parent
 * form, which Loaded() stores when none was set. A free notification clears the target if that
 * control is freed first.
 */
#include "controls/panels/sDragBar.h"

#include "vcl/vclForm.h"

namespace vk {

namespace {
// The system's move command started by the mouse (SC_MOVE | HTCAPTION).
constexpr WPARAM kMoveByMouse = 61458;
} // namespace

TsDragBar::TsDragBar(TComponent* owner) : TsPanel(owner) {
    SkinData()->ControlKind = 56;
    SetCaption(" ");
    SetAlign(TAlign::alTop);
    SetBounds(Left(), Top(), Width(), 20);
    Font().SetStyle(Font().Style() | fsBold);
    Font().SetColor(clCaptionText);
    SetColor(clActiveCaption);
    SetCursor(crHandPoint);
    // Without the parent's background, the strip paints its own caption colour.
    SetControlStyle(ControlStyle() & ~csParentBackground);
}

void TsDragBar::SetDraggedControl(TWinControl* control) {
    if (dragged_ == control)
        return;
    if (dragged_)
        RemoveFreeNotification(dragged_);
    dragged_ = control;
    // Registering here lets Notification() hear of the control's destruction and drop the pointer.
    if (dragged_)
        FreeNotification(dragged_);
}

TWinControl* TsDragBar::MovedControl() const {
    return dragged_ ? dragged_ : GetParentForm(const_cast<TsDragBar*>(this));
}

void TsDragBar::Loaded() {
    TsPanel::Loaded();
    if (!dragged_)
        SetDraggedControl(GetParentForm(this));
}

void TsDragBar::Notification(TComponent* component, TOperation operation) {
    TsPanel::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dragged_)
        dragged_ = nullptr;
}

void TsDragBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TsPanel::MouseDown(button, shift, x, y);
    TWinControl* moved = MovedControl();
    if (!MovesControl || button != TMouseButton::mbLeft || !moved || !moved->HandleAllocated())
        return;
    const TFreeWatch watch(*this);
    // The bar holds the mouse capture from the press, and releasing it lets the move loop take the
    // mouse.
    ReleaseCapture();
    // The move loop swallows the release: the click and the release are told here.
    SendMessageW(moved->Handle(), WM_SYSCOMMAND, kMoveByMouse, 0);
    // SendMessageW returns only when the move ends, and handlers run in the meantime may have
    // freed the bar.
    if (watch.Freed())
        return;
    Click();
    if (watch.Freed())
        return;
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

} // namespace vk
