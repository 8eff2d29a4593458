#pragma once
// The application (message loop, hidden application window, main form) and
// the screen (forms, active form, cursor, fonts, monitors).

#include "vcl/vclControl.h"
#include "vcl/vclStrings.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TCustomForm;
class THintWindow;

// What a hint is about to show; OnShowHint may change any of it.
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint CursorPos;    // in the hint control's client coordinates
    TRect CursorRect;    // the hint stays while the mouse is in here (client coordinates)
    int HintMaxWidth = 0;
    int HideTimeout = 0; // milliseconds; 0 keeps the hint until the mouse moves on
    TColor HintColor = 0;
    std::string HintStr;
};
using TShowHintEvent = std::function<void(std::string& hintStr, bool& canShow, THintInfo& info)>;
// Makes the application's hint window; a skinned hint manager installs its own.
using THintWindowFactory = std::function<std::unique_ptr<THintWindow>()>;

using TMessageEvent = std::function<void(MSG&, bool& handled)>;
using TIdleEvent = std::function<void(TObject*, bool& done)>;
using TExceptionEvent = std::function<void(TObject* sender, const std::exception* e)>;
// A request for help (command as for the system's help calls, e.g.
// HELP_CONTEXT, with its data); true when the program showed it.
using THelpEvent = std::function<bool(unsigned command, std::intptr_t data, bool& callHelp)>;

class TApplication : public TComponent {
    VK_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;
    // Frees the owned components, the hint window and the application
    // window; the object stays usable (for code that runs later at the
    // process end). The process end calls it.
    void Shutdown();

    // The hidden window of class "TApplication" that owns every form.
    HWND Handle() const { return handle_; }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }
    // Creates a form owned by the application; the first becomes the main form.
    template <class T>
    T* CreateForm() {
        auto* form = new T(this);
        if (!mainForm_)
            mainForm_ = form;
        return form;
    }

    void Run();
    // Runs every waiting message, then returns.
    void ProcessMessages();
    // Runs one message, or waits for one when none is waiting.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }

    std::string Title() const { return title_; }
    void SetTitle(const std::string& title);
    std::string ExeName() const;
    bool ShowMainForm = true;

    void HandleException(TObject* sender, const std::exception* e);

    // Messages for the application window, offered first; true consumes it.
    using TWindowHook = std::function<bool(TMessage&)>;
    int HookMainWindow(TWindowHook hook);
    void UnhookMainWindow(int cookie);

    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;

    // ---- help: the application has no help viewer of its own; OnHelp shows
    // the topic. False when nobody showed it (no handler, or context 0).
    bool HelpContext(int context);
    THelpEvent OnHelp;

    // ---- hints: a control's hint shows after HintPause with the mouse
    // resting on it, after HintShortPause when a hint was showing already,
    // and hides after HintHidePause.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    TShowHintEvent OnShowHint;
    void SetHintWindowClass(THintWindowFactory factory);
    // The window of the hint on screen, or nullptr when none was made yet.
    THintWindow* HintWindow() const { return hintWindow_.get(); }
    TControl* HintControl() const { return hintControl_; }
    // Hides the hint and forgets the control it was for.
    void CancelHint();
    // Shows the hint of the control under the mouse now.
    void ActivateHint(TPoint cursorPos);
    // Every control passes its mouse messages here first.
    void HintMouseMessage(TControl* control, TMessage& message);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    enum : UINT_PTR { kHintShowTimer = 1, kHintHideTimer = 2 };
    void SetHintControl(TControl* control);
    void HideHint();
    void OnHintTimer(UINT_PTR id);

    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    bool ProcessMessage(MSG& msg);
    bool IsKeyMsg(MSG& msg);
    void Idle();

    HWND handle_ = nullptr;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string title_;
    std::vector<std::pair<int, TWindowHook>> hooks_;
    int nextHook_ = 1;

    bool showHint_ = true;
    THintWindowFactory hintWindowClass_;
    std::unique_ptr<THintWindow> hintWindow_;
    TControl* hintControl_ = nullptr;
    bool hintActive_ = false;
};

struct TMonitor {
    HMONITOR Handle = nullptr;
    int MonitorNum = 0;
    bool Primary = false;
    TRect BoundsRect;
    TRect WorkareaRect;
};

class TDragCursor;

class TScreen : public TComponent {
    VK_CLASS(TScreen, TComponent)
public:
    TScreen();
    ~TScreen() override;
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(index); }
    TCustomForm* ActiveForm() const { return activeForm_; }
    void SetActiveForm(TCustomForm* form) { activeForm_ = form; }
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);

    TCursor Cursor() const { return cursor_; }
    // A screen cursor other than crDefault overrides every control's cursor.
    void SetCursor(TCursor cursor);
    HCURSOR Cursors(TCursor cursor) const;

    // Font family names, sorted.
    const TStrings& Fonts();
    int MonitorCount();
    TMonitor Monitors(int index);
    TRect WorkAreaRect() const;
    TRect DesktopRect() const;
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int PixelsPerInch() const;

private:
    std::vector<TMonitor> EnumMonitors() const;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
    TCursor cursor_ = crDefault;
    std::unique_ptr<TStringList> fonts_;
    // The system has no drag cursor: the screen makes ours on first use.
    mutable std::unique_ptr<TDragCursor> dragCursor_;
};

// The program's application and screen objects, made on first use.
TApplication& Application();
TScreen& Screen();

} // namespace vk
