#pragma once
// Controls: the common base of windowed and graphic controls, and graphic
// controls (no window; painted by the parent, fed mouse input by it).

#include "vcl/vclComponent.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclMessages.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace vk {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TDragImage;
class TBasicAction;
class TActionLink;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csClickEvents = 1u << 2,
    csFramed = 1u << 3,
    csSetCaption = 1u << 4,
    csOpaque = 1u << 5,
    csDoubleClicks = 1u << 6,
    csFixedWidth = 1u << 7,
    csFixedHeight = 1u << 8,
    csReplicatable = 1u << 9,
    csNoStdEvents = 1u << 10,
    csReflector = 1u << 11,
    csParentBackground = 1u << 12,
};
using TControlStyle = unsigned;

enum TControlStateFlag : unsigned {
    csLButtonDown = 1u << 0,
    csClicked = 1u << 1,
    csAlignmentNeeded = 1u << 2,
    csFocusing = 1u << 3,
    csCreating = 1u << 4,
    csPaintCopy = 1u << 5,
    csCustomPaint = 1u << 6,
    csDestroyingHandle = 1u << 7,
};
using TControlState = unsigned;

enum TShiftStateFlag : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64,
};
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                         crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                         crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21, crSizeAll = -22;
// The cursors of a drag: over a control that accepts the drop, and over one that does not.
inline constexpr TCursor crDrag = -12, crNoDrop = -13;

// dmAutomatic: a left press that moves past the drag threshold starts a drag.
enum class TDragMode { dmManual, dmAutomatic };
// What a drag is doing over a target: arriving, moving over it, leaving it.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = std::function<void(TObject*, TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject*, TShiftState, int x, int y)>;
// mousePos in screen coordinates; setting handled ends the wheel's way.
using TMouseWheelEvent =
    std::function<void(TObject*, TShiftState, int wheelDelta, TPoint mousePos, bool& handled)>;
using TKeyEvent = std::function<void(TObject*, WORD& key, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject*, wchar_t& key)>;
// Drag events: source is the control being dragged; x, y are in the receiving control's client area.
using TStartDragEvent = std::function<void(TObject* sender)>;
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
// target is nullptr when the drag ended without a drop.
using TEndDragEvent = std::function<void(TObject* sender, TObject* target, int x, int y)>;

TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);

// The size limits of a control; 0 means no limit.
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    void Apply(int& width, int& height) const;
};

class TControl : public TComponent {
    VK_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // ---- messages
    // The current window method; hooks swap it and put the previous back
    // only while theirs is still current.
    TWndMethod WindowProc;
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);
    // Handlers of single messages; what they do not handle goes to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // ---- parent and bounds
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientSize(int width, int height);
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    TSizeConstraints& Constraints() { return constraints_; }
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    // ---- state
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a shown form too.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    TControlStyle ControlStyle() const { return style_; }
    void SetControlStyle(TControlStyle style) { style_ = style; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState state) { controlState_ = state; }

    // ---- appearance
    TFont& Font() { return *font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& text) { SetText(text); }
    virtual std::string GetText() const { return text_; }
    virtual void SetText(const std::string& text);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // ---- painting and order
    virtual void Invalidate();
    virtual void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    virtual void BringToFront();
    virtual void SendToBack();

    // ---- events
    TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    // A wheel turn for this control (CM_MOUSEWHEEL: WParam low word the
    // keys, high word the delta; LParam the screen point). True when it was
    // used; an unused turn goes on to the parent.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);

    // OnClick when assigned, else the linked action's Execute.
    virtual void Click();
    bool MouseInClient() const;

    // ---- drag and drop (the drag itself is run by the drag engine)
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    // The cursor shown over a target that accepts the drop.
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    // Starts dragging this control: at once, or when the mouse has moved more
    // than threshold pixels with the button down (-1: the system's distance).
    // A wait for the threshold ends quietly when the button comes up first:
    // the release is then the pressed control's click.
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends this control's drag: dropped on the target under the mouse if it
    // accepts, cancelled otherwise.
    void EndDrag(bool drop);
    // From BeginDrag until the drag ends, the threshold wait included.
    bool Dragging() const;
    TStartDragEvent OnStartDrag;
    // Assigning it makes the control a drop target; accept starts true.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // ---- action: caption, enabled, hint and visible follow the linked action
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    // Runs the linked action's OnUpdate (the application does this while idle).
    virtual void InitiateAction();

protected:
    friend class TWinControl;
    friend class TDragOperation;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    // Drag steps as source and as target; derived controls add their part.
    virtual void DoStartDrag();
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoEndDrag(TObject* target, int x, int y);
    // A left press at (x, y) of a dmAutomatic control, after the control handled it.
    virtual void BeginAutoDrag(int x, int y);
    // The picture that follows the mouse while this control is dragged; start
    // is the screen point the drag began at. None by default.
    virtual std::unique_ptr<TDragImage> GetDragImages(TPoint start);
    // The rectangle of this control in its parent's client coordinates, invalidated there.
    void InvalidateControl();
    void RequestAlign();
    void RecordAnchorOrigin();
    void StoreBounds(int left, int top, int width, int height);
    virtual void FontChanged();
    virtual std::unique_ptr<TActionLink> CreateActionLink();
    // The flag alone, for forms, which show and hide their windows themselves.
    void SetVisibleFlag(bool visible) { visible_ = visible; }

    TWinControl* parent_ = nullptr;
    std::string text_;
    TControlStyle style_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;

private:
    // False when a handler freed the control: nothing may touch it then.
    bool HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool dbl);
    // Mouse position relative to the anchor origin at the last explicit placement.
    struct AnchorOrigin {
        TRect bounds;
        TSize parentClient;
        bool valid = false;
    };

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_ = akLeft | akTop;
    AnchorOrigin anchorOrigin_;
    TSizeConstraints constraints_;
    bool visible_ = true;
    bool enabled_ = true;
    TControlState controlState_ = 0;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool applyingParentFont_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    TCursor cursor_ = crDefault;
    TDragMode dragMode_ = TDragMode::dmManual;
    TCursor dragCursor_ = crDrag;
    std::unique_ptr<TActionLink> actionLink_;
};

// The control the mouse is over, in this program; it got CM_MOUSEENTER last.
TControl* MouseControl();
// Sends CM_MOUSELEAVE to the old mouse control and CM_MOUSEENTER to control.
void SetMouseControl(TControl* control);
// A graphic control that holds the mouse while a button is down.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

// A canvas that paints into whatever context its control is painted with;
// outside painting it measures text on a screen-compatible context.
class TControlCanvas : public TCanvas {
    VK_CLASS(TControlCanvas, TCanvas)
public:
    ~TControlCanvas() override { SetHandle(nullptr); }

protected:
    void CreateHandle() override;

private:
    std::unique_ptr<TMemoryDC> measure_;
};

// Lends a device context to a control's canvas for one paint, with the
// control's font; the canvas lets go of it however the paint ends.
class TCanvasPaintScope {
public:
    TCanvasPaintScope(TCanvas& canvas, HDC dc, const TFont& font);
    ~TCanvasPaintScope();
    TCanvasPaintScope(const TCanvasPaintScope&) = delete;
    TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;

private:
    TCanvas& canvas_;
};

class TGraphicControl : public TControl {
    VK_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    TCanvas& Canvas() { return canvas_; }
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}

private:
    TControlCanvas canvas_;
};

} // namespace vk
