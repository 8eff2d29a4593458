/*
 * Fills an owner-drawn combo box with named colours, each item carrying its colour in its object
 * pointer, and paints a swatch before each name. Fill rebuilds the list from the style flags in a
 * fixed order and reselects the remembered colour. SetSelected and Selected map between colours
 * and item indices through chosen_. The optional first item, Custom..., holds the last custom
 * colour, and WndProc opens the colour dialog when it is chosen, after the list has closed if it
 * was open.
 */
#include "controls/edits/sColorBox.h"

#include "vcl/vclDialogs.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vk {

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

constexpr TNamedColor kStandard[] = {
    {"Black", clBlack},   {"Maroon", clMaroon}, {"Green", clGreen},     {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple}, {"Teal", clTeal},       {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},       {"Lime", clLime},       {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},     {"White", clWhite},
};
constexpr TNamedColor kExtended[] = {
    {"MoneyGreen", 0xC0DCC0}, {"SkyBlue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"MedGray", 0xA4A0A0},
};
constexpr TNamedColor kSystem[] = {
    {"ScrollBar", clScrollBar},       {"Background", clBackground},
    {"ActiveCaption", clActiveCaption}, {"InactiveCaption", clInactiveCaption},
    {"Menu", clMenu},                 {"Window", clWindow},
    {"WindowFrame", clWindowFrame},   {"MenuText", clMenuText},
    {"WindowText", clWindowText},     {"CaptionText", clCaptionText},
    {"ActiveBorder", clActiveBorder}, {"InactiveBorder", clInactiveBorder},
    {"AppWorkSpace", clAppWorkSpace}, {"Highlight", clHighlight},
    {"HighlightText", clHighlightText}, {"BtnFace", clBtnFace},
    {"BtnShadow", clBtnShadow},       {"GrayText", clGrayText},
    {"BtnText", clBtnText},           {"InactiveCaptionText", clInactiveCaptionText},
    {"BtnHighlight", clBtnHighlight}, {"3DDkShadow", cl3DDkShadow},
    {"3DLight", cl3DLight},           {"InfoText", clInfoText},
    {"InfoBk", clInfoBk},
};
constexpr const char* kCustomEntry = "Custom...";

// The colour passes through a 32-bit unsigned value, so colours with the high bit set come back
// unchanged from Colors.
TObject* AsObject(TColor color) { return reinterpret_cast<TObject*>(std::intptr_t(std::uint32_t(color))); }

} // namespace

TsColorBox::TsColorBox(TComponent* owner) : TsCustomComboBox(owner) {
    SkinData()->ControlKind = 9;
    SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    Fill();
}

void TsColorBox::Add(const std::string& name, TColor color) {
    const bool pretty = (colorStyle_ & cbPrettyNames) != 0;
    // Names get a cl prefix unless cbPrettyNames is set, so Red is listed as clRed; the Custom...
    // entry keeps its text.
    Items().AddObject(pretty || name == kCustomEntry ? name : "cl" + name, AsObject(color));
}

void TsColorBox::Fill() {
    // The chosen colour is kept across Clear, both as the Custom... entry's colour and for
    // reselecting at the end.
    const TColor keep = chosen_;
    Items().BeginUpdate();
    Items().Clear();
    if (colorStyle_ & cbCustomColor)
        Add(kCustomEntry, keep);
    if (colorStyle_ & cbIncludeNone)
        Add("None", clNone);
    if (colorStyle_ & cbIncludeDefault)
        Add("Default", clDefault);
    if (colorStyle_ & cbStandardColors)
        for (const TNamedColor& c : kStandard)
            Add(c.Name, c.Color);
    if (colorStyle_ & cbExtendedColors)
        for (const TNamedColor& c : kExtended)
            Add(c.Name, c.Color);
    if (colorStyle_ & cbSystemColors)
        for (const TNamedColor& c : kSystem)
            Add(c.Name, c.Color);
    if (colorStyle_ & cbCustomColors)
        for (const auto& [name, color] : custom_)
            Items().AddObject(name, AsObject(color));
    Items().EndUpdate();
    SetSelected(keep);
}

void TsColorBox::SetColorStyle(TsColorBoxStyle value) {
    if (value == colorStyle_)
        return;
    colorStyle_ = value;
    Fill();
}

void TsColorBox::SetMargin(int value) {
    // Values outside 0..64 are clamped, so -5 gives 0 and 100 gives 64.
    margin_ = std::clamp(value, 0, 64);
    Changed();
}

