#pragma once
// The library's colour dialog: a hue and saturation field, a brightness
// gradient beside it, the main and custom palettes, edits for every way of
// writing a colour and a picker that takes a colour from the screen. Without
// a skin manager (or with StandardDlg) the platform's dialog runs instead.

#include "vcl/vclDialogs.h"
#include "vcl/vclForm.h"
#include "vcl/vclStrings.h"

#include <array>
#include <memory>

namespace vk {

class TsPanel;
class TsColorsPanel;
class TsCurrencyEdit;
class TsMaskEdit;
class TsSpeedButton;
class TsBitBtn;
class TShape;
class TsLabel;
class TBitmap;

enum TColorDialogOption : unsigned { cdFullOpen = 1, cdPreventFullOpen = 2, cdShowHelp = 4 };
using TColorDialogOptions = unsigned;

class TsColorDialogForm : public TForm {
    VK_CLASS(TsColorDialogForm, TForm)
public:
    explicit TsColorDialogForm(TComponent* owner);
    ~TsColorDialogForm() override;

    TsPanel* ColorPanel = nullptr;
    TsPanel* GradPanel = nullptr;
    TShape* SelectedPanel = nullptr;
    TsColorsPanel* MainPal = nullptr;
    TsColorsPanel* AddPal = nullptr;
    TsCurrencyEdit *sREdit = nullptr, *sGEdit = nullptr, *sBEdit = nullptr;
    TsCurrencyEdit *sHEdit = nullptr, *sSEdit = nullptr, *sVEdit = nullptr;
    TsCurrencyEdit* sEditDecimal = nullptr;
    TsMaskEdit* sEditHex = nullptr;
    TsSpeedButton* sSpeedButton1 = nullptr;
    TsBitBtn *sBitBtn1 = nullptr, *sBitBtn2 = nullptr, *sBitBtn3 = nullptr, *sBitBtn4 = nullptr,
             *sBitBtn5 = nullptr;

    // The colour chosen now, and the way to set it from outside the form's edits.
    TColor SelectedColor() const { return selected_; }
    void SetSelectedColor(TColor color) { SetColor(color, TOrigin::None); }
    double Hue() const { return hue_; }
    double Saturation() const { return saturation_; }
    double Brightness() const { return value_; }
    TPoint FieldMarker() const { return marker_; }
    int GradientRow() const { return markerRow_; }
    // Picks at a point of the field or a row of the gradient as a press there does.
    void PickInField(int x, int y);
    void PickGradientRow(int row);
    // The additional palette's next free slot.
    int NextCustomSlot() const { return nextSlot_; }
    void AddToCustomColors();
    // Shows or hides the right half ("Define colors").
    void SetFullOpen(bool full);

private:
    enum class TOrigin { None, Hex, Decimal, Hsv, Rgb };
    void Build();
    void SetColor(TColor color, TOrigin origin);
    void ShowValues(TOrigin origin);
    void EditChanged(TOrigin origin);
    void PaletteChanged(TsColorsPanel* palette);
    void PaintField();
    void PaintGradient();
    void PaintGradientMarker();
    TRect StripRect() const;
    void FieldMouse(int x, int y);
    void GradientMouse(int y);
    void PickFromScreen();

    TsPanel* back_ = nullptr;
    std::unique_ptr<TBitmap> field_;
    TColor selected_ = 0, base_ = 0xFF;
    double hue_ = 0, saturation_ = 1, value_ = 1;
    TPoint marker_{0, 0};
    int markerRow_ = 0;
    int nextSlot_ = 0;
    bool updating_ = false;
    bool fieldHeld_ = false;
    bool gradientHeld_ = false;
};

class TsColorDialog : public TColorDialog {
    VK_CLASS(TsColorDialog, TColorDialog)
public:
    using TColorDialog::TColorDialog;
    bool Execute() override;

    TColorDialogOptions Options = cdFullOpen;
    // Six-digit "RRGGBB" texts; empty keeps the form's own palette.
    TStringList MainColors;
    bool StandardDlg = false;
    int HelpContext = 0;
    // Runs on the form just before it shows (tests and programs that drive it).
    std::function<void(TsColorDialogForm&)> OnFormShow;
};

// The palette texts of the form's main palette.
const std::array<const char*, 48>& DefaultMainColors();

} // namespace vk
