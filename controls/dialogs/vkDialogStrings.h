#pragma once
// The library's string table: every caption its own dialogs and messages
// show, in English until the application puts its translation in.

#include <string>

namespace vk {

enum class TvkDialogString {
    dsWarning, dsError, dsInformation, dsConfirm,
    dsOk, dsCancel, dsHelp, dsCreate,
    dsColor, dsAddToCustom, dsDefineColors, dsMainPalette, dsAdditionalColors,
    dsRed, dsGreen, dsBlue, dsHex, dsDecimal,
    dsSelectDirectory, dsRoot, dsNewFolder, dsCantCreateDirectory, dsErrorSettingPath,
    dsCount
};

// The text of an entry now.
const std::string& DialogString(TvkDialogString id);
// Replaces an entry (a translation); the English text comes back with RestoreDialogStrings.
void SetDialogString(TvkDialogString id, const std::string& text);
void RestoreDialogStrings();

} // namespace vk
