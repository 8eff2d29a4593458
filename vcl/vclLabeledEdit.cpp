/*
 * Keeps a labeled edit and its bound label together. The edit creates the label when it is
 * constructed, as an owned sub-component whose focus control is the edit. It moves the label with
 * PlaceLabel whenever the edit's bounds change, the position or spacing changes, or the label's
 * own caption or font changes. Parent, visibility and enabling are copied from the edit to the
 * label as they change. The label pointer becomes null once the label is freed, and every use
 * checks it first.
 */
#include "vcl/vclLabeledEdit.h"

namespace vk {

// ------------------------------------------------------------------ TBoundLabel

TBoundLabel::TBoundLabel(TLabeledEdit* edit) : TCustomLabel(edit), edit_(edit) {
    SetName("SubLabel");
    // Pressing the label's accelerator key moves the focus to this edit.
    SetFocusControl(edit);
}

void TBoundLabel::Dispatch(TMessage& message) {
    // The base handles the message first, so the label has taken in the new text or font before
    // PlaceLabel reads its size.
    TCustomLabel::Dispatch(message);
    // A new caption or font resizes the label: it moves to stay beside the edit.
    if ((message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) && edit_ && !HasState(csDestroying))
        edit_->PlaceLabel();
}

// ------------------------------------------------------------------ TLabeledEdit

TLabeledEdit::TLabeledEdit(TComponent* owner) : TEdit(owner) {
    label_ = new TBoundLabel(this);
    // Asks to be told when the label is freed, so Notification can clear label_ instead of keeping
    // a pointer to a freed label.
    label_->FreeNotification(this);
}

void TLabeledEdit::SetName(const std::string& name) {
    // A label still showing the old name (or nothing) shows the new one.
    const std::string old = Name();
    // The old name was read before this call replaces it. For example, renaming Edit1 to NameEdit
    // while the caption is still Edit1 gives the caption NameEdit, and a caption the user set is
    // kept.
    TEdit::SetName(name);
    if (label_ && (label_->Caption().empty() || label_->Caption() == old))
        label_->SetCaption(name);
}

TLabeledEdit::~TLabeledEdit() {
    // The label lives on our parent: it goes before this edit stops being one.
    if (label_) {
        // label_ is cleared before the delete, so any Notification or PlaceLabel reached while the
        // label is being freed finds no label.
        TBoundLabel* label = label_;
        label_ = nullptr;
        delete label;
    }
}

void TLabeledEdit::SetLabelPosition(TLabelPosition value) {
    if (value == labelPosition_)
        return;
    labelPosition_ = value;
    PlaceLabel();
}

void TLabeledEdit::SetLabelSpacing(int value) {
    if (value == labelSpacing_)
        return;
    labelSpacing_ = value;
    PlaceLabel();
}

void TLabeledEdit::PlaceLabel() {
    if (!label_)
        return;
    // With spacing 3, an edit at (100,50) sized 120x21 and a label sized 40x13, lpAbove gives
    // (100,34) and lpLeft gives x 57 and y 50+(21-13)/2 = 54.
    int x = Left(), y = Top();
    switch (labelPosition_) {
    case TLabelPosition::lpAbove: y = Top() - label_->Height() - labelSpacing_; break;
    case TLabelPosition::lpBelow: y = Top() + Height() + labelSpacing_; break;
    case TLabelPosition::lpLeft:
        x = Left() - label_->Width() - labelSpacing_;
        // Centred on the edit's height; an odd difference such as 21-12 = 9 gives 4, which puts
        // the label one pixel nearer the top.
        y = Top() + (Height() - label_->Height()) / 2;
        break;
    case TLabelPosition::lpRight:
        x = Left() + Width() + labelSpacing_;
        y = Top() + (Height() - label_->Height()) / 2;
        break;
    }
    // Only the position changes; the label keeps the size it already has.
    label_->SetBounds(x, y, label_->Width(), label_->Height());
}

void TLabeledEdit::SetBounds(int left, int top, int width, int height) {
    TEdit::SetBounds(left, top, width, height);
    // Runs after the base has stored the new bounds, so the label is placed from the edit's new
    // left, top, width and height.
    PlaceLabel();
}

void TLabeledEdit::SetParent(TWinControl* parent) {
    TEdit::SetParent(parent);
    if (label_) {
        // The label is a child of the edit's parent, not of the edit, so it can sit outside the
        // edit's rectangle.
        label_->SetParent(parent);
        label_->SetVisible(Visible());
    }
}

void TLabeledEdit::Notification(TComponent* component, TOperation operation) {
    TEdit::Notification(component, operation);
    // After this the edit no longer places, shows, enables or deletes the label.
    if (operation == TOperation::opRemove && component == label_)
        label_ = nullptr;
}

void TLabeledEdit::Dispatch(TMessage& message) {
    // The base updates Visible and Enabled before they are copied to the label below.
    TEdit::Dispatch(message);
    if (!label_)
        return;
    switch (message.Msg) {
    case CM_VISIBLECHANGED: label_->SetVisible(Visible()); break;
    case CM_ENABLEDCHANGED: label_->SetEnabled(Enabled()); break;
    default: break;
    }
}

} // namespace vk
