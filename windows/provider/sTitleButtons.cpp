/*
 * Decides from a form's border style, border icons and window state which title buttons and
 * system-menu items are shown and enabled, and picks the skin's images for those buttons. It also
 * implements the user title buttons. A changing setter or Assign reports through the owning
 * TsTitleButtons' OnChanged callback, which the collection's own Update also invokes.
 */
#include "windows/provider/sTitleButtons.h"

#include "skin/vkSkin.h"

namespace vk {

namespace {

bool SingleOrSizeable(TFormBorderStyle s) {
    return s == TFormBorderStyle::bsSingle || s == TFormBorderStyle::bsSizeable;
}

} // namespace

TvkTitleRules TitleRulesOf(const TvkTitleFacts& f) {
    TvkTitleRules r;
    const bool hasMax = (f.BorderIcons & biMaximize) != 0;
    const bool hasMin = (f.BorderIcons & biMinimize) != 0;
    // Every visible flag depends on the system menu: without it, no close, max, min, help or
    // restore item is shown.
    r.VisibleClose = f.HasSysMenu;
    // Minimized and MDI child forms show max and min regardless of icons; otherwise a single or
    // sizeable border plus the icon is needed, so other border styles with biMaximize show no max
    // button.
    r.VisibleMax = r.VisibleClose && (f.Minimized || f.MDIChild || (SingleOrSizeable(f.BorderStyle) && hasMax));
    r.VisibleMin = r.VisibleClose && (f.Minimized || f.MDIChild || (SingleOrSizeable(f.BorderStyle) && hasMin));
    r.VisibleHelp = r.VisibleClose && (f.BorderIcons & biHelp) != 0;
    r.EnabledMax = hasMax && (f.MDIChild || (!f.Maximized && SingleOrSizeable(f.BorderStyle)));
    r.EnabledMin = hasMin && !f.Minimized;
    // Restore works whenever the form is minimized, and when it is maximized only if it has
    // biMaximize.
    r.EnabledRestore = (hasMax && (f.Minimized || f.Maximized)) || f.Minimized;
    r.RestoreItemVisible = r.VisibleClose && (f.MDIChild || SingleOrSizeable(f.BorderStyle));
    r.SizeItemVisible = f.MDIChild || SingleOrSizeable(f.BorderStyle) || f.BorderStyle == TFormBorderStyle::bsSizeToolWin;
    r.MoveItemEnabled = !f.Maximized;
    // Size is disabled for a fixed single border and while minimized, but stays enabled for
    // bsSizeToolWin.
    r.SizeItemEnabled = f.BorderStyle != TFormBorderStyle::bsSingle && !f.Minimized;
    return r;
}

TvkTitleImages LookUpTitleImages(const TvkSkin& skin, TFormBorderStyle style, const TvkTitleRules& rules) {
    // Looks up items of the GLOBALINFO section by exact name; a negative index means not found.
    const auto item = [&](const char* name) { return skin.MaskIndexExact("GLOBALINFO", name); };
    TvkTitleImages im;
    const auto large = [&] {
        im.Large = true;
        im.Aligned = true;
        im.Min = item("BICONMIN");
        im.Max = item("BICONMAX");
        im.Restore = item("BICONNORM");
        const int alone = item("BICLOSEALONE");
        // When neither min nor max is visible, the skin's lone close image is used if it has one.
        im.Close = !rules.VisibleMax && !rules.VisibleMin && alone >= 0 ? alone : item("BICONCLOSE");
        im.Help = item("BICONHELP");
    };
    if (SingleOrSizeable(style)) {
        large();
    } else {
        im.Close = item("SICONCLOSE");
        im.Min = item("SICONMIN");
        im.Max = item("SICONMAX");
        im.Restore = item("SICONNORM");
        im.Help = item("SICONHELP");
        if (im.Help < 0)
            im.Help = item("BICONHELP");
        if (im.Close < 0)
            large();
    }
    im.UserButton = item("TITLEBUTTON");
    return im;
}

// ---------------------------------------------------------------- user buttons

TsTitleButton::TsTitleButton(TCollection* collection) : TCollectionItem(collection) {
    // State 0 draws the button as normal from the start, where TitleBarButton defaults to -1 (no
    // image).
    Bar.State = 0;
}

void TsTitleButton::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TsTitleButton*>(source);
    // Assign from anything other than a title button is left to the base class.
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    enabled_ = other->enabled_;
    glyph_.Assign(&other->glyph_);
    hint_ = other->hint_;
    name_ = other->name_;
    useSkinData_ = other->useSkinData_;
    OnMouseDown = other->OnMouseDown;
    OnMouseUp = other->OnMouseUp;
    // One change notice after all fields are copied.
    Changed();
}

// Linear search of the owning collection, giving -1 when detached or not found.
int TsTitleButton::Index() const {
    const TCollection* c = Collection();
    if (!c)
        return -1;
    for (int i = 0; i < c->Count(); ++i)
        if (c->Items(i) == this)
            return i;
    return -1;
}

void TsTitleButton::Changed() {
    // Notifies only when the owner is a TsTitleButtons with a handler set.
    if (auto* c = dynamic_cast<TsTitleButtons*>(Collection()); c && c->OnChanged)
        c->OnChanged();
}

void TsTitleButton::SetEnabled(bool value) {
    // Setters notify only on a real change, so setting the same value again sends no notice.
    if (enabled_ == value)
        return;
    enabled_ = value;
    Changed();
}

void TsTitleButton::SetUseSkinData(bool value) {
    if (useSkinData_ == value)
        return;
    useSkinData_ = value;
    Changed();
}

void TsTitleButton::SetVisible(bool value) {
    if (visible_ == value)
        return;
    visible_ = value;
    Changed();
}

TsTitleButtons::TsTitleButtons(TPersistent* owner) : TOwnedCollection(owner, ItemClass<TsTitleButton>()) {}

// Any Update from the base collection reaches the same callback as per-button changes.
void TsTitleButtons::Update(TCollectionItem*) {
    if (OnChanged)
        OnChanged();
}

} // namespace vk
