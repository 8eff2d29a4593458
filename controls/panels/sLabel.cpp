/*
 * Skinned labels pick a text colour and paint with it only for the moment of painting. TextColor
 * tries the label's own skin section, then the nearest parent's reported section, then the skin's
 * global colour, and falls back to the font's colour at each step; Paint swaps that colour into
 * the font around the inherited paint. The web label swaps in an underlined hover font while the
 * mouse is over it, and opens URL through the shell on a left press. The sticky label hooks its
 * control's window procedure to follow its moves, and moving the label moves the control back
 * beside it, with moving_ stopping the two from chasing each other.
 */
#include "controls/panels/sLabel.h"

#include "framework/sMessages.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclText.h"

#include <shellapi.h>

namespace vk {
namespace {

// Null both when there is no default manager and when it is inactive, so callers treat the two
// cases alike as unskinned.
const RoZiroVudediz* ActiveManager() {
    const RoZiroVudediz* manager = DefaultManager();
    return manager && manager->Active() ? manager : nullptr;
}

// The font colour of the nearest parent showing a section, else the skin's
// own; clFuchsia where the section names none.
TColor ParentFontColor(const TControl& control, const TvkSkin& skin) {
    // Walks outward from the direct parent; the first parent reporting a valid section index
    // decides, even when that section's colour is clFuchsia.
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        TvkSectionInfo info;
        SendToControl(parent, SkinCommand::GetSectionInfo, LPARAM(&info));
        if (skin.IsValidSectionIndex(info.SectionIndex))
            return skin.Sections[std::size_t(info.SectionIndex)].FontColor[0];
    }
    // Reached when no parent reports a valid section, including for a label with no parent at all.
    return skin.GlobalFontColor();
}

} // namespace

TsCustomLabel::TsCustomLabel(TComponent* owner) : TCustomLabel(owner) { SetTransparent(true); }

void TsCustomLabel::SetSkinSection(const std::string& value) {
    skinSection_ = value;
    Invalidate();
}

TColor TsCustomLabel::TextColor() const {
    // Font() is not const, hence the cast; this colour is the fallback at every step below.
    const TColor own = const_cast<TsCustomLabel*>(this)->Font().Color();
    const RoZiroVudediz* manager = ActiveManager();
    // The library's own labels keep their colours.
    if (!manager || Tag() == 98)
        return own;
    const TvkSkin& skin = manager->Skin();
    // Order of choice: the own section's colour unless invalid or clFuchsia, then, only with
    // UseSkinColor, the parent chain's; e.g. a clFuchsia section and UseSkinColor false give the
    // font colour.
    if (!skinSection_.empty()) {
        const int index = skin.SectionIndexOf(skinSection_);
        if (skin.IsValidSectionIndex(index) && skin.Sections[std::size_t(index)].FontColor[0] != clFuchsia)
            return skin.Sections[std::size_t(index)].FontColor[0];
    }
    if (!UseSkinColor)
        return own;
    const TColor c = ParentFontColor(*this, skin);
    return c == clFuchsia ? own : c;
}

void TsCustomLabel::Paint() {
    const TColor own = Font().Color();
    const TColor shown = TextColor();
    // When the chosen colour is the font's own, the base paint runs with the font untouched.
    if (shown == own) {
        TCustomLabel::Paint();
        return;
    }
    // The skin's colour for this paint only: the label's own stays for later skins.
    const TNotifyEvent keep = Font().OnChange;
    // The change handler is detached for both the swap and the restore, so neither is reported as
    // a font change; it is put back afterwards.
    Font().OnChange = nullptr;
    Font().SetColor(shown);
    TCustomLabel::Paint();
    Font().SetColor(own);
    Font().OnChange = keep;
}

// ------------------------------------------------------------------ web label

TsEditLabel::TsEditLabel(TComponent* owner) : TsCustomLabel(owner) { UseSkinColor = false; }

TCustomLabel* MakeEditLabel() { return new TsEditLabel(nullptr); }

TsWebLabel::TsWebLabel(TComponent* owner) : TsCustomLabel(owner) {
    SetCursor(crHandPoint);
    // The hover font is a copy of Font taken here with underline added; later changes to Font do
    // not reach it.
    hoverFont_.Assign(&Font());
    hoverFont_.SetStyle(fsUnderline);
}

void TsWebLabel::Dispatch(TMessage& message) {
    if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
        // Set before the base handler runs, and the repaint asked for then picks the matching
        // font.
        hovered_ = message.Msg == CM_MOUSEENTER;
        Invalidate();
    }
    TsCustomLabel::Dispatch(message);
}

void TsWebLabel::Paint() {
    if (!hovered_) {
        TsCustomLabel::Paint();
        return;
    }
    // The whole font is saved and restored, not only its colour, since the hover font may differ
    // in any property; OnChange is detached as in the base paint.
    TFont saved;
    saved.Assign(&Font());
    const TNotifyEvent keep = Font().OnChange;
    Font().OnChange = nullptr;
    Font().Assign(&hoverFont_);
    TsCustomLabel::Paint();
    Font().Assign(&saved);
    Font().OnChange = keep;
}

void TsWebLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base handler may free the label, so nothing of it is touched afterwards unless the watch
    // shows it still lives.
    const TFreeWatch watch(*this);
    TsCustomLabel::MouseDown(button, shift, x, y);
    if (watch.Freed() || button != TMouseButton::mbLeft || URL.empty())
        return;
    // Indexed by ShowMode, in the order of TsWindowShowMode from soHide to soDefault.
    static constexpr int kShow[] = {SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWDEFAULT};
    ShellExecuteW(nullptr, L"open", Widen(URL).c_str(), nullptr, nullptr, kShow[int(ShowMode)]);
}

