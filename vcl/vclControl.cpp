/*
 * Implements the base control. Every message goes through WindowProc to WndProc, which gives drag
 * and hint handling a first look. Dispatch then turns button, move, wheel and enter/leave messages
 * into virtual methods and user events, and falls back to DefaultHandler. Two file-level pointers
 * track the control under the mouse and the windowless control holding capture, and a control
 * clears both when it is destroyed. Setters store a value and announce it with a CM_ message
 * through Perform. TFreeWatch stops the work once user code has freed the control.
 */
#include "vcl/vclControl.h"

#include "vcl/vclActions.h"
#include "vcl/vclApplication.h"
#include "vcl/vclDragDrop.h"
#include "vcl/vclMenus.h"
#include "vcl/vclWinControl.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {
namespace {

// The controls the mouse is over and the graphic control holding the mouse.
// One user-interface thread owns them, as it owns every control.
TControl* mouseControl = nullptr;
// Set only for a windowless control; a windowed control takes the system capture with its own
// handle.
TControl* captureControl = nullptr;

} // namespace

// Builds the shift state from a mouse message's key flags. Alt is not among those flags, so it is
// read from the keyboard state, where a negative value means the key is down.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// For key messages, Shift and Ctrl come from the keyboard state and Alt from the message's own key
// data.
TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (keyData & 0x20000000) s |= ssAlt;
    return s;
}

void TSizeConstraints::Apply(int& width, int& height) const {
    // A limit of zero or less means no limit. The maximum is applied before the minimum, so with
    // MinWidth 100 and MaxWidth 80, a width of 120 becomes 80 and then 100: the minimum wins.
    if (MaxWidth > 0 && width > MaxWidth) width = MaxWidth;
    if (MinWidth > 0 && width < MinWidth) width = MinWidth;
    if (MaxHeight > 0 && height > MaxHeight) height = MaxHeight;
    if (MinHeight > 0 && height < MinHeight) height = MinHeight;
}

TControl* MouseControl() { return mouseControl; }

void SetMouseControl(TControl* control) {
    // The old control hears CM_MOUSELEAVE before the new one hears CM_MOUSEENTER. The recheck
    // skips the enter when the leave handler has already changed the mouse control.
    if (control == mouseControl)
        return;
    TControl* old = mouseControl;
    mouseControl = control;
    if (old)
        old->Perform(CM_MOUSELEAVE);
    if (control && mouseControl == control)
        control->Perform(CM_MOUSEENTER);
}

TControl* GetCaptureControl() { return captureControl; }

void SetCaptureControl(TControl* control) {
    // The graphic capture is cleared first. Null releases the system capture. A windowed control
    // captures with its own handle. A windowless control captures through its parent's window and
    // is remembered here. A windowless control without a parent gets no capture.
    captureControl = nullptr;
    if (!control) {
        ReleaseCapture();
        return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        SetCapture(w->Handle());
        return;
    }
    if (control->Parent()) {
        SetCapture(control->Parent()->Handle());
        captureControl = control;
    }
}

// ------------------------------------------------------------------ TControl

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    // WindowProc starts out as WndProc; Perform always goes through WindowProc, so replacing it
    // intercepts every message.
    WindowProc = TWndMethod::Of<&TControl::WndProc>(this);
    // A font change made from outside stops the control from following its parent's font (see
    // FontChanged).
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    // From here on RequestAlign, which checks csDestroying, does nothing for this control.
    Destroying();
    DragControlDestroyed(*this);
    // Clears the file-level pointers, so no later mouse message or leave reaches a freed control.
    if (mouseControl == this)
        mouseControl = nullptr;
    if (captureControl == this)
        captureControl = nullptr;
    if (parent_)
        parent_->RemoveControl(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Runs synchronously through WindowProc and returns whatever Result a handler set, or 0.
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // A message the drag handling consumes goes no further. Mouse messages and CM_MOUSELEAVE also
    // reach the hint handling before dispatch.
    if (DragControl() && DragHandlesMessage(*this, message))
        return;
    if ((message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) || message.Msg == CM_MOUSELEAVE)
        Application().HintMouseMessage(this, message);
    // Any handler may free this control; after that the message is done.
    const TFreeWatch watch(*this);
    Dispatch(message);
    if (watch.Freed())
        return;
    // After the control took the press (a list selects its item), so the drag carries what was pressed.
    if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && dragMode_ == TDragMode::dmAutomatic &&
        !DragControl())
        BeginAutoDrag(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
}

