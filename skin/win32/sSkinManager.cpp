/*
 * Implements the skin manager component on top of its portable core. Setters for the skin name,
 * colours, borders and sections pass each change to core_ and show the outcome's notices and
 * error. The manager then either announces the new skin or unloads it, broadcasting skin commands
 * to all forms. State shared by every manager sits in an anonymous namespace: the default manager,
 * a loading depth count, the announcing flag, preview mode and the application hooks. Only the
 * default manager hooks the application's main window, where minimize, restore, thumbnail and
 * popup-skinning messages are intercepted. Live previews arrive as WM_COPYDATA and run a deferred
 * load followed by one resumed update.
 */
#include "skin/win32/sSkinManager.h"

#include "framework/sMessages.h"
#include "framework/vkSkinnedWindows.h"
#include "paint/vkPicture.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/win32/vkManagerLinks.h"
#include "skin/win32/vkManagerMessages.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclMenus.h"
#include "vcl/vclStreams.h"
#include "vcl/vclText.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>

namespace vk {

// ------------------------------------------------------------------ unit state

namespace {

// The manager whose main-window hook is installed. The first constructed manager sets it, or
// SetIsDefault does; it is cleared only when that manager is destroyed.
RoZiroVudediz* defaultManager = nullptr;
// A count rather than a flag, so overlapping TLoadingFlag scopes keep SkinLoading true until the
// outermost one ends.
int loadingDepth = 0;
// True only for the length of the SetNewSkin broadcast in AnnounceSkin.
bool announcing = false;
bool previewMode = false;
TvkSkinningStateHook skinningStateHook = nullptr;
TvkAnnounceHook announceHook = nullptr;

// The editor window recorded by RegisterPreviewEditor, with its process id, so a later message
// from a reused handle in another process can be told apart.
struct TPreviewEditor {
    HWND window = nullptr;
    DWORD process = 0;
};
TPreviewEditor previewEditor;

// Scope guard around a skin load: it raises loadingDepth when built and lowers it in the
// destructor, so the count is restored even when the load throws.
class TLoadingFlag {
public:
    TLoadingFlag() { ++loadingDepth; }
    ~TLoadingFlag() { --loadingDepth; }
    TLoadingFlag(const TLoadingFlag&) = delete;
    TLoadingFlag& operator=(const TLoadingFlag&) = delete;
};

// Compares the lengths first, then each byte case-insensitively; tolower gets unsigned char
// values, which keeps negative chars out of its range. For example "/VKVER" matches "/vkver", but
// "/vkver2" does not.
bool SameTextNoCase(const std::string& a, const char* b) {
    const std::string bs(b);
    return a.size() == bs.size() &&
           std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// True when any command-line parameter equals name, ignoring case.
bool ProgramSwitch(const char* name) {
    const auto params = ProgramParams();
    return std::any_of(params.begin(), params.end(), [&](const std::string& p) { return SameTextNoCase(p, name); });
}

// The executable's folder with its trailing separator. When there is no separator, npos plus one
// wraps to 0, so a bare file name gives an empty string.
std::string ProgramFolder() {
    const std::string exe = Application().ExeName();
    return exe.substr(0, exe.find_last_of("\\/") + 1);
}

// The library's own shadow pictures for extended borders ("vkSHDA" active,
// "vkSHDI" inactive, PNG raw data); empty when the program carries none.
TvkBitmap ShadowPicture(const char* resource) {
    // Any std::exception from opening the resource or decoding the PNG gives an empty bitmap
    // instead of propagating.
    try {
        TResourceStream stream(GetModuleHandleW(nullptr), resource);
        return DecodePng(TBytes(stream.Memory(), std::size_t(stream.Size())));
    } catch (const std::exception&) {
        return {};
    }
}

// The default member initialisers load each picture when the single instance is built.
struct TDefaultShadows {
    TvkBitmap Active = ShadowPicture("vkSHDA");
    TvkBitmap Inactive = ShadowPicture("vkSHDI");
};

// Decoded once, on first use, through the function-local static; the constructor clones both, so
// each core holds its own bitmaps.
const TDefaultShadows& DefaultShadows() {
    static const TDefaultShadows shadows;
    return shadows;
}

// Detects layered-window support by looking up the export at run time instead of importing it
// directly.
bool PlatformHasLayeredWindows() {
    return GetProcAddress(GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow") != nullptr;
}

// Loads dwmapi at run time. A missing DLL, a missing export or a failed call all report
// composition as off. The library is freed before returning, and the function pointer is not used
// after that.
bool DesktopComposed() {
    HMODULE dwm = LoadLibraryW(L"DWMAPI.DLL");
    if (!dwm) return false;
    BOOL enabled = FALSE;
    using TIsEnabled = HRESULT(WINAPI*)(BOOL*);
    // Through void(*)() so the cast between function types is explicit.
    if (auto isEnabled = reinterpret_cast<TIsEnabled>(
            reinterpret_cast<void (*)()>(GetProcAddress(dwm, "DwmIsCompositionEnabled"))))
        if (FAILED(isEnabled(&enabled))) enabled = FALSE;
    FreeLibrary(dwm);
    return enabled != FALSE;
}

// Unit start: the message number, text drawn through GDI, and the version switch.
const bool unitStarted = [] {
    // Runs once, during static initialisation of this unit. It registers the skin command message
    // and installs the GDI text rasteriser only if none is set yet; the static rasteriser outlives
    // every use. It also handles /vkver.
    RegisterSkinCommandMessage();
    static TGdiTextRasteriser gdiText;
    if (!TextRasteriser())
        SetTextRasteriser(&gdiText);
    HandleVersionSwitch(ProgramParams());
    return true;
}();

} // namespace

RoZiroVudediz* DefaultManager() { return defaultManager; }
// Any open TLoadingFlag scope counts.
bool SkinLoading() { return loadingDepth > 0; }
bool SkinAnnouncing() { return announcing; }
bool PreviewMode() { return previewMode; }
void SetPreviewMode(bool on) { previewMode = on; }
void SetSkinningStateHook(TvkSkinningStateHook hook) { skinningStateHook = hook; }
void SetAnnounceHook(TvkAnnounceHook hook) { announceHook = hook; }

void RegisterPreviewEditor(HWND editor) {
    // The old registration is cleared first, so a null or dead handle leaves no editor registered,
    // and every preview is then refused.
    previewEditor = {};
    if (!editor || !IsWindow(editor)) return;
    previewEditor.window = editor;
    // The owning process id is kept to check against in ReceivePreview.
    GetWindowThreadProcessId(editor, &previewEditor.process);
}

std::vector<std::string> ProgramParams() {
    std::vector<std::string> params;
    int count = 0;
    // Index 0 is the program name and is skipped. If the command line cannot be split, the list is
    // empty.
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return params;
    for (int i = 1; i < count; ++i) params.push_back(Narrow(args[i]));
    // The array from CommandLineToArgvW must be released with LocalFree.
    LocalFree(args);
    return params;
}

bool HandleVersionSwitch(const std::vector<std::string>& params) {
    const bool asked =
        std::any_of(params.begin(), params.end(), [](const std::string& p) { return SameTextNoCase(p, "/vkver"); });
    if (asked) ShowSkinMessage("Vesperkit v7.31", TvkMessageKind::mkInformation);
    return asked;
}

TvkManagerLinks& ManagerLinks() {
    // Function-local static, so the links exist before any part registers itself, whatever the
    // order of static initialisation.
    static TvkManagerLinks links;
    return links;
}

// ------------------------------------------------------------------ life

RoZiroVudediz::RoZiroVudediz(TComponent* owner) : TComponent(owner), core_(ProgramFolder()) {
    (void)unitStarted;
    // Platform facts are read once per manager and kept in the core.
    core_.LayeredWindows = PlatformHasLayeredWindows();
    core_.Composited = DesktopComposed();
    // The core's NoticeOldVersions follows the /vktest switch.
    core_.NoticeOldVersions = ProgramSwitch("/vktest");
    core_.DefaultShadowActive = DefaultShadows().Active.Clone();
    core_.DefaultShadowInactive = DefaultShadows().Inactive.Clone();
    // The first manager built becomes the default and hooks the main window. Later ones take over
    // only through SetIsDefault.
    if (!defaultManager) BecomeDefault();
    ParseThirdParty();
    // While the form is being streamed, Reading() is true; the hook is then told later, through
    // Loaded and AnnounceSkin.
    if (!Reading() && skinningStateHook) skinningStateHook(Active() && !SkinName().empty());
}

RoZiroVudediz::~RoZiroVudediz() {
    // Destroying() sets csDestroying first, so SetExtendedBorders skips its repaint during
    // teardown.
    Destroying();
    SetActive(false);
    SetExtendedBorders(false);
    // Only the default owns the main-window hook. The slot is left empty and no other manager is
    // promoted.
    if (defaultManager == this) {
        UnhookMainWindow();
        defaultManager = nullptr;
    }
    // Writes the parsed lists back into the ThirdParty texts, one joined text per kind, by index.
    for (int kind = 0; kind < kThirdKindCount; ++kind)
        ThirdParty.Texts[std::size_t(kind)] = JoinLines(thirdPartyLists_[std::size_t(kind)]);
}

void RoZiroVudediz::Loaded() {
    TComponent::Loaded();
    // Defaults are applied after streaming: an unset skin directory and icon-line section get
    // fixed values. The lists are then parsed from the streamed texts. A streamed active skin is
    // announced without repaint, because announcements were skipped while reading.
    if (SkinDirectory().empty()) SetSkinDirectory("c:\\Skins");
    if (MenuSupport.IcoLineSkin.empty()) MenuSupport.IcoLineSkin = "ICOLINE";
    ParseThirdParty();
    if (Active() && !SkinName().empty()) AnnounceSkin(false);
}

void RoZiroVudediz::SetThirdParty(const ThirdPartyList& lists) {
    ThirdParty = lists;
    ParseThirdParty();
    // The creation hook, if registered, is told that its rules changed.
    if (auto* hook = ManagerLinks().CreationHook) hook->RulesChanged();
}

void RoZiroVudediz::ParseThirdParty() {
    // Fills missing defaults into ThirdParty, then rebuilds thirdPartyLists_ from scratch, one
    // list per text, so its order matches ThirdParty.Texts.
    ApplyThirdPartyDefaults(ThirdParty);
    thirdPartyLists_.clear();
    for (const auto& text : ThirdParty.Texts) thirdPartyLists_.push_back(SplitLines(text));
}

// ------------------------------------------------------------------ default manager

bool RoZiroVudediz::IsDefault() const { return defaultManager == this; }

void RoZiroVudediz::SetIsDefault(bool on) {
    // Clearing the flag does nothing while any manager is default. With no default at all, false
    // still makes this manager the default.
    if (!on && defaultManager) return; // only another manager taking over ends it
    if (defaultManager != this) BecomeDefault();
    // The skin is then re-announced with repaint or unloaded, so the forms follow the new default.
    if (Active())
        UpdateSkin(true);
    else
        UnloadSkin();
}

void RoZiroVudediz::BecomeDefault() {
    // Only one main-window hook exists at a time: the previous default is unhooked before this one
    // installs its own. HookMainWindow returns early when already hooked.
    if (defaultManager && defaultManager != this) defaultManager->UnhookMainWindow();
    defaultManager = this;
    HookMainWindow();
}

// ------------------------------------------------------------------ settings

void RoZiroVudediz::SetSkinName(const std::string& name) {
    // Every path, whether the name is only stored or loaded, tells the creation hook afterwards.
    const auto notifyRules = [] {
        if (auto* hook = ManagerLinks().CreationHook) hook->RulesChanged();
    };
    // When inactive, no load, event or broadcast happens.
    if (!Active()) {
        core_.SetSkinName(name); // stored only
        notifyRules();
        return;
    }
    if (OnBeforeChange) OnBeforeChange(this);
    // With layered borders in effect, updates not deferred and skin-change animation on, each
    // visible form of this manager is told to prepare before the load.
    if (ExtendedBordersInEffect() && !updatesDeferred_ && AnimEffects.SkinChanging.Active)
        for (IvkHookedForm* form : HookedForms())
            if (form->SkinManager() == this && form->Form() && form->Form()->Visible()) form->PrepareSkinChange();
    TvkLoadOutcome outcome;
    {
        // The flag covers the load, the messages and the announcement, so SkinLoading stays true
        // throughout and drops before OnAfterChange.
        TLoadingFlag loading;
        core_.PreviewMode = previewMode;
        outcome = core_.SetSkinName(name);
        // The version notices come while the options are read, before any error.
        Show(outcome);
        // If the load left the manager inactive, the skin is unloaded. Otherwise it is announced
        // only when updates are not deferred and the skin data is active; deferred updates are
        // announced later by ResumeUpdates.
        if (!Active())
            UnloadSkin();
        else if (!updatesDeferred_ && Skin().SkinData.Active)
            AnnounceSkin(true);
    }
    if (OnAfterChange) OnAfterChange(this);
    notifyRules();
}

void RoZiroVudediz::Show(const TvkLoadOutcome& outcome) {
    // Notices come first, each as information, then the error, if any.
    for (const auto& notice : outcome.Notices) ShowSkinMessage(notice, TvkMessageKind::mkInformation);
    if (!outcome.Error.empty()) ShowSkinMessage(outcome.Error, TvkMessageKind::mkError);
}

void RoZiroVudediz::SetActive(bool on) {
    // Turning on stores the flag in the core and loads the current name through SetSkinName.
    // Turning off unloads the skin unless the component is still being read, then clears the flag
    // in the core.
    if (on == Active()) return;
    if (on) {
        core_.StoreActive(true);
        SetSkinName(SkinName());
        return;
    }
    if (!Reading())
        UnloadSkin();
    core_.SetActive(false);
}

// Shared tail of the colour setters. It shows the outcome and repaints with lock only when
// something changed, the component is not being read and updates are not deferred.
void RoZiroVudediz::AfterRecolour(const TvkLoadOutcome& outcome) {
    Show(outcome);
    if (outcome.Changed && !Reading() && !updatesDeferred_) RepaintForms(true);
}

void RoZiroVudediz::SetHueOffset(int value) {
    if (value == HueOffset()) return;
    // The core recolours under the loading flag, and its outcome goes to AfterRecolour.
    TLoadingFlag loading;
    AfterRecolour(core_.SetHueOffset(value));
}

void RoZiroVudediz::SetSaturation(int value) {
    if (value == Saturation()) return;
    TLoadingFlag loading;
    AfterRecolour(core_.SetSaturation(value));
}

void RoZiroVudediz::SetExtendedBorders(bool on) {
    if (on == ExtendedBorders()) return;
    TLoadingFlag loading;
    const auto outcome = core_.SetExtendedBorders(on);
    Show(outcome);
    // Unlike the colour setters, this repaint is not held back by deferred updates, but it is
    // skipped while the component is being destroyed.
    if (outcome.Changed && !Reading() && !HasState(csDestroying)) RepaintForms(true);
}

void RoZiroVudediz::SetCommonSections(const std::vector<std::string>& lines) {
    commonSections_ = lines;
    // Spaces are removed from every line except comment lines starting with ';'; an empty line
    // stays empty. Example: "a = b" becomes "a=b", while "; a b" is kept.
    for (auto& line : commonSections_)
        if (line.empty() || line[0] != ';') line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    core_.StoreCommonSections(commonSections_);
    // Loaded before or not, the named skin loads again with them; without a
    // name, loading would only switch skinning off.
    if (!SkinName().empty()) SetSkinName(SkinName());
}

void RoZiroVudediz::SetSkinnedPopups(bool on) {
    if (on == skinnedPopups_) return;
    skinnedPopups_ = on;
    // Switching on as the default reskins popups that already exist. Switching off only stores the
    // flag.
    if (on && IsDefault() && !Reading())
        if (auto* painter = ManagerLinks().MenuPainter) painter->ReskinPopups();
}

// Extended borders count only where layered windows are available.
bool RoZiroVudediz::ExtendedBordersInEffect() const { return ExtendedBorders() && core_.LayeredWindows; }

// ------------------------------------------------------------------ announcing

void RoZiroVudediz::Broadcast(TMessage& message) { BroadcastToAllForms(message); }

// Ends deferral and announces once. With allowAnimation false, the skin-change animation is
// switched off for that one UpdateSkin call and its setting is restored after it.
void RoZiroVudediz::ResumeUpdates(bool repaint, bool allowAnimation) {
    updatesDeferred_ = false;
    const bool animation = AnimEffects.SkinChanging.Active;
    if (!allowAnimation) AnimEffects.SkinChanging.Active = false;
    UpdateSkin(repaint);
    AnimEffects.SkinChanging.Active = animation;
}

void RoZiroVudediz::UpdateSkin(bool repaint) {
    // Does nothing while inactive.
    if (Active()) AnnounceSkin(repaint);
}

void RoZiroVudediz::AnnounceSkin(bool repaint) {
    // Skipped while reading; Loaded announces afterwards.
    if (Reading()) return;
    const TvkManagerLinks& links = ManagerLinks();
    if (links.Glows) links.Glows->ClearGlows();
    // This lock is ended by UnlockForms inside RepaintForms at the end, which also runs only when
    // repaint is true.
    if (repaint) LockForms();
    if (links.MenuPainter) links.MenuPainter->ResetBorderWidth();
    TvkSkin& skin = core_.Skin();
    // A skin that failed to load before any other stays inactive: there is
    // nothing to announce as active.
    const bool loaded = skin.SkinData.Active;
    // SkinData.Active is held false and announcing is true for exactly the length of the
    // broadcast, then the earlier value is put back.
    skin.SkinData.Active = false;
    announcing = true;
    // Cached indices are filled before the forms receive the message.
    skin.FillCachedIndices();
    TMessage message = SkinMessage(SkinCommand::SetNewSkin, reinterpret_cast<LPARAM>(this));
    Broadcast(message);
    announcing = false;
    skin.SkinData.Active = loaded;
    // The default manager installs the creation hook on its first announcement, if one is
    // registered and not yet installed.
    if (IsDefault() && links.CreationHook && !links.CreationHook->Installed()) links.CreationHook->Install();
    if (skinningStateHook) skinningStateHook(Active() && !SkinName().empty());
    if (announceHook) announceHook();
    if (repaint) RepaintForms(false);
}

void RoZiroVudediz::UnloadSkin() {
    const TvkManagerLinks& links = ManagerLinks();
    // Reverse order of announcing: the hook is told skinning is off, glows are cleared and the
    // creation hook removed. The skin is marked inactive before RemoveSkin goes out, and only then
    // does the core drop it. removingSkin_ is true for that whole span.
    if (skinningStateHook) skinningStateHook(false);
    removingSkin_ = true;
    if (links.Glows) links.Glows->ClearGlows();
    if (links.CreationHook && links.CreationHook->Installed()) links.CreationHook->Uninstall();
    core_.Skin().SkinData.Active = false;
    TMessage message = SkinMessage(SkinCommand::RemoveSkin, reinterpret_cast<LPARAM>(this));
    Broadcast(message);
    core_.UnloadSkin();
    removingSkin_ = false;
}

void RoZiroVudediz::RepaintForms(bool lock) {
    TMessage stop = SkinMessage(SkinCommand::StopFade);
    Broadcast(stop);
    TMessage refresh = SkinMessage(SkinCommand::RefreshSkin, reinterpret_cast<LPARAM>(this));
    // While reading, forms only get the refresh. Otherwise they are optionally locked, refreshed,
    // then unlocked with animation.
    if (Reading()) {
        Broadcast(refresh);
    } else {
        if (lock) LockForms();
        Broadcast(refresh);
        UnlockForms(true); // also ends a lock taken by AnnounceSkin
    }
    const TvkManagerLinks& links = ManagerLinks();
    // The magnifier gets the same refresh, with this manager in LParam, if its handle is still a
    // window.
    if (links.Magnifier && IsWindow(links.Magnifier))
        SendSkinCommand(links.Magnifier, SkinCommand::RefreshSkin, refresh.LParam);
    if (links.CreationHook) links.CreationHook->RedrawWrappedWindows();
}

namespace {
bool ApplicationMinimized() { return IsIconic(Application().Handle()) != FALSE; }
} // namespace

void RoZiroVudediz::LockForms() {
    // Nothing is locked while reading or while the application is minimized. Only visible forms of
    // this manager that are not MDI children are locked. The default manager also raises
    // AnimationInProgress when skin-change animation is on; UnlockForms lowers it.
    if (Reading() || ApplicationMinimized()) return;
    if (IsDefault() && AnimEffects.SkinChanging.Active) AnimationInProgress = true;
    for (IvkHookedForm* hooked : HookedForms()) {
        TCustomForm* form = hooked->Form();
        if (hooked->SkinManager() == this && form && form->Visible() && form->FormStyle() != TFormStyle::fsMDIChild)
            hooked->Lock();
    }
}

void RoZiroVudediz::UnlockForms(bool animate) {
    // Returns at once when the application is minimized. Every hooked form of this manager is
    // unlocked, not only the ones LockForms locked. Animation runs only when asked for and the
    // skin-change animation is on.
    if (ApplicationMinimized()) return;
    if (IsDefault()) AnimationInProgress = false;
    const bool animated = animate && AnimEffects.SkinChanging.Active;
    for (IvkHookedForm* hooked : HookedForms())
        if (IsHookedForm(hooked) && hooked->SkinManager() == this)
            hooked->Unlock(animated, AnimEffects.SkinChanging.Time, AnimEffects.SkinChanging.Mode);
}

void RoZiroVudediz::SetActiveControl(HWND control) {
    // Moves hover from the previous control to the new one. The old control gets ForceMouseLeave
    // before the new one gets ForceMouseEnter, and handles that are no longer windows are skipped.
    if (control == activeControl_) return;
    const HWND previous = activeControl_;
    activeControl_ = control;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (previous && IsWindow(previous)) SendSkinCommand(previous, SkinCommand::ForceMouseLeave, self);
    if (control && IsWindow(control)) SendSkinCommand(control, SkinCommand::ForceMouseEnter, self);
}

// ------------------------------------------------------------------ live preview

bool RoZiroVudediz::ReceivePreview(HWND sender, const COPYDATASTRUCT& data) {
    constexpr ULONG_PTR kPreviewData = 7;
    // Refused unless dwData is 7 and the sender is the registered editor window, still alive.
    if (data.dwData != kPreviewData || !sender || sender != previewEditor.window || !IsWindow(sender)) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(sender, &process);
    if (process != previewEditor.process) return false; // the handle was reused by another program
    auto payload = ParsePreviewPayload(data.lpData, data.cbData);
    // A payload that does not parse is refused before any state changes.
    if (!payload) return false;
    // Preview mode stays on after this call, while the delivered options are cleared once the load
    // is done.
    previewMode = true;
    // Deferral makes the directory and name changes load without announcing. ResumeUpdates then
    // announces once, with repaint and without skin-change animation.
    DeferUpdates();
    core_.DeliveredOptions = std::move(payload->Options);
    SetSkinDirectory(payload->SkinDirectory);
    SetSkinName(payload->SkinName);
    ResumeUpdates(true, false);
    core_.DeliveredOptions.reset();
    return true;
}

bool RoZiroVudediz::HandleCopyData(TMessage& message) {
    // Only WM_COPYDATA with a data pointer is handled, and WParam carries the sender window. On
    // false the message is left for other handlers.
    if (message.Msg != WM_COPYDATA || !message.LParam) return false;
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(message.LParam);
    if (!ReceivePreview(reinterpret_cast<HWND>(message.WParam), data)) return false;
    message.Result = 1;
    return true;
}

// ------------------------------------------------------------------ main-window hook

void RoZiroVudediz::HookMainWindow() {
    // At most one hook is installed; its handle is kept for unhooking and is 0 when there is none.
    if (mainWindowHook_) return;
    mainWindowHook_ = Application().HookMainWindow([this](TMessage& m) { return MainWindowHook(m); });
}

void RoZiroVudediz::UnhookMainWindow() {
    if (!mainWindowHook_) return;
    Application().UnhookMainWindow(mainWindowHook_);
    mainWindowHook_ = 0;
}

namespace {

constexpr UINT kDwmSendIconicThumbnail = 0x323;
constexpr UINT kDwmSendIconicLivePreview = 0x326;
constexpr UINT kSkinPopupOfItem = 0xBCB3;
constexpr UINT kSkinPopupWindow = 0xBCB4;

// A popup menu window of this thread: the only kind a popup request may name.
bool OwnPopupWindow(HWND window) {
    // #32768 is the system class of menu windows. A longer class name is cut off at the
    // 16-character buffer and then fails the comparison.
    if (!window || !IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return false;
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32768";
}

} // namespace

// Answers true when the message is handled here and must not go on to the application's own
// processing.
bool RoZiroVudediz::MainWindowHook(TMessage& m) {
    const TvkManagerLinks& links = ManagerLinks();
    IvkMainFormProvider* mainForm = links.MainFormProvider;
    const bool skinActive = Active() && Skin().SkinData.Active;
    switch (m.Msg) {
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam);
        if (pos && (pos->flags & SWP_HIDEWINDOW) && Application().Terminated() && mainForm && !hideAnimated_ &&
            AnimEffects.FormHide.Active && AnimEffects.FormHide.Time > 0) {
            // On the main window's hide after Terminated, the hide animation runs once per
            // manager. The loop then pumps messages until the animation clears AnimationInProgress
            // or ten seconds pass.
            hideAnimated_ = true;
            mainForm->AnimateHide();
            // The animation lowers the flag from its own timer ticks.
            const ULONGLONG deadline = GetTickCount64() + 10000;
            while (AnimationInProgress && GetTickCount64() < deadline) Application().ProcessMessages();
        }
        return false;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam, so the command is masked with 0xFFF0 before
        // comparison.
        switch (m.WParam & 0xFFF0) {
        case SC_MINIMIZE:
            // Without an active skin the system handles it. hookShowState_ records 2 before the
            // provider is checked. With minimize animation on and a skin-drawn frame, the form
            // animates and the message is swallowed. With the animation off, the companion window
            // is dropped and the system minimizes.
            if (!skinActive) return false;
            hookShowState_ = 2;
            if (!mainForm) return false;
            if (AnimEffects.Minimizing.Active && mainForm->DrawsFrame()) {
                mainForm->AnimateMinimize();
                return true;
            }
            if (!AnimEffects.Minimizing.Active) mainForm->DropCompanionWindow();
            return false;
        case SC_RESTORE:
            if (!skinActive) return false;
            hookShowState_ = 1;
            if (!mainForm) return false;
            // Restore is always taken over when skinned and a main form provider exists.
            mainForm->Restore();
            return true;
        // Any other system command resets the recorded state to 0.
        default: hookShowState_ = 0; return false;
        }
    // Theme changes are swallowed with result 0.
    case WM_THEMECHANGED: m.Result = 0; return true;
    case kDwmSendIconicThumbnail:
    // Thumbnail requests go to the main form provider; without one they pass on.
    case kDwmSendIconicLivePreview: return mainForm && mainForm->Thumbnail(m);
    case CM_ACTIVATE:
        // On activation, each screen form gets AnimationDone, and the message still passes on.
        for (int i = 0; i < Screen().FormCount(); ++i) SendToControl(Screen().Forms(i), SkinCommand::AnimationDone);
        return false;
    case kSkinPopupOfItem:
        // LParam names the item by its command identifier, looked up here;
        // an address from the message is never followed.
        if (!skinnedPopups_) return false;
        if (TMenuItem* item = TMenuItem::FromCommand(UINT(m.LParam)); item && links.MenuPainter)
            links.MenuPainter->SkinPopupOf(item);
        return true;
    case kSkinPopupWindow:
        if (!skinnedPopups_) return false;
        // The window must be a menu window of this thread before the painter gets it.
        if (HWND popup = reinterpret_cast<HWND>(m.LParam); OwnPopupWindow(popup) && links.MenuPainter)
            links.MenuPainter->SkinPopupWindow(popup);
        return true;
    default: return false;
    }
}

} // namespace vk
