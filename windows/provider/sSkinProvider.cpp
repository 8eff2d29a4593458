// Index: construction and hooking; set-up and skin changes; painting;
// the dispatch of NewWndProc; title buttons; the preview link.

#include "windows/provider/sSkinProvider.h"

#include "framework/vkParentBackground.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclOwnMessages.h"
#include "paint/win32/vkGdiPaint.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vk {

namespace {

constexpr int kFormControlKind = 224;
// How long a hidden form waits for a running window animation.
constexpr DWORD kHideWaitMs = 1000;
// A hung editor window delays the announcement by at most this, per try.
constexpr UINT kAnnounceTimeoutMs = 200;
constexpr int kAnnounceTries = 101;

struct TPreviewLink {
    bool requested = false;
    HWND host = nullptr;
    HWND editor = nullptr;
    DWORD editorProcess = 0;
};
TPreviewLink previewLink;

bool EditorStillThere() {
    if (!previewLink.editor || !IsWindow(previewLink.editor))
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(previewLink.editor, &process);
    return process == previewLink.editorProcess;
}

bool StartedForPreview() {
    const std::vector<std::string> params = ProgramParams();
    return !params.empty() && params.front() == "/vkpreview";
}

TsSkinProvider* ExistingProvider(TCustomForm* form, const TsSkinProvider* except) {
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* p = dynamic_cast<TsSkinProvider*>(form->Components(i)); p && p != except && !p->HasState(csDestroying))
            return p;
    return nullptr;
}

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

} // namespace

HWND PreviewHostWindow() { return previewLink.host; }
void ResetPreviewLink() { previewLink = {}; }
void RequestPreviewAnnouncement() { previewLink.requested = true; }

// ================================================================ construction

TsSkinProvider::TsSkinProvider(TComponent* owner) : TComponent(owner), alive_(std::make_shared<bool>(true)) {
    form_ = dynamic_cast<TCustomForm*>(owner);
    if (!form_)
        throw EAbort("TsSkinProvider component may be used with forms only!");
    if (StartedForPreview())
        previewLink.requested = true;
    if (TsSkinProvider* other = ExistingProvider(form_, this)) {
        if (other->AutoCreated())
            delete other;
        else
            inactive_ = true;
    }
    skinData_ = std::make_unique<TsCommonData>(this, true);
    skinData_->ControlKind = kFormControlKind;
    skinData_->SetSkinSection("FORM");
    titleButtons_ = std::make_unique<TsTitleButtons>(this);
    titleButtons_->OnChanged = [this] {
        skinData_->BackgroundChanged = true;
        RepaintFrame();
    };
    const int codes[4] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP};
    for (int i = 0; i < 4; ++i)
        system_[std::size_t(i)].HitCode = codes[i];
    if (inactive_)
        return;
    Hook();
    // A provider put on a form that shows already takes over its frame now.
    if (form_->HandleAllocated() && !form_->HasState(csLoading)) {
        Initialize();
        if (Showing() && Skinned())
            SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TsSkinProvider::TsSkinProvider(TCustomForm* form, TAutomatic) : TsSkinProvider(form) { autoCreated_ = !inactive_; }

TsSkinProvider* TsSkinProvider::CreateAutomatic(TCustomForm* form) {
    if (!form || ExistingProvider(form, nullptr))
        return nullptr;
    auto* provider = new TsSkinProvider(form, TAutomatic{});
    if (form->HandleAllocated())
        provider->Initialize();
    return provider;
}

TsSkinProvider::~TsSkinProvider() {
    Destroying();
    *alive_ = false;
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
    oldWndProc_ = form_->WindowProc;
    form_->WindowProc = TWndMethod::Of<&TsSkinProvider::NewWndProc>(this);
    hooked_ = true;
    RegisterHookedForm(this);
}

void TsSkinProvider::Unhook() {
    if (!hooked_)
        return;
    UnregisterHookedForm(this);
    // Only while ours is the current procedure: a hook put on after ours
    // holds ours as its previous one and restores it itself.
    if (form_->WindowProc == TWndMethod::Of<&TsSkinProvider::NewWndProc>(this))
        form_->WindowProc = oldWndProc_;
    hooked_ = false;
}

void TsSkinProvider::Loaded() {
    TComponent::Loaded();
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
    if (!systemMenu_) {
        systemMenu_ = new TsSystemMenu(this, &menuWindow_, [this] { return Rules(); });
        systemMenu_->OnCommand = [](UINT) {};
    }
    menuWindow_ = Window();
    return *systemMenu_;
}

// ================================================================ properties

void TsSkinProvider::SetDrawNonClientArea(bool value) {
    if (drawNonClientArea_ == value)
        return;
    drawNonClientArea_ = value;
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
    RepaintFrame();
}

void TsSkinProvider::SetShowAppIcon(bool value) {
    if (showAppIcon_ == value)
        return;
    showAppIcon_ = value;
    skinData_->BackgroundChanged = true;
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
    useGlobalColor_ = value;
    SetFormColor();
}

// ================================================================ set-up and skin changes

void TsSkinProvider::Initialize() {
    if (inactive_ || !Window())
        return;
    if (!Skinned())
        return;
    initialized_ = true;
    if (drawNonClientArea_)
        TakeSysMenu();
    regionChanged_ = true;
    skinData_->BackgroundChanged = true;
    if (!form_->HasState(csLoading))
        SetFormColor();
    if (form_->BorderStyle() == TFormBorderStyle::bsSizeToolWin) {
        AllowBlendOnMoving = false;
        useGlobalColor_ = true;
    }
}

void TsSkinProvider::TakeSysMenu() {
    const HWND w = Window();
    if (!w)
        return;
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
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
    if (hasSysMenu_)
        SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) | WS_SYSMENU);
}

