/*
 * Decides which windows of the user-interface thread to skin, and keeps one TvkProvider for each
 * window it takes. A CBT hook procedure, Proc, sees windows being created, activated and
 * destroyed. Creating a dialog-class window, or activating any window, calls SkinWindow.
 * SkinWindow either gives a component-layer form a run-time form provider or wraps a top-level
 * dialog and its controls. Creating a popup-menu-class window goes to the menu painter, and
 * destruction frees the providers whose window is gone.
 */
#include "windows/dialogs/vkDials.h"

#include "framework/sMessages.h"
#include "framework/vkSkinnedWindows.h"
#include "skin/vkWrapperKinds.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclText.h"
#include "windows/provider/sSkinProvider.h"
#include "windows/wrappers/vkWrappers.h"

#include <algorithm>

namespace vk {

namespace {

constexpr std::intptr_t kLibraryTag = -98;
constexpr int kMaxDepth = 16; // dialogs nest a few levels; a deeper tree is not followed

std::string ClassOf(HWND window) {
    // GetClassNameW fills at most 127 characters plus the terminator into this buffer.
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return Narrow(std::wstring(name));
}

bool SameNoCase(std::string a, std::string b) {
    // Characters are lowered one byte at a time through unsigned char, so only single-byte letters
    // fold; for example, "ToolbarWindow32" matches "toolbarwindow32".
    std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return a == b;
}

bool HasDescendantOfClass(HWND window, const char* cls, int depth = 0) {
    if (depth > kMaxDepth)
        return false;
    // Siblings are walked at each level, and a match anywhere below ends the search; a depth past
    // kMaxDepth counts as not found.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SameNoCase(ClassOf(child), cls) || HasDescendantOfClass(child, cls, depth + 1))
            return true;
    return false;
}

// The component layer's form of window, among the screen's forms and their MDI children.
TCustomForm* FormOf(HWND window) {
    // Only forms that have a handle are compared, together with the MDI children one level below
    // each form.
    for (int i = 0; i < Screen().FormCount(); ++i) {
        TCustomForm* form = Screen().Forms(i);
        if (form->HandleAllocated() && form->Handle() == window)
            return form;
        for (int k = 0; k < form->MDIChildCount(); ++k)
            if (TCustomForm* child = form->MDIChildren(k); child->HandleAllocated() && child->Handle() == window)
                return child;
    }
    return nullptr;
}

// While the application is being destroyed or has terminated, SkinWindow takes no new windows.
bool ApplicationGoing() { return Application().HasState(csDestroying) || Application().Terminated(); }

} // namespace

// ---------------------------------------------------------------- never-skin list

const std::vector<std::string>& NeverSkinnedForms() {
    // The list is built once on first use, and IsNeverSkinned compares against it without regard
    // to case.
    static const std::vector<std::string> list{"TApplication", "TfcPopup"};
    return list;
}

bool IsNeverSkinned(const std::string& className) {
    const auto& list = NeverSkinnedForms();
    return std::any_of(list.begin(), list.end(), [&](const std::string& name) { return SameNoCase(name, className); });
}

// ---------------------------------------------------------------- TvkProvider

TvkProvider::TvkProvider(HWND window) : TComponent(nullptr), window_(window) {}

TvkProvider::~TvkProvider() {
    // Control wrappers are released before the dialog wrapper they belong to.
    children_.clear();
    if (dialog_) {
        Dialog()->OnChildrenReady = nullptr; // the wrapper may outlive this while its message runs
        // The window stops being listed as wrapped before its wrapper is freed.
        UnregisterWrappedWindow(window_);
    }
    dialog_.reset();
    if (formProvider_) {
        // The free notification is dropped first, so deleting the form provider does not call
        // Notification on this object while it is being destroyed.
        formProvider_->RemoveFreeNotification(this);
        delete formProvider_;
    }
}

void TvkProvider::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // A form provider freed by its form leaves no dangling pointer here, and Finished then reports
    // true for a form.
    if (operation == TOperation::opRemove && component == formProvider_)
        formProvider_ = nullptr;
}

