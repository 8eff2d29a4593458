#pragma once
// The skin command message: one window message through which the manager,
// providers, controls and timers talk to skinned windows. WParam carries
// MakeLong(argument, command); LParam is command-specific.
//
// Commands whose LParam is an address (the manager's identity with the
// skin-wide commands, records with SetSectionName, GetBackground, ...) are
// only meaningful inside this thread: the message number is fixed and any
// process can send or post it. A receiver acts on such a command only when
// AcceptSkinCommand() says it is the very message one of the senders below
// is delivering right now, and reads the LParam through SkinCommandPointer().

#include "paint/vkTypes.h"
#include "vcl/vclMessages.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vk {

class TControl;
class TWinControl;
class TCustomForm;
class TComponent;
class TvkBitmap;

// Fixed for every module of the process; the name is registered at start so
// the platform knows it, but senders and receivers compare with this value.
inline constexpr UINT SM_VESPERCMD = 0xA100;
// Registers the message name with the platform (once; later calls do nothing).
void RegisterSkinCommandMessage();

enum class SkinCommand : WORD {
    SetNewSkin = 1,
    RemoveSkin = 2,
    RefreshSkin = 3,
    GetProvider = 4,
    TrackPaintNotify = 5,
    FinishUpdate = 6,
    IsSkinned = 7,
    SetUpdating = 8,
    SetUrgentPainting = 9,
    QueryUpdating = 10,
    QueryPartlyHidden = 11,
    SectionChanged = 13,
    QueryDroppedDown = 14,
    SetSectionName = 15,
    StopFade = 16,
    MarkBackgroundChanged = 17,
    AnimationDone = 18,
    QueryTransparent = 19,
    CheckBackground = 20,
    GetBackgroundColor = 21,
    SetPartlyHidden = 22,
    PrepareCache = 23,
    ShowFadeFrame = 24,
    AddToAdapter = 25,
    GetSectionInfo = 26,
    GetSkinManager = 27,
    ProviderFrameChanged = 28,
    ForceMouseEnter = 29,
    ForceMouseLeave = 30,
    BeginUpdateNotify = 31,
    EndUpdateNotify = 32,
    GetBackground = 34,
    GetDisabledKind = 35,
    UpdateSkinState = 36,
    SetPrintTarget = 38,
    BeforeScroll = 51,
    AfterScroll = 52,
    GetApplication = 60,
    GetBorderDimensions = 61,
};

// Commands whose LParam is an address in the sender's memory, the
// manager's address included.
bool SkinCommandCarriesPointer(SkinCommand command);

constexpr WPARAM SkinWParam(SkinCommand command, WORD argument = 0) {
    return WPARAM(MAKELONG(argument, WORD(command)));
}
inline bool IsSkinMessage(const TMessage& m) { return m.Msg == SM_VESPERCMD; }
inline SkinCommand CommandOf(const TMessage& m) { return SkinCommand(HIWORD(m.WParam)); }
inline WORD ArgumentOf(const TMessage& m) { return LOWORD(m.WParam); }
// The on/off argument of SetUpdating and SetUrgentPainting: only 1 sets.
inline bool SwitchArgument(const TMessage& m) { return ArgumentOf(m) == 1; }
inline TMessage SkinMessage(SkinCommand command, LPARAM lParam = 0, WORD argument = 0) {
    return TMessage{SM_VESPERCMD, SkinWParam(command, argument), lParam, 0};
}

// A section by index and name, passed by address with SetSectionName and
// GetSectionInfo.
struct TvkSectionInfo {
    int SectionIndex = -1;
    std::string SectionName;
    std::uint8_t Flag = 0;
};

// A parent's answer to GetBackground: what shows through a control.
enum class TvkBgKind : std::uint8_t { btUnknown = 0, btFill = 1, btCache = 2 };
struct TvkBackgroundInfo {
    TvkBitmap* Bmp = nullptr;
    TColor Color = clNone;
    int Offset_X = 0, Offset_Y = 0;
    TRect R;
    TvkBgKind BgType = TvkBgKind::btUnknown;
    bool PleaseDraw = false;
    HDC DrawDC = nullptr;
};

// ---- the same-thread rule for pointer commands

// False for a command that carries an address and is not the message our
// own senders are delivering right now (posted, sent from another thread or
// process, or dispatched by a nested message loop meanwhile). A receiver
// checks this first and then does nothing and answers 0, so it never passes
// such a message on as its own. True for every other message.
bool AcceptSkinCommand(const TMessage& message);
// The LParam of a pointer command as T*, or nullptr when the command carries
// no address or the message may not be trusted.
template <class T>
T* SkinCommandPointer(const TMessage& message) {
    return IsSkinMessage(message) && SkinCommandCarriesPointer(CommandOf(message)) && AcceptSkinCommand(message)
               ? reinterpret_cast<T*>(message.LParam)
               : nullptr;
}

// ---- sending

LRESULT SendSkinCommand(HWND window, SkinCommand command, LPARAM lParam = 0, WORD argument = 0);
// A windowed control gets a platform send (0 when it is being destroyed or
// has no window); a graphic control gets the message through its own dispatch.
LRESULT SendToControl(TControl* control, TMessage& message);
LRESULT SendToControl(TControl* control, SkinCommand command, LPARAM lParam = 0, WORD argument = 0);
LRESULT QueryControl(TControl* control, SkinCommand command);
// Like SendToControl, except that a windowed control without a window yet
// gets the message through its own dispatch instead of answering 0.
LRESULT DeliverToControl(TControl* control, TMessage& message);
// True when the window answers the query command with exactly 1.
bool IsSkinnedWindow(HWND window, SkinCommand command = SkinCommand::IsSkinned);

// Whether BroadcastToControls walks into a plain windowed control. An
// application hook; none is installed by default and then every plain
// windowed control is walked into.
using TBroadcastFilter = bool (*)(TWinControl* control);
void SetBroadcastFilter(TBroadcastFilter filter);

// Every child of container in child-list order: skinned windowed children
// get a platform send and pass the message on themselves; plain windowed
// children are walked into; graphic children and children without a window
// get it through their own dispatch. A child being destroyed ends the walk.
void BroadcastToControls(TWinControl* container, TMessage& message);
// A platform send to every direct child window of window.
void BroadcastToChildWindows(HWND window, TMessage& message);
// The first skin provider of the form that is not being destroyed; false when
// the form has none.
bool SendToFormProvider(TCustomForm* form, TMessage& message);
// The application's plain forms (last to first) with their controls, then
// the forms hooked by providers, then the visible wrapped windows.
void BroadcastToAllForms(TMessage& message);

// What a form provider does with a message handed to it through
// SendToFormProvider. Providers implement it.
class IvkFormProviderReceiver {
public:
    virtual ~IvkFormProviderReceiver() = default;
    virtual void ProviderMessage(TMessage& message) = 0;
};

} // namespace vk
