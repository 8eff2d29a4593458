#pragma once
// The message record every control's window procedure works on, the private
// control messages (CM_*) and the reflected notifications (CN_*).

#include <windows.h>

namespace vk {

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Private control messages, numbered from CM_BASE in the class library's order:
// skins and foreign code compare against these numbers, so the order is fixed.
inline constexpr UINT CM_BASE = 0xB000;
enum : UINT {
    CM_ACTIVATE = CM_BASE + 0x00,
    CM_DEACTIVATE,
    CM_GOTFOCUS,
    CM_LOSTFOCUS,
    CM_CANCELMODE,
    CM_DIALOGKEY,
    CM_DIALOGCHAR,
    CM_FOCUSCHANGED,
    CM_PARENTFONTCHANGED,
    CM_PARENTCOLORCHANGED,
    CM_HITTEST,
    CM_VISIBLECHANGED,
    CM_ENABLEDCHANGED,
    CM_COLORCHANGED,
    CM_FONTCHANGED,
    CM_CURSORCHANGED,
    CM_CTL3DCHANGED,
    CM_PARENTCTL3DCHANGED,
    CM_TEXTCHANGED,
    CM_MOUSEENTER,
    CM_MOUSELEAVE,
    CM_MENUCHANGED,
    CM_APPKEYDOWN,
    CM_APPSYSCOMMAND,
    CM_BUTTONPRESSED,
    CM_SHOWINGCHANGED,
    CM_ENTER,
    CM_EXIT,
    CM_DESIGNHITTEST,
    CM_ICONCHANGED,
    CM_WANTSPECIALKEY,
    CM_INVOKEHELP,
    CM_WINDOWHOOK,
    CM_RELEASE,
    CM_SHOWHINTCHANGED,
    CM_PARENTSHOWHINTCHANGED,
    CM_SYSCOLORCHANGE,
    CM_WININICHANGE,
    CM_FONTCHANGE,
    CM_TIMECHANGE,
    CM_TABSTOPCHANGED,
    CM_UIACTIVATE,
    CM_UIDEACTIVATE,
    CM_DOCWINDOWACTIVATE,
    CM_CONTROLLISTCHANGE,
    CM_GETDATALINK,
    CM_CHILDKEY,
    CM_DRAG,
    CM_HINTSHOW,
    CM_DIALOGHANDLE,
    CM_ISTOOLCONTROL,
    CM_RECREATEWND,
    CM_INVALIDATE,
    CM_SYSFONTCHANGED,
    CM_CONTROLCHANGE,
    CM_CHANGED,
    CM_DOCKCLIENT,
    CM_UNDOCKCLIENT,
    CM_FLOAT,
    CM_BORDERCHANGED,
    CM_BIDIMODECHANGED,
    CM_PARENTBIDIMODECHANGED,
    CM_ALLCHILDRENFLIPPED,
    CM_ACTIONUPDATE,
    CM_ACTIONEXECUTE,
    CM_HINTSHOWPAUSE,
    CM_DOCKNOTIFICATION,
    CM_MOUSEWHEEL,
};
static_assert(CM_FOCUSCHANGED == 0xB007 && CM_SHOWINGCHANGED == 0xB019 && CM_CONTROLLISTCHANGE == 0xB02C &&
              CM_RECREATEWND == 0xB033 && CM_MOUSEWHEEL == 0xB043);

// Notifications a parent reflects back to the child control that caused them.
inline constexpr UINT CN_BASE = 0xBC00;
enum : UINT {
    CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM,
    CN_COMMAND = CN_BASE + WM_COMMAND,
    CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM,
    CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN,
    CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG,
    CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
    CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX,
    CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX,
    CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR,
    CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC,
    CN_DELETEITEM = CN_BASE + WM_DELETEITEM,
    CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
    CN_HSCROLL = CN_BASE + WM_HSCROLL,
    CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
    CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY,
    CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM,
    CN_VSCROLL = CN_BASE + WM_VSCROLL,
    CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
    CN_KEYUP = CN_BASE + WM_KEYUP,
    CN_CHAR = CN_BASE + WM_CHAR,
    CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
    CN_SYSCHAR = CN_BASE + WM_SYSCHAR,
    CN_NOTIFY = CN_BASE + WM_NOTIFY,
};

// The private control messages and reflected notifications: numbers any
// program can send or post, whose LParam often is an object's address.
constexpr bool IsPrivateControlMessage(UINT msg) { return msg >= CM_BASE && msg < CN_BASE + 0x400; }

// A window method: an object and one of its message methods. Two values are
// equal when they name the same object and the same method, so a hook can
// check that it is still the current one before it puts the previous back.
class TWndMethod {
public:
    TWndMethod() = default;

    template <auto Method, class T>
    static TWndMethod Of(T* object) {
        return TWndMethod(object, &Thunk<Method, T>);
    }

    void operator()(TMessage& message) const { invoke_(object_, message); }
    explicit operator bool() const { return invoke_ != nullptr; }
    void* Object() const { return object_; }
    friend bool operator==(const TWndMethod&, const TWndMethod&) = default;

private:
    using Invoker = void (*)(void*, TMessage&);
    TWndMethod(void* object, Invoker invoke) : object_(object), invoke_(invoke) {}

    // One instantiation per (class, method), so the address names the method.
    template <auto Method, class T>
    static void Thunk(void* object, TMessage& message) {
        (static_cast<T*>(object)->*Method)(message);
    }

    void* object_ = nullptr;
    Invoker invoke_ = nullptr;
};

} // namespace vk
