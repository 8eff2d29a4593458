#pragma once
// The form skin provider: placed on a form (or made for a form that has
// none), it hooks the form's WindowProc and paints the whole frame from the
// active skin — borders, title with icon, caption and buttons, size grip —
// cuts the window's shape from the skin's corners, paints the client
// background from the same cached image, answers the non-client hit test
// and turns clicks on its title buttons into system commands. The form
// keeps the frame sizes the platform gives its border style.

#include "framework/sCommonData.h"
#include "framework/vkSkinnedWindows.h"
#include "vcl/vclHintWindow.h"
#include "windows/provider/sSystemMenu.h"
#include "windows/provider/sTitleButtons.h"
#include "windows/provider/vkBorderForm.h"
#include "windows/provider/vkFormAnimator.h"
#include "windows/provider/vkFormHook.h"
#include "windows/provider/vkFormPainter.h"
#include "windows/provider/vkFrameTracker.h"
#include "windows/provider/vkFrameMetrics.h"
#include "windows/provider/vkFrameHelperForms.h"
#include "windows/wrappers/vkCtrlAdapter.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

class TsMDIForm;

enum class TsResizeMode { rmStandard, rmBorder };
enum class TsGripMode { gmNone, gmRightBottom };

// A refusal that is no error of the program's (the system's silent exception).
class EAbort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of the skin editor's preview link.
inline constexpr UINT kPreviewMessage = 0xA400;
// Its window's caption.
inline constexpr const wchar_t* kPreviewEditorCaption = L"VesperSkins Editor";

