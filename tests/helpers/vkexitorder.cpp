// A program that leaves its skin manager and its forms alive when main
// returns, held the way its command line names, so the process end frees
// them in an order the program did not choose. The tests start it and expect
// exit code 0: the library must end cleanly whatever dies first.
//
//   vkexitorder HOLDING SKINDIR
//
// HOLDING: "application" (the manager owned by the application, the form
// after it), "application-form-first" (the form first), "form" (the manager
// on the form), "static" (the manager in a static made before the
// application), "static-form" (manager and form both in statics),
// "local-static" (the manager in a static made after the application).
// SKINDIR holds the skin "Probe". Exit code 2: bad arguments; 3: the skin did
// not load; a status code (0xC0000005): it crashed.

#include "controls/buttons/sButton.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclForm.h"
#include "vcl/vclMenus.h"
#include "vcl/vclText.h"
#include "windows/provider/sSkinProvider.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

namespace {

// Made before main, so they go after the application object.
std::unique_ptr<vk::RoZiroVudediz> earlyManager;
std::unique_ptr<vk::TForm> earlyForm;

// A form with a menu bar, a skinned frame, a skinned button and a plain one.
vk::TForm* MakeForm(vk::TComponent* owner) {
    auto* form = new vk::TForm(owner);
    form->SetCaption("Exit order");
    form->SetBounds(40, 40, 300, 200);
    auto* menu = new vk::TMainMenu(form);
    auto* file = new vk::TMenuItem(form);
    file->SetCaption("&File");
    auto* close = new vk::TMenuItem(form);
    close->SetCaption("&Close");
    file->Add(close);
    menu->Items().Add(file);
    form->SetMenu(menu);
    new vk::TsSkinProvider(form);
    auto* skinned = new vk::TsButton(form);
    skinned->SetParent(form);
    skinned->SetCaption("Skinned");
    skinned->SetBounds(20, 20, 75, 25);
    auto* plain = new vk::TButton(form);
    plain->SetParent(form);
    plain->SetCaption("Plain");
    plain->SetBounds(20, 60, 75, 25);
    form->Show();
    return form;
}

bool UseSkin(vk::RoZiroVudediz& manager, const std::string& folder) {
    manager.SetSkinDirectory(folder);
    manager.SetIsDefault(true);
    manager.SetSkinName("Probe");
    return manager.Active();
}

// A crash ends the program with its status code at once (0xC0000005),
// before any debugger could be started.
LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* e) { ExitProcess(e->ExceptionRecord->ExceptionCode); }

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SetUnhandledExceptionFilter(ExitOnCrash);
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count != 3)
        return 2;
    const std::string holding = vk::Narrow(args[1]), folder = vk::Narrow(args[2]);
    LocalFree(args);

    vk::TApplication& app = vk::Application();
    vk::RoZiroVudediz* manager = nullptr;
    if (holding == "application") {
        manager = new vk::RoZiroVudediz(&app);
        if (!UseSkin(*manager, folder))
            return 3;
        MakeForm(&app);
    } else if (holding == "application-form-first") {
        MakeForm(&app);
        manager = new vk::RoZiroVudediz(&app);
        if (!UseSkin(*manager, folder))
            return 3;
    } else if (holding == "form") {
        vk::TForm* form = MakeForm(&app);
        manager = new vk::RoZiroVudediz(form);
        if (!UseSkin(*manager, folder))
            return 3;
    } else if (holding == "static" || holding == "static-form") {
        earlyManager = std::make_unique<vk::RoZiroVudediz>(nullptr);
        if (!UseSkin(*earlyManager, folder))
            return 3;
        if (holding == "static-form")
            earlyForm.reset(MakeForm(nullptr));
        else
            MakeForm(&app);
    } else if (holding == "local-static") {
        static vk::RoZiroVudediz late(nullptr);
        if (!UseSkin(late, folder))
            return 3;
        MakeForm(&app);
    } else {
        return 2;
    }
    app.ProcessMessages();
    return 0;
}
