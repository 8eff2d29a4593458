// The gallery program: the standard controls and the skinned ones.
//   vkgallery [--skin PATH] [--page INDEX-OR-CAPTION] [--mdi] [--mdi-maximized] [--maximized] [--hint KIND]
//             [--close-after MILLISECONDS] [--drop-calendar] [--open-menu] [--dialog KIND] [--magnifier]
//             [--extended-borders]
// --skin takes a skin folder or a packed skin file (without it the skin built
// into the program serves), which skins the form's frame and title and the
// skinned pages; --page opens on another page of the lower tabs; --maximized
// shows the form maximized;
// --mdi opens the MDI window of the "Bars and MDI" page as well, its frame
// and its children skinned; --mdi-maximized opens it with the active child
// maximized;
// --hint shows a hint of the "Skinned hints" page at start (skin, template,
// html or frame);
// --close-after closes the form by itself, for smoke runs and screenshots;
// --drop-calendar opens the date edit's calendar on the panels page.
// --dialog opens a dialog of the "Skinned dialogs and shell" page at start
// (message, color or folder).
// --magnifier opens the magnifier of the "Skinned animations" page over the form;
// --extended-borders shows the skin's extended borders around the form.
#include "apps/gallery/vkGalleryAnimations.h"
#include "apps/gallery/vkGalleryButtons.h"
#include "apps/gallery/vkGalleryChecks.h"
#include "apps/gallery/vkGalleryEdits.h"
#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryHints.h"
#include "apps/gallery/vkGalleryShell.h"
#include "apps/gallery/vkGalleryLists.h"
#include "apps/gallery/vkGalleryMenus.h"
#include "apps/gallery/vkGalleryPages.h"
#include "apps/gallery/vkGalleryPanels.h"
#include "apps/gallery/vkGalleryRanges.h"
#include "apps/gallery/vkGalleryTabs.h"

#include "skin/vkFiles.h"
#include "skin/win32/sSkinManager.h"
#include "windows/dialogs/vkDials.h"
#include "windows/provider/sSkinProvider.h"

#include "vcl/vclApplication.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclText.h"
#include "vcl/vclTimer.h"

#include <shellapi.h>

#include <cwchar>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct TGalleryOptions {
    std::wstring page = L"0"; // a page's number or its caption
    bool mdi = false;
    bool mdiMaximized = false;
    bool maximized = false;
    std::optional<unsigned> closeAfter;
    std::optional<std::filesystem::path> skin;
    std::optional<std::string> hint;
    bool dropCalendar = false;
    bool openMenu = false;
    std::string dialog;
    bool magnifier = false;
    bool extendedBorders = false;
};

constexpr const char* kUsage =
    "Usage: vkgallery [--skin PATH] [--page INDEX-OR-CAPTION] [--mdi] [--mdi-maximized] [--maximized] "
    "[--hint KIND] [--close-after MILLISECONDS] [--drop-calendar] [--open-menu] [--dialog KIND] [--magnifier] "
    "[--extended-borders]";

// Reads a whole decimal number up to limit; anything else is an error the
// user sees, not a silent default.
unsigned NumberArgument(const wchar_t* option, const wchar_t* text, unsigned long limit) {
    wchar_t* end = nullptr;
    const unsigned long value = text ? std::wcstoul(text, &end, 10) : 0;
    if (!text || !*text || *end || *text == L'-' || value > limit)
        throw std::runtime_error(vk::Narrow(option) + " needs a number up to " + std::to_string(limit));
    return static_cast<unsigned>(value);
}

