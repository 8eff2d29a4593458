/*
 * TColorBox fills an owner-drawn combo box with named colours, keeping each colour's number inside
 * the item's object pointer and its name both in names_ and as the item text. Reading a colour
 * casts the pointer back, and drawing paints a swatch of that colour beside the name.
 */
#include "vcl/vclColorBox.h"

#include <algorithm>
#include <cstdint>

namespace vk {
namespace {

struct TNamedColor {
    const char* name;
    TColor color;
};
// The sixteen standard colours, added by the constructor in this order.
constexpr TNamedColor kStandardColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple}, {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},       {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
};

} // namespace

TColorBox::TColorBox(TComponent* owner) : TComboBox(owner) {
    SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    for (const TNamedColor& c : kStandardColors)
        AddColor(c.name, c.color);
}

void TColorBox::AddColor(const std::string& name, TColor color) {
    names_.push_back(name);
    // The colour travels as the item's object: a number, not a pointer to follow.
    Items().AddObject(name, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(static_cast<std::uint32_t>(color))));
}

TColor TColorBox::Colors(int index) {
    // Reverses AddColor's packing: pointer to integer, then to the 32-bit colour value.
    return TColor(static_cast<std::uint32_t>(reinterpret_cast<std::intptr_t>(Items().Objects(index))));
}

TColor TColorBox::Selected() {
    const int index = ItemIndex();
    // With nothing selected the answer is clBlack, the same as for a selected black item.
    return index >= 0 ? Colors(index) : clBlack;
}

void TColorBox::SetSelected(TColor color) {
    for (int i = 0; i < Items().Count(); ++i)
        if (Colors(i) == color) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TColorBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        TComboBox::DrawItem(index, rect, state);
        return;
    }
    TCanvas& canvas = Canvas();
    canvas.FillRect(rect);
    if (index < 0 || index >= Items().Count())
        return;
    // A row 16 pixels high gives side 12 and a swatch 18 wide and 12 high, inset 2 from the row's
    // top left; max keeps side at 0 for rows under 4 pixels.
    const int side = std::max(0, rect.Height() - 4);
    const TRect swatch = Bounds(rect.Left + 2, rect.Top + 2, side + 6, side);
    const TColor text = canvas.Font().Color();
    canvas.Brush().SetColor(Colors(index));
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(swatch);
    // A clear brush lets the label draw over the row's fill instead of the swatch colour.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Font().SetColor(text);
    TRect label = Rect(swatch.Right + 4, rect.Top, rect.Right, rect.Bottom);
    canvas.TextRect(label, Items().Get(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

} // namespace vk
