// Long loops: dialogs opened and closed, and a shell list moved from folder
// to folder, leave the windows, GDI objects and shell objects they found.
#include "controls/dialogs/sColorDialog.h"
#include "controls/dialogs/sMessageDialogs.h"
#include "controls/dialogs/sPathDialog.h"
#include "controls/shell/sShellListView.h"
#include "controls/shell/sShellTreeView.h"
#include "vcl/vclGdi.h"
#include "vcl/vclTimer.h"

#include "../../vcl/ThreadWindows.h"
#include "ShellFixture.h"

#include <algorithm>
#include <chrono>

using namespace vk;
using namespace vktest;

namespace {

struct TCounts {
    int Windows, Gdi;
    long Shell;
    bool operator==(const TCounts&) const = default;
};

TCounts Now() { return {ThreadWindows(), LiveGdiObjects(), LiveShellObjects()}; }

void PrintTo(const TCounts& c, std::ostream* out) {
    *out << "windows " << c.Windows << ", GDI " << c.Gdi << ", shell " << c.Shell;
}

// Presses OK of the message box this thread shows, as soon as it shows.
class TQuickAnswer {
public:
    TQuickAnswer() : timer_(nullptr) {
        timer_.SetInterval(10);
        timer_.SetOnTimer([](TObject*) { PressSystemDialog(IDOK); });
        timer_.SetEnabled(true);
    }

private:
    TTimer timer_;
};

using ShellSoak = ShellFormTest;

TEST_F(ShellSoak, DialogsAndFolderChangesKeepHandlesFlat) {
    auto* list = Make<TsShellListView>(10, 10, 400, 300);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(folders.Root());
    list->HandleNeeded();
    const std::string paths[] = {folders.Path(L"alpha"), folders.Path(L"beta"), folders.Root(),
                                 folders.Path(L"alpha\\inner")};
    // Of every ten: eight message boxes, a colour form, a folder form
    // (every other one of those with its root buttons).
    const auto dialog = [&](int n) {
        switch (n % 10) {
        case 3: {
            TsColorDialogForm form(nullptr);
            form.Show();
            form.SetSelectedColor(TColor(n * 4099));
            Application().ProcessMessages();
            break;
        }
        case 4: {
            TPathDialogForm form(nullptr, true, n % 20 == 4);
            form.ShellTree->SetRoot(folders.Root());
            form.Show();
            form.ShellTree->SetPath(paths[n % 4]);
            Application().ProcessMessages();
            break;
        }
        default: {
            const TQuickAnswer answer;
            sTypedMessage("", "soak", TMsgDlgType(n % 5), mbOK, 0);
            break;
        }
        }
    };
    const auto change = [&](int n) {
        list->SetPath(paths[n % 4]);
        // The rows the window asks for first; the window itself paints now and then.
        for (int i = 0; i < std::min(2, list->FolderCount()); ++i)
            list->Items(i);
        if (n % 25 == 0)
            Application().ProcessMessages();
    };
    for (int n = 0; n < 10; ++n) {
        dialog(n);
        change(n);
    }
    const TCounts before = Now();
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < 200; ++n)
        dialog(n);
    const auto dialogsDone = std::chrono::steady_clock::now();
    for (int n = 0; n < 500; ++n)
        change(n);
    const auto changesDone = std::chrono::steady_clock::now();
    EXPECT_EQ(Now(), before);
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    RecordProperty("dialogs_ms", int(duration_cast<milliseconds>(dialogsDone - start).count()));
    RecordProperty("changes_ms", int(duration_cast<milliseconds>(changesDone - dialogsDone).count()));
}

} // namespace
