#pragma once
// The application (message loop, hidden application window, main form) and
// the screen (forms, active form, cursor, fonts, monitors).

#include "vcl/vclControl.h"
#include "vcl/vclStrings.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TCustomForm;

using TMessageEvent = std::function<void(MSG&, bool& handled)>;
using TIdleEvent = std::function<void(TObject*, bool& done)>;
using TExceptionEvent = std::function<void(TObject* sender, const std::exception* e)>;

class TApplication : public TComponent {
    VK_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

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

private:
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
};

struct TMonitor {
    HMONITOR Handle = nullptr;
    int MonitorNum = 0;
    bool Primary = false;
    TRect BoundsRect;
    TRect WorkareaRect;
};

class TScreen : public TComponent {
    VK_CLASS(TScreen, TComponent)
public:
    TScreen() : TComponent(nullptr) {}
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
};

// The program's application and screen objects, made on first use.
TApplication& Application();
TScreen& Screen();

} // namespace vk
