/*
 * Builds modal dialog forms in code, without a resource template. CreateMessageDialog measures the
 * message, places an optional system icon, a word-wrapped label and a centred row of buttons, then
 * sizes the form around them. MessageDlg and ShowMessage show that form modally and free it.
 * InputQuery builds a fixed-size form with a prompt, an edit and OK/Cancel.
 */
#include "vcl/vclMessageDialogs.h"

#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclEdit.h"
#include "vcl/vclImage.h"
#include "vcl/vclLabel.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <memory>

namespace vk {
namespace {

// One selectable button: the flag that asks for it, its caption, and the modal result the button
// ends the dialog with.
struct TButtonInfo {
    TMsgDlgBtn button;
    const char* caption;
    TModalResult result;
};
// In the order the buttons appear.
constexpr TButtonInfo kButtons[] = {
    {mbYes, "&Yes", mrYes},          {mbNo, "&No", mrNo},           {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},  {mbAbort, "&Abort", mrAbort},  {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore}, {mbAll, "&All", mrAll},        {mbNoToAll, "N&o to All", mrNoToAll},
    {mbYesToAll, "Yes to &All", mrYesToAll}, {mbHelp, "&Help", mrNone},
};

// Per dialog type, the form caption and the system icon; a null member means the default for that
// part.
struct TTypeInfo {
    const char* caption;
    LPCWSTR icon;
};
// Indexed by int(TMsgDlgType), so the order must match that enum. The last row serves mtCustom: it
// gives the application title as caption and no icon.
const TTypeInfo kTypes[] = {
    {"Warning", IDI_WARNING}, {"Error", IDI_ERROR}, {"Information", IDI_INFORMATION},
    {"Confirm", IDI_QUESTION}, {nullptr, nullptr},
};

// The message form: the class name is what skins and hooks look for.
class TMessageForm : public TForm {
    VK_CLASS(TMessageForm, TForm)
public:
    using TForm::TForm;
};

} // namespace

TCustomForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The form stays owned here until it is handed to the caller, so it is freed if building it
    // throws.
    auto form = std::make_unique<TMessageForm>(nullptr);
    form->BeginLoading();
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetPosition(TPosition::poScreenCenter);
    const TTypeInfo& info = kTypes[int(type)];
    form->SetCaption(info.caption ? info.caption : Application().Title());
    // An empty button set would leave no way to close the dialog, so it falls back to a single OK.
    if (buttons == 0)
        buttons = mbOK;

    // Measure the text to size the form around it.
    TMemoryDC measure;
    TSelectObject font(measure.Get(), form->Font().Handle());
    // 360 is the wrap width. DT_CALCRECT leaves the text unpainted and writes the needed height
    // into bottom and the used width into right.
    RECT textRect{0, 0, 360, 0};
    // An empty string is measured as a space so the label keeps one line of height.
    const std::wstring wide = Widen(message.empty() ? std::string(" ") : message);
    DrawTextW(measure.Get(), wide.c_str(), int(wide.size()), &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int margin = 12, iconSize = 32, buttonWidth = 75, buttonHeight = 25, gap = 8;
    // With an icon the text starts at 12 + 32 + 12 = 56, otherwise at the 12 margin.
    const int textLeft = info.icon ? margin + iconSize + margin : margin;
    // The text area is at least as tall as the icon, so the buttons sit below both.
    const int textHeight = std::max<int>(textRect.bottom, info.icon ? iconSize : 0);

    if (info.icon) {
        auto* image = new TImage(form.get());
        image->SetName("Image");
        image->SetBounds(margin, margin, iconSize, iconSize);
        image->SetParent(form.get());
        // The icon from LoadIconW is shared by the system, so the image gets its own copy to own.
        image->Picture().Icon().SetHandle(CopyIcon(LoadIconW(nullptr, info.icon)));
    }
    auto* label = new TLabel(form.get());
    label->SetName("Message");
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetShowAccelChar(false);
    label->SetBounds(textLeft, margin, textRect.right + 1, textRect.bottom);
    label->SetCaption(message);
    label->SetParent(form.get());

    int count = 0;
    for (const TButtonInfo& b : kButtons)
        count += (buttons & b.button) ? 1 : 0;
    // With Yes and No, count is 2 and the row is 2 * 75 + 8 = 158 wide; the form is then at least
    // 158 + 24 = 182 wide.
    const int rowWidth = count * buttonWidth + (count - 1) * gap;
    const int width = std::max(textLeft + int(textRect.right) + margin, rowWidth + 2 * margin);
    const int top = margin + textHeight + margin;
    // Centres the row within the client width.
    int x = (width - rowWidth) / 2;
    const bool hasCancel = (buttons & mbCancel) != 0;
    bool defaultSet = false;
    for (const TButtonInfo& b : kButtons) {
        if (!(buttons & b.button))
            continue;
        auto* button = new TButton(form.get());
        button->SetBounds(x, top, buttonWidth, buttonHeight);
        button->SetCaption(b.caption);
        button->SetModalResult(b.result);
        // Yes comes before OK in kButtons, so Yes wins when both are asked for.
        if (!defaultSet && (b.button == mbYes || b.button == mbOK)) {
            button->SetDefault(true);
            defaultSet = true;
        }
        // Escape maps to Cancel, or to No when there is no Cancel, matching the header's rule.
        if (b.button == mbCancel || (!hasCancel && b.button == mbNo))
            button->SetCancel(true);
        button->SetParent(form.get());
        x += buttonWidth + gap;
    }
    form->SetClientSize(width, top + buttonHeight + margin);
    form->EndLoading();
    // The caller now owns the form and must delete it.
    return form.release();
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    std::unique_ptr<TCustomForm> form(CreateMessageDialog(message, type, buttons));
    // The form is deleted when ShowModal returns.
    return form->ShowModal();
}

// mtCustom picks the caption-less, icon-less entry, so the dialog shows the application title.
void ShowMessage(const std::string& message) { MessageDlg(message, TMsgDlgType::mtCustom, mbOK); }

// The edit belongs to the stack form, so its text is read before the form goes out of scope; value
// is left untouched unless OK closes the dialog.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TForm form(nullptr);
    form.BeginLoading();
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetPosition(TPosition::poScreenCenter);
    form.SetCaption(caption);
    auto* label = new TLabel(&form);
    label->SetCaption(prompt);
    label->SetBounds(8, 8, 260, 17);
    label->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetName("Value");
    edit->SetBounds(8, 28, 260, 21);
    edit->SetText(value);
    edit->SetParent(&form);
    label->SetFocusControl(edit);
    auto* ok = new TButton(&form);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->SetBounds(112, 60, 75, 25);
    ok->SetParent(&form);
    auto* cancel = new TButton(&form);
    cancel->SetCaption("Cancel");
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    cancel->SetBounds(193, 60, 75, 25);
    cancel->SetParent(&form);
    form.SetClientSize(276, 93);
    // Typing goes straight into the edit when the form opens.
    form.SetActiveControl(edit);
    form.EndLoading();
    if (form.ShowModal() != mrOk)
        return false;
    value = edit->Text();
    return true;
}

} // namespace vk
