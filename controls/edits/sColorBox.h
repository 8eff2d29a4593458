#pragma once
// The skinned colour box: a drop-down list of named colours with swatches,
// its entries chosen by Style (standard, extended and system colours, "none",
// "default", a "Custom..." entry that asks the colour dialog).

#include "controls/edits/sComboBox.h"

namespace vk {

enum TsColorBoxStyleFlag : unsigned {
    cbStandardColors = 1,
    cbExtendedColors = 2,
    cbSystemColors = 4,
    cbIncludeNone = 8,
    cbIncludeDefault = 16,
    cbCustomColor = 32,
    cbPrettyNames = 64,
    cbCustomColors = 128,
    cbSavedColors = 256,
};
using TsColorBoxStyle = unsigned;

class TsColorBox : public TsCustomComboBox {
    VK_CLASS(TsColorBox, TsCustomComboBox)
public:
    explicit TsColorBox(TComponent* owner);

    TsColorBoxStyle ColorStyle() const { return colorStyle_; }
    void SetColorStyle(TsColorBoxStyle value);
    // Room left of the swatch.
    int Margin() const { return margin_; }
    void SetMargin(int value);
    bool ShowColorName() const { return showColorName_; }
    void SetShowColorName(bool value);
    TColor DefaultColorColor = clBlack;
    TColor NoneColorColor = clBlack;
    // Colours added by the program with cbCustomColors, "name=colour" free.
    void AddCustomColor(const std::string& name, TColor color);

    // The chosen colour (clBlack when nothing is chosen); setting one that
    // is not listed adds it as the custom colour when the box has that entry.
    TColor Selected();
    void SetSelected(TColor value);
    int ColorCount() { return Items().Count(); }
    TColor Colors(int index);
    std::string ColorNames(int index);

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    std::string ItemText(int index) override;
    int PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) override;
    // The colour the dialog picks for the "Custom..." entry; false when cancelled.
    virtual bool PickCustomColor(TColor& color);

private:
    void Fill();
    void Add(const std::string& name, TColor color);

    TsColorBoxStyle colorStyle_ = cbStandardColors | cbExtendedColors | cbSystemColors;
    int margin_ = 0;
    bool showColorName_ = true;
    std::vector<std::pair<std::string, TColor>> custom_;
    TColor chosen_ = clBlack;
    bool pendingCustom_ = false;
};

} // namespace vk
