/*
 * Collects the system's font families from the screen's device context, each name with bits for
 * the kinds it was reported as, then keeps those of the asked kinds and offers each to the
 * validation handler. Because a map keys the names, the list comes out in name order, and a family
 * reported more than once appears once with all its kind bits joined.
 */
#include "controls/edits/vkFontFamilies.h"

#include "vcl/vclText.h"

#include <windows.h>

#include <map>

namespace vk {

namespace {

using TFamilies = std::map<std::string, unsigned>;

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM out) {
    const std::wstring name = font->lfFaceName;
    // Vertical faces ("@...") are the same families turned.
    if (name.empty() || name[0] == L'@')
        return 1;
    // TrueType is tested before raster, and a face with neither bit counts as another kind.
    const unsigned kind = (type & TRUETYPE_FONTTYPE) ? foTrueTypeFonts
                          : (type & RASTER_FONTTYPE) ? foRasterFonts
                                                     : foOtherFonts;
    (*reinterpret_cast<TFamilies*>(out))[Narrow(name)] |= kind;
    // A nonzero answer keeps the enumeration going.
    return 1;
}

// Family names with their kind bits, as the system lists them.
TFamilies SystemFamilies() {
    TFamilies families;
    HDC dc = GetDC(nullptr);
    if (!dc)
        return families;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &wanted, &NoteFamily, LPARAM(&families), 0);
    ReleaseDC(nullptr, dc);
    return families;
}

} // namespace

TvkFontFamilies ListFontFamilies(TComponent& sender, TFontFilterOptions kinds, const TValidateFontEvent& validate) {
    TvkFontFamilies result;
    // The watch starts before any handler runs, so a handler that frees sender is seen.
    const TFreeWatch watch(sender);
    for (const auto& [name, kind] : SystemFamilies()) {
        // A family whose bits share none with kinds is skipped; for example, kinds 2 against a
        // raster-only family (1) gives 0.
        if (!(kind & kinds))
            continue;
        bool accept = true;
        if (validate)
            validate(&sender, name, accept);
        // Once sender is gone, the partial list is dropped and sender is not touched again.
        if (watch.Freed()) {
            result.Names.clear();
            result.SenderFreed = true;
            return result;
        }
        if (accept)
            result.Names.push_back(name);
    }
    return result;
}

} // namespace vk
