/*
 * Builds a pair of repeating speed buttons as a child at the right of an edit, with a formatting
 * rectangle that keeps the text clear of it. Clicks, the arrow keys and the mouse wheel all go
 * through Click. Click beeps when read-only, otherwise runs the user's handler, otherwise calls
 * the kind's Step. The integer, decimal and time kinds each supply Step, CharVerdict and
 * TidyOnExit, and read and write the edit's text through the shared rules.
 */
#include "controls/edits/sSpinEdit.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vk {

// ------------------------------------------------------------------ the button pair

TsSpinButton::TsSpinButton(TComponent* owner) : TCustomControl(owner) {
    // The csSetCaption style is taken off the control.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    up_ = MakeButton(true);
    down_ = MakeButton(false);
    // The pair's default size; SetBounds also lays out the two buttons.
    SetBounds(0, 0, 18, 20);
}

spin::TsTimerSpeedButton* TsSpinButton::MakeButton(bool up) {
    auto* button = new spin::TsTimerSpeedButton(this);
    button->SkinData()->SetSkinSection("SPEEDBUTTON_SMALL");
    button->SetFlat(false);
    button->SetRepeats(true);
    button->SetShowCaption(false);
    // The handler is looked up at click time, so an OnUpClick or OnDownClick set after the button
    // was made is still used.
    button->OnClick = [this, up](TObject*) {
        const TNotifyEvent& handler = up ? OnUpClick : OnDownClick;
        if (handler)
            handler(this);
    };
    button->SetParent(this);
    return button;
}

void TsSpinButton::SetBounds(int left, int top, int width, int height) {
    TCustomControl::SetBounds(left, top, width, height);
    Arrange();
}

void TsSpinButton::Arrange() {
    // Does nothing until both buttons exist.
    if (!up_ || !down_)
        return;
    // The buttons are at least 15 wide. An odd height gives the extra pixel to the lower one: a
    // height of 21 gives an up button 10 high and a down button 11 high.
    const int w = std::max(15, Width()), half = Height() / 2;
    up_->SetBounds(0, 0, w, half);
    down_->SetBounds(0, half, w, Height() - half);
}

void TsSpinButton::Paint() {
    // What the buttons leave shows the edit's own colour.
    TCanvas& canvas = Canvas();
    // Without a parent, the pair's own colour is used.
    canvas.Brush().SetColor(Parent() ? Parent()->Color() : Color());
    canvas.FillRect(Rect(0, 0, Width(), Height()));
}

// ------------------------------------------------------------------ the edit

TsBaseSpinEdit::TsBaseSpinEdit(TComponent* owner) : TsEdit(owner) {
    button_ = new TsSpinButton(this);
    button_->OnUpClick = [this](TObject*) { UpClick(); };
    button_->OnDownClick = [this](TObject*) { DownClick(); };
    button_->SetParent(this);
    // Before a handle exists, this only places the button; the text rectangle is set again in
    // CreateWnd.
    UpdateLayout();
}

void TsBaseSpinEdit::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    // The alignment styles are only read in CreateParams, so the window is rebuilt.
    if (HandleAllocated())
        RecreateWnd();
}

void TsBaseSpinEdit::CreateParams(TCreateParams& params) {
    TsEdit::CreateParams(params);
    // A formatting rectangle needs a multi-line edit; without wrapping it
    // keeps to one line.
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    // Inherited alignment bits are cleared first, so only the chosen one is left.
    params.Style &= ~DWORD(ES_CENTER | ES_RIGHT);
    if (alignment_ == TAlignment::taCenter)
        params.Style |= ES_CENTER;
    else if (alignment_ == TAlignment::taRightJustify)
        params.Style |= ES_RIGHT;
}

void TsBaseSpinEdit::CreateWnd() {
    TsEdit::CreateWnd();
    UpdateLayout();
}

void TsBaseSpinEdit::UpdateLayout() {
    if (!button_)
        return;
    // The button sits 4 pixels in from the right edge. For an edit 100 by 24, it goes at x 78 and
    // is 18 by 20.
    button_->SetBounds(Width() - kButtonWidth - 4, 0, kButtonWidth, std::max(0, Height() - 4));
    if (!HandleAllocated())
        return;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The text rectangle stops 3 pixels short of the button's width from the right edge, and
    // EM_SETRECTNP sets it without a redraw.
    RECT text{0, 0, std::max<LONG>(0, Width() - kButtonWidth - 3), client.bottom + 1};
    SendMessageW(Handle(), EM_SETRECTNP, 0, LPARAM(&text));
}