class TsSkinProvider : public TComponent,
                       public IvkFormHost,
                       public IvkFormProviderReceiver,
                       public IvkHookedForm {
    VK_CLASS(TsSkinProvider, TComponent)
public:
    // owner: the form; anything else is refused with EAbort.
    explicit TsSkinProvider(TComponent* owner);
    // A provider made at run time for a form that has none (AutoCreated for
    // its whole life); a designed one made later replaces it. Its set-up
    // waits for the form's first message, as every provider's does when the
    // form's window came first.
    static TsSkinProvider* CreateAutomatic(TCustomForm* form);
    ~TsSkinProvider() override;

    // ---- published
    TsCommonData* SkinData() { return skinData_.get(); }
    bool DrawNonClientArea() const { return drawNonClientArea_; }
    void SetDrawNonClientArea(bool value);
    bool ScreenSnap = false;
    int SnapBuffer = 10;
    TsResizeMode ResizeMode = TsResizeMode::rmStandard;
    TsGripMode GripMode() const { return gripMode_; }
    void SetGripMode(TsGripMode mode);
    bool ShowAppIcon() const { return showAppIcon_; }
    void SetShowAppIcon(bool value);
    const std::string& TitleSkin() const { return titleSkin_; }
    void SetTitleSkin(const std::string& name);
    TAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(TAlignment value);
    bool MakeSkinMenu = false;
    bool UseGlobalColor() const { return useGlobalColor_; }
    void SetUseGlobalColor(bool value);
    TsTitleButtons& TitleButtons() { return *titleButtons_; }
    TsTitleIcon& TitleIcon() { return titleIcon_; }
    TvkAddedTitle& AddedTitle() { return addedTitle_; }
    // The section of the menu bar; empty or unknown: "MENULINE".
    std::string MenuLineSkin;
    // With extended borders: the title is at least the system caption plus 4.
    bool UseSysCaptionHeight = false;
    // The form may show the skin's extended borders (when the manager has them on).
    bool AllowExtBorders() const { return allowExtBorders_; }
    void SetAllowExtBorders(bool value);
    // Off: a form dragged while the manager blends moving forms stays opaque.
    bool AllowBlendOnMoving = true;
    // Asked for every child control before a skin wrapper is attached.
    TvkAddItemEvent OnSkinItem;
    // The adapter of the form's standard controls, while skinned.
    TvkCtrlAdapter* Adapter() const { return adapter_.get(); }
    // The show, hide and skin-change animations of the form.
    TvkFormAnimator& Animator() { return *animator_; }
    // The companion window of the extended borders.
    TvkBorderForm& Borders() { return *borders_; }
    // Reads false once the provider is gone.
    std::shared_ptr<bool> AliveToken() const { return alive_; }

    // ---- state
    TCustomForm* Form() const override { return form_; }
    bool Inactive() const { return inactive_; }
    bool AutoCreated() const { return autoCreated_; }
    bool FormActive() const { return formActive_; }
    int RedrawLockCount() const { return redrawLockCount_; }
    int HotHitCode() const { return hotHitCode_; }
    int ShowAction() const { return showAction_; }
    bool HasSysMenu() const { return hasSysMenu_; }
    bool Skinned() const;
    const std::vector<TRect>& RegionRects() const { return regionRects_; }
    TvkFrameMetrics Metrics() const;
    TvkTitleRules Rules() const;
    const TitleBarButton& SystemButton(int which) const { return system_[std::size_t(which)]; }
    // The buttons of a maximized MDI child in this MDI form's menu bar
    // (mbClose, mbRestore, mbMin); State -1 while none is maximized.
    const TitleBarButton& MDIChildButton(int which) const { return mdi_[std::size_t(which)]; }
    // The MDI child shown maximized in this MDI form, nullptr when none is.
    TCustomForm* MaximizedMDIChild() const;
    // The provider's procedure is the form's current one.
    bool HooksForm() const { return hook_ && hook_->Current(); }
    TsSystemMenu& SystemMenu();
    // The hint window of the user title buttons, while one was shown.
    const THintWindow* ButtonHint() const { return hint_.get(); }
    // The window showing a maximized MDI child's buttons while a menu of
    // this MDI form is open; nullptr otherwise.
    HWND MenuIconsWindow() const { return menuIcons_ ? menuIcons_->Handle() : nullptr; }
    // The glow shown around the hot title button, -1 none.
    int ButtonGlow() const { return glowHandle_; }
    // The skinning of the inside of this MDI form, while it is one and skinned.
    TsMDIForm* MDIForm() const { return mdiForm_.get(); }

    // ---- operations
    // The frame painted again from a rebuilt image, now.
    void RepaintFrame();
    // The cached image up to date; false when there is nothing to paint.
    bool PrepareCache();
    void ShowSystemMenu(int x, int y);
    // The layout the hit test answers from (the image is made first).
    TvkHitLayout HitLayout();

    // ---- the links below
    TCustomForm* HostForm() const override { return form_; }
    void ProviderMessage(TMessage& message) override;
    TComponent* SkinManager() const override;
    void PrepareSkinChange() override;
    void Lock() override;
    void Unlock(bool animate, unsigned time, int mode) override;

protected:
    void Loaded() override;

private:
    struct TAutomatic {};
    TsSkinProvider(TCustomForm* form, TAutomatic);
    void Hook();
    void Unhook();
    void NewWndProc(TMessage& message);
    void Dispatch(TMessage& message);
    void CallOld(TMessage& message);
    LRESULT CallOld(UINT msg, WPARAM wParam, LPARAM lParam);
    HWND Window() const;
    bool Showing() const;

    // set-up and skin changes
    void Initialize();
    void ApplySkin();
    void RemoveSkinFromForm();
    void TakeSysMenu();
    void GiveSysMenuBack();
    void SetFormColor();
    int TitleSectionIndex() const;
    // The form's standard controls: the adapter made and the form scanned,
    // or a control (or the whole form again) on the messages that tell of
    // new children.
    void StartAdapter();
    // The form's menus owner-drawn by the skin's painter (or given back),
    // and the MDI form's client wrapped (or released).
    void UpdateMenusAndMDI(bool skinned);
    // The window menu of an MDI form and its children's items; true when
    // the message was answered in full.
    bool MenuMessage(TMessage& message);
    void AdapterMessage(const TMessage& message);

    // painting
    TvkFrameScene Scene();
    TvkFrameScene Scene(const TvkFrameMetrics& metrics);
    void PaintFrame(HDC windowDC);
    // The menu lines in window coordinates; empty without a menu bar.
    TRect MenuBand() const;
    void PaintMenuBar();
    // The skin paints the menu bar (else the platform does, between the
    // skinned title and client).
    bool MenuBarSkinned() const;
    int MenuLineSectionIndex() const;
    void FillMenuBar(TvkFrameScene& scene);
    // An MDI child's state changed: its MDI form's bar shows it again.
    void RefreshMDIMainFrame();
    // An MDI child covered by a maximized sibling paints nothing.
    bool CoveredByMaximizedSibling() const;
    // This MDI child's active sibling is maximized.
    bool ActiveSiblingMaximized() const;
    // An MDI child made while its sibling is maximized is maximized too;
    // true when the message was answered in full.
    bool KeepSiblingsMaximized(TMessage& message);
    void RebuildRegion(bool redraw);
    // The form's OnPaint drawn into the image's client part; false when
    // the handler freed the form.
    bool PaintFormHandlerIntoCache(TvkBitmap& cache, const TvkFrameMetrics& metrics);
    // Takes away the region this provider gave the window, if any.
    void DropRegion(BOOL redraw);
    void PaintClientBackground(HDC dc);
    void RepaintTitleButtonsNow();

    // messages
    bool HandleSkinCommand(TMessage& message);
    void HandlePreviewMessage(TMessage& message);
    void AnnounceToPreviewEditor();
    void OnNCHitTest(TMessage& message);
    void OnNCButtonDown(TMessage& message);
    void OnButtonUp(TMessage& message, bool nonClient);
    void OnNCDoubleClick(TMessage& message);
    void OnSysCommand(TMessage& message);
    void OnGetMinMaxInfo(TMessage& message);
    void OnWindowPosChanging(TMessage& message);
    void OnSetText(TMessage& message);
    void OnSetIcon(TMessage& message);
    // Screen rectangle of everything above a window's client area.
    TRect CaptionCoverArea(HWND titled) const;
    // While a menu of this MDI form is open, its maximized child's buttons
    // stay visible in a window of their own.
    void ShowMenuIcons();
    void OnNCActivate(TMessage& message);
    void OnQueryEndSession(TMessage& message);
    // Without skinned popups: the window's own system menu, its items set
    // by the form's state.
    void ShowPlatformSystemMenu(int x, int y);
    // The system menu below the title icon (a click on it, Alt+Space).
    void DropSystemMenuBelowIcon();
    // A wheel turn nothing on the form used goes to the control under it.
    void ForwardMouseWheel(TMessage& message);
    // rmBorder: the inverted frame follows the mouse; true when it started.
    bool StartTracking(int hitCode, POINT cursor);
    void FinishTracking();

    // title buttons
    TitleBarButton* ButtonOf(int code);
    TsTitleButton* UserButtonOf(int code);
    bool IsButtonCode(int code) const;
    void SetHot(int code);
    void Press(int code);
    void ClearHover();
    // The hint of a hot user button; nullptr hides it.
    void ShowButtonHint(TsTitleButton* button);
    // The skin's glow around a hot minimize, maximize or close button.
    void ShowButtonGlow(int code);
    void HideButtonGlow();

    TCustomForm* form_ = nullptr;
    std::unique_ptr<TsCommonData> skinData_;
    std::unique_ptr<TsTitleButtons> titleButtons_;
    TsTitleIcon titleIcon_;
    TvkAddedTitle addedTitle_;
    TsSystemMenu* systemMenu_ = nullptr; // owned as a component
    TvkFormHook* hook_ = nullptr; // freed by Unhook or, when a later hook holds it, with the form
    std::shared_ptr<bool> alive_;
    HWND menuWindow_ = nullptr;          // the form's handle, for the menu

    bool drawNonClientArea_ = true;
    TsGripMode gripMode_ = TsGripMode::gmNone;
    bool showAppIcon_ = true;
    std::string titleSkin_;
    TAlignment captionAlignment_ = TAlignment::taLeftJustify;
    bool useGlobalColor_ = true;

    bool autoCreated_ = false;
    bool initialized_ = false;
    bool inactive_ = false;
    bool hooked_ = false;
    bool formActive_ = true;
    bool hasSysMenu_ = false;
    bool sysMenuTaken_ = false;
    bool regionChanged_ = true;
    bool regionChanging_ = false;
    bool ownRegion_ = false;
    bool titleButtonDown_ = false;
    int pressedCode_ = 0;
    int hotHitCode_ = 0;
    int redrawLockCount_ = 0;
    bool trackingLeave_ = false;
    bool paintingHandler_ = false;
    bool pendingMaximize_ = false; // an MDI child to maximize after its first paint
    int showAction_ = 0;           // how the form was last shown: 0 none, 1 normal, 2 minimized, 3 maximized
    std::array<TitleBarButton, 4> system_;
    std::array<TitleBarButton, 3> mdi_;
    HWND paintedMaximizedChild_ = nullptr; // the MDI child whose buttons the image shows
    TvkBitmap titleStrip_;
    TvkBitmap barStrip_; // the menu bar behind a maximized MDI child's buttons
    std::vector<TRect> regionRects_;
    TvkFrameTracker tracker_;
    std::unique_ptr<THintWindow> hint_;
    std::unique_ptr<TvkMenuIconsWindow> menuIcons_;
    int glowHandle_ = -1;
    std::unique_ptr<TvkCtrlAdapter> adapter_;
    std::unique_ptr<TsMDIForm> mdiForm_;
    std::unique_ptr<TvkFormAnimator> animator_;
    std::unique_ptr<TvkBorderForm> borders_;
    bool allowExtBorders_ = true;
};

// The preview host: the form the program announced to the skin editor
// (started with "/vkpreview"); nullptr before that.
HWND PreviewHostWindow();
// Forgets the preview link (tests and program end).
void ResetPreviewLink();
// Starts the preview announcement as if the program had been started with
// "/vkpreview" (the constructor does it from the program's parameters).
void RequestPreviewAnnouncement();

} // namespace vk
