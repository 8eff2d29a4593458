/*
 * Builds the "Skinned dialogs and shell" tab. A plain TTabSheet is added to the outer page
 * control, and inside it sits a skinned page control with a single sheet. On that sheet, a shell
 * combo, tree and list are rooted at the same folder and linked together, and three buttons each
 * open one dialog through OpenDialog. The optional start-up dialog name is checked before any
 * control is created. When it is given, a one-shot timer opens that dialog a moment after the form
 * appears.
 */
#include "apps/gallery/vkGalleryShell.h"

#include "apps/gallery/vkGalleryPages.h"
#include "controls/buttons/sButton.h"
#include "controls/dialogs/sColorDialog.h"
#include "controls/dialogs/sMessageDialogs.h"
#include "controls/dialogs/sPathDialog.h"
#include "controls/panels/sLabel.h"
#include "controls/shell/sShellComboBox.h"
#include "controls/shell/sShellListView.h"
#include "controls/shell/sShellTreeView.h"
#include "controls/tabs/sPageControl.h"
#include "controls/tabs/sTabSheet.h"
#include "vcl/vclTimer.h"

#include <stdexcept>

namespace vk {

namespace {

// Shared root for all three shell controls and the starting directory of the folder dialog.
constexpr const char* kFolder = "C:\\windows";

// The tree is linked to both the combo and the list, and the list to the combo; the combo is given
// no links of its own.
void AddShell(TWinControl* page) {
    auto* combo = Put<TsShellComboBox>(page, 12, 12, 260, 24);
    combo->SetRoot(kFolder);
    auto* tree = Put<TsShellTreeView>(page, 12, 44, 190, 240);
    tree->SetRoot(kFolder);
    auto* list = Put<TsShellListView>(page, 210, 44, 380, 240);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(kFolder);
    list->SetMask("*.exe;*.ini");
    tree->SetShellComboBox(combo);
    tree->SetShellListView(list);
    list->SetShellComboBox(combo);
}

// Any kind other than the three handled here does nothing; AddSkinnedShellPage rejects other
// non-empty names before they get here. The dialogs live on the stack and their results are
// ignored.
void OpenDialog(const std::string& kind) {
    if (kind == "message") {
        sTypedMessage({}, "The skin could not be saved.\nSave it under another name?", TMsgDlgType::mtConfirmation,
                      mbYes | mbNo | mbCancel, 0);
    } else if (kind == "color") {
        TsColorDialog dialog(nullptr);
        dialog.Color = 0x3060C0;
        dialog.Execute();
    } else if (kind == "folder") {
        TsPathDialog dialog(nullptr);
        dialog.Title = "Folder of the skins:";
        dialog.Root = "C:\\";
        dialog.Directory = kFolder;
        dialog.Execute();
    }
}

void AddDialogButtons(TWinControl* page) {
    const struct {
        const char* caption;
        const char* kind;
    } buttons[] = {{"Message box...", "message"}, {"Colour dialog...", "color"}, {"Folder dialog...", "folder"}};
    // The buttons are stacked at x 600 with tops 44, 80 and 116, 36 pixels apart.
    int top = 44;
    for (const auto& b : buttons) {
        auto* button = Put<TsButton>(page, 600, top, 120, 28, b.caption);
        // The kind is copied into a std::string so that each closure owns its own value.
        const std::string kind = b.kind;
        button->OnClick = [kind](TObject*) { OpenDialog(kind); };
        top += 36;
    }
}

} // namespace

// The throw comes before any control is created, so a bad --dialog value leaves the page control
// untouched.
TTabSheet* AddSkinnedShellPage(TPageControl& pages, const std::string& dialogAtStart) {
    if (!dialogAtStart.empty() && dialogAtStart != "message" && dialogAtStart != "color" && dialogAtStart != "folder")
        throw std::runtime_error("--dialog takes message, color or folder");
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned dialogs and shell");
    host->SetPageControl(&pages);
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Shell controls and the library's dialogs");
    page->SetPageControl(frame);
    AddShell(page);
    AddDialogButtons(page);
    if (!dialogAtStart.empty()) {
        // Once the form is on screen, the dialog opens over it.
        auto* timer = new TTimer(host);
        timer->SetInterval(400);
        // dialogAtStart is captured by value because the referenced argument need not outlive this
        // call.
        timer->SetOnTimer([timer, dialogAtStart](TObject*) {
            // The timer is disabled before the dialog is opened, so the dialog is opened only
            // once.
            timer->SetEnabled(false);
            OpenDialog(dialogAtStart);
        });
        timer->SetEnabled(true);
    }
    return host;
}

} // namespace vk