void TsColorBox::SetShowColorName(bool value) {
    showColorName_ = value;
    Changed();
}

void TsColorBox::AddCustomColor(const std::string& name, TColor color) {
    custom_.emplace_back(name, color);
    // The colour is listed at once only under cbCustomColors; otherwise it waits in custom_ for a
    // later Fill.
    if (colorStyle_ & cbCustomColors)
        Items().AddObject(name, AsObject(color));
}

TColor TsColorBox::Colors(int index) {
    if (index < 0 || index >= Items().Count())
        return clBlack;
    return TColor(std::uint32_t(reinterpret_cast<std::intptr_t>(Items().Objects(index))));
}

std::string TsColorBox::ColorNames(int index) {
    return index >= 0 && index < Items().Count() ? Items().Get(index) : std::string();
}

TColor TsColorBox::Selected() {
    const int index = ItemIndex();
    return index >= 0 ? Colors(index) : chosen_;
}

void TsColorBox::SetSelected(TColor value) {
    chosen_ = value;
    // The Custom... entry is skipped in the search, so only a listed colour matches; when a colour
    // is listed twice, the first item wins.
    const int first = (colorStyle_ & cbCustomColor) ? 1 : 0;
    for (int i = first; i < Items().Count(); ++i)
        if (Colors(i) == value) {
            SetItemIndex(i);
            return;
        }
    // An unlisted colour goes into the Custom... entry when there is one; otherwise nothing is
    // selected and Selected falls back to chosen_.
    if (first == 1) {
        Items().PutObject(0, AsObject(value));
        SetItemIndex(0);
        Changed();
        return;
    }
    SetItemIndex(-1);
}

void TsColorBox::CreateWnd() {
    TsCustomComboBox::CreateWnd();
    SetSelected(chosen_);
}

bool TsColorBox::PickCustomColor(TColor& color) {
    TColorDialog dialog(nullptr);
    // System colours are turned into plain RGB before the dialog sees them.
    dialog.Color = ColorToRGB(color);
    if (!dialog.Execute())
        return false;
    color = dialog.Color;
    return true;
}

void TsColorBox::WndProc(TMessage& message) {
    const WORD code = message.Msg == CN_COMMAND ? HIWORD(message.WParam) : 0;
    const TFreeWatch watch(*this);
    TsCustomComboBox::WndProc(message);
    // Stops when the inherited handler freed the box, and acts only on selection changes and list
    // closing.
    if (watch.Freed() || HasState(csDestroying) || (code != CBN_SELCHANGE && code != CBN_CLOSEUP))
        return;
    const bool custom = (colorStyle_ & cbCustomColor) && ItemIndex() == 0;
    if (code == CBN_SELCHANGE) {
        chosen_ = Selected();
        // Picked in the open list: the dialog waits until the list has closed.
        pendingCustom_ = custom && DroppedDown();
        // Any other item ends here; Custom... chosen while the list is closed goes straight to the
        // dialog.
        if (!custom || pendingCustom_)
            return;
    } else if (!std::exchange(pendingCustom_, false) || !custom) {
        return;
    }
    // The dialog starts from the entry's last colour; a cancelled dialog leaves the entry
    // unchanged.
    TColor color = Colors(0);
    if (PickCustomColor(color) && !watch.Freed()) {
        Items().PutObject(0, AsObject(color));
        chosen_ = color;
        Changed();
    }
}

// Hidden names give empty text, so only the swatch is drawn.
std::string TsColorBox::ItemText(int index) { return showColorName_ ? ColorNames(index) : std::string(); }

int TsColorBox::PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) {
    if (index < 0 || index >= Items().Count())
        return rect.Left + 2;
    TColor color = Colors(index);
    // clNone and clDefault are drawn in the colours the program set for them.
    if (color == clNone)
        color = NoneColorColor;
    else if (color == clDefault)
        color = DefaultColorColor;
    // With an 18-pixel row and margin 0, the side is 14. With names shown, the swatch is 14 wide
    // and the text starts 20 pixels in; otherwise the swatch stretches to 96 in a 100-wide row.
    const int side = std::max(0, rect.Height() - 4);
    const int width = showColorName_ ? side : std::max(side, rect.Width() - margin_ - 4);
    const TRect swatch = Bounds(rect.Left + 2 + margin_, rect.Top + 2, width, side);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(ColorToRGB(color));
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(swatch);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    return swatch.Right + 4;
}

} // namespace vk
