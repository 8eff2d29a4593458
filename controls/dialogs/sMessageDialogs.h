#pragma once
// The library's message boxes: a kind (icon and default caption), a set of
// buttons folded into one of the platform's button rows, a help context and
// an optional place on the screen. Components show their warnings and
// errors through these.

#include "vcl/vclMessageDialogs.h"

#include <string>

namespace vk {

// Where the message box now showing was asked to appear; -1, -1 for the
// platform's place and whenever no box is up.
struct TvkDialogPosition {
    int X = -1, Y = -1;
};
TvkDialogPosition RequestedDialogPosition();

// The default caption of a kind (empty for mtCustom).
std::string MessageKindCaption(TMsgDlgType kind);
// The platform's MB_ flags for a kind and a button set.
unsigned MessageBoxStyle(TMsgDlgType kind, TMsgDlgButtons buttons);

// Each returns the platform's identifier of the button pressed (IDOK, IDYES, ...).
int sTypedMessage(const std::string& caption, const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                  int helpContext);
int sTypedMessageAt(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, int x, int y);
void sShowMessage(const std::string& text);
void sShowMessageAt(const std::string& text, int x, int y);
void ShowWarningMessage(const std::string& text);
void ShowErrorMessage(const std::string& text);
bool sInputQuery(const std::string& caption, const std::string& prompt, std::string& value);

} // namespace vk