void TsBaseSpinEdit::Click(int direction) {
    // A read-only edit neither steps nor calls the handlers. The time picker beeps here only when
    // DoBeep is set.
    if (ReadOnly()) {
        if (BeepsWhenReadOnly())
            MessageBeep(0);
        return;
    }
    const TNotifyEvent& handler = direction > 0 ? OnUpClick : OnDownClick;
    // An assigned handler replaces the kind's own step instead of adding to it.
    if (handler) {
        handler(this);
        return;
    }
    Step(direction);
}

void TsBaseSpinEdit::UpClick() { Click(+1); }
void TsBaseSpinEdit::DownClick() { Click(-1); }

bool TsBaseSpinEdit::DoKeyDown(TMessage& message) {
    if (TsEdit::DoKeyDown(message))
        return true;
    if (message.WParam != VK_UP && message.WParam != VK_DOWN)
        return false;
    const int direction = message.WParam == VK_UP ? +1 : -1;
    // The key code is cleared after it is handled as a step.
    message.WParam = 0;
    Click(direction);
    return true;
}

TCharVerdict TsBaseSpinEdit::CharVerdict(char c) {
    return SpinCharVerdict(c, TSpinCharContext{GetText(), SelStart(), EditorEnabled, true, 0});
}

bool TsBaseSpinEdit::DoKeyPress(TMessage& message) {
    if (TsEdit::DoKeyPress(message))
        return true;
    const wchar_t key = wchar_t(message.WParam);
    // Anything beyond 7-bit ASCII is refused before the kind is asked. Remove swallows the key
    // silently, as Enter is swallowed, while Reject swallows it with a beep.
    const TCharVerdict verdict = key < 0x80 ? CharVerdict(char(key)) : TCharVerdict::Reject;
    if (verdict == TCharVerdict::Accept)
        return false;
    if (verdict == TCharVerdict::Reject)
        MessageBeep(0);
    message.WParam = 0;
    return true;
}

