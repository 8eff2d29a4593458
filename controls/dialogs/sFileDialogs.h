#pragma once
// The file dialogs are the component layer's own, skinned at run time like
// every common dialog. The open dialog carries how the program wants packed
// archives shown; the dialog itself does not use it.

#include "vcl/vclDialogs.h"

namespace vk {

enum class TsZipShowing { zsAsFolder, zsAsFile };

class TsOpenDialog : public TOpenDialog {
    VK_CLASS(TsOpenDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;
    TsZipShowing ZipShowing = TsZipShowing::zsAsFolder;
};

class TsSaveDialog : public TSaveDialog {
    VK_CLASS(TsSaveDialog, TSaveDialog)
public:
    using TSaveDialog::TSaveDialog;
};

} // namespace vk