void TvkProvider::LeaveFormProvider() {
    if (formProvider_)
        formProvider_->RemoveFreeNotification(this);
    formProvider_ = nullptr;
}

bool TvkProvider::Finished() const {
    // A window that is already gone counts as finished for either kind of provider.
    if (!IsWindow(window_))
        return true;
    // A dialog is finished once its wrapper is destroyed, and a form once its provider has been
    // removed.
    return dialog_ ? dialog_->Destroyed() : !formProvider_;
}

bool TvkProvider::SkinForm(TCustomForm* form) {
    formProvider_ = TsSkinProvider::CreateAutomatic(form);
    // When no provider can be made for the form, nothing else is changed.
    if (!formProvider_)
        return false;
    formProvider_->FreeNotification(this);
    formProvider_->SetUseGlobalColor(true);
    formProvider_->MakeSkinMenu = false;
    if (form->HandleAllocated())
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return true;
}

bool TvkProvider::SkinDialog(RoZiroVudediz* manager) {
    if (!manager || !manager->Active())
        return false;
    manager_ = manager;
    // Either a right-to-left layout or a left scroll bar counts as right-to-left.
    rightToLeft_ = (GetWindowLongPtrW(window_, GWL_EXSTYLE) & (WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR)) != 0;
    TvkWrapParams params;
    params.Window = window_;
    params.Manager = manager;
    params.Section = "DIALOG";
    params.DialogMode = true;
    auto* wrapper = new TvkDialogWnd(params);
    dialog_.reset(wrapper);
    // A wrapper that cannot attach is freed at once, and no provider is kept for the window.
    if (!wrapper->Attach()) {
        dialog_.reset();
        return false;
    }
    // The callback is set only after a successful attach; the lambda holds this, which is why the
    // destructor clears it.
    wrapper->OnChildrenReady = [this] { WrapChildren(); };
    RegisterWrappedWindow(window_);
    // Controls that exist now are wrapped at once; later ones are wrapped when the dialog
    // initialises, shows or activates.
    WrapChildren();
    // The new skin is sent last, once the dialog and its present controls are wrapped.
    SendSkinCommand(window_, SkinCommand::SetNewSkin, reinterpret_cast<LPARAM>(manager));
    return true;
}

void TvkProvider::WrapChildren() {
    if (!dialog_ || dialog_->Destroyed())
        return;
    // Wrappers whose windows were destroyed are dropped before new ones are added.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](const TvkWrapperPtr& w) { return w->Destroyed(); }),
                    children_.end());
    WrapChildrenOf(window_, 0);
    // Paints of the dialog are let through only once its controls have been wrapped.
    Dialog()->LiftPaintSuppression();
}

void TvkProvider::WrapChildrenOf(HWND parent, int depth) {
    if (depth > kMaxDepth)
        return;
    std::vector<HWND> children;
    // All children are listed before any is wrapped, so the walk covers the windows present at the
    // start, and IsWindow skips any destroyed in the meantime.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (!IsWindow(child))
            continue;
        TvkWindowChoice choice;
        // A window without a wrapper is wrapped now; for one already wrapped, its class decides
        // only whether to descend into it.
        if (!TvkMainWnd::Find(child)) {
            if (TvkWrapperPtr wrapper = WrapStandardWindow(child, manager_, &choice))
                children_.push_back(std::move(wrapper));
        } else {
            wchar_t name[128] = {};
            GetClassNameW(child, name, 128);
            choice = WrapperOfWindowClass(Narrow(std::wstring(name)), 0, 0, true);
        }
        // Containers are descended into; controls keep their own inner windows.
        const TvkWrapperKind kind = choice.Kind;
        // Example: a group box is descended into and its controls are wrapped, while any kind not
        // listed here keeps its inner windows unwrapped.
        if (kind == TvkWrapperKind::None || kind == TvkWrapperKind::TransPanel || kind == TvkWrapperKind::Panel ||
            kind == TvkWrapperKind::GroupBox)
            WrapChildrenOf(child, depth + 1);
    }
}