void TControl::DefaultHandler(TMessage& message) {
    // Text messages for controls without a window, so callers need not ask which kind.
    switch (message.Msg) {
    // Only WM_GETTEXTLENGTH is answered, from text_. Every other message leaves Result as it was.
    case WM_GETTEXTLENGTH: message.Result = LRESULT(text_.size()); break;
    default: break;
    }
}

bool TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool dbl) {
    // Returns false once a handler has freed the control, which makes Dispatch stop. A left press
    // sets csClicked only for styles with click events, and on a double click DblClick runs before
    // MouseDown.
    const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
    TShiftState shift = KeysToShiftState(message.WParam);
    const TFreeWatch watch(*this);
    if (down) {
        if (dbl)
            shift |= ssDouble;
        if (button == TMouseButton::mbLeft) {
            // Windowed controls are skipped here; they get the system capture.
            if ((style_ & csCaptureMouse) && !dynamic_cast<TWinControl*>(this))
                SetCaptureControl(this);
            if (style_ & csClickEvents)
                controlState_ |= csClicked;
            controlState_ |= csLButtonDown;
            if (dbl && (style_ & csDoubleClicks))
                DblClick();
            if (watch.Freed())
                return false;
        }
        MouseDown(button, shift, x, y);
    } else {
        if (button == TMouseButton::mbLeft) {
            if (GetCaptureControl() == this)
                SetCaptureControl(nullptr);
            const bool clicked = (controlState_ & csClicked) != 0;
            controlState_ &= ~(csClicked | csLButtonDown);
            // Click fires only when the release lands inside 0..width-1 and 0..height-1. With
            // width 80, a release at x 80 is outside and does not click.
            if (clicked && x >= 0 && y >= 0 && x < width_ && y < height_)
                Click();
            if (watch.Freed())
                return false;
        }
        MouseUp(button, shift, x, y);
    }
    return !watch.Freed();
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: {
        // Each button's down, double-click and up messages are consecutive numbers.
        const UINT first = message.Msg <= WM_LBUTTONDBLCLK   ? WM_LBUTTONDOWN
                           : message.Msg <= WM_RBUTTONDBLCLK ? WM_RBUTTONDOWN
                                                             : WM_MBUTTONDOWN;
        const TMouseButton button = first == WM_LBUTTONDOWN   ? TMouseButton::mbLeft
                                    : first == WM_RBUTTONDOWN ? TMouseButton::mbRight
                                                              : TMouseButton::mbMiddle;
        // Example: WM_RBUTTONUP gives first WM_RBUTTONDOWN and step 1, so down and dbl are both
        // false. WM_RBUTTONDBLCLK gives step 2, so it counts as a press that is also a double
        // click.
        const UINT step = message.Msg - first; // 0 down, 1 up, 2 double click
        // A freed control returns here without reaching DefaultHandler.
        if (!HandleMouseButton(message, button, step != 1, step == 2))
            return;
        break;
    }
    case WM_MOUSEMOVE: {
        const TFreeWatch watch(*this);
        MouseMove(KeysToShiftState(message.WParam), GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        if (watch.Freed())
            return;
        break;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        // The parent hears of its children's entering and leaving with LParam
        // naming the child; only the control's own event fires for LParam 0.
        if (parent_)
            parent_->Perform(message.Msg, 0, message.LParam ? message.LParam : LPARAM(this));
        // Example: when child C is entered, C gets LParam 0 and fires OnMouseEnter. Its parent P
        // gets LParam C, fires nothing, and passes C on to its own parent.
        if (message.LParam == 0) {
            auto& event = message.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave;
            if (event)
                event(this);
        }
        return;
    }
    case CM_PARENTFONTCHANGED:
        // applyingParentFont_ keeps FontChanged, which runs through the font's OnChange, from
        // clearing parentFont_.
        if (parentFont_ && parent_) {
            applyingParentFont_ = true;
            font_->Assign(&parent_->Font());
            applyingParentFont_ = false;
        }
        return;
    case CM_PARENTCOLORCHANGED:
        // The color is stored directly and CM_COLORCHANGED is sent by hand; SetColor would have
        // cleared parentColor_.
        if (parentColor_ && parent_) {
            color_ = parent_->Color();
            Perform(CM_COLORCHANGED);
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        // Stored directly for the same reason, and no CM_SHOWHINTCHANGED is sent.
        if (parentShowHint_ && parent_)
            showHint_ = parent_->ShowHint();
        return;
    // This base treats the whole control as client area.
    case CM_HITTEST: message.Result = HTCLIENT; return;
    case CM_MOUSEWHEEL: {
        // Returns 1 when this control handles the wheel. Otherwise the message goes to the parent
        // and takes its result, so the nearest ancestor that handles it wins. Nothing is forwarded
        // once the control has been freed.
        const TFreeWatch watch(*this);
        const TPoint at{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        if (DoMouseWheel(KeysToShiftState(LOWORD(message.WParam)), GET_WHEEL_DELTA_WPARAM(message.WParam), at)) {
            message.Result = 1;
            return;
        }
        if (!watch.Freed() && parent_)
            message.Result = parent_->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
        return;
    }
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
        // Only windowless controls repaint their area here; for a TWinControl this base does
        // nothing with these messages.
        if (!dynamic_cast<TWinControl*>(this))
            Invalidate();
        return;
    default: break;
    }
    DefaultHandler(message);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // handled starts false, so without a handler the wheel goes on to the parent.
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::Click() {
    // OnClick takes precedence; the action runs only when no OnClick is set.
    if (OnClick)
        CallEvent(OnClick, this);
    else if (actionLink_)
        actionLink_->Execute();
}

namespace {

// Passes the linked action's caption, enabled, visible and hint changes on to the control's
// setters.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl& client) : client_(client) {}
    void SetCaption(const std::string& caption) override { client_.SetCaption(caption); }
    void SetEnabled(bool value) override { client_.SetEnabled(value); }
    void SetVisible(bool value) override { client_.SetVisible(value); }
    void SetHint(const std::string& hint) override { client_.SetHint(hint); }

private:
    TControl& client_;
};

} // namespace

std::unique_ptr<TActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(*this); }

TBasicAction* TControl::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
    // Null drops the link. The link is made once through the virtual CreateActionLink, so a
    // subclass can supply its own kind, and it is reused for later actions.
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = CreateActionLink();
    actionLink_->SetAction(action);
}

