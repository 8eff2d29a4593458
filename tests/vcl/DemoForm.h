/*
 * Builds a fixed dialog-style form in code for tests: a label tied to a name edit, a hint label,
 * and OK and Cancel buttons that close the form with mrOk and mrCancel. The constructor creates
 * each child with the form as owner and parent between BeginLoading and EndLoading, and keeps
 * pointers to them in public fields so tests can reach them. Pump drains the application's pending
 * messages once and returns.
 */
#pragma once
// A small form built in code: a title bar (alTop panel-like label), a name
// edit, OK and Cancel buttons. Tests use it and the screenshot shows it.

#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclEdit.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"

namespace vktest {

class TDemoForm : public vk::TForm {
    VK_CLASS(TDemoForm, vk::TForm)
public:
    explicit TDemoForm(vk::TComponent* owner) : vk::TForm(owner) {
        BeginLoading();
        SetName("DemoForm");
        SetCaption("Vesperkit form");
        SetPosition(vk::TPosition::poScreenCenter);
        SetBorderStyle(vk::TFormBorderStyle::bsDialog);
        SetClientSize(300, 130);

        Title = new vk::TLabel(this);
        Title->SetName("Title");
        Title->SetParent(this);
        Title->SetCaption("Please enter your &name:");
        Title->SetBounds(12, 12, 200, 17);

        NameEdit = new vk::TEdit(this);
        NameEdit->SetName("NameEdit");
        NameEdit->SetParent(this);
        NameEdit->SetBounds(12, 34, 276, 21);
        NameEdit->SetText("Vesperkit");
        // Pairs Title, whose caption marks an accelerator with &, with NameEdit as the control it
        // focuses.
        Title->SetFocusControl(NameEdit);

        Note = new vk::TLabel(this);
        Note->SetName("Note");
        Note->SetParent(this);
        Note->SetCaption("Enter presses OK, Esc presses Cancel.");
        Note->SetBounds(12, 64, 276, 17);

        Ok = new vk::TButton(this);
        Ok->SetName("Ok");
        Ok->SetParent(this);
        Ok->SetCaption("OK");
        // The default button, which the Note says Enter presses.
        Ok->SetDefault(true);
        Ok->SetModalResult(vk::mrOk);
        // The buttons sit right-aligned: Ok spans 132 to 207 and Cancel 213 to 288, leaving a
        // 6-pixel gap and a 12-pixel right margin in the 300-wide client.
        Ok->SetBounds(132, 95, 75, 25);

        Cancel = new vk::TButton(this);
        Cancel->SetName("Cancel");
        Cancel->SetParent(this);
        Cancel->SetCaption("Cancel");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(vk::mrCancel);
        Cancel->SetBounds(213, 95, 75, 25);
        EndLoading();
    }

    vk::TLabel* Title;
    vk::TEdit* NameEdit;
    vk::TLabel* Note;
    vk::TButton* Ok;
    vk::TButton* Cancel;
};

// Runs queued messages without waiting.
inline void Pump() { vk::Application().ProcessMessages(); }

} // namespace vktest