void TsBaseSpinEdit::WndProc(TMessage& message) {
    if (HasState(csDestroying)) {
        TsEdit::WndProc(message);
        return;
    }
    switch (message.Msg) {
    case WM_PASTE:
    case WM_CUT:
        // With typing off or the edit read-only, pasting and cutting are swallowed, so the text
        // changes only by steps.
        if (!EditorEnabled || ReadOnly()) {
            message.Result = 0;
            return;
        }
        break;
    case WM_GETDLGCODE:
        TsEdit::WndProc(message);
        // Tab moves on as in a one-line edit; the arrows step.
        message.Result &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_MOUSEWHEEL: {
        // Only whole wheel notches count: a delta of 240 gives two steps up, and anything under
        // 120 gives none.
        const int steps = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
        message.Result = 0;
        if (ReadOnly() || steps == 0)
            return;
        const TFreeWatch watch(*this);
        // The loop stops if a step's handler freed the control.
        for (int i = 0; i < std::abs(steps) && !watch.Freed(); ++i)
            Click(steps > 0 ? +1 : -1);
        return;
    }
    default:
        break;
    }
    const TFreeWatch watch(*this);
    TsEdit::WndProc(message);
    // Layout and tidying run only after the base class is done, and only while the control still
    // exists.
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case WM_SIZE:
    case CM_FONTCHANGED:
        UpdateLayout();
        break;
    case CM_EXIT:
        TidyOnExit();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ integers

TsSpinEdit::TsSpinEdit(TComponent* owner) : TsBaseSpinEdit(owner) { SetText("0"); }

// An empty or non-numeric text, or one with more than 18 digits, reads as MinValue.
long long TsSpinEdit::Value() const { return SpinNumberOf(GetText()).value_or(MinValue); }

void TsSpinEdit::SetValue(long long value) { SetText(std::to_string(ClampSpinValue(value, MinValue, MaxValue))); }

void TsSpinEdit::Step(int direction) {
    const long long value = Value();
    // Held to the range of a 64-bit value before the bounds are applied.
    const long long limit = std::numeric_limits<long long>::max() / 2;
    // Both the value and the step are held within half the 64-bit range, so their sum cannot
    // overflow. With value 3, Increment 5, bounds 0 and 10, a step down writes -2, which SetValue
    // holds to 0.
    const long long step = std::clamp(Increment, -limit, limit) * direction;
    SetValue(std::clamp(value, -limit, limit) + step);
}

TCharVerdict TsSpinEdit::CharVerdict(char c) {
    // A minus sign may be typed only when the bounds let the value go below zero.
    return SpinCharVerdict(c, TSpinCharContext{GetText(), SelStart(), EditorEnabled, MinValue <= 0, 0});
}

void TsSpinEdit::TidyOnExit() {
    const std::string text = GetText();
    // The text is kept as typed when it is in range, so "007" stays. It is rewritten only when
    // clamped, or when it is "-0".
    const std::string tidy = SpinTextOnExit(text, MinValue, MaxValue);
    if (tidy != text)
        SetText(tidy);
}

// ------------------------------------------------------------------ decimals

TsDecimalSpinEdit::TsDecimalSpinEdit(TComponent* owner) : TsBaseSpinEdit(owner) { SetValue(0); }

void TsDecimalSpinEdit::SetDecimalPlaces(int value) {
    // Places are held to 0..15. The current value is read before the change and written again, so
    // the text shows the new number of places.
    value = std::clamp(value, 0, 15);
    if (value == decimalPlaces_)
        return;
    const double current = Value();
    decimalPlaces_ = value;
    SetValue(current);
}

// An unparseable text reads as MinValue.
double TsDecimalSpinEdit::Value() const { return NumberOf(GetText()).value_or(MinValue); }

void TsDecimalSpinEdit::SetValue(double value) {
    if (!std::isfinite(value))
        value = MinValue;
    SetText(FormatNumber(ClampSpinValue(value, MinValue, MaxValue), "", decimalPlaces_));
}

void TsDecimalSpinEdit::Step(int direction) {
    SetValue(Value() + Increment * direction);
}

TCharVerdict TsDecimalSpinEdit::CharVerdict(char c) {
    return SpinCharVerdict(c, TSpinCharContext{GetText(), SelStart(), EditorEnabled, MinValue <= 0, decimalPlaces_});
}

void TsDecimalSpinEdit::TidyOnExit() {
    // An unparseable text is left as it is; a number is clamped and shown with the set places.
    if (const auto number = NumberOf(GetText()))
        SetValue(*number);
}

// ------------------------------------------------------------------ time

TsTimePicker::TsTimePicker(TComponent* owner) : TsBaseSpinEdit(owner) { ShowParts(TTimeParts{}); }

void TsTimePicker::SetShowSeconds(bool value) {
    if (value == showSeconds_)
        return;
    // The text is read in its current layout before the flag changes: "12:34:56" becomes "12:34"
    // when seconds are hidden.
    const TTimeParts parts = TimeOfText(GetText());
    showSeconds_ = value;
    ShowParts(parts);
}

void TsTimePicker::ShowParts(const TTimeParts& parts) { SetText(TimeText(parts, showSeconds_)); }

TDateTime TsTimePicker::Time() const {
    const TTimeParts parts = TimeOfText(GetText());
    // Hidden seconds count as zero, even if the text holds some.
    return EncodeTime(parts.Hour, parts.Minute, showSeconds_ ? parts.Second : 0, 0);
}

void TsTimePicker::SetTime(TDateTime value) {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeTime(value, hour, minute, second, millisecond);
    ShowParts(TTimeParts{hour, minute, second});
}

void TsTimePicker::SetValue(TDateTime value) {
    SetDate(value);
    // The whole part goes to the date and the fraction to the time of day.
    SetTime(value - std::floor(value));
}

void TsTimePicker::Step(int direction) {
    // The caret chooses the part to step; without a window it is the hour.
    const int caret = HandleAllocated() ? SelStart() : 0;
    const TTimePart part = TimePartAt(caret, showSeconds_);
    ShowParts(StepTime(TimeOfText(GetText()), part, direction, Use12Hour));
    if (!HandleAllocated())
        return;
    // The changed part stays selected, so that the next step changes it too.
    const int start = part == TTimePart::tpHour ? 0 : part == TTimePart::tpMinute ? 3 : 6;
    SendMessageW(Handle(), EM_SETSEL, start, start + 2);
}

TCharVerdict TsTimePicker::CharVerdict(char c) {
    if (c == '\r')
        return TCharVerdict::Remove;
    if (static_cast<unsigned char>(c) < 0x20)
        return TCharVerdict::Accept;
    // Only digits and colons may be typed; the layout is put right by TidyOnExit.
    return EditorEnabled && ((c >= '0' && c <= '9') || c == ':') ? TCharVerdict::Accept : TCharVerdict::Reject;
}

void TsTimePicker::TidyOnExit() {
    // Parsing and writing again pads and clamps the text: "7:5" becomes "07:05:00" with seconds
    // shown.
    const std::string tidy = TimeText(TimeOfText(GetText()), showSeconds_);
    if (tidy != GetText())
        SetText(tidy);
}

} // namespace vk
