#pragma once
// What the skin manager asks of the parts built above it: glow windows, the
// window-creation hook with its wrapped windows, the menu painter, the main
// form's provider and the magnifier. Each registers itself here when it
// exists; until then the manager finds nothing to act on.

#include <windows.h>

#include "vcl/vclMessages.h"

namespace vk {

class TMenuItem;
class TPopupMenu;
class TsCommonData;

class IvkGlowWindows {
public:
    virtual ~IvkGlowWindows() = default;
    virtual void ClearGlows() = 0;
    // The glow around a skinned host (its GlowHandle set while shown).
    virtual void ShowGlow(TsCommonData& data, bool onlyWhenAbsent, HWND window) = 0;
    virtual void HideGlow(int handle) = 0;
};

// The per-thread hook on window creation and the windows it wrapped.
class IvkCreationHook {
public:
    virtual ~IvkCreationHook() = default;
    virtual bool Installed() const = 0;
    virtual void Install() = 0;
    // Frees the providers and wrappers it created.
    virtual void Uninstall() = 0;
    // Frame and children of every visible wrapped window, at once.
    virtual void RedrawWrappedWindows() = 0;
    // The manager's skinning rules or lists may have changed.
    virtual void RulesChanged() = 0;
};

class IvkMenuPainter {
public:
    virtual ~IvkMenuPainter() = default;
    virtual void ResetBorderWidth() = 0;
    // The popup window that shows item's menu, skinned.
    virtual void SkinPopupOf(TMenuItem* item) = 0;
    virtual void SkinPopupWindow(HWND popup) = 0;
    // Popups that already exist, skinned after SkinnedPopups was switched on.
    virtual void ReskinPopups() = 0;
    // A control's popup menu about to show, made ready for skinned drawing.
    virtual void PreparePopup(TPopupMenu* menu) = 0;
};

// The provider of the application's main form, for the main-window hook.
class IvkMainFormProvider {
public:
    virtual ~IvkMainFormProvider() = default;
    virtual bool DrawsFrame() const = 0;
    virtual void AnimateHide() = 0;
    // Animates the minimizing and minimizes without the system animation.
    virtual void AnimateMinimize() = 0;
    virtual void DropCompanionWindow() = 0;
    // Restores without the system animation, undoing a minimize animation.
    virtual void Restore() = 0;
    // The composed desktop's thumbnail requests; true when answered.
    virtual bool Thumbnail(TMessage& message) = 0;
};

struct TvkManagerLinks {
    IvkGlowWindows* Glows = nullptr;
    IvkCreationHook* CreationHook = nullptr;
    IvkMenuPainter* MenuPainter = nullptr;
    IvkMainFormProvider* MainFormProvider = nullptr;
    HWND Magnifier = nullptr;
};

TvkManagerLinks& ManagerLinks();

} // namespace vk
