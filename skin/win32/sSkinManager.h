#pragma once
// The skin manager component: placed once on the main form, it owns the
// loaded skin (through the portable core), loads and re-colours it when its
// settings change, announces every change to the application's windows with
// the skin command message, shows load errors and notices, hooks the
// application's hidden window, and receives the skin editor's live preview.
//
// Skin-wide commands carry the manager's address in LParam as an identity:
// receivers compare it with their own manager and never follow it.

#include "skin/vkSkinManagerCore.h"
#include "skin/win32/vkManagerProps.h"
#include "vcl/vclComponent.h"
#include "vcl/vclMessages.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TMenuItem;
class TBitmap;

using TvkGetExtraLineData = std::function<void(TMenuItem* firstItem, std::string& skinSection,
                                               std::string& caption, TBitmap*& glyph, bool& lineVisible)>;

// The skinning-state hook (told whether skinning is on) and the hook called
// after each announcement: application hooks, none installed by default.
using TvkSkinningStateHook = void (*)(bool skinned);
using TvkAnnounceHook = void (*)();

class RoZiroVudediz : public TComponent {
    VK_CLASS(RoZiroVudediz, TComponent)
public:
    explicit RoZiroVudediz(TComponent* owner);
    ~RoZiroVudediz() override;

    // ---- published
    TvkSkinEffects Effects;
    bool ExtendedBorders() const { return core_.ExtendedBorders(); }
    void SetExtendedBorders(bool on);
    bool SkinnedPopups() const { return skinnedPopups_; }
    void SetSkinnedPopups(bool on);
    TvkAnimEffects AnimEffects;
    bool IsDefault() const;
    void SetIsDefault(bool on);
    bool Active() const { return core_.Active(); }
    void SetActive(bool on);
    const std::vector<std::string>& CommonSections() const { return commonSections_; }
    void SetCommonSections(const std::vector<std::string>& lines);
    int Saturation() const { return core_.Saturation(); }
    void SetSaturation(int value);
    int HueOffset() const { return core_.HueOffset(); }
    void SetHueOffset(int value);
    const TsStoredSkins& InternalSkins() const { return core_.InternalSkins; }
    void SetInternalSkins(const TsStoredSkins& skins) { core_.InternalSkins = skins; }
    TvkMenuSupport MenuSupport;
    const std::string& SkinDirectory() const { return core_.SkinDirectory(); }
    void SetSkinDirectory(const std::string& dir) { core_.SetSkinDirectory(dir); }
    const std::string& SkinName() const { return core_.SkinName(); }
    void SetSkinName(const std::string& name);
    std::string SkinInfo() const { return core_.SkinInfo(); }
    void SetSkinInfo(const std::string&) {}
    TvkSkinningRules SkinningRules = srStdForms | srStdDialogs | srThirdParty;
    ThirdPartyList ThirdParty;
    std::string Version() const { return "7.31"; }
    void SetVersion(const std::string&) {}

    TNotifyEvent OnAfterChange, OnBeforeChange;
    // The section the skin editor changed last; skinned objects of that
    // section repaint on SectionChanged.
    std::string ChangedSection;
    TvkGetExtraLineData OnGetMenuExtraLineData;

    // ---- operations
    std::string SkinNames(std::vector<std::string>& list, int filter = slBoth) const {
        return core_.SkinNames(list, filter);
    }
    std::string ExternalAndInternalSkinNames(std::vector<std::string>& list, int filter = slBoth) const {
        return core_.ExternalAndInternalSkinNames(list, filter);
    }
    std::string FullSkinDirectory() const { return core_.FullSkinDirectory(); }
    void ListSections(std::vector<std::string>& list) const { core_.ListSections(list); }
    void DeferUpdates() { updatesDeferred_ = true; }
    void ResumeUpdates(bool repaint, bool allowAnimation);
    void UpdateSkin(bool repaint);
    void AnnounceSkin(bool repaint);
    void UnloadSkin();
    void RepaintForms(bool lock);
    void LockForms();
    void UnlockForms(bool animate);
    void SetActiveControl(HWND control);
    HWND ActiveControl() const { return activeControl_; }

    // New lists of foreign control classes (the ThirdParty texts), in effect at once.
    void SetThirdParty(const ThirdPartyList& lists);
    // The lists of foreign control classes, one per ThirdParty kind.
    const std::vector<TvkClassList>& ThirdPartyClassLists() const { return thirdPartyLists_; }
    bool UpdatesDeferred() const { return updatesDeferred_; }
    bool RemovingSkin() const { return removingSkin_; }
    // The last minimize or restore request seen by the main-window hook
    // (0 ignore, 1 restore, 2 minimize).
    int HookShowState() const { return hookShowState_; }

    // ---- the loaded skin
    const TvkSkin& Skin() const { return core_.Skin(); }
    const TvkSkinManagerCore& Core() const { return core_; }
    bool LoadedFromPacked() const { return core_.LoadedFromPacked(); }

    // ---- live preview (receiving side)
    // A WM_COPYDATA handed on by the form that announced itself to the
    // editor: accepted only from the registered editor window, with dwData 7
    // and a well-formed record. Answers true (Result 1) when loaded.
    bool ReceivePreview(HWND sender, const COPYDATASTRUCT& data);
    bool HandleCopyData(TMessage& message);

protected:
    void Loaded() override;

private:
    bool Reading() const { return HasState(csLoading | csReading); }
    bool ExtendedBordersInEffect() const;
    void BecomeDefault();
    void HookMainWindow();
    void UnhookMainWindow();
    bool MainWindowHook(TMessage& message);
    void Show(const TvkLoadOutcome& outcome);
    void Broadcast(TMessage& message);
    void ParseThirdParty();
    void AfterRecolour(const TvkLoadOutcome& outcome);

    TvkSkinManagerCore core_;
    bool skinnedPopups_ = true;
    std::vector<std::string> commonSections_;
    std::vector<TvkClassList> thirdPartyLists_;
    bool updatesDeferred_ = false;
    bool removingSkin_ = false;
    int hookShowState_ = 0;
    HWND activeControl_ = nullptr;
    int mainWindowHook_ = 0;
    bool hideAnimated_ = false;
};

// ---- state of the unit

RoZiroVudediz* DefaultManager();
// True while any skin is being loaded, and while a new skin is announced.
bool SkinLoading();
bool SkinAnnouncing();
// Set by the live preview link: a folder is preferred over a packed file.
bool PreviewMode();
void SetPreviewMode(bool on);
void SetSkinningStateHook(TvkSkinningStateHook hook);
void SetAnnounceHook(TvkAnnounceHook hook);

// The skin editor's window that the form provider registered with (its
// handshake calls this); live previews are accepted only from it. nullptr
// forgets it.
void RegisterPreviewEditor(HWND editor);

// Program start: "/vkver" among params shows the library's version; answers
// whether it did. The unit runs it on the program's own parameters.
bool HandleVersionSwitch(const std::vector<std::string>& params);
// The program's command-line parameters after its name.
std::vector<std::string> ProgramParams();

} // namespace vk