TGalleryOptions OptionsFromCommandLine() {
    int argc = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &argc), &LocalFree);
    LPWSTR* args = argv.get();
    TGalleryOptions options;
    for (int i = 1; args && i < argc; ++i) {
        if (std::wcscmp(args[i], L"--mdi") == 0 || std::wcscmp(args[i], L"--mdi-maximized") == 0) {
            options.mdi = true;
            options.mdiMaximized = options.mdiMaximized || std::wcscmp(args[i], L"--mdi-maximized") == 0;
            continue;
        }
        if (std::wcscmp(args[i], L"--drop-calendar") == 0) {
            options.dropCalendar = true;
            continue;
        }
        if (std::wcscmp(args[i], L"--open-menu") == 0) {
            options.openMenu = true;
            continue;
        }
        if (std::wcscmp(args[i], L"--magnifier") == 0) {
            options.magnifier = true;
            continue;
        }
        if (std::wcscmp(args[i], L"--extended-borders") == 0) {
            options.extendedBorders = true;
            continue;
        }
        if (std::wcscmp(args[i], L"--maximized") == 0) {
            options.maximized = true;
            continue;
        }
        const wchar_t* value = i + 1 < argc ? args[i + 1] : nullptr;
        if (std::wcscmp(args[i], L"--close-after") == 0)
            options.closeAfter = NumberArgument(args[i], value, 3600000);
        else if (std::wcscmp(args[i], L"--page") == 0)
            options.page = value ? value : L"";
        else if (std::wcscmp(args[i], L"--skin") == 0 && value && *value)
            options.skin = std::filesystem::path(value);
        else if (std::wcscmp(args[i], L"--hint") == 0 && value)
            options.hint = vk::Narrow(value);
        else if (std::wcscmp(args[i], L"--dialog") == 0 && value)
            options.dialog = vk::Narrow(value);
        else
            throw std::runtime_error(std::string("Unknown option or missing value. ") + kUsage);
        ++i;
    }
    return options;
}

// A page by its number or its caption.
int PageIndex(vk::TPageControl& pages, const std::wstring& page) {
    for (int i = 0; i < pages.PageCount(); ++i)
        if (vk::Widen(pages.Pages(i)->Caption()) == page)
            return i;
    const int index = static_cast<int>(NumberArgument(L"--page", page.c_str(), 100));
    if (index >= pages.PageCount())
        throw std::runtime_error("--page: there are " + std::to_string(pages.PageCount()) + " pages");
    return index;
}

// The skin built into the program: a packed skin among its raw-data resources.
vk::TsStoredSkin BuiltInSkin() {
    HRSRC found = FindResourceW(nullptr, L"VKGALLERYSKIN", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes)
        throw std::runtime_error("The program's own skin is missing from its resources");
    vk::TsStoredSkin skin;
    skin.Name = "Daylight";
    skin.Data.assign(bytes, bytes + SizeofResource(nullptr, found));
    return skin;
}

// The standard controls the skin reaches through their wrappers, as the
// demonstration program lists them.
vk::ThirdPartyList StandardControlClasses() {
    vk::ThirdPartyList lists;
    auto set = [&](vk::TvkThirdKind kind, const char* names) { lists.Texts[std::size_t(kind)] = names; };
    set(vk::tkEdits, "TEdit\nTMemo\nTMaskEdit\nTLabeledEdit\nTHotKey\nTListBox\nTCheckListBox\nTRichEdit\nTDateTimePicker");
    set(vk::tkButtons, "TButton");
    set(vk::tkBitBtns, "TBitBtn");
    set(vk::tkCheckBoxes, "TCheckBox\nTRadioButton\nTGroupButton");
    set(vk::tkComboBoxes, "TComboBox\nTColorBox");
    set(vk::tkGrids, "TStringGrid\nTDrawGrid\nTValueListEditor");
    set(vk::tkGroupBoxes, "TGroupBox\nTRadioGroup");
    set(vk::tkListViews, "TListView");
    set(vk::tkPanels, "TPanel");
    set(vk::tkTreeViews, "TTreeView");
    set(vk::tkPageControl, "TPageControl");
    set(vk::tkTabControl, "TTabControl");
    set(vk::tkToolBar, "TToolBar");
    set(vk::tkStatusBar, "TStatusBar");
    set(vk::tkSpeedButton, "TSpeedButton");
    return lists;
}

