#pragma once
// Skinning the windows a program does not skin itself: forms of the
// component layer without a provider, its message boxes, the platform's
// message boxes and common dialogs, and other top-level dialogs of the
// process. A window-creation hook of the user-interface thread finds them;
// one TvkProvider per window carries the skinning: a run-time form
// provider for a form, or a dialog wrapper and wrappers of its controls.

#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclComponent.h"
#include "windows/dialogs/vkDialogWnd.h"
#include "windows/wrappers/vkMainWnd.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vk {

class RoZiroVudediz;
class TCustomForm;
class TsSkinProvider;

class TvkProvider : public TComponent {
    VK_CLASS(TvkProvider, TComponent)
public:
    explicit TvkProvider(HWND window);
    ~TvkProvider() override;

    HWND Window() const { return window_; }
    // A run-time provider for the form; false when none could be made.
    bool SkinForm(TCustomForm* form);
    // The dialog's frame wrapped (its controls once they exist); false
    // when the dialog cannot be wrapped.
    bool SkinDialog(RoZiroVudediz* manager);
    // Wraps the controls of the dialog not wrapped yet (any depth).
    void WrapChildren();
    // The provider's window is gone (or given up).
    bool Finished() const;
    // A form's run-time provider stays with its form (freed with it) when
    // this goes because the window went: the provider may be running.
    void LeaveFormProvider();
    TsSkinProvider* FormProvider() const { return formProvider_; }
    TvkDialogWnd* Dialog() const { return static_cast<TvkDialogWnd*>(dialog_.get()); }
    int ChildWrapperCount() const { return int(children_.size()); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void WrapChildrenOf(HWND parent, int depth);

    HWND window_;
    RoZiroVudediz* manager_ = nullptr;
    TsSkinProvider* formProvider_ = nullptr; // owned by its form
    TvkWrapperPtr dialog_;
    std::vector<TvkWrapperPtr> children_;
    bool rightToLeft_ = false;
};

// The hook and its providers (one per thread's process: the user-interface thread's).
class TvkCreationHook final : public IvkCreationHook {
public:
    bool Installed() const override { return hook_ != nullptr; }
    void Install() override;
    void Uninstall() override;
    void RedrawWrappedWindows() override;
    void RulesChanged() override {}

    // The decision for one window (creation data when known).
    void SkinWindow(HWND window, const CREATESTRUCTW* create = nullptr);
    // A popup menu window, wrapped by the menu painter while popups are skinned.
    void SkinPopupMenuWindow(HWND window);
    int ProviderCount() const;
    TvkProvider* ProviderOf(HWND window) const;

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam);
    void OnDestroyed(HWND window);
    bool SkinVclForm(TCustomForm* form, RoZiroVudediz& manager);
    int VisibleSkinnedDialogs() const;

    HHOOK hook_ = nullptr;
    std::vector<std::unique_ptr<TvkProvider>> providers_;
};

// The one hook, registered with the skin manager (installed at once when
// the default manager already has an active skin).
TvkCreationHook& CreationHook();

// Form class names that are never skinned ("TApplication", "TfcPopup").
const std::vector<std::string>& NeverSkinnedForms();
bool IsNeverSkinned(const std::string& className);

} // namespace vk
