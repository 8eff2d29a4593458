/*
 * Builds a tab whose skinned inner page lets a person try the skin manager's animation effects.
 * One check box per effect switches its Active flag, two radio buttons set the show and hide
 * effects to fading or growing, a button opens a sample form that closes itself, and a magnifier
 * can be opened and reshaped. Every handler writes straight into manager.AnimEffects or the
 * magnifier, so the manager must outlive the page. OpenGalleryMagnifier later finds that magnifier
 * by walking the owned components down from a sheet.
 */
#include "apps/gallery/vkGalleryAnimations.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/buttons/sButton.h"
#include "controls/checks/sCheckBox.h"
#include "controls/checks/sRadioButton.h"
#include "controls/magnifier/sMagnifier.h"
#include "controls/tabs/sPageControl.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclPageControl.h"
#include "windows/provider/sSkinProvider.h"

#include <string>
#include <vector>

namespace vk {
namespace {

// One effect: a switch for Active and the time it takes.
void AddEffectSwitch(TWinControl* page, int y, const std::string& caption, TvkFormAnimation& effect) {
    // The caption shows the time the effect has when the box is built, so times must be set before
    // this is called; a later change to Time leaves the caption as it was.
    auto* box = Put<TsCheckBox>(page, 10, y, 250, 20, caption + " (" + std::to_string(effect.Time) + " ms)");
    box->SetChecked(effect.Active);
    // The handler keeps a pointer into the manager's effects, which stays valid only while the
    // manager lives.
    box->OnClick = [box, target = &effect](TObject*) { target->Active = box->Checked(); };
}

// A small skinned form that closes itself, so its show and hide can be seen.
void ShowSampleForm(TWinControl* page) {
    // The form is owned by the application rather than the page and is freed by its OnClose, so
    // each click makes a new form that goes away when it is closed.
    auto* form = new TForm(&Application());
    form->SetPosition(TPosition::poDesigned);
    // Climbs to the topmost window so the form opens 120 pixels right of and below the gallery's
    // corner: a gallery at (100, 80) puts it at (220, 200).
    TWinControl* top = page;
    while (top->Parent())
        top = top->Parent();
    form->SetBounds(top->Left() + 120, top->Top() + 120, 320, 200);
    form->SetText("An animated form");
    new TsSkinProvider(form);
    Put<TsButton>(form, 110, 70, 100, 28, "Close")->OnClick = [form](TObject*) { form->Close(); };
    form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    form->Show();
}

} // namespace

TTabSheet* AddSkinnedAnimationsPage(TPageControl& pages, RoZiroVudediz& manager) {
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned animations");
    host->SetPageControl(&pages);
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Animation effects and the magnifier");
    page->SetPageControl(frame);

    TvkAnimEffects& e = manager.AnimEffects;
    // Times a person can follow (the gallery itself shows with them too).
    e.FormShow.Time = e.FormHide.Time = e.DialogShow.Time = e.DialogHide.Time = 240;
    e.PageChange.Time = 180;
    e.SkinChanging.Time = 300;
    int y = 8;
    // Each switch goes 24 pixels below the last, so the eight rows start at 8, 32 and so on down
    // to 176.
    const auto add = [&](const char* caption, TvkFormAnimation& effect) {
        AddEffectSwitch(page, y, caption, effect);
        y += 24;
    };
    add("Forms fade in when shown", e.FormShow);
    add("Forms fade out when hidden", e.FormHide);
    add("Dialogs fade in", e.DialogShow);
    add("Dialogs fade out", e.DialogHide);
    add("Skin changes blend", e.SkinChanging);
    add("Page changes blend", e.PageChange);
    add("Forms minimize animated", e.Minimizing);
    add("Forms turn translucent while moved", e.BlendOnMoving);

    // The radios start from FormShow's mode alone, and any mode but atAero shows as fading.
    auto* fading = Put<TsRadioButton>(page, 290, 8, 200, 20, "Show and hide by fading");
    auto* aero = Put<TsRadioButton>(page, 290, 32, 200, 20, "Show and hide growing (aero)");
    (e.FormShow.Mode == atAero ? aero : fading)->SetChecked(true);
    // Sets the four show and hide effects to one mode together; page change, skin change,
    // minimizing and moving keep their own modes.
    const auto setMode = [effects = &e](TvkAnimType mode) {
        effects->FormShow.Mode = effects->FormHide.Mode = effects->DialogShow.Mode = effects->DialogHide.Mode = mode;
    };
    fading->OnClick = [setMode](TObject*) { setMode(atFading); };
    aero->OnClick = [setMode](TObject*) { setMode(atAero); };

    Put<TsButton>(page, 290, 70, 200, 28, "Show an animated form")->OnClick = [page](TObject*) {
        ShowSampleForm(page);
    };
    // Owned by the page and given no parent or bounds, it shows only through Execute, and a double
    // click hides it again.
    auto* magnifier = new TsMagnifier(page);
    magnifier->SetName("Magnifier");
    magnifier->OnDblClick = [magnifier](TObject*) { magnifier->Hide(); };
    Put<TsButton>(page, 290, 106, 200, 28, "Open the magnifier")->OnClick = [magnifier](TObject*) {
        magnifier->Execute();
    };
    auto* lens = Put<TsCheckBox>(page, 290, 142, 200, 20, "Lens-shaped magnifier");
    lens->OnClick = [lens, magnifier](TObject*) {
        magnifier->Style = lens->Checked() ? TvkMagnStyle::amsLens : TvkMagnStyle::amsRectangle;
    };
    return host;
}

// Searches depth first through ownership, not parents, and runs the first TsMagnifier found at x,
// y; with none found, it does nothing. From the sheet AddSkinnedAnimationsPage returns, the search
// goes from the host to its TsPageControl, then to the inner sheet that owns the magnifier.
void OpenGalleryMagnifier(TTabSheet& page, int x, int y) {
    std::vector<TComponent*> stack{&page};
    while (!stack.empty()) {
        TComponent* c = stack.back();
        stack.pop_back();
        if (auto* m = dynamic_cast<TsMagnifier*>(c)) {
            m->Execute(x, y);
            return;
        }
        for (int i = 0; i < c->ComponentCount(); ++i)
            stack.push_back(c->Components(i));
    }
}

} // namespace vk
