// Index: construction and hooking; properties; set-up and skin changes;
// frame geometry and painting; the manager's locking; the preview link.
// The dispatch of NewWndProc and the title buttons: sSkinProviderMessages.cpp.

#include "windows/provider/sSkinProvider.h"

#include "framework/vkParentBackground.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclText.h"
#include "windows/menus/sMDIForm.h"
#include "paint/win32/vkGdiPaint.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace vk {

namespace {

constexpr int kFormControlKind = 224;
// A hung editor window delays the announcement by at most this, per try.
constexpr UINT kAnnounceTimeoutMs = 200;
// Tries repeat only while an editor answers something other than 1. A missing editor, a failed
// send or a timeout ends the loop at once.
constexpr int kAnnounceTries = 101;

// Process-wide link between this program, as preview host, and one editor window, shared by all
// providers. requested is set by the /vkpreview parameter or RequestPreviewAnnouncement and is
// consumed by AnnounceToPreviewEditor.
struct TPreviewLink {
    bool requested = false;
    HWND host = nullptr;
    HWND editor = nullptr;
    DWORD editorProcess = 0;
};
TPreviewLink previewLink;

// True only while the handle is still a window and belongs to the process recorded at
// registration, so a reused handle in another process does not count.
bool EditorStillThere() {
    if (!previewLink.editor || !IsWindow(previewLink.editor))
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(previewLink.editor, &process);
    return process == previewLink.editorProcess;
}

// Only the first program parameter is checked.
bool StartedForPreview() {
    const std::vector<std::string> params = ProgramParams();
    return !params.empty() && params.front() == "/vkpreview";
}

// Returns the first provider among the form's components, other than except, that is not being
// destroyed.
TsSkinProvider* ExistingProvider(TCustomForm* form, const TsSkinProvider* except) {
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* p = dynamic_cast<TsSkinProvider*>(form->Components(i)); p && p != except && !p->HasState(csDestroying))
            return p;
    return nullptr;
}

} // namespace

HWND PreviewHostWindow() { return previewLink.host; }
// Clears all four fields, including any registered host and editor.
void ResetPreviewLink() { previewLink = {}; }
void RequestPreviewAnnouncement() { previewLink.requested = true; }

// ================================================================ construction

