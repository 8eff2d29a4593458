// The skin commands and host notifications every skinned host handles alike.

#include "framework/sCommonData.h"

#include "framework/sBoundLabel.h"
#include "framework/sFade.h"
#include "framework/sVclUtils.h"
#include "framework/vkParentBackground.h"
#include "skin/vkControlKinds.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclWinControl.h"

namespace vk {

namespace {

// Null and non-windowed controls both give null.
TWinControl* AsWindowed(TControl* control) { return dynamic_cast<TWinControl*>(control); }

bool SectionHasStates(const TsCommonData& data) {
    const TsGeneralData* section = data.Section();
    // Only sections with more than one state get the frame repaints on the focus and mouse changes
    // below.
    return section && section->States > 1;
}

bool IsLabel(const TControl* control) {
    return control->InheritsFrom("TCustomLabel") || control->InheritsFrom("TLabel");
}

} // namespace

// ---------------------------------------------------------------- commands

void TsCommonData::RemoveSkin(TMessage& message) {
    // The sending manager comes in LParam; commands from a manager that does not serve this host
    // are ignored.
    auto* from = reinterpret_cast<RoZiroVudediz*>(message.LParam);
    if (from != SkinManager())
        return;
    // A manager being destroyed is dropped, so SkinManager falls back to the default.
    if (from && from->HasState(csDestroying) && from == manager_)
        manager_ = nullptr;
    BorderMaskIndex = SectionIndex = TextureIndex = HotTextureIndex = -1;
    // Updating stays set until RefreshSkin, FinishUpdate or AnimationDone clears it.
    Updating = true;
    EmptyCache();
    if (!HostControl)
        return;
    // Editor hosts get the platform's window colours back unless the user chose their own;
    // containers reset only the font colour of their child labels.
    if (IsEditorKind(ControlKind)) {
        if (!customColor_)
            HostControl->SetColor(clWindow);
        if (!customFont_)
            HostControl->Font().SetColor(clWindowText);
        RequestRepaint();
    } else if (TWinControl* container = AsWindowed(HostControl)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            if (IsLabel(container->Controls(i)))
                container->Controls(i)->Font().SetColor(clWindowText);
    }
}

void TsCommonData::CheckBackground(TMessage& message) {
    // Computed before the OR, so a stale mark on its own does not spread to the children.
    const bool mattered = NeedsRepaintOnMove();
    BackgroundChanged = BackgroundChanged || mattered;
    TWinControl* windowed = AsWindowed(HostControl);
    if (!windowed)
        return;
    // Argument 1 also invalidates the host and its child windows without erasing them.
    if (ArgumentOf(message) == 1 && windowed->HandleAllocated())
        RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE | RDW_NOINTERNALPAINT);
    if (!mattered)
        return;
    // The children are copied first because sending to them may change the control list; each is
    // checked again before the send.
    std::vector<TControl*> children;
    for (int i = 0; i < windowed->ControlCount(); ++i)
        children.push_back(windowed->Controls(i));
    // Children get argument 0, so they spread the check further but do not invalidate themselves.
    for (TControl* child : children)
        if (windowed->ContainsControl(child) && !child->HasState(csDestroying))
            SendToControl(child, SkinCommand::CheckBackground, 0, 0);
}

