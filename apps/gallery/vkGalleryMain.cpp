// The gallery program: shows the standard-controls form, unskinned.
//   vkgallery [--close-after MILLISECONDS]
// The option closes the form by itself, for smoke runs and screenshots.
#include "apps/gallery/vkGalleryForm.h"

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"
#include "vcl/vclTimer.h"

#include <shellapi.h>

#include <cwchar>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The delay asked for with --close-after, if any; nullopt when absent.
// Anything unreadable is an error the user sees, not a silent default.
std::optional<unsigned> CloseAfterFromCommandLine() {
    int argc = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(
        reinterpret_cast<LPWSTR*>(CommandLineToArgvW(GetCommandLineW(), &argc)), &LocalFree);
    LPWSTR* args = reinterpret_cast<LPWSTR*>(argv.get());
    for (int i = 1; args && i < argc; ++i) {
        if (std::wcscmp(args[i], L"--close-after") != 0)
            throw std::runtime_error("Unknown option. Usage: vkgallery [--close-after MILLISECONDS]");
        if (i + 1 >= argc)
            throw std::runtime_error("--close-after needs a number of milliseconds");
        wchar_t* end = nullptr;
        const unsigned long ms = std::wcstoul(args[i + 1], &end, 10);
        if (!end || *end || end == args[i + 1] || ms > 3600000)
            throw std::runtime_error("--close-after needs a number of milliseconds up to 3600000");
        return static_cast<unsigned>(ms);
    }
    return std::nullopt;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const std::optional<unsigned> closeAfter = CloseAfterFromCommandLine();
        vk::TApplication& app = vk::Application();
        app.SetTitle("Vesperkit gallery");
        auto* form = app.CreateForm<vk::TGalleryForm>();
        vk::TTimer closer(nullptr);
        if (closeAfter) {
            closer.SetInterval(*closeAfter);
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
