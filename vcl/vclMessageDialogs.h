#pragma once
// Plain message dialogs built as forms: the message form (class name
// "TMessageForm", which skins recognise) with an icon, the text and a row of
// buttons; ShowMessage, MessageDlg and InputQuery over it.

#include "vcl/vclForm.h"

#include <string>

namespace vk {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
};
using TMsgDlgButtons = unsigned;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// The form a message dialog shows; the caller owns it. The first of Yes and
// OK is the default button, Cancel (or No when there is no Cancel) the cancel button.
TCustomForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
// The message with an OK button under the application's title.
void ShowMessage(const std::string& message);
// Asks for one line of text; value changes only when the user presses OK.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

} // namespace vk