// ------------------------------------------------------------------ sticky label

TsStickyLabel::TsStickyLabel(TComponent* owner) : TsCustomLabel(owner) {}

TsStickyLabel::~TsStickyLabel() { Unhook(); }

void TsStickyLabel::Unhook() {
    if (!attachTo_)
        return;
    // Only while ours is still the control's procedure: later hooks stay.
    if (attachTo_->WindowProc == TWndMethod::Of<&TsStickyLabel::ControlMoved>(this))
        attachTo_->WindowProc = previous_;
    // The label stops asking to hear of the control's freeing once it no longer follows it.
    RemoveFreeNotification(attachTo_);
    attachTo_ = nullptr;
}

void TsStickyLabel::SetAttachTo(TControl* control) {
    // Attaching to the same control does nothing, and attaching to itself is refused, since the
    // label would hook its own procedure.
    if (control == attachTo_ || control == this)
        return;
    Unhook();
    attachTo_ = control;
    if (!control)
        return;
    // This makes Notification clear attachTo_ when the control is destroyed.
    FreeNotification(control);
    // The control's current procedure is kept and is called first for every message by
    // ControlMoved.
    previous_ = control->WindowProc;
    control->WindowProc = TWndMethod::Of<&TsStickyLabel::ControlMoved>(this);
    // Cleared so that the first move or size message after attaching counts as a change.
    controlBounds_ = TRect{};
    Stick();
}

void TsStickyLabel::SetAlignTo(TAlignTo value) {
    alignTo_ = value;
    Stick();
}

void TsStickyLabel::SetGap(int value) {
    gap_ = value;
    Stick();
}

void TsStickyLabel::Notification(TComponent* component, TOperation operation) {
    TsCustomLabel::Notification(component, operation);
    if (operation == TOperation::opRemove && component == attachTo_) {
        // The control is going: its procedure goes with it.
        attachTo_ = nullptr;
        previous_ = {};
    }
}

void TsStickyLabel::ControlMoved(TMessage& message) {
    // Both are read before the chained procedure runs, since it may detach the label or free the
    // control; the comparison below catches either case.
    TControl* control = attachTo_;
    const TWndMethod previous = previous_;
    if (previous)
        previous(message);
    if (!control || control != attachTo_ ||
        (message.Msg != WM_WINDOWPOSCHANGED && message.Msg != WM_MOVE && message.Msg != WM_SIZE))
        return;
    // A skinned control sets its region on paint, which tells of a position
    // change that is none: only a real move or resize moves the label.
    const TRect now = Rect(control->Left(), control->Top(), control->Left() + control->Width(),
                           control->Top() + control->Height());
    if (now == controlBounds_)
        return;
    controlBounds_ = now;
    Stick();
}

void TsStickyLabel::Stick() {
    // moving_ is set while the label moves its control, so the control's move messages do not pull
    // the label back.
    if (!attachTo_ || moving_)
        return;
    moving_ = true;
    const TControl& c = *attachTo_;
    int x = Left(), y = Top();
    // Example for altLeft: a control at Left 100, Top 50, Height 21, a 40 by 13 label and gap 2
    // give x = 100 - 40 - 2 = 58 and y = 50 + (21 - 13) / 2 = 54.
    switch (alignTo_) {
    case TAlignTo::altLeft:
        x = c.Left() - Width() - gap_;
        y = c.Top() + (c.Height() - Height()) / 2;
        break;
    case TAlignTo::altTop:
        x = c.Left();
        y = c.Top() - Height() - gap_;
        break;
    case TAlignTo::altRight:
        x = c.Left() + c.Width() + gap_;
        y = c.Top() + (c.Height() - Height()) / 2;
        break;
    case TAlignTo::altBottom:
        x = c.Left();
        y = c.Top() + c.Height() + gap_;
        break;
    }
    if (x != Left() || y != Top())
        TsCustomLabel::SetBounds(x, y, Width(), Height());
    moving_ = false;
}

void TsStickyLabel::MoveControl() {
    if (!attachTo_ || moving_)
        return;
    moving_ = true;
    TControl& c = *attachTo_;
    int x = c.Left(), y = c.Top();
    // The mirror of Stick: the control goes on the label's far side; for altTop, a label at Top 10
    // and Height 13 with gap 2 puts the control at Top 25.
    switch (alignTo_) {
    case TAlignTo::altLeft: // the control is on the label's right
        x = Left() + Width() + gap_;
        y = Top() + (Height() - c.Height()) / 2;
        break;
    case TAlignTo::altTop:
        x = Left();
        y = Top() + Height() + gap_;
        break;
    case TAlignTo::altRight:
        x = Left() - c.Width() - gap_;
        y = Top() + (Height() - c.Height()) / 2;
        break;
    case TAlignTo::altBottom:
        x = Left();
        y = Top() - c.Height() - gap_;
        break;
    }
    // Messages the control receives during this call find moving_ set, so Stick does nothing,
    // while ControlMoved still records the new bounds.
    c.SetBounds(x, y, c.Width(), c.Height());
    moving_ = false;
}

void TsStickyLabel::SetBounds(int left, int top, int width, int height) {
    // Only a change of position moves the control; a resize alone leaves it where it is.
    const bool moved = left != Left() || top != Top();
    TsCustomLabel::SetBounds(left, top, width, height);
    if (moved && !moving_)
        MoveControl();
}

} // namespace vk