void TsSkinProvider::ApplySkin() {
    if (!Window())
        return;
    ClearHover();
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

void TsSkinProvider::RemoveSkinFromForm() {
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
    const bool active = formActive_ && s->States > 1;
    const TColor color = active ? s->HotColor : s->Color;
    if (form_->Color() != color)
        form_->SetColor(color);
}

int TsSkinProvider::TitleSectionIndex() const {
    const TvkSkin* skin = skinData_->Skin();
    if (!skin)
        return -1;
    int index = titleSkin_.empty() ? -1 : skin->SectionIndexOf(SectionNameUpper(titleSkin_));
    return index >= 0 ? index : skin->SectionIndexOf("FORMTITLE");
}

// ================================================================ frame geometry and painting

TvkFrameMetrics TsSkinProvider::Metrics() const {
    return MeasureFrame(FrameFactsOf(*form_, hasSysMenu_, showAppIcon_, TSize{titleIcon_.Width, titleIcon_.Height}));
}

TvkTitleRules TsSkinProvider::Rules() const {
    TvkTitleFacts f;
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
    s.Grip = gripMode_ == TsGripMode::gmRightBottom && sizeable && !s.Maximized;
    s.CustomColor = skinData_->CustomColor() ? form_->Color() : clKeyColor;
    s.Caption = form_->GetText();
    s.CaptionAlignment = captionAlignment_;
    s.Added = &addedTitle_;
    s.Icon = !form_->Icon().Empty() ? form_->Icon().Handle() : LoadIcon(nullptr, IDI_APPLICATION);
    s.TitleGlyph = titleIcon_.Glyph.Image().Empty() ? nullptr : &titleIcon_.Glyph;
    s.Rules = Rules();
    if (s.Skin)
        s.Images = LookUpTitleImages(*s.Skin, form_->BorderStyle(), s.Rules);
    s.System = &system_;
    s.User = titleButtons_.get();
    return s;
}

bool TsSkinProvider::PrepareCache() {
    if (!Skinned() || !Window() || !skinData_->HasCache())
        return false;
    TvkBitmap& cache = *skinData_->Cache();
    const TvkFrameMetrics metrics = Metrics();
    const TSize size{metrics.ImageWidth, metrics.ImageHeight};
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    if (cache.Width() != size.cx || cache.Height() != size.cy) {
        cache.SetSize(size.cx, size.cy, TPixelFormat::pf32bit);
        skinData_->BackgroundChanged = true;
        regionChanged_ = true;
    }
    if (skinData_->BackgroundChanged) {
        TvkFrameScene scene = Scene(metrics);
        PaintFrameImage(cache, scene, &titleStrip_);
        skinData_->BackgroundChanged = false;
        skinData_->Updating = false;
    }
    return true;
}

void TsSkinProvider::RebuildRegion(bool redraw) {
    const HWND w = Window();
    if (!w || !drawNonClientArea_ || regionChanging_ || !Skinned())
        return;
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    if (!(style & (WS_BORDER | WS_THICKFRAME)) && !IsIconic(w))
        return;
    regionChanging_ = true;
    const TvkFrameMetrics m = Metrics();
    HRGN region = nullptr;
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
    if (ownRegion_ && Window())
        SetWindowRgn(Window(), nullptr, redraw);
    ownRegion_ = false;
}

void TsSkinProvider::PaintFrame(HDC windowDC) {
    if (!PrepareCache())
        return;
    if (regionChanged_)
        RebuildRegion(false);
    const TRect band = MenuBand();
    if (!band.IsEmpty())
        ExcludeClipRect(windowDC, band.Left, band.Top, band.Right, band.Bottom);
    CopyFrameToDC(*skinData_->Cache(), Window(), windowDC);
}

TRect TsSkinProvider::MenuBand() const {
    const TvkFrameMetrics m = Metrics();
    if (m.MenuLines <= 0 || m.ClientY <= m.TitleBottom())
        return {};
    return Rect(m.BorderLeft, m.TitleBottom(), m.ImageWidth - m.BorderRight, m.ClientY);
}

void TsSkinProvider::PaintMenuBar() {
    // The menu items are the platform's to draw until menus are skinned:
    // its own painting, limited to the band of the menu lines.
    const TRect band = MenuBand();
    if (band.IsEmpty())
        return;
    RECT wr{};
    GetWindowRect(Window(), &wr);
    TRegionHandle region(CreateRectRgn(wr.left + band.Left, wr.top + band.Top, wr.left + band.Right, wr.top + band.Bottom));
    CallOld(WM_NCPAINT, reinterpret_cast<WPARAM>(region.Get()), 0);
}

void TsSkinProvider::RepaintFrame() {
    const HWND w = Window();
    if (!w || !Showing() || !drawNonClientArea_ || !Skinned() || form_->HasState(csDestroying))
        return;
    skinData_->BackgroundChanged = true;
    HDC dc = GetWindowDC(w);
    if (!dc)
        return;
    const int saved = SaveDC(dc);
    if (saved > 0) {
        PaintFrame(dc);
        RestoreDC(dc, saved);
    }
    ReleaseDC(w, dc);
}

void TsSkinProvider::RepaintTitleButtonsNow() {
    const HWND w = Window();
    if (!w || !Skinned() || !skinData_->HasCache() || skinData_->Cache()->Empty() || skinData_->BackgroundChanged) {
        RepaintFrame();
        return;
    }
    TvkFrameScene scene = Scene();
    RepaintTitleButtons(*skinData_->Cache(), titleStrip_, scene);
    if (!Showing())
        return;
    HDC dc = GetWindowDC(w);
    if (!dc)
        return;
    const int saved = SaveDC(dc);
    if (saved > 0) {
        if (const TRect band = MenuBand(); !band.IsEmpty())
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
    PrepareCache();
    const HWND w = Window();
    const TvkFrameMetrics m = Metrics();
    l.Window = TSize{m.ImageWidth, m.ImageHeight};
    if (w) {
        RECT wr{};
        GetWindowRect(w, &wr);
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
    add(system_[tbMax], r.EnabledMax || (r.EnabledRestore && !iconic) ? HTMAXBUTTON : HTCAPTION);
    add(system_[tbMin], r.EnabledMin || (iconic && r.VisibleMax) ? HTMINBUTTON : HTCAPTION);
    add(system_[tbHelp], HTHELP);
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        TsTitleButton* u = titleButtons_->Button(i);
        if (u->Visible() && !u->Bar.Rect.IsEmpty())
            l.Buttons.push_back({u->Bar.Rect, u->Enabled() ? htUserButton + i : 0});
    }
    return l;
}

// ================================================================ dispatch

void TsSkinProvider::CallOld(TMessage& message) {
    if (oldWndProc_)
        oldWndProc_(message);
}

LRESULT TsSkinProvider::CallOld(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    CallOld(m);
    return m.Result;
}

void TsSkinProvider::NewWndProc(TMessage& message) {
    // Handlers run user code; nothing of it may leave a window procedure.
    try {
        Dispatch(message);
    } catch (...) {
        message.Result = 0;
    }
}

void TsSkinProvider::ProviderMessage(TMessage& message) {
    if (IsSkinMessage(message))
        HandleSkinCommand(message);
}

void TsSkinProvider::Dispatch(TMessage& m) {
    if (IsSkinMessage(m)) {
        if (!HandleSkinCommand(m))
            CallOld(m);
        return;
    }
    switch (m.Msg) {
    case WM_SETREDRAW:
        if (m.WParam == 0)
            ++redrawLockCount_;
        else if (redrawLockCount_ > 0)
            --redrawLockCount_;
        CallOld(m);
        return;
    case kPreviewMessage:
        HandlePreviewMessage(m);
        return;
    case WM_COPYDATA:
        CallOld(m);
        if (m.Result == 0 && Window() && Window() == previewLink.host && m.LParam)
            if (RoZiroVudediz* manager = skinData_->SkinManager())
                manager->HandleCopyData(m);
        return;
    case CM_SHOWINGCHANGED:
    case CM_RECREATEWND: {
        const auto alive = alive_;
        CallOld(m);
        if (*alive)
            AnnounceToPreviewEditor();
        return;
    }
    case WM_SHOWWINDOW:
        if (m.WParam == 0 && AnimationInProgress) {
            // A running animation gets a bounded time to finish; a hung one
            // never keeps the form from hiding.
            const DWORD start = GetTickCount();
            MSG msg;
            while (AnimationInProgress && GetTickCount() - start < kHideWaitMs) {
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
                Sleep(1);
            }
        }
        break;
    default:
        break;
    }
    if (inactive_ || form_->HasState(csDestroying) || !Skinned()) {
        CallOld(m);
        return;
    }
    // A form whose window came before the provider, or whose set-up waited
    // for a skin, is set up by its first message.
    if (!initialized_ && Window() && m.Msg != WM_NCCREATE && m.Msg != WM_CREATE)
        Initialize();
    const auto alive = alive_;
    switch (m.Msg) {
    case WM_NCCREATE:
    case WM_CREATE:
        CallOld(m);
        if (*alive)
            Initialize();
        return;
    case WM_NCPAINT:
        if (!drawNonClientArea_) {
            CallOld(m);
            return;
        }
        if (skinData_->SkinStateFlags & (ssUpdatingAnnounced | ssMenuUpdate))
            return;
        if (!skinData_->Updating && Showing()) {
            if (HDC dc = GetWindowDC(Window())) {
                const int saved = SaveDC(dc);
                if (saved > 0) {
                    PaintFrame(dc);
                    RestoreDC(dc, saved);
                }
                ReleaseDC(Window(), dc);
            }
            if (*alive)
                PaintMenuBar();
        }
        m.Result = 0;
        return;
    case WM_NCACTIVATE:
        OnNCActivate(m);
        return;
    case WM_NCHITTEST:
        OnNCHitTest(m);
        return;
    case WM_NCMOUSEMOVE:
        if (drawNonClientArea_) {
            SetHot(IsButtonCode(int(m.WParam)) ? int(m.WParam) : 0);
            if (!trackingLeave_) {
                TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE | TME_NONCLIENT, Window(), 0};
                trackingLeave_ = TrackMouseEvent(&t) != FALSE;
            }
        }
        CallOld(m);
        return;
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
        trackingLeave_ = false;
        ClearHover();
        CallOld(m);
        return;
    case WM_NCLBUTTONDOWN:
        OnNCButtonDown(m);
        return;
    case WM_NCLBUTTONUP:
        OnButtonUp(m, true);
        return;
    case WM_LBUTTONUP:
        OnButtonUp(m, false);
        return;
    case WM_NCLBUTTONDBLCLK:
        OnNCDoubleClick(m);
        return;
    case WM_NCRBUTTONDOWN:
        if (drawNonClientArea_ && (m.WParam == HTCAPTION || m.WParam == HTSYSMENU))
            return;
        CallOld(m);
        return;
    case WM_NCRBUTTONUP:
        if (drawNonClientArea_ && (m.WParam == HTCAPTION || m.WParam == HTSYSMENU)) {
            ShowSystemMenu(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            return;
        }
        CallOld(m);
        return;
    case 0x313: { // the taskbar's system menu
        POINT p{};
        GetCursorPos(&p);
        ShowSystemMenu(p.x, p.y);
        return;
    }
    case WM_SYSCOMMAND:
        OnSysCommand(m);
        return;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(m);
        return;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(m);
        CallOld(m);
        return;
    case WM_SIZE: {
        const TSize before = skinData_->Cache() ? TSize{skinData_->Cache()->Width(), skinData_->Cache()->Height()} : TSize{};
        CallOld(m);
        if (!*alive)
            return;
        const TvkFrameMetrics metrics = Metrics();
        if (before != TSize{metrics.ImageWidth, metrics.ImageHeight}) {
            ClearHover();
            regionChanged_ = true;
            skinData_->BackgroundChanged = true;
            if (Showing()) {
                RebuildRegion(false);
                RedrawWindow(Window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
            }
        }
        return;
    }
    case WM_MOUSEMOVE:
        if (tracker_.Active()) {
            POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            ClientToScreen(Window(), &p);
            tracker_.Follow(TPoint{p.x, p.y});
        }
        CallOld(m);
        return;
    case WM_CAPTURECHANGED:
        // Capture taken away: the frame goes and nothing changes.
        if (tracker_.Active() && reinterpret_cast<HWND>(m.LParam) != Window())
            tracker_.Cancel();
        CallOld(m);
        return;
    case WM_SETTEXT:
    case WM_SETICON:
        OnSetText(m);
        return;
    case WM_ERASEBKGND:
        if (!Showing()) {
            CallOld(m);
            return;
        }
        if (skinData_->SkinStateFlags & ssUpdatingAnnounced || skinData_->Updating) {
            m.Result = 1;
            return;
        }
        PaintClientBackground(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return;
    case WM_PRINT: {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (PrepareCache() && dc) {
            const TvkBitmap& cache = *skinData_->Cache();
            if (m.LParam & PRF_NONCLIENT)
                CopyFrameToDC(cache, Window(), dc);
            if (m.LParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
                const TvkFrameMetrics metrics = Metrics();
                const int saved = SaveDC(dc);
                OffsetViewportOrgEx(dc, metrics.ClientX, metrics.ClientY, nullptr);
                PaintClientBackground(dc);
                RestoreDC(dc, saved);
            }
            m.LParam &= ~LPARAM(PRF_NONCLIENT | PRF_ERASEBKGND);
        }
        CallOld(m);
        return;
    }
    case WM_PRINTCLIENT:
        CallOld(m);
        return;
    case WM_ENTERIDLE:
        m.Result = 0;
        return;
    case CM_VISIBLECHANGED:
        CallOld(m);
        if (*alive && !m.WParam) {
            ClearHover();
            skinData_->EmptyCache();
        }
        return;
    case CM_ENABLEDCHANGED:
        CallOld(m);
        if (*alive)
            RepaintFrame();
        return;
    default:
        CallOld(m);
        return;
    }
}

bool TsSkinProvider::HandleSkinCommand(TMessage& m) {
    if (!AcceptSkinCommand(m)) {
        m.Result = 0;
        return true;
    }
    RoZiroVudediz* serving = skinData_->SkinManager();
    const bool fromServing = reinterpret_cast<RoZiroVudediz*>(m.LParam) == serving;
    switch (CommandOf(m)) {
    case SkinCommand::GetProvider:
        // An address of this process: only for our own senders.
        m.Result = IsOwnMessage(nullptr, m) ? reinterpret_cast<LRESULT>(this) : 0;
        return true;
    case SkinCommand::IsSkinned:
        m.Result = 1;
        return true;
    default:
        break;
    }
    if (inactive_)
        return false;
    switch (CommandOf(m)) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RefreshSkin:
        if (!fromServing || form_->HasState(csDestroying))
            return true;
        skinData_->HandleSkinCommand(m);
        ApplySkin();
        return true;
    case SkinCommand::RemoveSkin:
        if (!fromServing)
            return true;
        skinData_->HandleSkinCommand(m);
        RemoveSkinFromForm();
        return true;
    case SkinCommand::GetBackground:
        if (auto* info = SkinCommandPointer<TvkBackgroundInfo>(m)) {
            PrepareCache();
            AnswerBackground(*skinData_, *info, 0, Window());
            if (info->BgType == TvkBgKind::btCache) {
                const TvkFrameMetrics metrics = Metrics();
                info->Offset_X += metrics.ClientX;
                info->Offset_Y += metrics.ClientY;
            }
        }
        return true;
    case SkinCommand::GetBorderDimensions: {
        const TvkFrameMetrics metrics = Metrics();
        m.Result = MAKELONG(metrics.ClientX, metrics.ClientY);
        return true;
    }
    case SkinCommand::GetBackgroundColor:
        m.Result = LRESULT(form_->Color());
        return true;
    case SkinCommand::MarkBackgroundChanged:
        skinData_->BackgroundChanged = true;
        return true;
    case SkinCommand::FinishUpdate:
        if (skinData_->Updating) {
            skinData_->Updating = false;
            RepaintFrame();
        }
        return true;
    default:
        return skinData_->HandleSkinCommand(m);
    }
}

// ================================================================ messages

void TsSkinProvider::OnNCActivate(TMessage& m) {
    formActive_ = m.WParam != 0;
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    skinData_->BackgroundChanged = true;
    ClearHover();
    // LParam -1: the platform keeps its own caption drawing to itself.
    TMessage quiet{m.Msg, m.WParam, LPARAM(-1), 0};
    const auto alive = alive_;
    CallOld(quiet);
    m.Result = quiet.Result;
    if (!*alive)
        return;
    SetFormColor();
    RepaintFrame();
    if (const TsGeneralData* s = skinData_->Section(); s && s->States > 1 && Showing())
        RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void TsSkinProvider::OnNCHitTest(TMessage& m) {
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    RECT wr{};
    GetWindowRect(Window(), &wr);
    const TPoint p{GET_X_LPARAM(m.LParam) - wr.left, GET_Y_LPARAM(m.LParam) - wr.top};
    int code = HitTestFrame(HitLayout(), p);
    if (code == HTNOWHERE || code == HTCLIENT || code == HTCAPTION || code == HTMENU) {
        const auto alive = alive_;
        CallOld(m);
        if (!*alive)
            return;
        code = int(m.Result);
    }
    m.Result = code;
}

void TsSkinProvider::OnNCButtonDown(TMessage& m) {
    const int code = int(m.WParam);
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    if (code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE || code == HTHELP) {
        Press(code);
        return;
    }
    if (TsTitleButton* u = UserButtonOf(code)) {
        Press(code);
        if (u->OnMouseDown)
            u->OnMouseDown(u, TMouseButton::mbLeft, 0, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        return;
    }
    if (code == HTSYSMENU) {
        ClearHover();
        const TvkFrameMetrics metrics = Metrics();
        RECT wr{};
        GetWindowRect(Window(), &wr);
        const TRect icon = TitleIconRect(Scene());
        ShowSystemMenu(wr.left + icon.Left, wr.top + metrics.TitleBottom());
        return;
    }
    if (IsIconic(Window())) {
        // A minimized form is dragged by any of its parts.
        CallOld(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.LParam);
        return;
    }
    if (StartTracking(code, POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}))
        return;
    CallOld(m);
}

bool TsSkinProvider::StartTracking(int code, POINT cursor) {
    const HWND w = Window();
    if (ResizeMode != TsResizeMode::rmBorder || !IsWindowEnabled(w) || IsZoomed(w) || IsIconic(w))
        return false;
    const bool sizing = code >= HTLEFT && code <= HTBOTTOMRIGHT;
    if (code != HTCAPTION && !(sizing && (GetWindowLongPtrW(w, GWL_STYLE) & WS_THICKFRAME)))
        return false;
    RECT wr{};
    GetWindowRect(w, &wr);
    const TSizeConstraints& c = form_->Constraints();
    const TSize min{std::max({1, c.MinWidth, GetSystemMetrics(SM_CXMINTRACK)}),
                    std::max({1, c.MinHeight, GetSystemMetrics(SM_CYMINTRACK)})};
    tracker_.Start(Rect(wr.left, wr.top, wr.right, wr.bottom), code, TPoint{cursor.x, cursor.y}, min);
    if (!tracker_.Active())
        return false;
    SetCapture(w);
    return true;
}

void TsSkinProvider::FinishTracking() {
    const TRect r = tracker_.Finish();
    if (GetCapture() == Window())
        ReleaseCapture();
    if (!r.IsEmpty())
        MoveWindow(Window(), r.Left, r.Top, r.Width(), r.Height(), TRUE);
}

void TsSkinProvider::OnButtonUp(TMessage& m, bool nonClient) {
    if (tracker_.Active()) {
        FinishTracking();
        return;
    }
    if (!titleButtonDown_ || !drawNonClientArea_) {
        CallOld(m);
        return;
    }
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (!nonClient)
        ClientToScreen(Window(), &p);
    RECT wr{};
    GetWindowRect(Window(), &wr);
    const int x = p.x - wr.left, y = p.y - wr.top;
    const int code = pressedCode_;
    titleButtonDown_ = false;
    pressedCode_ = 0;
    const TitleBarButton* button = ButtonOf(code);
    if (!button || !Inside(button->Rect, x, y)) {
        ClearHover();
        return;
    }
    const auto alive = alive_;
    const HWND w = Window();
    const bool zoomed = IsZoomed(w), iconic = IsIconic(w);
    switch (code) {
    case HTMINBUTTON:
        SendMessageW(w, WM_SYSCOMMAND, iconic ? SC_RESTORE : SC_MINIMIZE, 0);
        break;
    case HTMAXBUTTON:
        SendMessageW(w, WM_SYSCOMMAND, zoomed || iconic ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    case HTCLOSE:
        system_[tbClose].State = 0;
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case HTHELP:
        SendMessageW(w, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        break;
    default:
        if (TsTitleButton* u = UserButtonOf(code); u && u->OnMouseUp)
            u->OnMouseUp(u, TMouseButton::mbLeft, 0, p.x, p.y);
        break;
    }
    // The command may have freed the form and this provider with it.
    if (*alive)
        ClearHover();
}

void TsSkinProvider::OnNCDoubleClick(TMessage& m) {
    if (!drawNonClientArea_) {
        CallOld(m);
        return;
    }
    const HWND w = Window();
    const TvkTitleRules r = Rules();
    if (m.WParam == HTCAPTION && r.VisibleClose && (r.EnabledMax || (r.EnabledRestore && IsZoomed(w)))) {
        SendMessageW(w, WM_SYSCOMMAND, IsZoomed(w) || IsIconic(w) ? SC_RESTORE : SC_MAXIMIZE, 0);
        return;
    }
    if (IsIconic(w)) {
        SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    if (m.WParam == HTSYSMENU) {
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    CallOld(m);
}

void TsSkinProvider::OnSysCommand(TMessage& m) {
    const UINT command = UINT(m.WParam & 0xFFF0);
    if (command == SC_KEYMENU && m.LParam == ' ' && drawNonClientArea_) {
        RECT wr{};
        GetWindowRect(Window(), &wr);
        ShowSystemMenu(wr.left + TitleIconRect(Scene()).Left, wr.top + Metrics().TitleBottom());
        return;
    }
    if ((command == SC_MOVE || command == SC_SIZE) && !tracker_.Active()) {
        POINT cursor{};
        GetCursorPos(&cursor);
        if (StartTracking(command == SC_MOVE ? HTCAPTION : HTBOTTOMRIGHT, cursor))
            return;
    }
    const auto alive = alive_;
    CallOld(m);
    if (!*alive)
        return;
    if (command == SC_MINIMIZE) {
        skinData_->EmptyCache();
    } else if (command == SC_MAXIMIZE || command == SC_RESTORE) {
        ClearHover();
        regionChanged_ = true;
        skinData_->BackgroundChanged = true;
        RebuildRegion(false);
        RepaintFrame();
    }
}

void TsSkinProvider::OnGetMinMaxInfo(TMessage& m) {
    const auto alive = alive_;
    CallOld(m);
    if (!*alive || !drawNonClientArea_ || form_->Parent() || form_->FormStyle() == TFormStyle::fsMDIChild)
        return;
    const HWND w = Window();
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    if (!(style & (WS_BORDER | WS_THICKFRAME)))
        return;
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!info || !GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    const int border = Metrics().FrameWidth;
    const RECT& work = mi.rcWork;
    // Positions are relative to the monitor; the frame lies outside the work area.
    info->ptMaxPosition = POINT{work.left - mi.rcMonitor.left - border, work.top - mi.rcMonitor.top - border};
    info->ptMaxSize = POINT{work.right - work.left + 2 * border, work.bottom - work.top + 2 * border};
}

void TsSkinProvider::OnWindowPosChanging(TMessage& m) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
    const HWND w = Window();
    if (!ScreenSnap || !pos || (pos->flags & SWP_NOMOVE) || !Showing() || IsZoomed(w))
        return;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    RECT wr{};
    GetWindowRect(w, &wr);
    const int cx = (pos->flags & SWP_NOSIZE) ? wr.right - wr.left : pos->cx;
    const int cy = (pos->flags & SWP_NOSIZE) ? wr.bottom - wr.top : pos->cy;
    const TvkSkin* skin = skinData_->Skin();
    const int extra = skin ? skin->SkinData.AlignOffset : 0;
    const RECT& a = mi.rcWork;
    const int b = SnapBuffer;
    // Right and bottom first, so the left and top edges win.
    if (std::abs(pos->x + cx + extra - a.right) < b)
        pos->x = a.right - cx - extra;
    if (std::abs(pos->y + cy + extra - a.bottom) < b)
        pos->y = a.bottom - cy - extra;
    if (std::abs(pos->x - a.left) < b)
        pos->x = a.left;
    if (std::abs(pos->y - a.top) < b)
        pos->y = a.top;
}

void TsSkinProvider::OnSetText(TMessage& m) {
    if (!Showing() || !drawNonClientArea_ || form_->HasState(csLoading)) {
        CallOld(m);
        return;
    }
    // The platform draws its own caption on a text change; drawing is held
    // off around it unless the form is held off already.
    const bool hold = redrawLockCount_ == 0;
    const auto alive = alive_;
    if (hold)
        CallOld(WM_SETREDRAW, FALSE, 0);
    CallOld(m);
    if (!*alive)
        return;
    if (hold)
        CallOld(WM_SETREDRAW, TRUE, 0);
    RepaintFrame();
}

// ================================================================ title buttons

bool TsSkinProvider::IsButtonCode(int code) const {
    switch (code) {
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        return true;
    default:
        return code >= htUserButton && code < htUserButton + titleButtons_->Count();
    }
}

TsTitleButton* TsSkinProvider::UserButtonOf(int code) {
    const int index = code - htUserButton;
    if (index < 0 || index >= titleButtons_->Count())
        return nullptr;
    TsTitleButton* u = titleButtons_->Button(index);
    return u->Visible() && u->Enabled() ? u : nullptr;
}

TitleBarButton* TsSkinProvider::ButtonOf(int code) {
    switch (code) {
    case HTMINBUTTON:
        return &system_[tbMin];
    case HTMAXBUTTON:
        return &system_[tbMax];
    case HTCLOSE:
        return &system_[tbClose];
    case HTHELP:
        return &system_[tbHelp];
    default:
        if (TsTitleButton* u = UserButtonOf(code))
            return &u->Bar;
        return nullptr;
    }
}

void TsSkinProvider::SetHot(int code) {
    if (code == hotHitCode_)
        return;
    if (TitleBarButton* old = ButtonOf(hotHitCode_); old && old->State > 0)
        old->State = 0;
    hotHitCode_ = code;
    if (TitleBarButton* now = ButtonOf(code); now && now->State >= 0)
        now->State = 1;
    titleButtonDown_ = false;
    RepaintTitleButtonsNow();
}

void TsSkinProvider::Press(int code) {
    TitleBarButton* b = ButtonOf(code);
    if (!b || b->State < 0)
        return;
    const TvkTitleRules r = Rules();
    if (code == HTMAXBUTTON && !r.EnabledMax && !(IsZoomed(Window()) && r.EnabledRestore))
        return;
    if (code == HTMINBUTTON && !r.EnabledMin && !r.EnabledRestore)
        return;
    if (TitleBarButton* old = ButtonOf(hotHitCode_); old && old != b && old->State > 0)
        old->State = 0;
    hotHitCode_ = code;
    b->State = 2;
    titleButtonDown_ = true;
    pressedCode_ = code;
    RepaintTitleButtonsNow();
}

void TsSkinProvider::ClearHover() {
    bool changed = false;
    for (TitleBarButton& b : system_)
        if (b.State > 0) {
            b.State = 0;
            changed = true;
        }
    for (int i = 0; i < titleButtons_->Count(); ++i)
        if (TitleBarButton& b = titleButtons_->Button(i)->Bar; b.State > 0) {
            b.State = 0;
            changed = true;
        }
    hotHitCode_ = 0;
    titleButtonDown_ = false;
    pressedCode_ = 0;
    if (changed && Skinned() && Showing())
        RepaintTitleButtonsNow();
}

void TsSkinProvider::ShowSystemMenu(int x, int y) {
    TsSystemMenu& menu = SystemMenu();
    menu.Rebuild();
    menu.Refresh();
    menu.UpdateSkinList(skinData_->SkinManager(), MakeSkinMenu);
    menu.Popup(x, y);
}

// ================================================================ the manager's locking

void TsSkinProvider::PrepareSkinChange() { skinData_->BackgroundChanged = true; }

void TsSkinProvider::Lock() {
    skinData_->BackgroundChanged = true;
    if (Window())
        SendMessageW(Window(), WM_SETREDRAW, FALSE, 0);
}

void TsSkinProvider::Unlock(bool, unsigned, int) {
    const HWND w = Window();
    if (!w)
        return;
    if (redrawLockCount_ > 0)
        SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    if (IsWindowVisible(w))
        RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ================================================================ the preview link

void TsSkinProvider::HandlePreviewMessage(TMessage& m) {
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
