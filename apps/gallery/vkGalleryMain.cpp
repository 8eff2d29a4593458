// The gallery program: shows the standard-controls form.
//   vkgallery [--page INDEX] [--close-after MILLISECONDS] [--skin FOLDER] [--maximized]
// --page opens on another page of the lower tabs; --close-after closes the
// form by itself, for smoke runs and screenshots; --skin skins the form's
// frame and title with a skin folder or packed skin; --maximized shows it
// maximized.
#include "apps/gallery/vkGalleryForm.h"

#include "skin/vkFiles.h"
#include "skin/win32/sSkinManager.h"
#include "windows/provider/sSkinProvider.h"

#include "vcl/vclApplication.h"
#include "vcl/vclPageControl.h"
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
    int page = 0;
    std::optional<unsigned> closeAfter;
    std::wstring skin;
    bool maximized = false;
};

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
    for (int i = 1; args && i < argc; i += 2) {
        const wchar_t* value = i + 1 < argc ? args[i + 1] : nullptr;
        if (std::wcscmp(args[i], L"--maximized") == 0) {
            options.maximized = true;
            --i;
        } else if (std::wcscmp(args[i], L"--skin") == 0 && value && *value)
            options.skin = value;
        else if (std::wcscmp(args[i], L"--close-after") == 0)
            options.closeAfter = NumberArgument(args[i], value, 3600000);
        else if (std::wcscmp(args[i], L"--page") == 0)
            options.page = static_cast<int>(NumberArgument(args[i], value, 100));
        else
            throw std::runtime_error("Unknown option. Usage: vkgallery [--page INDEX] [--close-after MILLISECONDS] [--skin FOLDER] [--maximized]");
    }
    return options;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const TGalleryOptions options = OptionsFromCommandLine();
        vk::TApplication& app = vk::Application();
        app.SetTitle("Vesperkit gallery");
        auto* form = app.CreateForm<vk::TGalleryForm>();
        if (!options.skin.empty()) {
            // The manager sits on the main form, the provider skins its frame.
            const std::filesystem::path skin = std::filesystem::absolute(options.skin);
            auto* manager = new vk::RoZiroVudediz(form);
            manager->SetSkinDirectory(vk::PathToUtf8(skin.parent_path()));
            manager->SetSkinName(vk::PathToUtf8(skin.filename()));
            manager->SetIsDefault(true);
            new vk::TsSkinProvider(form);
        }
        if (options.maximized)
            form->SetWindowState(vk::TWindowState::wsMaximized);
        if (options.page >= form->Pages->PageCount())
            throw std::runtime_error("--page: there are " + std::to_string(form->Pages->PageCount()) + " pages");
        form->Pages->SetActivePage(form->Pages->Pages(options.page));
        vk::TTimer closer(nullptr);
        if (options.closeAfter) {
            closer.SetInterval(*options.closeAfter);
            closer.SetOnTimer([form](vk::TObject*) { form->Close(); });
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