// ---------------------------------------------------------------- the hook

TvkCreationHook& CreationHook() {
    static TvkCreationHook hook;
    // The hook is registered again whenever the link points elsewhere, and it is installed only
    // when the default RoZiroVudediz is active.
    if (ManagerLinks().CreationHook != &hook) {
        ManagerLinks().CreationHook = &hook;
        if (RoZiroVudediz* manager = DefaultManager(); manager && manager->Active() && !hook.Installed())
            hook.Install();
    }
    return hook;
}

void TvkCreationHook::Install() {
    if (hook_)
        return;
    // The hook is tied to the calling thread and passes no module handle, so only that thread's
    // windows are seen.
    hook_ = SetWindowsHookExW(WH_CBT, &TvkCreationHook::Proc, nullptr, GetCurrentThreadId());
}

void TvkCreationHook::Uninstall() {
    if (hook_) {
        UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }
    // Freed from a copy: a provider's release may run code that looks here.
    std::vector<std::unique_ptr<TvkProvider>> gone = std::move(providers_);
    providers_.clear();
    gone.clear();
}

void TvkCreationHook::RedrawWrappedWindows() {
    // RDW_UPDATENOW paints each visible dialog before returning, rather than waiting for WM_PAINT.
    for (const auto& provider : providers_)
        if (provider && provider->Dialog() && IsWindowVisible(provider->Window()))
            RedrawWindow(provider->Window(), nullptr, nullptr,
                         RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int TvkCreationHook::ProviderCount() const { return int(providers_.size()); }

TvkProvider* TvkCreationHook::ProviderOf(HWND window) const {
    for (const auto& provider : providers_)
        if (provider && provider->Window() == window)
            return provider.get();
    return nullptr;
}

int TvkCreationHook::VisibleSkinnedDialogs() const {
    // Only visible dialogs whose wrapper is still alive are counted; form providers are not
    // counted.
    int n = 0;
    for (const auto& provider : providers_)
        if (provider && provider->Dialog() && !provider->Finished() && IsWindowVisible(provider->Window()))
            ++n;
    return n;
}

void TvkCreationHook::OnDestroyed(HWND window) {
    // Providers whose windows are gone are freed; the others stay.
    std::vector<std::unique_ptr<TvkProvider>> gone;
    // Every finished provider is swept up along with the destroyed window's own, so providers of
    // windows already gone are cleared too.
    for (auto& provider : providers_)
        if (provider && (provider->Window() == window || provider->Finished())) {
            // The form provider is handed back to its form before the provider is freed, so it is
            // not deleted here.
            provider->LeaveFormProvider();
            gone.push_back(std::move(provider));
        }
    // The moved-out entries are null and are removed here; the providers in gone are freed when it
    // leaves scope, after the list is consistent.
    providers_.erase(std::remove(providers_.begin(), providers_.end(), nullptr), providers_.end());
}

bool TvkCreationHook::SkinVclForm(TCustomForm* form, RoZiroVudediz& manager) {
    // A form still loading is left for a later activation; false is the only result that means
    // undecided.
    if (form->HasState(csLoading))
        return false;
    // The bits in 0x61 are ignored: for example, a Tag of -97 (-98 with its lowest bit set) masks
    // to -98 and also matches.
    const std::intptr_t tag = form->Tag() & ~std::intptr_t(0x61);
    if (tag == kLibraryTag || form->Tag() == kLibraryTag || IsNeverSkinned(form->ClassName()))
        return true; // decided: stays as it is
    // TMessageForm is governed by srStdDialogs, and every other form by srStdForms.
    const bool messageBox = std::string_view(form->ClassName()) == "TMessageForm";
    if (!(manager.SkinningRules & (messageBox ? srStdDialogs : srStdForms)))
        return true;
    auto provider = std::make_unique<TvkProvider>(form->Handle());
    // The provider is kept only when a form provider could be made.
    if (provider->SkinForm(form))
        providers_.push_back(std::move(provider));
    return true;
}

void TvkCreationHook::SkinWindow(HWND window, const CREATESTRUCTW* create) {
    RoZiroVudediz* manager = DefaultManager();
    // Nothing is done for a window that already has a provider, so activation after creation does
    // not wrap it twice.
    if (!manager || !manager->Active() || ApplicationGoing() || !window || ProviderOf(window))
        return;
    // During creation the style is read from the creation data.
    const LONG_PTR style = create ? create->style : GetWindowLongPtrW(window, GWL_STYLE);
    const bool creating = create != nullptr;
    // Only an existing window is checked for being skinned already.
    if (!creating && IsSkinnedWindow(window))
        return;
    // A borderless popup (tool tips, drop-downs, the library's own windows) stays plain.
    if ((style & WS_POPUP) && !(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)))
        return;
    // Forms are looked up only on activation, not at creation.
    if (!creating)
        if (TCustomForm* form = FormOf(window)) {
            SkinVclForm(form, *manager);
            return;
        }
    // From here on, only top-level windows of the dialog class "#32770" are taken, and only when
    // srStdDialogs is set.
    if (!SameNoCase(ClassOf(window), "#32770") || (style & WS_CHILD) || !(manager->SkinningRules & srStdDialogs))
        return;
    // With skinned dialogs showing already, only a file dialog (it has a
    // tool bar) is taken; its children exist once it activates.
    if (VisibleSkinnedDialogs() > 1 && (creating || !HasDescendantOfClass(window, "toolbarwindow32")))
        return;
    auto provider = std::make_unique<TvkProvider>(window);
    // A dialog that cannot be wrapped leaves no provider, so a later activation tries it again.
    if (provider->SkinDialog(manager))
        providers_.push_back(std::move(provider));
}

void TvkCreationHook::SkinPopupMenuWindow(HWND window) {
    RoZiroVudediz* manager = DefaultManager();
    // Popup menu windows are handed over only while the manager skins popups and a menu painter is
    // linked.
    if (manager && manager->Active() && manager->SkinnedPopups() && ManagerLinks().MenuPainter)
        ManagerLinks().MenuPainter->SkinPopupWindow(window);
}

LRESULT CALLBACK TvkCreationHook::Proc(int code, WPARAM wParam, LPARAM lParam) {
    TvkCreationHook& self = CreationHook();
    // The next hook runs first, and its result is returned whatever happens below.
    const LRESULT next = CallNextHookEx(self.hook_, code, wParam, lParam);
    try {
        switch (code) {
        case HCBT_CREATEWND: {
            const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const ATOM atom = LOWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass));
            // A class given as an atom has a zero high word. The dialog class is matched either as
            // atom 32770 or by the name "#32770", and only atom 32768 goes to the popup menu path.
            const bool byAtom = HIWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass)) == 0;
            if (byAtom ? atom == 32770 : SameNoCase(Narrow(std::wstring(create->lpszClass)), "#32770"))
                self.SkinWindow(reinterpret_cast<HWND>(wParam), create);
            else if (byAtom && atom == 32768)
                self.SkinPopupMenuWindow(reinterpret_cast<HWND>(wParam));
            break;
        }
        case HCBT_DESTROYWND:
            self.OnDestroyed(reinterpret_cast<HWND>(wParam));
            break;
        case HCBT_ACTIVATE:
            // Activation catches windows the creation step passed over, such as forms, and dialogs
            // that are now active.
            self.SkinWindow(reinterpret_cast<HWND>(wParam));
            // A dialog that is already wrapped gets any controls added since.
            if (TvkProvider* provider = self.ProviderOf(reinterpret_cast<HWND>(wParam)))
                provider->WrapChildren();
            break;
        default:
            break;
        }
    } catch (...) {
        // Nothing leaves a hook procedure.
    }
    return next;
}

} // namespace vk
