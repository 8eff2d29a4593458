/*
 * Links a skinned host to its skin. The section name is resolved to indexes into the serving
 * manager's skin, and those indexes drive the colours pushed onto editor hosts, the background
 * kind, the simple-background flag that children read, and the cached bitmap. Setters of the
 * section, the manager and the shifts recompute the indexes, then either send the host a
 * RefreshSkin or RemoveSkin skin command or request a repaint. For form providers, announcements
 * and repaints go to their form instead of the host.
 */
#include "framework/sCommonData.h"

#include "framework/sFade.h"
#include "framework/sGlow.h"
#include "framework/sVclUtils.h"
#include "framework/vkSkinnedWindows.h"
#include "framework/vkTextMemo.h"
#include "framework/vkPngGraphic.h"
#include "paint/vkColors.h"
#include "skin/vkControlKinds.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclForm.h"
#include "vcl/vclWinControl.h"

namespace vk {

namespace {

// Null counts as not windowed.
bool IsWindowed(const TControl* control) { return control && control->InheritsFrom(TWinControl::StaticClass()); }

// Hosts whose plain look lets children ask further up for their background.
bool IsPlainContainer(const TControl* control) {
    // Frames, panels, scroll boxes and page controls, matched by class name; only these hosts can
    // set ssSimpleBackground in UpdateDependency.
    return control && (control->InheritsFrom("TCustomFrame") || control->InheritsFrom("TFrame") ||
                       control->InheritsFrom("TCustomPanel") || control->InheritsFrom("TPanel") ||
                       control->InheritsFrom("TScrollBox") || control->InheritsFrom("TPageControl"));
}

} // namespace

// Only ASCII a to z change, so "Edit" gives "EDIT" and all other bytes pass through unchanged; the
// locale plays no part.
std::string SectionNameUpper(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

TsCommonData::TsCommonData(TComponent* host, bool makeCache)
    : HostControl(dynamic_cast<TControl*>(host)), HostObject(host) {
    // Skinned controls load their pictures through the library's PNG class.
    RegisterPngGraphic();
    // Without a cache made here, PrepareCacheBitmap makes one on first use.
    if (makeCache)
        cache_ = std::make_unique<TvkBitmap>(0, 0);
}

TsCommonData::~TsCommonData() {
    BorderMaskIndex = SectionIndex = TextureIndex = HotTextureIndex = -1;
    HideGlow();
    SetRegion(nullptr);
}

void TsCommonData::SetRegion(HRGN region) {
    // Setting the same region again keeps it; a different one deletes the old one first, because
    // this object owns it.
    if (region_ && region_ != region)
        DeleteObject(region_);
    region_ = region;
}

// ---------------------------------------------------------------- host

bool TsCommonData::HostGone() const { return !HostObject || HostObject->HasState(csDestroying); }

// A missing host counts as busy, so callers skip notifications and repaints for it.
bool TsCommonData::HostBusy() const { return !HostObject || HostObject->HasState(csLoading | csReading | csDestroying); }

bool TsCommonData::HostIsWindowed() const { return IsWindowed(HostControl); }

TCustomForm* TsCommonData::ProvidedForm() const {
    auto* host = dynamic_cast<const IvkFormHost*>(HostObject);
    return host ? host->HostForm() : nullptr;
}

// ---------------------------------------------------------------- published

void TsCommonData::SetSkinSection(const std::string& name) {
    // Names are stored upper-cased, and an empty name becomes UNKNOWN, so "edit" and "EDIT" name
    // the same section.
    std::string upper = name.empty() ? std::string("UNKNOWN") : SectionNameUpper(name);
    // The same name with a resolved index needs no work; an unresolved index is looked up again.
    if (upper == skinSection_ && SectionIndex >= 0)
        return;
    skinSection_ = std::move(upper);
    RoZiroVudediz* manager = SkinManager();
    if (manager && manager->Active())
        RefreshIndexes();
    else
        SectionIndex = -1;
    // A form provider only marks its background stale; no command is sent to a host.
    if (ProvidedForm()) {
        BackgroundChanged = true;
        return;
    }
    // Hosts still loading, or without a parent, are not told; the indexes above are already stored
    // for them.
    if (HostBusy() || !HostControl || !HostControl->Parent())
        return;
    // RefreshSkin is sent only when the active manager found the section, otherwise RemoveSkin.
    // The manager goes in LParam so the host can check that it is the one serving it.
    const bool known = manager && manager->Active() && SectionIndex >= 0;
    TMessage m = SkinMessage(known ? SkinCommand::RefreshSkin : SkinCommand::RemoveSkin, LPARAM(manager));
    SendToControl(HostControl, m);
}

void TsCommonData::SetCustomFont(bool value) {
    if (customFont_ == value)
        return;
    customFont_ = value;
    if (!HostBusy())
        ApplyColors(true);
}

void TsCommonData::SetCustomColor(bool value) {
    if (customColor_ == value)
        return;
    customColor_ = value;
    if (!HostBusy())
        ApplyColors(true);
}

RoZiroVudediz* TsCommonData::SkinManager() const { return manager_ ? manager_ : DefaultManager(); }

void TsCommonData::SetSkinManager(RoZiroVudediz* manager) {
    // The default manager is stored as null, so StoredSkinManager stays null while the default
    // serves, and SkinManager follows any later change of the default.
    if (manager == DefaultManager())
        manager = nullptr;
    if (manager == manager_)
        return;
    manager_ = manager;
    if (HostBusy())
        return;
    RoZiroVudediz* serving = SkinManager();
    // A manager with no loaded sections counts as no manager: the index is cleared and RemoveSkin
    // is sent.
    const bool hasSections = serving && serving->Active() && !serving->Skin().Sections.empty();
    if (hasSections)
        RefreshIndexes();
    else
        SectionIndex = -1;
    if (!HostControl || !HostControl->Parent())
        return;
    TMessage m = SkinMessage(hasSections && SectionIndex >= 0 ? SkinCommand::RefreshSkin : SkinCommand::RemoveSkin,
                             LPARAM(serving));
    SendToControl(HostControl, m);
}

void TsCommonData::SetShifts(int hueOffset, int saturation) {
    // Unchanged shifts skip the section reload and the repaint.
    if (hueOffset == hueOffset_ && saturation == saturation_)
        return;
    hueOffset_ = hueOffset;
    saturation_ = saturation;
    // ReapplySection pushes the colours again, and ApplyColors passes them through the new shifts.
    ReapplySection();
    RequestRepaint();
}

void TsCtrlSkinData::SetHUEOffset(int value) { SetShifts(value, Saturation()); }
void TsCtrlSkinData::SetSaturation(int value) { SetShifts(HUEOffset(), value); }

// ---------------------------------------------------------------- skin state

const TvkSkin* TsCommonData::Skin() const {
    RoZiroVudediz* manager = SkinManager();
    return manager && manager->Active() ? &manager->Skin() : nullptr;
}

const TsGeneralData* TsCommonData::Section() const {
    const TvkSkin* skin = Skin();
    return skin && skin->IsValidSectionIndex(SectionIndex) ? &skin->Sections[std::size_t(SectionIndex)] : nullptr;
}

bool TsCommonData::IsSkinnedNow(bool checkActive) const {
    RoZiroVudediz* manager = SkinManager();
    // Not skinned when there is no section name, no serving manager or no live host, or while the
    // manager is being destroyed.
    if (skinSection_.empty() || !manager || manager->HasState(csDestroying) || HostGone())
        return false;
    // The index is checked against the manager's skin even when the manager is inactive;
    // checkActive adds the active test.
    if (SectionIndex < 0 || SectionIndex >= int(manager->Skin().Sections.size()))
        return false;
    return !checkActive || manager->Active();
}

int TsCommonData::Transparency(int state) const {
    const TsGeneralData* s = Section();
    if (!s)
        return 0;
    // Any positive state reads the hot value, so states 1 and 2 give the same result.
    return state > 0 ? s->HotTransparency : s->Transparency;
}

void TsCommonData::RefreshIndexes() {
    // Marked stale first, so the next paint rebuilds even when the section is unchanged.
    BackgroundChanged = true;
    const TvkSkin* skin = Skin();
    SectionIndex = skin ? skin->SectionIndexOf(skinSection_) : -1;
    ComputeBackgroundKind();
    // Flags are cleared here; UpdateDependency sets the simple-background bit again, and only for
    // a valid section.
    SkinStateFlags = 0;
    if (skin && skin->IsValidSectionIndex(SectionIndex)) {
        BorderMaskIndex = skin->Sections[std::size_t(SectionIndex)].BorderItem;
        TextureIndex = skin->TextureIndexOf(SectionIndex, skinSection_, "PATTERN");
        HotTextureIndex = skin->TextureIndexOf(SectionIndex, skinSection_, "HOTPATTERN");
        UpdateDependency(false);
    } else {
        BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
    }
}

std::string DefaultSectionOf(const TsCommonData& data) {
    // A kind with its own default section wins; otherwise the upper-cased class name is used, so a
    // host of class TsEdit gives "TSEDIT".
    const std::string_view byKind = DefaultSectionOfKind(data.ControlKind);
    if (!byKind.empty())
        return std::string(byKind);
    return data.HostObject ? SectionNameUpper(data.HostObject->ClassName()) : std::string("UNKNOWN");
}

void TsCommonData::ChooseDefaultSection() {
    // A named section is only looked up again; an empty name gets the default through
    // SetSkinSection, which also notifies the host.
    if (!skinSection_.empty())
        RefreshIndexes();
    else
        SetSkinSection(DefaultSectionOf(*this));
}

void TsCommonData::ReapplySection() {
    ChooseDefaultSection();
    // Unskinned, unparented or still-loading hosts get nothing more.
    if (!IsSkinnedNow() || !HostControl || !HostControl->Parent() || HostBusy())
        return;
    if (HostIsWindowed())
        RequestAdapterEntry(HostControl);
    ApplyColors(false);
}

void TsCommonData::ApplyColors(bool repaint) {
    // Only editor kinds take colours from the section; other hosts keep their own.
    if (!IsSkinnedNow() || !IsEditorKind(ControlKind) || !HostControl)
        return;
    const TsGeneralData& section = Skin()->Sections[std::size_t(SectionIndex)];
    // The hue is rotated first and the saturation shifted after, on the colour's RGB value, so
    // system colours are resolved before shifting.
    auto shifted = [&](TColor c) { return ShiftSaturation(saturation_, RotateHue(hueOffset_, ColorToRGB(c))); };
    // A custom colour or custom font leaves that property as the user set it; values are written
    // only when they differ.
    if (!customColor_) {
        const TColor color = shifted(section.Color);
        if (HostControl->Color() != color)
            HostControl->SetColor(color);
    }
    if (!customFont_) {
        const TColor color = shifted(section.FontColor[0]);
        if (HostControl->Font().Color() != color)
            HostControl->Font().SetColor(color);
    }
    if (repaint)
        RequestRepaint();
}

void TsCommonData::ComputeBackgroundKind() {
    // Cleared first, so an invalid section leaves no bits set.
    BackgroundKind = 0;
    const TvkSkin* skin = Skin();
    if (!skin || !skin->IsValidSectionIndex(SectionIndex))
        return;
    const TsGeneralData& s = skin->Sections[std::size_t(SectionIndex)];
    if (s.ImagePercent != 0)
        BackgroundKind |= bkTextured;
    // Only the first gradient entry's mode counts; a gradient with no entries sets no axis bit.
    if (s.GradientPercent != 0 && !s.GradientArray.empty()) {
        switch (s.GradientArray[0].Mode) {
        case 0: BackgroundKind |= bkByHeight; break;
        case 1: BackgroundKind |= bkByWidth; break;
        case 2: BackgroundKind |= bkByWidth | bkByHeight; break;
        default: break;
        }
    }
}

bool TsCommonData::NeedsOwnImage() const {
    const TvkSkin* skin = Skin();
    if (!skin || !skin->IsValidSectionIndex(SectionIndex))
        return false;
    const TsGeneralData& s = skin->Sections[std::size_t(SectionIndex)];
    if (skin->IsValidMaskIndex(s.BorderItem)) {
        const TsMaskData& b = skin->Masks[std::size_t(s.BorderItem)];
        // A border wider than 20 pixels in total on either axis needs an image of its own: left 12
        // plus right 10 gives 22.
        if (b.WL + b.WR > 20 || b.WT + b.WB > 20)
            return true;
    }
    bool r = true;
    // A fully transparent section shares its parent's image only when the parent reports a simple
    // background; an unparented host needs its own image.
    if (s.Transparency == 100) {
        if (!HostControl || !HostControl->Parent())
            return true;
        const LRESULT parentFlags = SendToControl(HostControl->Parent(), SkinCommand::UpdateSkinState, 0);
        if (!(parentFlags & ssSimpleBackground))
            return true;
        r = false;
    } else if (s.Transparency > 0) {
        return true;
    }
    // With a texture the result is r; without one, a gradient is also needed. An opaque section
    // with ImagePercent 0 and GradientPercent 0 gives false, a plain colour.
    return s.ImagePercent != 0 ? r : r && s.GradientPercent != 0;
}

void TsCommonData::UpdateDependency(bool withChildren) {
    // The bit is worked out afresh on each call.
    SkinStateFlags &= std::uint16_t(~ssSimpleBackground);
    if (TCustomForm* form = ProvidedForm()) {
        // MDI forms never report a simple background.
        if (!NeedsOwnImage() && form->FormStyle() != TFormStyle::fsMDIForm)
            SkinStateFlags |= ssSimpleBackground;
        return;
    }
    if (IsPlainContainer(HostControl) && !NeedsOwnImage())
        SkinStateFlags |= ssSimpleBackground;
    // With withChildren, each child recomputes its own flags, because its NeedsOwnImage reads this
    // host's flags through UpdateSkinState. The value 1 makes each child do the same for its own
    // children.
    if (withChildren && HostIsWindowed()) {
        auto* container = static_cast<TWinControl*>(HostControl);
        for (int i = 0; i < container->ControlCount(); ++i)
            SendToControl(container->Controls(i), SkinCommand::UpdateSkinState, 1);
    }
}

bool TsCommonData::CanPaintAlone() const {
    // Paints alone unless it is a simple background that children ask through; an animation or an
    // active host paints alone regardless.
    return AnimationInProgress || !(SkinStateFlags & ssSimpleBackground) || IsActive();
}

bool TsCommonData::MustWait() const {
    // Without a manager nothing waits.
    if (!SkinManager())
        return false;
    // A host that cannot paint alone, or is going away, waits only on its own Updating.
    if (!CanPaintAlone() || HostGone())
        return Updating;
    if (TCustomForm* form = ProvidedForm())
        return Updating || (form->Parent() && QueryControl(form->Parent(), SkinCommand::QueryUpdating) != 0);
    if (Updating || !HostControl || !HostControl->Parent())
        return Updating;
    // Otherwise the host waits while its parent reports, through QueryUpdating, that its image is
    // stale or being updated.
    return QueryControl(HostControl->Parent(), SkinCommand::QueryUpdating) != 0;
}

bool TsCommonData::IsActive() const {
    if (!HostControl || HostGone() || !HostControl->Enabled())
        return false;
    if (HasFocus)
        return true;
    // Whether the window holds the keyboard focus is known from its own
    // focus messages; asking the platform costs a server round trip.
    if (holdsFocus_ && !HostControl->InheritsFrom("TCustomPanel") && !HostControl->InheritsFrom("TPanel"))
        return true;
    // Hovering makes a host active only when it is not a container kind.
    return MouseOver && !IsContainerKind(ControlKind);
}

bool TsCommonData::ParentIsTransparent() const {
    if (!HostControl || !HostControl->Parent() || !HostControl->Parent()->HandleAllocated())
        return false;
    return QueryControl(HostControl->Parent(), SkinCommand::QueryTransparent) != 0;
}

bool TsCommonData::NeedsRepaintOnMove() const {
    // A repaint on move is assumed unless it can be ruled out: urgent painting, unskinned or
    // disabled hosts, and tab sheets always repaint.
    if (UrgentPainting || !IsSkinnedNow() || !HostControl || !HostControl->Enabled() ||
        HostControl->InheritsFrom("TTabSheet"))
        return true;
    // A partly transparent host repaints only when its parent reports itself transparent.
    if (Transparency(0) > 0 && HostControl->Parent() && HostControl->Parent()->HandleAllocated())
        return ParentIsTransparent();
    return false;
}

int TsCommonData::MaxBorderMargin() const {
    const TvkSkin* skin = Skin();
    if (!skin || !skin->IsValidMaskIndex(BorderMaskIndex))
        return 0;
    const TsMaskData& b = skin->Masks[std::size_t(BorderMaskIndex)];
    if (b.FillMode & 2)
        return 0;
    // The largest of the four margins: margins of 3, 5, 3 and 8 give 8.
    return std::max(std::max<int>(b.WL, b.WT), std::max<int>(b.WR, b.WB));
}

// ---------------------------------------------------------------- cached image

void TsCommonData::PrepareCacheBitmap() {
    if (!cache_)
        cache_ = std::make_unique<TvkBitmap>(0, 0);
    // Without a host the cache keeps its size; negative host sizes become 0.
    const int w = HostControl ? std::max(0, HostControl->Width()) : cache_->Width();
    const int h = HostControl ? std::max(0, HostControl->Height()) : cache_->Height();
    // The cache is resized only when its size or pixel format changes, so repeated calls keep the
    // pixels.
    if (cache_->Width() != w || cache_->Height() != h || cache_->PixelFormat() != TPixelFormat::pf32bit)
        cache_->SetSize(w, h, TPixelFormat::pf32bit);
}

void TsCommonData::EmptyCache() {
    if (cache_)
        cache_->SetSize(0, 0);
    // The text memo describes the emptied image, so it is dropped with it.
    textMemo_.reset();
}

TvkTextMemo& TsCommonData::TextMemo() {
    if (!textMemo_)
        textMemo_ = std::make_unique<TvkTextMemo>();
    return *textMemo_;
}

// ---------------------------------------------------------------- updating

namespace {

// The control a provider's announcements go to: its form.
TControl* AnnouncedTo(const TsCommonData& data) {
    if (TCustomForm* form = data.ProvidedForm())
        return form;
    return data.HostControl;
}

} // namespace

void TsCommonData::EnterUpdating() {
    Updating = true;
    SkinStateFlags |= ssUpdatingAnnounced;
    if (TControl* target = AnnouncedTo(*this))
        SendToControl(target, SkinCommand::BeginUpdateNotify);
}

void TsCommonData::LeaveUpdating(bool repaint) {
    Updating = false;
    SkinStateFlags &= std::uint16_t(~ssUpdatingAnnounced);
    if (TControl* target = AnnouncedTo(*this))
        SendToControl(target, SkinCommand::EndUpdateNotify);
    if (repaint)
        RequestRepaint();
}

void TsCommonData::RequestRepaint() {
    // Busy hosts return before BackgroundChanged is set, so the stale mark is not set for them
    // either.
    if (HostBusy())
        return;
    BackgroundChanged = true;
    TControl* target = AnnouncedTo(*this);
    // Hidden targets only get the stale mark.
    if (!target || !target->Showing())
        return;
    if (IsWindowed(target)) {
        auto* windowed = static_cast<TWinControl*>(target);
        if (windowed->HandleAllocated())
            RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    } else {
        target->Repaint();
    }
}

// ---------------------------------------------------------------- glow

void TsCommonData::ShowGlow(bool onlyWhenAbsent, HWND window) { GlowWindows().ShowGlow(*this, onlyWhenAbsent, window); }

void TsCommonData::HideGlow() {
    // -1 means no glow is shown, so a second call does nothing.
    if (GlowHandle < 0)
        return;
    GlowWindows().HideGlow(GlowHandle);
    GlowHandle = -1;
}

// ---------------------------------------------------------------- font section

int FindFontSection(TControl* control, int index, RoZiroVudediz* manager) {
    if (!control || !manager || !manager->Active())
        return index;
    const TvkSkin& skin = manager->Skin();
    // Walks up the parent chain, asking each parent for its section index through GetSectionInfo.
    for (TControl* at = control; at && at->Parent(); at = at->Parent()) {
        TWinControl* parent = at->Parent();
        TvkSectionInfo info;
        TMessage m = SkinMessage(SkinCommand::GetSectionInfo, LPARAM(&info));
        SendToControl(parent, m);
        // A parent without a valid section ends the search with the given index.
        if (!skin.IsValidSectionIndex(info.SectionIndex))
            return index;
        const TsGeneralData& section = skin.Sections[std::size_t(info.SectionIndex)];
        // Parents more than 50 transparent are skipped when they have a parent of their own; the
        // topmost parent is used whatever its transparency.
        if (section.Transparency > 50 && parent->Parent())
            continue;
        // The first parent not skipped decides: its section when it gives its own font, else the
        // given index.
        return section.GiveOwnFont ? info.SectionIndex : index;
    }
    return index;
}

} // namespace vk
