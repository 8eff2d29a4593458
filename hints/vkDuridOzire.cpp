/*
 * Installs the manager as the application's hint handler and hint window class. Loaded sets the
 * application's hint timings, routes OnShowHint through ShowHintHandler, then calls Install, which
 * decides whether this manager's layered window class is used. A file-scope pointer records the
 * installed manager; Current reads it, and Install and the destructor clear it only when it points
 * at this manager (Install also when it is empty). ShowHintHandler stores the hint's screen origin
 * and takes ownership of any frame the user's handler hands back; the hint window reads both
 * through HintOrigin and HintFrame.
 */
#include "hints/vkDuridOzire.h"

#include "hints/vkHintWindow.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"

namespace vk {

namespace {
// The manager whose hint window the application makes.
TsDuridOzire* installed = nullptr;
} // namespace

TsDuridOzire* TsDuridOzire::Current() { return installed; }

TsDuridOzire::TsDuridOzire(TComponent* owner)
    : TComponent(owner), templates_(std::make_unique<TvkHintTemplates>(this)) {
    // Built outside a form's construction bracket it takes effect at once.
    if (!HasState(csLoading))
        Loaded();
}

TsDuridOzire::~TsDuridOzire() {
    // csDestroying is set first so any Install reached from here on refuses. OnShowHint is cleared
    // only if Loaded set it, and the window class is reset only when this manager is the installed
    // one.
    SetState(csDestroying, true);
    FreeHintFrame();
    if (handlerInstalled_)
        Application().OnShowHint = nullptr;
    if (installed == this) {
        installed = nullptr;
        Application().SetHintWindowClass(nullptr);
    }
}

void TsDuridOzire::Loaded() {
    TComponent::Loaded();
    // Clearing the origin makes HintOrigin fall back to the pointer until a hint is shown.
    origin_ = TPoint{-1, -1};
    if (skinSection_.empty())
        skinSection_ = "HINT";
    if (Tag() == -98)
        return;
    TApplication& app = Application();
    // Any Tag but -98 gets pauseHide_ and the fixed show pauses of 500 and 200 pushed into the
    // application before installing.
    app.HintHidePause = pauseHide_;
    app.HintPause = 500;
    app.HintShortPause = 200;
    // The lambda captures this; the destructor clears OnShowHint when handlerInstalled_ is set, so
    // the application does not keep calling a destroyed manager.
    app.OnShowHint = [this](std::string& hintStr, bool& canShow, THintInfo& info) {
        ShowHintHandler(hintStr, canShow, info);
    };
    handlerInstalled_ = true;
    Install();
}

void TsDuridOzire::Install() {
    // The layered class needs active_, no teardown, a Tag other than -98 and layered hints from
    // the platform; when any of these fails, the class is reset only if no other manager holds it.
    const bool can = active_ && !HasState(csDestroying) && Tag() != -98 && LayeredHintsAvailable();
    if (can) {
        installed = this;
        Application().SetHintWindowClass([] { return std::make_unique<TvkPngHintWindow>(nullptr); });
    } else if (installed == this || installed == nullptr) {
        // Another manager's window stays where it is.
        installed = nullptr;
        Application().SetHintWindowClass(nullptr);
    }
}

void TsDuridOzire::SetActive(bool value) {
    active_ = value;
    // While loading only the flag is stored; Loaded installs later.
    if (!HasState(csLoading))
        Install();
}

void TsDuridOzire::SetPauseHide(int value) {
    pauseHide_ = value;
    // Same rule as SetActive: while loading only the field changes and Loaded copies it into the
    // application.
    if (!HasState(csLoading) && Tag() != -98)
        Application().HintHidePause = value;
}

void TsDuridOzire::SetTemplateName(const std::string& value) {
    templateName_ = value;
    // The cached index is -1 when no template has the name; CurrentTemplate checks it again before
    // use.
    templateIndex_ = templates_->IndexOfName(value);
}

const TvkHintTemplate& TsDuridOzire::CurrentTemplate() const {
    // Templates added or removed since the name was set are found as well.
    int index = templateIndex_;
    // Example: "Blue" cached at index 2; after template 0 is removed, item 2 is no longer "Blue",
    // so IndexOfName finds it at 1. The check here is case-sensitive while IndexOfName is not, so
    // a name differing only in case also triggers the search.
    if (index < 0 || index >= templates_->Count() || templates_->Items(index)->Name() != templateName_)
        index = templates_->IndexOfName(templateName_);
    // No match falls back to the built-in template, so a reference is always returned.
    return index >= 0 ? *templates_->Items(index) : BuiltInHintTemplate();
}

int TsDuridOzire::SkinSectionIndex(RoZiroVudediz*& manager) const {
    // Cleared first so every -1 answer leaves manager nullptr.
    manager = nullptr;
    if (!useSkinData_)
        return -1;
    RoZiroVudediz* skins = DefaultManager();
    if (!skins || !skins->Active())
        return -1;
    const TvkSkin& skin = skins->Skin();
    int index = skin.SectionIndexOf(skinSection_);
    if (index < 0)
        index = skin.SectionIndexOf("EDIT");
    if (!skin.IsValidSectionIndex(index))
        return -1;
    manager = skins;
    return index;
}

TPoint TsDuridOzire::HintOrigin() const {
    // Only (-1,-1) means no stored origin; a point with just one coordinate -1 still counts as
    // stored.
    if (origin_.X != -1 || origin_.Y != -1)
        return origin_;
    POINT cursor{};
    GetCursorPos(&cursor);
    return TPoint{cursor.x, cursor.y};
}

void TsDuridOzire::FreeHintFrame() { frame_.reset(); }

void TsDuridOzire::ShowHintHandler(std::string& hintStr, bool& canShow, THintInfo& info) {
    // With a hint control, its client-relative cursor position is converted to screen coordinates.
    origin_ = info.HintControl ? info.HintControl->ClientToScreen(info.CursorPos) : HintOrigin();
    TFrame* frame = nullptr;
    if (OnShowHint)
        OnShowHint(hintStr, canShow, info, frame);
    // The frame the handler returned replaces and frees the previous one; a refused hint frees it
    // at once.
    frame_.reset(frame);
    if (!canShow)
        frame_.reset();
    // The application shows only hints with a text; a frame is content enough.
    if (frame_ && hintStr.empty())
        hintStr = " ";
}

void TsDuridOzire::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TsDuridOzire*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    if (other == this)
        return;
    // Templates are copied before the name, since SetTemplateName looks the name up among them.
    templates_->Assign(other->templates_.get());
    SetTemplateName(other->templateName_);
    animated_ = other->animated_;
    direction_ = other->direction_;
    htmlMode_ = other->htmlMode_;
    SetPauseHide(other->pauseHide_);
    skinSection_ = other->skinSection_;
    useSkinData_ = other->useSkinData_;
}

} // namespace vk
