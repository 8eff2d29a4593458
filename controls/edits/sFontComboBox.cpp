#include "controls/edits/sFontComboBox.h"

#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <map>

namespace vk {

namespace {

using TFamilies = std::map<std::string, unsigned>;

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM out) {
    const std::wstring name = font->lfFaceName;
    // Vertical faces ("@...") are the same families turned.
    if (name.empty() || name[0] == L'@')
        return 1;
    const unsigned kind = (type & TRUETYPE_FONTTYPE) ? foTrueTypeFonts
                          : (type & RASTER_FONTTYPE) ? foRasterFonts
                                                     : foOtherFonts;
    (*reinterpret_cast<TFamilies*>(out))[Narrow(name)] |= kind;
    return 1;
}

// Family names with their kind bits, as the system lists them.
TFamilies FontFamilies() {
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

TsFontComboBox::TsFontComboBox(TComponent* owner) : TsCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDownList);
    SetSorted(true);
}

void TsFontComboBox::SetFilterOptions(TFontFilterOptions value) {
    if (value == filterOptions_)
        return;
    filterOptions_ = value;
    Reset();
}

void TsFontComboBox::CreateWnd() {
    TsCustomComboBox::CreateWnd();
    if (Items().Count() == 0)
        Reset();
}

void TsFontComboBox::Reset() {
    const std::string chosen = ItemIndex() >= 0 ? Items().Get(ItemIndex()) : std::string();
    Items().BeginUpdate();
    Items().Clear();
    const TFreeWatch watch(*this);
    for (const auto& [name, kinds] : FontFamilies()) {
        if (!(kinds & filterOptions_))
            continue;
        bool accept = true;
        if (OnValidateFont)
            OnValidateFont(this, name, accept);
        if (watch.Freed())
            return;
        if (accept)
            Items().Add(name);
    }
    Items().EndUpdate();
    SetItemIndex(Items().IndexOf(chosen));
}

int TsFontComboBox::PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) {
    if (DrawFont && index >= 0 && index < Items().Count())
        canvas.Font().SetName(Items().Get(index));
    return rect.Left + 2;
}

} // namespace vk
