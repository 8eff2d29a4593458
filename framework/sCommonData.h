#pragma once
// The skin data every skinned object owns: which section it paints from,
// its cached image and the flags that say when that image is rebuilt, its
// input state, and its answers to the skin commands. Controls, form
// providers, window wrappers and image lists all hold one; the host's
// window procedure hands its messages to HandleHostMessage first.

#include "framework/sMessages.h"
#include "paint/vkBitmap.h"
#include "vcl/vclComponent.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vk {

class RoZiroVudediz;
class TControl;
class TCustomForm;
class TsBoundLabel;
class TsFadeTimer;
class TvkTextMemo;

// A form provider hosts the common data of its form; the data asks it for
// the form (providers live in a higher layer).
class IvkFormHost {
public:
    virtual ~IvkFormHost() = default;
    virtual TCustomForm* HostForm() const = 0;
};

// SkinStateFlags bits.
enum : std::uint16_t {
    ssSimpleBackground = 0x001, // the host's look is a plain colour: children ask further up
    ssPrinting = 0x200,
    ssMenuUpdate = 0x400,
    ssUpdatingAnnounced = 0x800,
};
// BackgroundKind bits.
enum : std::uint16_t { bkByWidth = 1, bkByHeight = 2, bkTextured = 4 };

class TsCommonData : public TPersistent {
    VK_CLASS(TsCommonData, TPersistent)
public:
    // host: the control, form provider or image list that owns this object.
    TsCommonData(TComponent* host, bool makeCache);
    ~TsCommonData() override;
    TsCommonData(const TsCommonData&) = delete;
    TsCommonData& operator=(const TsCommonData&) = delete;

    // ---- published
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& name);
    bool CustomFont() const { return customFont_; }
    void SetCustomFont(bool value);
    bool CustomColor() const { return customColor_; }
    void SetCustomColor(bool value);
    int HUEOffset() const { return hueOffset_; }
    int Saturation() const { return saturation_; }
    // The manager that serves: the one set, else the application's default.
    RoZiroVudediz* SkinManager() const;
    // The manager set explicitly (none when the default serves).
    RoZiroVudediz* StoredSkinManager() const { return manager_; }
    void SetSkinManager(RoZiroVudediz* manager);

    // ---- state (read and written by the host and the painters)
    int GlowHandle = -1;
    bool Updating = false;
    int BorderMaskIndex = -1;
    int SectionIndex = -1;
    int TextureIndex = -1;
    int HotTextureIndex = -1;
    bool UrgentPainting = false;
    bool BackgroundChanged = true;
    bool PartlyHidden = true;
    TControl* const HostControl;
    TComponent* const HostObject;
    int ControlKind = 0;
    bool HasFocus = false;
    bool MouseOver = false;
    std::uint16_t SkinStateFlags = 0;
    std::uint16_t BackgroundKind = 0;
    HDC PrintTarget = nullptr;
    // Strips of a scrolling host still to be painted.
    TRect InvalidRight{}, InvalidBottom{};

    // The cached image, or null.
    TvkBitmap* Cache() const { return cache_.get(); }
    bool HasCache() const { return cache_ != nullptr; }
    // The window region of a shaped host; this object owns it.
    HRGN Region() const { return region_; }
    void SetRegion(HRGN region);

    // ---- skin state
    bool IsSkinnedNow(bool checkActive = false) const;
    // The loaded skin of the serving manager, or null.
    const class TvkSkin* Skin() const;
    // The host's section in that skin, or null.
    const struct TsGeneralData* Section() const;
    void RefreshIndexes();
    void ChooseDefaultSection();
    void ReapplySection();
    void ApplyColors(bool repaint);
    void ComputeBackgroundKind();
    bool NeedsOwnImage() const;
    void UpdateDependency(bool withChildren);
    bool CanPaintAlone() const;
    bool MustWait() const;
    bool IsActive() const;
    // The host's window holds the keyboard focus, as its own focus messages
    // tell: asking the platform costs a server round trip under Wine.
    bool HoldsFocus() const { return holdsFocus_; }
    bool NeedsRepaintOnMove() const;
    bool ParentIsTransparent() const;
    // The largest margin of the border item that paints in every state.
    int MaxBorderMargin() const;
    // The section's value for the state (hot values for states above 0).
    int Transparency(int state = 0) const;

    // ---- the cached image
    // Made when missing and sized to the host.
    void PrepareCacheBitmap();
    void EmptyCache();
    // What the host's caption left in the cached image, for the next rebuild.
    TvkTextMemo& TextMemo();

    // ---- updating
    void EnterUpdating();
    void LeaveUpdating(bool repaint);
    void SetUpdatingFlag(bool value) { Updating = value; }
    void RequestRepaint();

    // ---- glow of the host (shown by the glow windows when they exist)
    void ShowGlow(bool onlyWhenAbsent, HWND window = nullptr);
    void HideGlow();

    // ---- messages
    // The skin command; true when answered.
    bool HandleSkinCommand(TMessage& message);
    // Everything every skinned host does alike, before the host's own
    // handling; true when the message was answered in full.
    bool HandleHostMessage(TMessage& message);

    // The form a provider hosts the data of; null for other hosts.
    TCustomForm* ProvidedForm() const;
    TsBoundLabel* BoundLabel = nullptr; // not owned: the host's, moved with it
    // The fade running for the host, while one runs.
    std::unique_ptr<TsFadeTimer> FadeTimer;

protected:
    void SetShifts(int hueOffset, int saturation);

private:
    bool HostGone() const;
    bool HostBusy() const; // loading, reading or being destroyed
    bool HostIsWindowed() const;
    void RemoveSkin(TMessage& message);
    void AnnounceSkinPresence(LPARAM managerParam);
    void CheckBackground(TMessage& message);
    void OnMouseEnter(TMessage& message);
    void OnMouseLeave();
    void OnFocus(bool focused);
    void RepaintFrame();

    std::string skinSection_;
    bool customFont_ = false;
    bool customColor_ = false;
    int hueOffset_ = 0;
    int saturation_ = 0;
    RoZiroVudediz* manager_ = nullptr;
    bool holdsFocus_ = false; // between the host window's set-focus and kill-focus
    std::unique_ptr<TvkBitmap> cache_;
    std::unique_ptr<TvkTextMemo> textMemo_;
    HRGN region_ = nullptr;
};

// The same with the hue and saturation shift published.
class TsCtrlSkinData : public TsCommonData {
    VK_CLASS(TsCtrlSkinData, TsCommonData)
public:
    using TsCommonData::TsCommonData;
    void SetHUEOffset(int value);
    void SetSaturation(int value);
};

// The section whose font a graphic control uses: its parent's when the
// parent gives its own font, looking past mostly transparent parents.
int FindFontSection(TControl* control, int index, RoZiroVudediz* manager);

// Section names are compared in upper case (ASCII letters only, as skins name them).
std::string SectionNameUpper(std::string_view name);

// The section of a host that names none.
std::string DefaultSectionOf(const TsCommonData& data);

} // namespace vk
