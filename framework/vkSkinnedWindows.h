#pragma once
// The windows that skinning reaches besides the application's plain forms:
// forms whose provider hooked them, and foreign windows wrapped by the
// subclassing framework. Providers and wrappers register themselves; the
// broadcasts and the manager's form locking walk these lists.

#include <windows.h>

#include <vector>

namespace vk {

class TComponent;
class TCustomForm;

// What the manager needs of a form that a provider has hooked.
class IvkHookedForm {
public:
    virtual ~IvkHookedForm() = default;
    virtual TCustomForm* Form() const = 0;
    // The manager that serves the form's provider.
    virtual TComponent* SkinManager() const = 0;
    // Snapshot of the current image before a skin change, marked as changing.
    virtual void PrepareSkinChange() = 0;
    // Marks the form for a full repaint, hands its companion window its
    // current image, and stops the form's redrawing.
    virtual void Lock() = 0;
    // Redrawing on again; with animate the skin-change animation runs with
    // the given time and mode; then frame and client are repainted.
    virtual void Unlock(bool animate, unsigned time, int mode) = 0;
};

// True while a window animation captures or shows pictures.
inline bool AnimationInProgress = false;

void RegisterHookedForm(IvkHookedForm* form);
void UnregisterHookedForm(IvkHookedForm* form);
// A copy: receivers may unregister forms while a broadcast walks the list.
std::vector<IvkHookedForm*> HookedForms();
bool IsHookedForm(const IvkHookedForm* form);

void RegisterWrappedWindow(HWND window);
void UnregisterWrappedWindow(HWND window);
std::vector<HWND> WrappedWindows();

} // namespace vk
