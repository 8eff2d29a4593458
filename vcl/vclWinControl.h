#pragma once
// Windowed controls: a real window made on demand, the child list, tab
// order and focus, alignment, reflection of notifications to the child that
// caused them, dialog keys, and painting of graphic children.

#include "vcl/vclControl.h"

#include <string>
#include <vector>

namespace vk {

struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    UINT ClassStyle = CS_DBLCLKS;
    HCURSOR ClassCursor = nullptr;
    HBRUSH ClassBackground = nullptr;
    // Our class name: the library's class name ("TButton").
    std::wstring WinClassName;
    // A system class to superclass ("BUTTON"), or empty for a class of our own.
    std::wstring BaseClassName;
};

class TWinControl : public TControl {
    VK_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // ---- window
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    void RecreateWnd();
    // The control that owns a window of this program, or nullptr; constant time.
    static TWinControl* FindControl(HWND window);
    void DefaultHandler(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

    // ---- children
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // Moves a child to another place in the child list (painting order).
    void SetChildIndex(TControl* control, int index);
    // The child at a client point: windowed children only when allowWindowed.
    TControl* ControlAtPos(TPoint point, bool allowDisabled, bool allowWindowed = false) const;
    // Sends a message to every child, stopping at the first non-zero result.
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);

    // ---- alignment
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    void Realign() { RealignFor(nullptr); }
    // Realigns after changed moved or appeared: it wins ties with controls at the same edge position.
    void RealignFor(TControl* changed);
    bool AlignDisabled() const { return alignDisabled_ > 0; }

    // ---- focus and tab order
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // Windowed descendants in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next control after current that can take the focus, or nullptr.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // ---- overrides
    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    void SetClientSize(int width, int height) override;
    bool Showing() const override { return showing_; }
    void SetParent(TWinControl* parent) override;
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void Invalidate() override;
    void Update() override;
    void BringToFront() override;
    void SendToBack() override;
    // Paints the control and its child windows into dc with its top left at
    // x, y: its controls, and windows of the system's own inside it (the
    // edit of a combo box, the header of a list view).
    void PaintTo(HDC dc, int x, int y);

    TBrush& Brush() { return brush_; }

    // Key events, the form's first when it previews keys; true when a
    // handler consumed the key (set it to 0).
    virtual bool DoKeyDown(TMessage& message);
    virtual bool DoKeyUp(TMessage& message);
    virtual bool DoKeyPress(TMessage& message);

    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter, OnExit;

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    // Makes the window CreateWindowHandle asks for; its messages reach this control from the first.
    virtual HWND MakeWindow(const TCreateParams& params);
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // Called when the window exists: children get theirs, font and state are applied.
    virtual void CreateChildHandles();
    void UpdateBounds();
    void UpdateShowing();
    // For top-level windows: records whether the window is showing and tells the children.
    void SetShowing(bool showing);
    virtual void AlignControls(TControl* changed, TRect& rect);
    virtual TRect AdjustClientRect(TRect rect) const { return rect; }
    void PaintHandler(TMessage& message);
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    virtual void DoEnter();
    virtual void DoExit();
    void FontChanged() override;
    void Loaded() override;
    // The message reflected to the child control that owns a window.
    bool DoControlMsg(HWND child, TMessage& message);

    void SetUserHandle(HWND window) { handle_ = window; }
    WNDPROC DefWndProc() const { return defWndProc_; }
    bool StandardClass() const { return defWndProc_ != ::DefWindowProcW; }

private:
    friend class TControl;
    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
    bool IsControlMouseMsg(TMessage& message);
    void HandleSetCursor(TMessage& message);
    void HandleDialogKey(TMessage& message);
    void ApplyAnchors(TControl* control, const TRect& clientRect);
    static WNDPROC RegisterWindowClass(const TCreateParams& params);

    HWND handle_ = nullptr;
    WNDPROC defWndProc_ = ::DefWindowProcW;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool showing_ = false;
    bool trackingLeave_ = false;
    int alignDisabled_ = 0;
    int aligning_ = 0;
    TBrush brush_;
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
    VK_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    TCanvas& Canvas() { return canvas_; }
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    TControlCanvas canvas_;
};

} // namespace vk