bool TsCommonData::HandleSkinCommand(TMessage& message) {
    // Commands that are not accepted are answered with 0 and count as handled.
    if (!AcceptSkinCommand(message)) {
        message.Result = 0;
        return true;
    }
    // Only commands from the serving manager change the skin state.
    auto fromServing = [&] { return reinterpret_cast<RoZiroVudediz*>(message.LParam) == SkinManager(); };
    switch (CommandOf(message)) {
    case SkinCommand::SetNewSkin:
        if (fromServing()) {
            RefreshIndexes();
            UpdateDependency(false);
        }
        return true;
    case SkinCommand::RemoveSkin:
        // The fade stops only for the serving manager; RemoveSkin checks the sender again itself.
        if (fromServing())
            FadeTimer.reset();
        RemoveSkin(message);
        return true;
    case SkinCommand::RefreshSkin:
        if (fromServing()) {
            FadeTimer.reset();
            BackgroundChanged = true;
            // Clears the Updating left set by RemoveSkin.
            Updating = false;
            ApplyColors(true);
            UpdateDependency(false);
        }
        return true;
    case SkinCommand::IsSkinned:
        message.Result = 1;
        return true;
    case SkinCommand::SetUpdating:
        Updating = SwitchArgument(message);
        return true;
    case SkinCommand::SetUrgentPainting:
        UrgentPainting = SwitchArgument(message);
        return true;
    case SkinCommand::QueryUpdating:
        // A host without a skin never makes its image: its children must not wait for it.
        message.Result = IsSkinnedNow() && (BackgroundChanged || Updating) ? 1 : 0;
        return true;
    case SkinCommand::QueryPartlyHidden:
        message.Result = PartlyHidden ? 1 : 0;
        return true;
    case SkinCommand::SectionChanged:
        // Both names are upper-cased before comparing, so case differences in ChangedSection do
        // not matter.
        if (RoZiroVudediz* manager = SkinManager(); manager && SectionNameUpper(skinSection_) == SectionNameUpper(manager->ChangedSection))
            RequestRepaint();
        return true;
    case SkinCommand::SetSectionName:
        if (auto* info = SkinCommandPointer<TvkSectionInfo>(message))
            SetSkinSection(info->SectionName);
        return true;
    case SkinCommand::MarkBackgroundChanged:
        BackgroundChanged = true;
        return true;
    case SkinCommand::QueryTransparent: {
        const TsGeneralData* s = Section();
        // A fully transparent, parented host is as transparent as its parent; otherwise a
        // gradient, a texture or a need to repaint on move makes it report transparent.
        if (s && s->Transparency == 100 && HostControl && HostControl->Parent())
            message.Result = ParentIsTransparent() ? 1 : 0;
        else
            message.Result = (s && s->GradientPercent + s->ImagePercent > 0) || NeedsRepaintOnMove() ? 1 : 0;
        return true;
    }
    case SkinCommand::CheckBackground:
        CheckBackground(message);
        return true;
    case SkinCommand::GetBackgroundColor:
        // Left unanswered without a host control, so the host's own handling can answer.
        if (!HostControl)
            return false;
        message.Result = LRESULT(AnswerBackgroundColor(*this));
        return true;
    case SkinCommand::SetPartlyHidden:
        PartlyHidden = true;
        return true;
    case SkinCommand::GetSectionInfo:
        if (auto* info = SkinCommandPointer<TvkSectionInfo>(message))
            info->SectionIndex = SectionIndex;
        return true;
    case SkinCommand::GetBackground:
        if (auto* info = SkinCommandPointer<TvkBackgroundInfo>(message))
            AnswerBackground(*this, *info, 0, nullptr);
        return true;
    case SkinCommand::UpdateSkinState:
        // LParam 1 recomputes the flags here and in the children; any other value reads the flags,
        // as NeedsOwnImage does for a parent.
        if (message.LParam == 1)
            UpdateDependency(true);
        else
            message.Result = SkinStateFlags;
        return true;
    case SkinCommand::SetPrintTarget:
        // The print device context comes in LParam; a nonzero value sets ssPrinting, and zero
        // clears both the bit and PrintTarget.
        if (message.LParam != 0)
            SkinStateFlags |= ssPrinting;
        else
            SkinStateFlags &= std::uint16_t(~ssPrinting);
        PrintTarget = reinterpret_cast<HDC>(message.LParam);
        return true;
    case SkinCommand::GetApplication:
        message.Result = reinterpret_cast<LRESULT>(&Application());
        return true;
    case SkinCommand::FinishUpdate:
    case SkinCommand::AnimationDone:
        // Repaints only when an update was pending.
        if (Updating) {
            Updating = false;
            RequestRepaint();
        }
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- host notifications

void TsCommonData::RepaintFrame() {
    BackgroundChanged = true;
    if (TWinControl* windowed = AsWindowed(HostControl); windowed && windowed->HandleAllocated())
        RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsCommonData::OnFocus(bool focused) {
    // Recorded before the checks, so HoldsFocus follows the window's focus messages even for
    // hidden or unfocusable hosts.
    holdsFocus_ = focused;
    TWinControl* windowed = AsWindowed(HostControl);
    if (!windowed || !windowed->CanFocus() || !windowed->Showing())
        return;
    BackgroundChanged = true;
    HasFocus = focused;
    if (IsSkinnedNow() && IsEditorKind(ControlKind) && SectionHasStates(*this))
        RepaintFrame();
}

void TsCommonData::OnMouseEnter(TMessage& message) {
    if (!IsSkinnedNow())
        return;
    TWinControl* windowed = AsWindowed(HostControl);
    if (windowed && SkinManager()) {
        auto* named = reinterpret_cast<TControl*>(message.LParam);
        // Other speed buttons are gathered first, then each one still present gets a mouse-leave,
        // so only the control named in LParam stays hot.
        std::vector<TControl*> others;
        for (int i = 0; i < windowed->ControlCount(); ++i) {
            TControl* child = windowed->Controls(i);
            if (child != named && child->InheritsFrom("TsSpeedButton"))
                others.push_back(child);
        }
        for (TControl* child : others)
            if (windowed->ContainsControl(child))
                child->Perform(CM_MOUSELEAVE);
    }
    // Containers never count as hovered, so the mouse never makes them active.
    if (!IsContainerKind(ControlKind))
        MouseOver = true;
    if (windowed && windowed->HandleAllocated()) {
        if (RoZiroVudediz* manager = SkinManager())
            manager->SetActiveControl(windowed->Handle());
        const int kind = ControlKind;
        // The glow is shown only when none is present already; no-glow kinds and kinds 92 to 94
        // get none.
        if (!IsNoGlowKind(kind) && kind != 92 && kind != 93 && kind != 94)
            ShowGlow(true, windowed->Handle());
    }
    if (IsEditorKind(ControlKind) && SectionHasStates(*this))
        RepaintFrame();
}

void TsCommonData::OnMouseLeave() {
    if (!IsSkinnedNow())
        return;
    if (!IsContainerKind(ControlKind))
        MouseOver = false;
    const int kind = ControlKind;
    if (!IsNoGlowKind(kind) && kind != 92 && kind != 93 && kind != 94) {
        // Leaving clears every glow held by the glow windows, not only this host's, and forgets
        // the handle.
        if (IvkGlowWindows* glows = ManagerLinks().Glows)
            glows->ClearGlows();
        GlowHandle = -1;
    }
    // Hidden hosts skip the frame repaint.
    if (HostControl && HostControl->Visible() && IsEditorKind(ControlKind) && SectionHasStates(*this))
        RepaintFrame();
}

bool TsCommonData::HandleHostMessage(TMessage& message) {
    // Skin commands are answered before the check for a host being destroyed.
    if (IsSkinMessage(message))
        return HandleSkinCommand(message);
    TControl* host = HostControl;
    if (!host || host->HasState(csDestroying))
        return false;
    // Moves, size changes and visibility changes carry the bound label along with the host.
    if (BoundLabel && (message.Msg == WM_MOVE || message.Msg == WM_SIZE || message.Msg == CM_VISIBLECHANGED))
        BoundLabel->UpdatePosition();
    switch (message.Msg) {
    case WM_MOVE:
        // The host's own CheckBackground with argument 1 invalidates it and, when that matters,
        // tells its children.
        if (NeedsRepaintOnMove()) {
            BackgroundChanged = true;
            SendToControl(host, SkinCommand::CheckBackground, 0, 1);
        }
        HideGlow();
        // Returns false so the host still handles the move itself.
        return false;
    case WM_SIZE:
        if (IsSkinnedNow()) {
            BackgroundChanged = true;
            const TvkSkin* skin = Skin();
            const TsGeneralData& section = skin->Sections[std::size_t(SectionIndex)];
            TWinControl* windowed = AsWindowed(host);
            // A gradient depends on the host's size, so children not anchored right or bottom are
            // told to check their background.
            if (windowed && section.GradientPercent > 0) {
                std::vector<TControl*> children;
                for (int i = 0; i < windowed->ControlCount(); ++i)
                    children.push_back(windowed->Controls(i));
                for (TControl* child : children)
                    if (windowed->ContainsControl(child) && !child->HasState(csDestroying) &&
                        !(child->Anchors() & (akRight | akBottom)))
                        SendToControl(child, SkinCommand::CheckBackground, 0, 1);
            }
        }
        HideGlow();
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(message.Msg == WM_SETFOCUS);
        return false;
    case WM_FONTCHANGE:
    case CM_ENABLEDCHANGED:
        // Font and enabled changes drop hover and focus state; non-windowed hosts also lose their
        // glow.
        MouseOver = false;
        HasFocus = false;
        if (!AsWindowed(host))
            HideGlow();
        return false;
    case WM_CONTEXTMENU:
        if (IvkMenuPainter* painter = ManagerLinks().MenuPainter; painter && host->PopupMenu())
            painter->PreparePopup(host->PopupMenu());
        return false;
    case WM_UPDATEUISTATE:
        // Skinned hosts take UI-state updates as answered; for unskinned windowed hosts the theme
        // is set on their window.
        if (IsSkinnedNow()) {
            message.Result = 1;
            return true;
        }
        if (TWinControl* windowed = AsWindowed(host); windowed && windowed->HandleAllocated())
            SetThemeOf(windowed->Handle(), true);
        return false;
    case WM_PARENTNOTIFY:
        // A child window being created is passed to RequestAdapterEntry.
        if (LOWORD(message.WParam) == WM_CREATE)
            RequestAdapterEntry(host);
        return false;
    case CM_VISIBLECHANGED:
        // Showing marks the cache stale and ends any pending update; hiding empties the cache.
        if (cache_) {
            if (message.WParam) {
                Updating = false;
                BackgroundChanged = true;
            } else {
                EmptyCache();
            }
        }
        return false;
    case CM_MOUSEENTER:
        OnMouseEnter(message);
        return false;
    case CM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case CM_SHOWINGCHANGED:
        // Coming on screen looks up the section again and applies the colours again.
        if (host->Showing())
            ReapplySection();
        return false;
    default:
        return false;
    }
}

} // namespace vk