TsSkinProvider::TsSkinProvider(TComponent* owner) : TComponent(owner), alive_(std::make_shared<bool>(true)) {
    // The owner must be a form; anything else throws EAbort.
    form_ = dynamic_cast<TCustomForm*>(owner);
    if (!form_)
        throw EAbort("TsSkinProvider component may be used with forms only!");
    if (StartedForPreview())
        previewLink.requested = true;
    // When a second provider joins a form, an auto-created one already there is deleted and this
    // one takes its place. A placed one stays in charge, and this one becomes inactive and never
    // hooks the form.
    if (TsSkinProvider* other = ExistingProvider(form_, this)) {
        if (other->AutoCreated())
            delete other;
        else
            inactive_ = true;
    }
    // The data, animator, borders and buttons are built before the inactive return, so inactive
    // providers still have them. Skinned() reports false for inactive providers.
    skinData_ = std::make_unique<TsCommonData>(this, true);
    skinData_->ControlKind = kFormControlKind;
    skinData_->SetSkinSection("FORM");
    animator_ = std::make_unique<TvkFormAnimator>(*this);
    borders_ = std::make_unique<TvkBorderForm>(*this);
    titleButtons_ = std::make_unique<TsTitleButtons>(this);
    // Any change to the user title buttons marks the background stale and repaints the frame.
    titleButtons_->OnChanged = [this] {
        skinData_->BackgroundChanged = true;
        RepaintFrame();
    };
    // system_ slots 0 to 3 get the min, max, close and help hit codes in that order.
    const int codes[4] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP};
    for (int i = 0; i < 4; ++i)
        system_[std::size_t(i)].HitCode = codes[i];
    mdi_[mbClose].HitCode = htMDIClose;
    mdi_[mbRestore].HitCode = htMDIRestore;
    mdi_[mbMin].HitCode = htMDIMinimize;
    if (inactive_)
        return;
    Hook();
    // A provider put on a form that shows already takes over its frame now,
    // in the look of the activation the form has: its activations so far
    // came before the provider.
    if (form_->HandleAllocated() && !form_->HasState(csLoading)) {
        if (Showing()) {
            const HWND w = form_->Handle();
            // An MDI child counts as active when its MDI client reports it as the active child;
            // any other form counts as active when it is the thread's active window.
            formActive_ = form_->FormStyle() == TFormStyle::fsMDIChild
                              ? reinterpret_cast<HWND>(SendMessageW(GetParent(w), WM_MDIGETACTIVE, 0, 0)) == w
                              : GetActiveWindow() == w;
        }
        Initialize();
        // SWP_FRAMECHANGED makes the window recompute and repaint its frame with the hook in
        // place.
        if (Showing() && Skinned())
            SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// autoCreated_ is set only when the provider did not yield, so a yielding provider is never
// deleted as an automatic one.
TsSkinProvider::TsSkinProvider(TCustomForm* form, TAutomatic) : TsSkinProvider(form) { autoCreated_ = !inactive_; }

// Returns null when there is no form or the form already has a provider. Loaded skips automatic
// providers, so Initialize runs here when the handle exists.
TsSkinProvider* TsSkinProvider::CreateAutomatic(TCustomForm* form) {
    if (!form || ExistingProvider(form, nullptr))
        return nullptr;
    auto* provider = new TsSkinProvider(form, TAutomatic{});
    if (form->HandleAllocated())
        provider->Initialize();
    return provider;
}

// alive_ turns false first, so callers holding a copy of it inside form handlers or animations can
// see that the provider is gone.
TsSkinProvider::~TsSkinProvider() {
    Destroying();
    *alive_ = false;
    animator_.reset();
    borders_.reset();
    adapter_.reset();
    mdiForm_.reset();
    HideButtonGlow();
    // The style and region are restored only while the form's window lives on. SWP_FRAMECHANGED is
    // sent only when the system menu or the region was taken.
    if (hooked_ && form_->HandleAllocated() && !form_->HasState(csDestroying)) {
        const bool frameTaken = sysMenuTaken_ || ownRegion_;
        GiveSysMenuBack();
        DropRegion(FALSE);
        if (frameTaken)
            SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Unhook();
}

void TsSkinProvider::Hook() {
    hook_ = TvkFormHook::Install(form_, TWndMethod::Of<&TsSkinProvider::NewWndProc>(this));
    hooked_ = true;
    RegisterHookedForm(this);
}

void TsSkinProvider::Unhook() {
    if (!hooked_)
        return;
    UnregisterHookedForm(this);
    // Off the form only while current; otherwise the hook stays, passing
    // messages on, for the hook put on after it.
    TvkFormHook::Release(std::exchange(hook_, nullptr));
    hooked_ = false;
}

void TsSkinProvider::Loaded() {
    TComponent::Loaded();
    // Placed providers initialise here; automatic ones initialise in CreateAutomatic.
    if (!inactive_ && !autoCreated_ && form_->HandleAllocated())
        Initialize();
}

TComponent* TsSkinProvider::SkinManager() const { return skinData_->SkinManager(); }

HWND TsSkinProvider::Window() const { return form_->HandleAllocated() ? form_->Handle() : nullptr; }

bool TsSkinProvider::Showing() const {
    const HWND w = Window();
    return w && IsWindowVisible(w);
}

bool TsSkinProvider::Skinned() const {
    return !inactive_ && skinData_ && skinData_->IsSkinnedNow() && skinData_->SectionIndex >= 0;
}

TsSystemMenu& TsSkinProvider::SystemMenu() {
    // The system menu is created once. menuWindow_ is refreshed on every call, so the menu sees
    // the current handle, or null when there is none.
    if (!systemMenu_)
        systemMenu_ = new TsSystemMenu(this, &menuWindow_, [this] { return Rules(); });
    menuWindow_ = Window();
    return *systemMenu_;
}

// ================================================================ properties

void TsSkinProvider::SetDrawNonClientArea(bool value) {
    if (drawNonClientArea_ == value)
        return;
    drawNonClientArea_ = value;
    // Without a window or skin, only the flag is stored. Turning on takes the system menu and
    // marks the region and background stale; turning off gives the menu back and drops the region.
    // The frame is changed in either case.
    if (!Window() || !Skinned())
        return;
    if (value) {
        TakeSysMenu();
        regionChanged_ = true;
        skinData_->BackgroundChanged = true;
    } else {
        GiveSysMenuBack();
        DropRegion(TRUE);
    }
    SetWindowPos(Window(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TsSkinProvider::SetGripMode(TsGripMode mode) {
    if (gripMode_ == mode)
        return;
    gripMode_ = mode;
    skinData_->BackgroundChanged = true;
    // The grip lies in the client area's corner.
    if (Showing() && Skinned())
        RedrawWindow(Window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TsSkinProvider::SetShowAppIcon(bool value) {
    if (showAppIcon_ == value)
        return;
    showAppIcon_ = value;
    skinData_->BackgroundChanged = true;
    // wParam 1 asks for the whole frame to be repainted.
    if (Window())
        SendMessageW(Window(), WM_NCPAINT, 1, 0);
}

void TsSkinProvider::SetTitleSkin(const std::string& name) {
    if (titleSkin_ == name)
        return;
    titleSkin_ = name;
    skinData_->BackgroundChanged = true;
    RepaintFrame();
}

void TsSkinProvider::SetCaptionAlignment(TAlignment value) {
    if (captionAlignment_ == value)
        return;
    captionAlignment_ = value;
    skinData_->BackgroundChanged = true;
    if (Showing() && Skinned())
        RepaintFrame();
}

void TsSkinProvider::SetUseGlobalColor(bool value) {
    // There is no early return, so SetFormColor runs on every call.
    useGlobalColor_ = value;
    SetFormColor();
}

// ================================================================ set-up and skin changes

void TsSkinProvider::Initialize() {
    if (inactive_ || !Window())
        return;
    if (!Skinned())
        return;
    // initialized_ is set only once a window and a skin exist.
    initialized_ = true;
    if (drawNonClientArea_)
        TakeSysMenu();
    regionChanged_ = true;
    skinData_->BackgroundChanged = true;
    if (!form_->HasState(csLoading))
        SetFormColor();
    // Sizeable tool windows force useGlobalColor_ on after SetFormColor has run, so it affects
    // later calls.
    if (form_->BorderStyle() == TFormBorderStyle::bsSizeToolWin)
        useGlobalColor_ = true;
    StartAdapter();
    UpdateMenusAndMDI(true);
}

void TsSkinProvider::TakeSysMenu() {
    const HWND w = Window();
    if (!w)
        return;
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    // hasSysMenu_ records the original style. A later call, when the style no longer has
    // WS_SYSMENU, keeps it true because sysMenuTaken_ is set.
    if (style & WS_SYSMENU) {
        hasSysMenu_ = true;
        sysMenuTaken_ = true;
        SetWindowLongPtrW(w, GWL_STYLE, style & ~LONG_PTR(WS_SYSMENU));
    } else if (!sysMenuTaken_) {
        hasSysMenu_ = false;
    }
}

void TsSkinProvider::GiveSysMenuBack() {
    const HWND w = Window();
    if (!w || !sysMenuTaken_)
        return;
    sysMenuTaken_ = false;
    // WS_SYSMENU is put back only if the window had it before it was taken.
    if (hasSysMenu_)
        SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) | WS_SYSMENU);
}

void TsSkinProvider::ApplySkin() {
    if (!Window())
        return;
    ClearHover();
    // Initialize runs after hover is cleared. The region is rebuilt without redrawing, and one
    // redraw then covers the frame and all children.
    Initialize();
    if (!Skinned())
        return;
    regionChanged_ = true;
    skinData_->BackgroundChanged = true;
    SetFormColor();
    if (Showing()) {
        RebuildRegion(false);
        RedrawWindow(Window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// The adapter and menus go first, then the caches. The region is dropped without redrawing, then
// one frame change and one full redraw follow. The colour goes back to clBtnFace only when the
// provider manages it.
void TsSkinProvider::RemoveSkinFromForm() {
    adapter_.reset();
    UpdateMenusAndMDI(false);
    ClearHover();
    GiveSysMenuBack();
    skinData_->EmptyCache();
    titleStrip_ = TvkBitmap();
    regionRects_.clear();
    if (const HWND w = Window()) {
        DropRegion(FALSE);
        SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (useGlobalColor_ && !skinData_->CustomColor())
        form_->SetColor(clBtnFace);
}

void TsSkinProvider::SetFormColor() {
    if (!useGlobalColor_ || skinData_->CustomColor() || form_->HasState(csLoading))
        return;
    if (!Skinned()) {
        return;
    }
    const TsGeneralData* s = skinData_->Section();
    // The hot colour is used only when the form is active and its section has more than one state.
    // SetColor is called only when the colour actually changes.
    const bool active = formActive_ && s->States > 1;
    const TColor color = active ? s->HotColor : s->Color;
    if (form_->Color() != color)
        form_->SetColor(color);
}

int TsSkinProvider::TitleSectionIndex() const {
    const TvkSkin* skin = skinData_->Skin();
    if (!skin)
        return -1;
    // The title skin name is matched in upper case. An unknown name falls back to FORMTITLE, and
    // -1 means neither exists.
    int index = titleSkin_.empty() ? -1 : skin->SectionIndexOf(SectionNameUpper(titleSkin_));
    return index >= 0 ? index : skin->SectionIndexOf("FORMTITLE");
}

// ================================================================ frame geometry and painting

TvkFrameMetrics TsSkinProvider::Metrics() const {
    TvkFrameFacts facts = FrameFactsOf(*form_, hasSysMenu_, showAppIcon_, TSize{titleIcon_.Width, titleIcon_.Height});
    facts.UseSysCaptionHeight = UseSysCaptionHeight;
    return MeasureFrame(facts);
}

TvkTitleRules TsSkinProvider::Rules() const {
    TvkTitleFacts f;
    // While the system menu is taken, the remembered flag is used, because the style no longer
    // shows it.
    f.HasSysMenu = sysMenuTaken_ ? hasSysMenu_
                                 : (Window() && (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_SYSMENU) != 0);
    f.BorderStyle = form_->BorderStyle();
    f.BorderIcons = form_->BorderIcons();
    f.MDIChild = form_->FormStyle() == TFormStyle::fsMDIChild;
    f.Minimized = Window() && IsIconic(Window());
    f.Maximized = Window() && IsZoomed(Window());
    return TitleRulesOf(f);
}

TvkFrameScene TsSkinProvider::Scene() { return Scene(Metrics()); }

TvkFrameScene TsSkinProvider::Scene(const TvkFrameMetrics& metrics) {
    TvkFrameScene s;
    s.Skin = skinData_->Skin();
    s.FormSection = skinData_->SectionIndex;
    s.TitleSection = TitleSectionIndex();
    s.CaptionSection = s.Skin ? s.Skin->SectionIndexOf("CAPTION") : -1;
    s.Metrics = metrics;
    s.Active = formActive_;
    s.Maximized = Window() && IsZoomed(Window());
    s.Minimized = Window() && IsIconic(Window());
    const bool sizeable = Window() && (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_THICKFRAME);
    // The grip shows only for gmRightBottom on a sizeable window that is not maximized.
    s.Grip = gripMode_ == TsGripMode::gmRightBottom && sizeable && !s.Maximized;
    // clKeyColor marks a form that has no custom colour.
    s.CustomColor = skinData_->CustomColor() ? form_->Color() : clKeyColor;
    s.Caption = form_->GetText();
    s.CaptionAlignment = captionAlignment_;
    s.Added = &addedTitle_;
    // A form without an icon shows the standard application icon.
    s.Icon = !form_->Icon().Empty() ? form_->Icon().Handle() : LoadIcon(nullptr, IDI_APPLICATION);
    s.TitleGlyph = titleIcon_.Glyph.Image().Empty() ? nullptr : &titleIcon_.Glyph;
    s.Rules = Rules();
    if (s.Skin)
        s.Images = LookUpTitleImages(*s.Skin, form_->BorderStyle(), s.Rules);
    s.System = &system_;
    s.User = titleButtons_.get();
    FillMenuBar(s);
    return s;
}

bool TsSkinProvider::MenuBarSkinned() const {
    const RoZiroVudediz* manager = skinData_->SkinManager();
    // The bar is skinned only when the non-client area is drawn and the manager skins popups.
    return drawNonClientArea_ && manager && manager->SkinnedPopups();
}

int TsSkinProvider::MenuLineSectionIndex() const {
    const TvkSkin* skin = skinData_->Skin();
    if (!skin)
        return -1;
    int index = MenuLineSkin.empty() ? -1 : skin->SectionIndexOf(SectionNameUpper(MenuLineSkin));
    if (index < 0)
        index = skin->SectionIndexOf("MENULINE");
    // A skin without a menu line shows the bar in the form's own colours.
    return index >= 0 ? index : skinData_->SectionIndex;
}

TCustomForm* TsSkinProvider::MaximizedMDIChild() const {
    if (form_->FormStyle() != TFormStyle::fsMDIForm || !Window())
        return nullptr;
    TCustomForm* child = form_->ActiveMDIChild();
    // Returns the active MDI child only while it is maximized.
    return child && child->HandleAllocated() && IsZoomed(child->Handle()) ? child : nullptr;
}

void TsSkinProvider::ShowMenuIcons() {
    const HWND w = Window();
    // The icons window is made once. It needs a maximized child, a skinned bar and a ready cache.
    if (!w || !MaximizedMDIChild() || !MenuBarSkinned() || !PrepareCache() || menuIcons_)
        return;
    const TvkFrameMetrics m = Metrics();
    constexpr int width = 60;
    // A strip 60 pixels wide at the right end of the band below the caption. source is in
    // frame-image coordinates, and area is the same strip on screen.
    const TPoint source{m.ImageWidth - m.BorderRight - width, m.FrameWidth + m.SysCaptionHeight};
    RECT wr{};
    GetWindowRect(w, &wr);
    const TRect area = Bounds(wr.left + source.X, wr.top + source.Y, width, GetSystemMetrics(SM_CYMENU) + 3);
    TsCommonData* data = skinData_.get();
    // The lambda captures the data pointer rather than this and reads the cache on each call.
    menuIcons_ = std::make_unique<TvkMenuIconsWindow>(w, area, [data] { return data->Cache(); }, source);
}

void TsSkinProvider::FillMenuBar(TvkFrameScene& s) {
    const HWND w = Window();
    const TvkFrameMetrics& m = s.Metrics;
    if (!w || !s.Skin || m.MenuLines <= 0 || !MenuBarSkinned())
        return;
    TvkMenuBarScene& bar = s.Menu;
    bar.Section = MenuLineSectionIndex();
    bar.Band = MenuBand();
    bar.LineHeight = m.MenuLineHeight;
    bar.Lines = m.MenuLines;
    RECT wr{};
    GetWindowRect(w, &wr);
    // The items as the platform laid them out, merged ones included; the
    // bitmaps a maximized MDI child adds have no text and are left out.
    const HMENU menu = GetMenu(w);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        // The text is cut to the 256-character buffer. Items with no text, separators and items
        // without a rect are skipped, and rects are made relative to the window.
        const int length = GetMenuStringW(menu, UINT(i), text, 256, MF_BYPOSITION);
        RECT r{};
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        if (length <= 0 || (state & MF_SEPARATOR) || !GetMenuItemRect(w, menu, UINT(i), &r))
            continue;
        bar.Items.push_back({Rect(r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top),
                             Narrow(text, length), (state & (MF_GRAYED | MF_DISABLED)) == 0});
    }
    TCustomForm* child = MaximizedMDIChild();
    if (!child)
        return;
    bar.ChildButtons = &mdi_;
    bar.ChildImages = LookUpMDIChildImages(*s.Skin, s.Images);
    // The child's buttons follow the child's own border icons, with the rules taken as for a
    // maximized MDI child.
    TvkTitleFacts f;
    f.HasSysMenu = (child->BorderIcons() & biSystemMenu) != 0;
    f.BorderStyle = child->BorderStyle();
    f.BorderIcons = child->BorderIcons();
    f.MDIChild = true;
    f.Maximized = true;
    const TvkTitleRules rules = TitleRulesOf(f);
    bar.ChildEnabledMin = rules.EnabledMin;
    bar.ChildEnabledRestore = rules.EnabledRestore;
    if (f.HasSysMenu)
        bar.ChildIcon = !child->Icon().Empty() ? child->Icon().Handle() : s.Icon;
}

void TsSkinProvider::RefreshMDIMainFrame() {
    const HWND client = Window() ? GetParent(Window()) : nullptr;
    // An MDI child's main form is its grandparent window, the parent of the MDI client.
    const HWND main = client ? GetParent(client) : nullptr;
    if (!main || form_->FormStyle() != TFormStyle::fsMDIChild)
        return;
    SendMessageW(main, SM_VESPERCMD, SkinWParam(SkinCommand::MarkBackgroundChanged), 0);
    RedrawWindow(main, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TsSkinProvider::ActiveSiblingMaximized() const {
    const HWND client = Window() ? GetParent(Window()) : nullptr;
    if (!client)
        return false;
    BOOL maximized = FALSE;
    // WM_MDIGETACTIVE fills the BOOL with whether the active child is maximized. The result is
    // true only when a different child is both active and maximized.
    const auto active =
        reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    return maximized && active && active != Window();
}

bool TsSkinProvider::CoveredByMaximizedSibling() const {
    if (form_->FormStyle() != TFormStyle::fsMDIChild || !Window())
        return false;
    BOOL maximized = FALSE;
    const auto active = reinterpret_cast<HWND>(
        SendMessageW(GetParent(Window()), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    return maximized && active && active != Window();
}

// Returns true when the cache holds the frame image at the current size. The image is repainted
// only when BackgroundChanged is set, and a resize sets it along with regionChanged_.
bool TsSkinProvider::PrepareCache() {
    if (!Skinned() || !Window() || !skinData_->HasCache())
        return false;
    TvkBitmap& cache = *skinData_->Cache();
    const TvkFrameMetrics metrics = Metrics();
    const TSize size{metrics.ImageWidth, metrics.ImageHeight};
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    // A child maximized, restored or switched changes the menu bar.
    if (TCustomForm* child = MaximizedMDIChild(); (child ? child->Handle() : nullptr) != paintedMaximizedChild_)
        skinData_->BackgroundChanged = true;
    if (cache.Width() != size.cx || cache.Height() != size.cy) {
        cache.SetSize(size.cx, size.cy, TPixelFormat::pf32bit);
        skinData_->BackgroundChanged = true;
        regionChanged_ = true;
    }
    if (skinData_->BackgroundChanged) {
        TvkFrameScene scene = Scene(metrics);
        TCustomForm* child = MaximizedMDIChild();
        paintedMaximizedChild_ = child ? child->Handle() : nullptr;
        // Without child buttons, every mdi_ entry gets state -1 and keeps its hit code, so the hit
        // layout and the button repaint ignore it.
        if (!scene.Menu.ChildButtons)
            for (TitleBarButton& b : mdi_)
                b = TitleBarButton{-1, -1, {}, false, b.HitCode};
        PaintFrameImage(cache, scene, &titleStrip_, &barStrip_);
        // The handler may destroy the provider. Returning false then leaves every flag untouched.
        if (!PaintFormHandlerIntoCache(cache, metrics))
            return false; // the handler freed the form
        skinData_->BackgroundChanged = false;
        skinData_->Updating = false;
    }
    return true;
}

bool TsSkinProvider::PaintFormHandlerIntoCache(TvkBitmap& cache, const TvkFrameMetrics& metrics) {
    // What the form paints itself becomes part of the background its
    // controls show through; the handler sees client coordinates.
    if (!form_->OnPaint || paintingHandler_)
        return true;
    RECT client{};
    GetClientRect(Window(), &client);
    TvkMemoryDC dc(cache);
    if (!dc.Handle())
        return true;
    // The viewport origin moves to the client corner, so the handler's (0,0) lands there in the
    // cache; drawing is clipped to the client size.
    SetViewportOrgEx(dc.Handle(), metrics.ClientX, metrics.ClientY, nullptr);
    IntersectClipRect(dc.Handle(), 0, 0, client.right, client.bottom);
    paintingHandler_ = true;
    // The shared flag is copied so it can still be read after the provider is deleted; no member
    // is touched until it is checked.
    const auto alive = alive_;
    {
        TCanvasPaintScope scope(form_->Canvas(), dc.Handle(), form_->Font());
        form_->Canvas().Brush().SetColor(form_->Color());
        form_->OnPaint(form_);
    }
    if (!*alive)
        return false;
    paintingHandler_ = false;
    return true;
}

void TsSkinProvider::RebuildRegion(bool redraw) {
    const HWND w = Window();
    // regionChanging_ blocks re-entry while the region is being built and set.
    if (!w || !drawNonClientArea_ || regionChanging_ || !Skinned())
        return;
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    // A window without a border or thick frame gets no region unless it is minimized.
    if (!(style & (WS_BORDER | WS_THICKFRAME)) && !IsIconic(w))
        return;
    regionChanging_ = true;
    const TvkFrameMetrics m = Metrics();
    HRGN region = nullptr;
    // A maximized top-level window without max constraints is cut by FrameWidth at left and right
    // and by BottomFrameWidth at top and bottom.
    if (IsZoomed(w) && form_->FormStyle() != TFormStyle::fsMDIChild && form_->Constraints().MaxWidth == 0 &&
        form_->Constraints().MaxHeight == 0) {
        // The platform places the frame outside the monitor: cut it.
        region = CreateRectRgn(m.FrameWidth, m.BottomFrameWidth, m.ImageWidth - m.FrameWidth,
                               m.ImageHeight - m.BottomFrameWidth);
        regionRects_.clear();
    } else {
        RECT wr{};
        GetWindowRect(w, &wr);
        const TSize image{m.ImageWidth, m.ImageHeight};
        // The rects come from the skin's form and title sections at the image size. The window's
        // real height is passed alongside.
        regionRects_ = FormRegionRects(*skinData_->Skin(), skinData_->SectionIndex, TitleSectionIndex(), image,
                                       wr.bottom - wr.top);
        region = MakeFormRegion(image, regionRects_);
    }
    // The window owns the region from here on.
    if (region && !SetWindowRgn(w, region, redraw ? TRUE : FALSE))
        DeleteObject(region);
    else if (region)
        ownRegion_ = true;
    regionChanged_ = false;
    regionChanging_ = false;
}

void TsSkinProvider::DropRegion(BOOL redraw) {
    // Only a region the provider set is removed.
    if (ownRegion_ && Window())
        SetWindowRgn(Window(), nullptr, redraw);
    ownRegion_ = false;
}

void TsSkinProvider::PaintFrame(HDC windowDC) {
    if (!PrepareCache())
        return;
    if (regionChanged_)
        RebuildRegion(false);
    // An unskinned menu band is excluded, so the platform's menu drawing from PaintMenuBar is not
    // painted over.
    if (const TRect band = MenuBand(); !band.IsEmpty() && !MenuBarSkinned())
        ExcludeClipRect(windowDC, band.Left, band.Top, band.Right, band.Bottom);
    CopyFrameToDC(*skinData_->Cache(), Window(), windowDC);
}

TRect TsSkinProvider::MenuBand() const {
    const TvkFrameMetrics m = Metrics();
    // Returns an empty band when there are no menu lines or the client starts at the title's
    // bottom. Otherwise the band is in window-image coordinates.
    if (m.MenuLines <= 0 || m.ClientY <= m.TitleBottom())
        return {};
    return Rect(m.BorderLeft, m.TitleBottom(), m.ImageWidth - m.BorderRight, m.ClientY);
}

void TsSkinProvider::PaintMenuBar() {
    // The menu items are the platform's to draw until menus are skinned:
    // its own painting, limited to the band of the menu lines.
    const TRect band = MenuBand();
    if (band.IsEmpty() || MenuBarSkinned())
        return;
    RECT wr{};
    GetWindowRect(Window(), &wr);
    // The region is in screen coordinates, as WM_NCPAINT expects.
    TRegionHandle region(CreateRectRgn(wr.left + band.Left, wr.top + band.Top, wr.left + band.Right, wr.top + band.Bottom));
    CallOld(WM_NCPAINT, reinterpret_cast<WPARAM>(region.Get()), 0);
}

void TsSkinProvider::RepaintFrame() {
    const HWND w = Window();
    if (!w || !Showing() || !drawNonClientArea_ || !Skinned() || form_->HasState(csDestroying))
        return;
    // A maximized MDI child's title and buttons are its MDI form's.
    if (form_->FormStyle() == TFormStyle::fsMDIChild && IsZoomed(w)) {
        RefreshMDIMainFrame();
        return;
    }
    skinData_->BackgroundChanged = true;
    HDC dc = GetWindowDC(w);
    if (!dc)
        return;
    // The DC is painted and restored only when SaveDC succeeds, and it is released in every case.
    const int saved = SaveDC(dc);
    if (saved > 0) {
        PaintFrame(dc);
        RestoreDC(dc, saved);
    }
    ReleaseDC(w, dc);
}

void TsSkinProvider::RepaintTitleButtonsNow() {
    const HWND w = Window();
    // The MDI child's buttons lie in the menu bar, over a strip of their own.
    const bool childButtons = std::any_of(mdi_.begin(), mdi_.end(), [](const TitleBarButton& b) { return b.State >= 0; });
    // A full repaint is used when the cache is missing or stale or the child-button strip is
    // empty. Otherwise only the buttons are redrawn into the cache from the saved strips.
    if (!w || !Skinned() || !skinData_->HasCache() || skinData_->Cache()->Empty() || skinData_->BackgroundChanged ||
        (childButtons && barStrip_.Empty())) {
        RepaintFrame();
        return;
    }
    TvkFrameScene scene = Scene();
    if (childButtons && scene.Menu.ChildButtons)
        RepaintMDIChildButtons(*skinData_->Cache(), barStrip_, scene);
    RepaintTitleButtons(*skinData_->Cache(), titleStrip_, scene);
    // The cache is updated even while hidden; the screen copy happens only while showing.
    if (!Showing())
        return;
    HDC dc = GetWindowDC(w);
    if (!dc)
        return;
    const int saved = SaveDC(dc);
    if (saved > 0) {
        if (const TRect band = MenuBand(); !band.IsEmpty() && !MenuBarSkinned())
            ExcludeClipRect(dc, band.Left, band.Top, band.Right, band.Bottom);
        CopyFrameToDC(*skinData_->Cache(), w, dc);
        RestoreDC(dc, saved);
    }
    ReleaseDC(w, dc);
}

void TsSkinProvider::PaintClientBackground(HDC dc) {
    if (!PrepareCache())
        return;
    RECT area{};
    GetClientRect(Window(), &area);
    CopyClientToDC(*skinData_->Cache(), Window(), dc, area);
}

TvkHitLayout TsSkinProvider::HitLayout() {
    TvkHitLayout l;
    // PrepareCache runs first, so the button rects in system_ and mdi_ come from the latest
    // painting.
    PrepareCache();
    const HWND w = Window();
    const TvkFrameMetrics m = Metrics();
    l.Window = TSize{m.ImageWidth, m.ImageHeight};
    if (w) {
        RECT wr{};
        GetWindowRect(w, &wr);
        // The real window rect replaces the image size when a window exists.
        l.Window = TSize{wr.right - wr.left, wr.bottom - wr.top};
    }
    l.FrameWidth = m.FrameWidth;
    l.TitleBottom = m.TitleBottom();
    const bool zoomed = w && IsZoomed(w), iconic = w && IsIconic(w);
    l.Sizing = w && (GetWindowLongPtrW(w, GWL_STYLE) & WS_THICKFRAME) && !zoomed;
    TvkFrameScene scene = Scene();
    l.Icon = TitleIconRect(scene);
    if (m.MenuLines > 0)
        l.MenuBand = Rect(0, l.TitleBottom, l.Window.cx, l.TitleBottom + m.MenuLineHeight * m.MenuLines + 1);
    if (scene.Grip) {
        if (const TvkSkin* skin = scene.Skin) {
            const int grip = skin->MaskIndexExact("GLOBALINFO", "GRIPIMAGE");
            if (skin->IsValidMaskIndex(grip)) {
                const TsMaskData& g = skin->Masks[std::size_t(grip)];
                // The grip sits in the bottom-right corner, inside the frame and 1 pixel in from
                // it.
                l.Grip = Bounds(l.Window.cx - MaskFrameWidth(g) - m.FrameWidth - 1,
                                l.Window.cy - MaskFrameHeight(g) - m.BottomFrameWidth - 1, MaskFrameWidth(g),
                                MaskFrameHeight(g));
            }
        }
    }
    const TvkTitleRules r = Rules();
    const auto add = [&](const TitleBarButton& b, int code) {
        if (b.State >= 0 && !b.Rect.IsEmpty())
            l.Buttons.push_back({b.Rect, code});
    };
    add(system_[tbClose], HTCLOSE);
    // A max button acts as HTMAXBUTTON only when maximize, or restore while not minimized, is
    // enabled; otherwise it is reported as HTCAPTION. The min button gets the same treatment.
    add(system_[tbMax], r.EnabledMax || (r.EnabledRestore && !iconic) ? HTMAXBUTTON : HTCAPTION);
    add(system_[tbMin], r.EnabledMin || (iconic && r.VisibleMax) ? HTMINBUTTON : HTCAPTION);
    add(system_[tbHelp], HTHELP);
    for (const TitleBarButton& b : mdi_)
        add(b, b.HitCode);
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        TsTitleButton* u = titleButtons_->Button(i);
        if (u->Visible() && !u->Bar.Rect.IsEmpty())
            l.Buttons.push_back({u->Bar.Rect, u->Enabled() ? htUserButton + i : 0});
    }
    return l;
}

void TsSkinProvider::SetAllowExtBorders(bool value) {
    allowExtBorders_ = value;
    borders_->Update();
}

// ================================================================ the manager's locking

void TsSkinProvider::PrepareSkinChange() { skinData_->BackgroundChanged = true; }

void TsSkinProvider::Lock() {
    skinData_->BackgroundChanged = true;
    // Stops the window redrawing until Unlock.
    if (Window())
        SendMessageW(Window(), WM_SETREDRAW, FALSE, 0);
}

void TsSkinProvider::Unlock(bool animate, unsigned time, int mode) {
    const HWND w = Window();
    if (!w)
        return;
    if (animate && !inactive_ && Skinned()) {
        // The blend may destroy the provider, so the copied flag is checked before going on.
        const auto alive = alive_;
        animator_->BlendSkinChange(time, TvkAnimType(mode));
        if (!*alive)
            return;
    }
    // Redrawing is turned back on only when redrawLockCount_ is positive. A visible window is then
    // redrawn at once, frame and children included.
    if (redrawLockCount_ > 0)
        SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    if (IsWindowVisible(w))
        RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ================================================================ the preview link

void TsSkinProvider::HandlePreviewMessage(TMessage& m) {
    // WParam 1 may close the host window, WParam 4 is answered with 1, and every other value goes
    // to the previous window procedure.
    switch (m.WParam) {
    case 1:
        // Any program can send this: only the announced preview host closes,
        // and only while the editor it registered with still exists.
        if (Window() && Window() == previewLink.host && EditorStillThere())
            PostMessageW(Window(), WM_CLOSE, 0, 0);
        m.Result = 0;
        return;
    case 4:
        m.Result = 1;
        return;
    default:
        CallOld(m);
        return;
    }
}

void TsSkinProvider::AnnounceToPreviewEditor() {
    if (!previewLink.requested || !Window())
        return;
    // Only the main form, or any form before a main form exists, announces itself. requested is
    // cleared first, so each request makes one attempt.
    TCustomForm* main = Application().MainForm();
    if (main && main != form_)
        return;
    previewLink.requested = false;
    previewLink.host = Window();
    for (int i = 0; i < kAnnounceTries; ++i) {
        const HWND editor = FindWindowW(nullptr, kPreviewEditorCaption);
        if (!editor)
            return;
        DWORD_PTR answer = 0;
        // A hung window of that caption cannot hang the program.
        if (!SendMessageTimeoutW(editor, kPreviewMessage, 3, reinterpret_cast<LPARAM>(Window()),
                                 SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnnounceTimeoutMs, &answer))
            return;
        if (answer == 1) {
            previewLink.editor = editor;
            GetWindowThreadProcessId(editor, &previewLink.editorProcess);
            RegisterPreviewEditor(editor);
            return;
        }
    }
}

} // namespace vk