void TControl::InitiateAction() {
    // Refreshes the control from its action, if it has one.
    if (actionLink_)
        actionLink_->Update();
}

void TControl::DblClick() {
    CallEvent(OnDblClick, this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    CallEvent(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    CallEvent(OnMouseUp, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    CallEvent(OnMouseMove, this, shift, x, y);
}

void TControl::BeginDrag(bool immediate, int threshold) {
    // The drag starts at the cursor's current screen position.
    POINT p{};
    GetCursorPos(&p);
    StartDrag(*this, TPoint{p.x, p.y}, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
    // Only the control being dragged can end the drag.
    if (Dragging())
        FinishDrag(drop);
}

bool TControl::Dragging() const { return DragControl() == this; }

// Converts the press point from client to screen coordinates and starts a drag that is not
// immediate.
void TControl::BeginAutoDrag(int x, int y) { StartDrag(*this, ClientToScreen(TPoint{x, y}), false, -1); }

std::unique_ptr<TDragImage> TControl::GetDragImages(TPoint) { return nullptr; }

void TControl::DoStartDrag() {
    if (OnStartDrag)
        OnStartDrag(this);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // accept stays false unless OnDragOver exists; the handler starts from true and may reset it.
    accept = false;
    if (OnDragOver) {
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

bool TControl::MouseInClient() const { return mouseControl == this; }

void TControl::Loaded() {
    // Runs after the base clears csLoading, because RecordAnchorOrigin and RequestAlign both do
    // nothing while loading. The parent font is applied under applyingParentFont_ so parentFont_
    // survives.
    TComponent::Loaded();
    RecordAnchorOrigin();
    if (parentFont_ && parent_) {
        applyingParentFont_ = true;
        font_->Assign(&parent_->Font());
        applyingParentFont_ = false;
    }
    RequestAlign();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears the popup menu pointer when that menu is freed; SetPopupMenu registered for this
    // notification.
    if (operation == TOperation::opRemove && component == static_cast<TComponent*>(popupMenu_))
        popupMenu_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
    // The same parent does nothing and self-parenting throws. The old parent removes the control
    // before the new one inserts it.
    if (parent == parent_)
        return;
    if (parent == this)
        throw std::invalid_argument("A control cannot be its own parent");
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::StoreBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraints apply first, so a request that clamps to the current bounds does nothing. Both
    // the old and the new area are invalidated. The anchor origin is re-recorded unless the parent
    // is aligning, a realign is requested, and Resize runs only when the size changed.
    constraints_.Apply(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const bool resized = width != width_ || height != height_;
    InvalidateControl();
    StoreBounds(left, top, width, height);
    InvalidateControl();
    if (!parent_ || !parent_->aligning_)
        RecordAnchorOrigin();
    RequestAlign();
    if (resized)
        Resize();
}

// Passes the size straight to SetBounds, keeping left and top.
void TControl::SetClientSize(int width, int height) { SetBounds(left_, top_, width, height); }

TPoint TControl::ClientOrigin() const {
    // A window knows where its client area is: frames and captions of the
    // windows above it are not in the stored bounds.
    if (auto* window = dynamic_cast<const TWinControl*>(this); window && window->handle_) {
        POINT origin{0, 0};
        ::ClientToScreen(window->handle_, &origin);
        return TPoint{origin.x, origin.y};
    }
    // A parentless windowless control takes its own left and top as its screen origin.
    if (!parent_)
        return TPoint{left_, top_};
    // Otherwise offsets are added up the parent chain until a window with a handle is reached.
    TPoint p = parent_->ClientOrigin();
    return TPoint{p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint point) const {
    TPoint o = ClientOrigin();
    return TPoint{point.X + o.X, point.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    TPoint o = ClientOrigin();
    return TPoint{point.X - o.X, point.Y - o.Y};
}

void TControl::SetAlign(TAlign align) {
    // An edge alignment replaces the anchors with that edge's set; any other alignment leaves them
    // as they were.
    if (align == align_)
        return;
    align_ = align;
    // The library's anchors follow the alignment's edges.
    switch (align) {
    case TAlign::alTop: anchors_ = akLeft | akTop | akRight; break;
    case TAlign::alBottom: anchors_ = akLeft | akRight | akBottom; break;
    case TAlign::alLeft: anchors_ = akLeft | akTop | akBottom; break;
    case TAlign::alRight: anchors_ = akRight | akTop | akBottom; break;
    case TAlign::alClient: anchors_ = akLeft | akTop | akRight | akBottom; break;
    default: break;
    }
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == anchors_)
        return;
    anchors_ = anchors;
    // Re-recording makes later parent resizes measure from the current position.
    RecordAnchorOrigin();
}

void TControl::RecordAnchorOrigin() {
    // Saves the bounds and the parent's client size as the reference for anchoring. It is marked
    // invalid without a parent or while loading.
    if (!parent_ || HasState(csLoading)) {
        anchorOrigin_.valid = false;
        return;
    }
    TRect client = parent_->ClientRect();
    anchorOrigin_.bounds = BoundsRect();
    anchorOrigin_.parentClient = TSize{client.Width(), client.Height()};
    anchorOrigin_.valid = true;
}

void TControl::RequestAlign() {
    // Realignment goes through the parent and is skipped while loading or destroying.
    if (parent_ && !HasState(csLoading | csDestroying))
        parent_->RealignFor(this);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    // Invalidates while still visible, because InvalidateControl skips hidden controls. WParam of
    // CM_VISIBLECHANGED carries the new value.
    if (!visible)
        InvalidateControl();
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible);
    RequestAlign();
}

// With no parent, this base always reports false.
bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::FontChanged() {
    // Any font change that is not the parent copy ends following the parent.
    if (!applyingParentFont_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == parentFont_)
        return;
    parentFont_ = value;
    if (value)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
    // Stops following the parent even when the color is unchanged.
    parentColor_ = false;
    if (color == color_)
        return;
    color_ = color;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == parentColor_)
        return;
    parentColor_ = value;
    if (value)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetShowHint(bool value) {
    // Stops following the parent's ShowHint even when the value is unchanged.
    parentShowHint_ = false;
    if (value == showHint_)
        return;
    showHint_ = value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == parentShowHint_)
        return;
    parentShowHint_ = value;
    if (value)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // Registers for free notification so Notification can clear the pointer.
    popupMenu_ = menu;
    if (menu)
        FreeNotification(static_cast<TComponent*>(menu));
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::InvalidateControl() {
    // Only visible windowless controls whose parent has a window are invalidated. The rectangle is
    // in the parent's client coordinates, and the background is erased unless the style has
    // csOpaque.
    if (!parent_ || !visible_ || !parent_->HandleAllocated() || dynamic_cast<TWinControl*>(this))
        return;
    RECT r{left_, top_, left_ + width_, top_ + height_};
    InvalidateRect(parent_->Handle(), &r, !(style_ & csOpaque));
}

void TControl::Invalidate() { InvalidateControl(); }

void TControl::Update() {
    // The parent owns the window, so Update is passed to it.
    if (parent_)
        parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!parent_)
        return;
    // Order among siblings is the parent's controls_ list; this moves the control to its end and
    // repaints the area.
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
    InvalidateControl();
}

void TControl::SendToBack() {
    if (!parent_)
        return;
    // Moves the control to the start of the parent's list.
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin(), this);
    InvalidateControl();
}

// ------------------------------------------------------------------ TControlCanvas, TGraphicControl

void TControlCanvas::CreateHandle() {
    // Outside painting the canvas uses a memory context, made on first use and reused afterwards.
    if (!measure_)
        measure_ = std::make_unique<TMemoryDC>();
    SetHandle(measure_->Get());
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvasPaintScope::TCanvasPaintScope(TCanvas& canvas, HDC dc, const TFont& font) : canvas_(canvas) {
    // Locks the canvas and binds it to the given context. The font is copied only when it differs
    // from the canvas font. The destructor unbinds and unlocks.
    canvas_.Lock();
    canvas_.SetHandle(dc);
    if (!SameFont(canvas_.Font(), font))
        canvas_.Font().Assign(&font);
}

TCanvasPaintScope::~TCanvasPaintScope() {
    canvas_.SetHandle(nullptr);
    canvas_.Unlock();
}

void TGraphicControl::Dispatch(TMessage& message) {
    // WM_PAINT's WParam carries the device context. The scope releases the canvas once Paint
    // returns.
    if (message.Msg == WM_PAINT) {
        // The parent hands its context, already offset and clipped to us.
        TCanvasPaintScope scope(canvas_, reinterpret_cast<HDC>(message.WParam), Font());
        Paint();
        return;
    }
    TControl::Dispatch(message);
}

} // namespace vk
