#pragma once
// Forms and frames: top-level windows with border styles, positions,
// closing rules, modal showing, the active control and dialog keys.

#include "vcl/vclBitmap.h"
#include "vcl/vclScrollingWinControl.h"

namespace vk {

class TMainMenu;
class TMenuItem;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum class TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TTileMode { tbHorizontal, tbVertical };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                              mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrAll = mrNo + 1,
                              mrNoToAll = mrAll + 1, mrYesToAll = mrNoToAll + 1, mrClose = mrYesToAll + 1;

using TCloseEvent = std::function<void(TObject*, TCloseAction&)>;
using TCloseQueryEvent = std::function<void(TObject*, bool& canClose)>;

class EInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TCustomForm : public TScrollingWinControl {
    VK_CLASS(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    void Dispatch(TMessage& message) override;
    void EndLoading() override;

    // ---- showing and closing
    void SetVisible(bool visible) override;
    void Show();
    void Close();
    bool CloseQuery();
    // Frees the form once the current message has been handled.
    void Release();
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    bool Active() const { return active_; }

    // ---- appearance
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool value);
    BYTE AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(BYTE value);
    TIcon& Icon() { return icon_; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    TCanvas& Canvas() { return canvas_; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }

    // ---- focus
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    // Called when control gets the keyboard focus: exit and enter events, CM_FOCUSCHANGED.
    bool SetFocusedControl(TWinControl* control);
    // Forgets control (and its children) as active or focused control.
    void DefocusControl(TWinControl* control, bool removing);
    bool IsShortCut(WORD key, TShiftState shift);
    // Lets the actions linked to the form's controls and menu items update
    // their state; the application calls it while idle.
    void UpdateActions();

    // ---- MDI: a form of style fsMDIForm holds its fsMDIChild forms in a
    // client window of the system's MDI class.
    HWND ClientHandle() const { return clientHandle_; }
    // The MDI client's window procedure, ending in the system's; a hook
    // swaps it and restores the previous one while its own is current.
    TWndMethod ClientWindowProc;
    TCustomForm* ActiveMDIChild() const;
    int MDIChildCount() const;
    // The children, the active one first, then down the order of windows.
    TCustomForm* MDIChildren(int index) const;
    // The menu item whose submenu lists the children.
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* item);
    TTileMode TileMode() const { return tileMode_; }
    void SetTileMode(TTileMode mode) { tileMode_ = mode; }
    void Cascade();
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnPaint, OnActivate, OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    HWND MakeWindow(const TCreateParams& params) override;
    void AlignControls(TControl* changed, TRect& rect) override;
    // The end of the client window's chain: the system's MDI client procedure.
    void ClientWndProc(TMessage& message);
    void PaintWindow(HDC dc) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();
    // How the window shows when the form becomes visible; a drop-down form
    // that must leave the activation where it is answers SW_SHOWNOACTIVATE.
    virtual int ShowCommand() const;

private:
    friend LRESULT CALLBACK MDIClientProc(HWND, UINT, WPARAM, LPARAM);
    void CreateMDIClient();
    // The frame an MDI child lives in: the main form, or the first MDI form.
    static TCustomForm* FindMDIFrame();
    TCustomForm* MDIFrame() const;
    void MDIActivated(bool active);
    void PlaceOnFirstShow();
    void SetActive(bool active);
    void CloseModal();
    void ApplyAlphaBlend();

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDefaultPosOnly;
    TWindowState windowState_ = TWindowState::wsNormal;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    bool alphaBlend_ = false;
    BYTE alphaBlendValue_ = 255;
    TIcon icon_;
    TMainMenu* menu_ = nullptr;
    TControlCanvas canvas_;
    bool keyPreview_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool active_ = false;
    bool placed_ = false;
    HWND clientHandle_ = nullptr;
    WNDPROC defClientProc_ = nullptr;
    TMenuItem* windowMenu_ = nullptr;
    TTileMode tileMode_ = TTileMode::tbHorizontal;
};

class TForm : public TCustomForm {
    VK_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

// A container of controls placed on forms (or other frames), built in code
// like a form: its constructor creates its components, owned by the frame,
// between BeginLoading and EndLoading. Inside the construction bracket of
// its owner it loads with the owner, its components getting Loaded once,
// after the whole form is built.
class TCustomFrame : public TScrollingWinControl {
    VK_CLASS(TCustomFrame, TScrollingWinControl)
public:
    explicit TCustomFrame(TComponent* owner);
    void EndLoading() override;
};

class TFrame : public TCustomFrame {
    VK_CLASS(TFrame, TCustomFrame)
public:
    using TCustomFrame::TCustomFrame;
};

// The form a control sits on (the topmost one), or nullptr.
TCustomForm* GetParentForm(const TControl* control);

} // namespace vk
