/*
 * Builds a shown form with an optional skin provider and eight standard controls, each created
 * with the form as owner, and keeps plain pointers to them. The constructor parks the mouse,
 * places the controls through Place, fills the tab control, memo and status bar, shows the form
 * and focuses the button. It then drains the message queue before returning. WrapperOf looks a
 * control's wrapper up by its window handle.
 */
#pragma once
// A shown form with a provider and the component layer's standard
// controls on it, wrapped through the provider's adapter.

#include "WrapperSkins.h"
#include "vcl/vclButton.h"
#include "vcl/vclCheckBox.h"
#include "vcl/vclEdit.h"
#include "vcl/vclForm.h"
#include "vcl/vclGroupBox.h"
#include "vcl/vclMemo.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclTabControl.h"
#include "windows/provider/sSkinProvider.h"

#include <memory>

namespace vk::test {

struct TWrappedForm {
    std::unique_ptr<TForm> form;
    TsSkinProvider* provider = nullptr;
    TButton* button = nullptr;
    TEdit* edit = nullptr;
    TCheckBox* checked = nullptr;
    TCheckBox* unchecked = nullptr;
    TGroupBox* group = nullptr;
    TTabControl* tabs = nullptr;
    TStatusBar* status = nullptr;
    TMemo* memo = nullptr;

    // Creates a control owned by the form, then gives it its parent (the form or a container on
    // it) and its bounds.
    template <class T>
    T* Place(TWinControl* parent, TRect bounds) {
        auto* c = new T(form.get());
        c->SetParent(parent);
        c->SetBoundsRect(bounds);
        return c;
    }

    // With false, provider stays null and the same controls are built on a form without one.
    explicit TWrappedForm(bool withProvider = true) {
        SetCursorPos(0, 0); // no control shows hot because the mouse happens to rest on it
        form = std::make_unique<TForm>(&Application());
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(30, 30, 520, 400);
        if (withProvider)
            provider = new TsSkinProvider(form.get());
        button = Place<TButton>(form.get(), Bounds(10, 10, 90, 28));
        button->SetCaption("Button");
        edit = Place<TEdit>(form.get(), Bounds(110, 10, 120, 24));
        checked = Place<TCheckBox>(form.get(), Bounds(10, 50, 120, 22));
        checked->SetCaption("On");
        checked->SetChecked(true);
        unchecked = Place<TCheckBox>(form.get(), Bounds(140, 50, 120, 22));
        unchecked->SetCaption("Off");
        group = Place<TGroupBox>(form.get(), Bounds(10, 80, 200, 100));
        group->SetCaption("Group");
        tabs = Place<TTabControl>(form.get(), Bounds(220, 80, 280, 120));
        for (const char* t : {"One", "Two", "Three"})
            tabs->Tabs().Add(t);
        // Index 1 selects "Two", leaving an unselected tab on each side.
        tabs->SetTabIndex(1);
        memo = Place<TMemo>(form.get(), Bounds(10, 190, 200, 120));
        memo->SetScrollBars(TScrollStyle::ssVertical);
        // Forty lines are far more than the 120-pixel memo shows, so its vertical bar has a range
        // to scroll.
        for (int i = 0; i < 40; ++i)
            memo->Lines().Add("line " + std::to_string(i));
        status = new TStatusBar(form.get());
        status->SetParent(form.get());
        status->Panels().Add()->SetWidth(120);
        status->Panels().Add()->SetWidth(120);
        status->Panels().Items(0)->SetText("first");
        form->Show();
        button->SetFocus();
        Pump();
        Application().ProcessMessages();
    }
    template <class W>
    W* WrapperOf(TWinControl* control) const {
        // Null when the control has no window yet, when no wrapper is registered for its handle,
        // or when that wrapper is not a W.
        return control->HandleAllocated() ? dynamic_cast<W*>(TvkMainWnd::Find(control->Handle())) : nullptr;
    }
};

} // namespace vk::test