// A skin folder (holding "Options.dat") or a packed skin file ("*.vkz").
void UseSkin(vk::RoZiroVudediz& manager, const std::optional<std::filesystem::path>& path) {
    if (!path) {
        manager.SetInternalSkins({BuiltInSkin()});
        manager.SetSkinName("Daylight");
    } else {
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(*path, error);
        const bool folder = std::filesystem::is_regular_file(full / "Options.dat", error);
        const bool packed = !folder && std::filesystem::is_regular_file(full, error) && full.extension() == ".vkz";
        if (!folder && !packed)
            throw std::runtime_error("--skin: " + vk::PathToUtf8(*path) +
                                     " is neither a skin folder (with Options.dat) nor a packed skin (.vkz)");
        manager.SetSkinDirectory(vk::PathToUtf8(full.parent_path()));
        manager.SetSkinName(vk::PathToUtf8(packed ? full.stem() : full.filename()));
    }
    if (!manager.Active())
        throw std::runtime_error("The skin " + manager.SkinName() + " could not be loaded");
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const TGalleryOptions options = OptionsFromCommandLine();
        vk::TApplication& app = vk::Application();
        app.SetTitle("Vesperkit gallery");
        // Both owned by the application, which frees them at the process end
        // (the form first, then the manager that skins it).
        auto* manager = new vk::RoZiroVudediz(&app);
        manager->SetIsDefault(true);
        manager->SetThirdParty(StandardControlClasses());
        // Message boxes, common dialogs and forms without a provider are skinned too.
        vk::CreationHook();
        manager->SetExtendedBorders(options.extendedBorders);
        UseSkin(*manager, options.skin);
        auto* form = app.CreateForm<vk::TGalleryForm>();
        new vk::TsSkinProvider(form); // the form's frame and title in the skin
        vk::AddSkinnedButtonsPage(*form->Pages, *manager);
        vk::AddSkinnedEditsPage(*form->Pages);
        vk::AddSkinnedChecksPage(*form->Pages);
        vk::AddSkinnedTabsPage(*form->Pages);
        vk::AddSkinnedRangesPage(*form->Pages);
        vk::AddSkinnedListsPage(*form->Pages);
        vk::AddSkinnedPanelsPage(*form->Pages, options.dropCalendar);
        vk::TTabSheet* hintsPage = vk::AddSkinnedHintsPage(*form->Pages);
        vk::AddSkinnedMenusPage(*form->Pages, options.openMenu);
        vk::AddSkinnedShellPage(*form->Pages, options.dialog);
        vk::TTabSheet* animationsPage = vk::AddSkinnedAnimationsPage(*form->Pages, *manager);
        if (options.hint)
            vk::ShowGalleryHintAtStart(*hintsPage, *options.hint);
        // The status bar names the skin that serves, and follows a switch.
        auto showSkin = [form, manager](vk::TObject*) {
            if (form->Status->Panels().Count() > 1)
                form->Status->Panels().Items(1)->SetText("Skin: " + manager->SkinName());
        };
        showSkin(nullptr);
        manager->OnAfterChange = showSkin;
        if (options.maximized)
            form->SetWindowState(vk::TWindowState::wsMaximized);
        form->Pages->SetActivePage(form->Pages->Pages(PageIndex(*form->Pages, options.page)));
        // The MDI window opens once the loop runs, so it shows above the gallery.
        vk::TTimer opener(nullptr);
        if (options.mdi) {
            opener.SetInterval(200);
            opener.SetOnTimer([form, &opener, maximize = options.mdiMaximized](vk::TObject*) {
                opener.SetEnabled(false);
                vk::TForm* frame = vk::OpenMDIWindow(*form);
                // Forms get no provider of their own yet: the frame and its
                // children are given one here.
                new vk::TsSkinProvider(frame);
                for (int i = 0; i < frame->MDIChildCount(); ++i)
                    new vk::TsSkinProvider(frame->MDIChildren(i));
                if (maximize && frame->ActiveMDIChild())
                    frame->ActiveMDIChild()->SetWindowState(vk::TWindowState::wsMaximized);
            });
            opener.SetEnabled(true);
        }
        vk::TTimer magnifier(nullptr);
        if (options.magnifier) {
            magnifier.SetInterval(400);
            magnifier.SetOnTimer([form, animationsPage, &magnifier](vk::TObject*) {
                magnifier.SetEnabled(false);
                vk::OpenGalleryMagnifier(*animationsPage, form->Left() + 60, form->Top() + 90);
            });
            magnifier.SetEnabled(true);
        }
        vk::TTimer closer(nullptr);
        if (options.closeAfter) {
            closer.SetInterval(*options.closeAfter);
            closer.SetOnTimer([form](vk::TObject*) {
                EndMenu(); // a menu left open would keep its own loop running
                form->Close();
            });
            closer.SetEnabled(true);
        }
        app.Run();
        return 0;
    } catch (const std::exception& e) {
        const std::wstring text = vk::Widen(e.what());
        MessageBoxW(nullptr, text.c_str(), L"Vesperkit gallery", MB_ICONERROR | MB_OK);
        return 1;
    }
}
