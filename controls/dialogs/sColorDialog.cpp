/*
 * Provides the skinned colour dialog and the component that shows it in place of the standard one.
 * The form holds two palettes, a hue and saturation field, a strip from the chosen base colour,
 * edits for HSV, RGB, hex and decimal, and a screen picker. Palette picks and edits go through
 * SetColor, while field and strip drags set the state directly. Both paths store hue, saturation,
 * value, base colour and markers, then ShowValues rewrites every edit group except the one the
 * change came from and repaints. updating_ is raised while code writes edits or palettes, so their
 * change events do not feed back into EditChanged or PaletteChanged.
 */
#include "controls/dialogs/sColorDialog.h"

#include "controls/buttons/sBitBtn.h"
#include "controls/buttons/sSpeedButton.h"
#include "controls/dialogs/vkDialogStrings.h"
#include "controls/dialogs/vkScreenPicker.h"
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sMaskEdit.h"
#include "controls/panels/sColorsPanel.h"
#include "controls/panels/sLabel.h"
#include "paint/vkColorPick.h"
#include "paint/vkColors.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vk {

namespace {

// kNarrowWidth ends before kFieldX, so the narrow form shows only the palettes and the buttons
// under them.
constexpr int kNarrowWidth = 235, kFullWidth = 545, kFormHeight = 372;
// The field is 200 by 190 at (240, 8). The strip, 14 wide, starts at 448, to the field's right.
constexpr int kFieldX = 240, kFieldY = 8, kFieldW = 200, kFieldH = 190, kGradX = 448, kGradW = 14;
constexpr int kMarkerW = 5, kMarkerH = 9;

// Palette cells hold "$" + the platform colour in hexadecimal.
std::string PaletteText(TColor color) {
    char text[12];
    // Only the low 24 bits are kept, written as six hex digits after "$". For example, 0x0000FF
    // gives "$0000FF".
    std::snprintf(text, sizeof(text), "$%06X", unsigned(color) & 0xFFFFFFu);
    return text;
}

TColor PaletteColor(TsColorsPanel& palette, int index) { return palette.ItemColor(index); }

void RepaintPalette(TsColorsPanel& palette) {
    palette.SkinData()->BackgroundChanged = true;
    palette.Invalidate();
}

// A colour number edit of one group: 0..max, no calculator button.
TsCurrencyEdit* NumberEdit(TWinControl& form, int x, int y, int width, double max, const std::string& label) {
    // The form owns the edit and is its parent, so the form frees it.
    auto* edit = new TsCurrencyEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(x, y, width, 21);
    edit->SetDecimalPlaces(0);
    edit->SetDisplayFormat("0");
    edit->MinValue = 0;
    edit->MaxValue = max;
    edit->SetShowButton(false);
    if (!label.empty()) {
        edit->BoundLabel().SetCaption(label);
        edit->BoundLabel().SetActive(true);
    }
    return edit;
}

TsBitBtn* DialogButton(TWinControl& form, const std::string& caption, int x, int y, int width) {
    auto* button = new TsBitBtn(&form);
    button->SetParent(&form);
    button->SetCaption(caption);
    button->SetBounds(x, y, width, 25);
    return button;
}

TsLabel* AddLabel(TWinControl& form, const std::string& text, int x, int y) {
    auto* label = new TsLabel(&form);
    label->SetParent(&form);
    label->SetCaption(text);
    label->SetLeft(x);
    label->SetTop(y);
    return label;
}

// What an edit shows now: its value is only taken over when the edit is left.
double EditNumber(TsCurrencyEdit* edit) {
    const std::string text = edit->Text();
    std::string digits;
    // Only digits and dots are kept, so "1,234" reads as 1234 and "-5" as 5. Text with no digits
    // reads as 0.
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '.')
            digits += c;
    return digits.empty() ? 0.0 : std::atof(digits.c_str());
}

} // namespace

const std::array<const char*, 48>& DefaultMainColors() {
    // Build reads these 48 strings in order into the 8 by 6 main palette, row by row.
    static constexpr std::array<const char*, 48> kColors{
        "FF8080", "FFFF80", "80FF80", "00FF80", "80FFFF", "0080FF", "FF80C0", "FF80FF",
        "FF0000", "FFFF00", "80FF00", "00FF40", "00FFFF", "0080C0", "8080C0", "FF00FF",
        "804040", "FF8040", "00FF00", "008080", "004080", "8080FF", "800040", "FF0080",
        "800000", "FF8000", "008000", "008040", "0000FF", "0000A0", "800080", "8000FF",
        "400000", "804000", "004000", "004040", "000080", "000040", "400040", "400080",
        "000000", "808000", "808040", "808080", "408080", "C0C0C0", "404040", "FFFFFF"};
    return kColors;
}

TsColorDialogForm::TsColorDialogForm(TComponent* owner) : TForm(owner) {
    SetCaption(DialogString(TvkDialogString::dsColor));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);
    // The form starts full width; Execute later narrows it unless cdFullOpen is set.
    SetBounds(0, 0, kFullWidth, kFormHeight);
    Build();
    // SetColor uses the palettes and edits, so Build must run first. This call fills every edit
    // from the starting colour.
    SetColor(selected_, TOrigin::None);
}

// Releases a cursor clip still held if the form goes during a drag.
TsColorDialogForm::~TsColorDialogForm() { ClipCursor(nullptr); }

void TsColorDialogForm::Build() {
    // Everything sits on one skinned panel, which gives the edits and labels
    // the background they take their own from.
    back_ = new TsPanel(this);
    back_->SetParent(this);
    back_->SetAlign(TAlign::alClient);
    back_->SetBevelOuter(TPanelBevel::bvNone);
    back_->SetCaption("");
    // back_'s image is rebuilt on each paint, so the strip's marker is drawn again every time.
    back_->OnPaint = [this](TObject*) { PaintGradientMarker(); };
    TsPanel& host = *back_;
    AddLabel(host, DialogString(TvkDialogString::dsMainPalette), 8, 4);
    MainPal = new TsColorsPanel(this);
    MainPal->SetParent(&host);
    MainPal->SetBounds(8, 20, 216, 140);
    MainPal->ColCount = 8;
    MainPal->RowCount = 6;
    MainPal->ItemWidth = 20;
    MainPal->ItemHeight = 16;
    for (const char* hex : DefaultMainColors()) {
        TColor color = 0;
        HexTextToColor(hex, color);
        MainPal->Colors.Add(PaletteText(color));
    }
    AddLabel(host, DialogString(TvkDialogString::dsAdditionalColors), 8, 166);
    AddPal = new TsColorsPanel(this);
    AddPal->SetParent(&host);
    AddPal->SetBounds(8, 182, 216, 52);
    AddPal->ColCount = 8;
    AddPal->RowCount = 2;
    AddPal->ItemWidth = 20;
    AddPal->ItemHeight = 16;
    for (int i = 0; i < 16; ++i)
        AddPal->Colors.Add(PaletteText(0xFFFFFF));
    MainPal->OnChange = [this](TObject*) { PaletteChanged(MainPal); };
    AddPal->OnChange = [this](TObject*) { PaletteChanged(AddPal); };
    // A double click on either palette closes the dialog with OK.
    MainPal->OnDblClick = AddPal->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };

    sBitBtn4 = DialogButton(host, DialogString(TvkDialogString::dsDefineColors), 8, 242, 216);
    sBitBtn4->OnClick = [this](TObject*) { SetFullOpen(true); };
    sBitBtn1 = DialogButton(host, DialogString(TvkDialogString::dsOk), 8, 306, 70);
    sBitBtn1->SetModalResult(mrOk);
    sBitBtn1->SetDefault(true);
    sBitBtn2 = DialogButton(host, DialogString(TvkDialogString::dsCancel), 82, 306, 70);
    sBitBtn2->SetModalResult(mrCancel);
    sBitBtn2->SetCancel(true);
    sBitBtn5 = DialogButton(host, DialogString(TvkDialogString::dsHelp), 156, 306, 68);
    // The Help button stays hidden unless Execute sees cdShowHelp.
    sBitBtn5->SetVisible(false);

    field_ = std::make_unique<TBitmap>(kFieldW, kFieldH);
    for (int y = 0; y < kFieldH; ++y) {
        std::uint8_t* row = field_->ScanLine(y);
        for (int x = 0; x < kFieldW; ++x, row += 4) {
            // Each pixel is computed once here. TColor keeps red in its low byte, so the bytes are
            // written in blue, green, red, alpha order.
            const TColor c = ColorFieldColor(x, y, kFieldW, kFieldH);
            row[0] = std::uint8_t((c >> 16) & 0xFF);
            row[1] = std::uint8_t((c >> 8) & 0xFF);
            row[2] = std::uint8_t(c & 0xFF);
            row[3] = 0xFF;
        }
    }
    ColorPanel = new TsPanel(this);
    ColorPanel->SetParent(&host);
    ColorPanel->SetBounds(kFieldX, kFieldY, kFieldW, kFieldH);
    ColorPanel->SetCaption("");
    ColorPanel->SetBevelOuter(TPanelBevel::bvNone);
    ColorPanel->OnPaint = [this](TObject*) { PaintField(); };
    ColorPanel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
        fieldHeld_ = true;
        const TPoint origin = ColorPanel->ClientToScreen(TPoint{0, 0});
        const RECT clip{origin.X, origin.Y, origin.X + kFieldW, origin.Y + kFieldH};
        // While the button is held, the cursor is held inside the field, in screen coordinates.
        ClipCursor(&clip);
        FieldMouse(x, y);
    };
    ColorPanel->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
        if (fieldHeld_)
            FieldMouse(x, y);
    };
    ColorPanel->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        fieldHeld_ = false;
        ClipCursor(nullptr);
        ColorPanel->SkinData()->BackgroundChanged = true;
        ColorPanel->Invalidate();
    };

    GradPanel = new TsPanel(this);
    GradPanel->SetParent(&host);
    GradPanel->SetBounds(kGradX, kFieldY, kGradW, kFieldH);
    GradPanel->SetCaption("");
    GradPanel->SetBevelOuter(TPanelBevel::bvNone);
    GradPanel->OnPaint = [this](TObject*) { PaintGradient(); };
    const auto gradientDown = [this](int y) {
        gradientHeld_ = true;
        const TRect strip = StripRect();
        // The drag clips the cursor to the free area right of the strip panel, converted from
        // back_'s client coordinates to the screen.
        const TPoint origin = back_->ClientToScreen(TPoint{strip.Left, strip.Top});
        const RECT clip{origin.X, origin.Y, origin.X + strip.Right - strip.Left, origin.Y + strip.Bottom - strip.Top};
        ClipCursor(&clip);
        GradientMouse(y);
    };
    GradPanel->OnMouseDown = [gradientDown](TObject*, TMouseButton, TShiftState, int, int y) { gradientDown(y); };
    GradPanel->OnMouseMove = [this](TObject*, TShiftState, int, int y) {
        if (gradientHeld_)
            GradientMouse(y);
    };
    back_->OnMouseDown = [this, gradientDown](TObject*, TMouseButton, TShiftState, int x, int y) {
        const TRect strip = StripRect();
        // A press on back_ inside the strip area starts a strip drag too. The y is turned into a
        // strip row by subtracting kFieldY.
        if (x >= strip.Left && x < strip.Right && y >= strip.Top && y < strip.Bottom)
            gradientDown(y - kFieldY);
    };
    back_->OnMouseMove = [this](TObject*, TShiftState, int, int y) {
        if (gradientHeld_)
            GradientMouse(y - kFieldY);
    };
    const auto gradientUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        gradientHeld_ = false;
        ClipCursor(nullptr);
    };
    GradPanel->OnMouseUp = gradientUp;
    // Both the strip panel and back_ end a drag the same way and release the clip.
    back_->OnMouseUp = gradientUp;

    SelectedPanel = new TShape(this);
    SelectedPanel->SetParent(&host);
    SelectedPanel->SetBounds(kFieldX, 206, 60, 44);
    sSpeedButton1 = new TsSpeedButton(this);
    sSpeedButton1->SetParent(&host);
    sSpeedButton1->SetBounds(kFieldX + 64, 206, 24, 24);
    sSpeedButton1->SetCaption("+");
    sSpeedButton1->OnClick = [this](TObject*) { PickFromScreen(); };

    sHEdit = NumberEdit(host, 354, 206, 42, 360, "H :");
    sSEdit = NumberEdit(host, 354, 230, 42, 100, "S :");
    sVEdit = NumberEdit(host, 354, 254, 42, 100, "V :");
    sREdit = NumberEdit(host, 470, 206, 52, 255, DialogString(TvkDialogString::dsRed));
    sGEdit = NumberEdit(host, 470, 230, 52, 255, DialogString(TvkDialogString::dsGreen));
    sBEdit = NumberEdit(host, 470, 254, 52, 255, DialogString(TvkDialogString::dsBlue));
    sEditDecimal = NumberEdit(host, 440, 280, 82, 0xFFFFFF, DialogString(TvkDialogString::dsDecimal));
    for (TsCurrencyEdit* edit : {sHEdit, sSEdit, sVEdit})
        edit->OnChange = [this](TObject*) { EditChanged(TOrigin::Hsv); };
    for (TsCurrencyEdit* edit : {sREdit, sGEdit, sBEdit})
        edit->OnChange = [this](TObject*) { EditChanged(TOrigin::Rgb); };
    sEditDecimal->OnChange = [this](TObject*) { EditChanged(TOrigin::Decimal); };

    sEditHex = new TsMaskEdit(this);
    sEditHex->SetParent(&host);
    sEditHex->SetBounds(290, 280, 70, 21);
    // Six alphanumeric places; the key handler below narrows them to hex digits.
    sEditHex->SetEditMask("AAAAAA;1; ");
    sEditHex->BoundLabel().SetCaption(DialogString(TvkDialogString::dsHex));
    sEditHex->BoundLabel().SetActive(true);
    sEditHex->OnKeyPress = [](TObject*, wchar_t& key) {
        const bool hex = (key >= L'0' && key <= L'9') || (key >= L'A' && key <= L'F') || (key >= L'a' && key <= L'f');
        // Any other key except Enter, Escape and Backspace is set to 0 and so dropped.
        if (!hex && key != VK_RETURN && key != VK_ESCAPE && key != VK_BACK)
            key = 0;
    };
    sEditHex->OnChange = [this](TObject*) { EditChanged(TOrigin::Hex); };

    sBitBtn3 = DialogButton(host, DialogString(TvkDialogString::dsAddToCustom), kFieldX, 306, 282);
    sBitBtn3->OnClick = [this](TObject*) { AddToCustomColors(); };
}

void TsColorDialogForm::SetFullOpen(bool full) {
    SetWidth(full ? kFullWidth : kNarrowWidth);
    // "Define colours" can be used only while the form is narrow.
    sBitBtn4->SetEnabled(!full);
}

TRect TsColorDialogForm::StripRect() const {
    // Runs from the strip's right edge to back_'s right edge, and is 4 pixels taller than the
    // field.
    return Rect(kGradX + kGradW, kFieldY, back_->ClientWidth(), kFieldY + kFieldH + 4);
}

// ---- the colour and the edits

void TsColorDialogForm::SetColor(TColor color, TOrigin origin) {
    color &= 0xFFFFFF;
    const THsv hsv = ColorToHsv(color);
    hue_ = hsv.Hue;
    saturation_ = hsv.Saturation;
    value_ = hsv.Value;
    // The strip is drawn from base_, the full-value colour of this hue and saturation.
    base_ = HsvToColor(1.0, saturation_, hue_);
    selected_ = color;
    // Hue runs across the field and saturation runs down it. For example, hue 180 with saturation
    // 0.5 gives the marker point (100, 95).
    marker_ = TPoint{int(kFieldW * hue_ / 360.0), int(std::lround((1.0 - saturation_) * kFieldH))};
    markerRow_ = GradientRowOf(base_, color, kFieldH);
    const bool updating = updating_;
    updating_ = true;
    // A palette entry that no longer matches is deselected. The custom palette's index goes to
    // nextSlot_, so the next "add" writes into that slot.
    if (MainPal->ItemIndex() >= 0 && PaletteColor(*MainPal, MainPal->ItemIndex()) != color)
        MainPal->SetItemIndex(-1);
    if (AddPal->ItemIndex() >= 0 && PaletteColor(*AddPal, AddPal->ItemIndex()) != color) {
        nextSlot_ = AddPal->ItemIndex();
        AddPal->SetItemIndex(-1);
    }
    updating_ = updating;
    ShowValues(origin);
}

void TsColorDialogForm::ShowValues(TOrigin origin) {
    const bool updating = updating_;
    updating_ = true;
    // Each group except the origin is rewritten, so the text being typed stays as it is.
    if (origin != TOrigin::Hsv) {
        sHEdit->SetValue(std::round(hue_));
        sSEdit->SetValue(std::round(saturation_ * 100));
        sVEdit->SetValue(std::round(value_ * 100));
    }
    if (origin != TOrigin::Rgb) {
        // In TColor, red is the low byte, green the middle byte and blue the high byte.
        sREdit->SetValue(selected_ & 0xFF);
        sGEdit->SetValue((selected_ >> 8) & 0xFF);
        sBEdit->SetValue((selected_ >> 16) & 0xFF);
    }
    if (origin != TOrigin::Hex)
        sEditHex->SetText(ColorToHexText(selected_));
    if (origin != TOrigin::Decimal)
        sEditDecimal->SetValue(double(selected_));
    updating_ = updating;
    SelectedPanel->Brush().SetColor(selected_);
    for (TsPanel* panel : {ColorPanel, GradPanel, back_}) {
        panel->SkinData()->BackgroundChanged = true;
        panel->Invalidate();
    }
}

void TsColorDialogForm::EditChanged(TOrigin origin) {
    if (updating_)
        return;
    // A group that only states the current colour again (as an edit does when
    // its window is made or loses focus) changes nothing.
    const double h = EditNumber(sHEdit), s = EditNumber(sSEdit), v = EditNumber(sVEdit);
    if (origin == TOrigin::Hsv && std::lround(h) == std::lround(hue_) && std::lround(s) == std::lround(saturation_ * 100) &&
        std::lround(v) == std::lround(value_ * 100))
        return;
    TColor color = 0;
    switch (origin) {
    case TOrigin::Rgb:
        // Each channel is clamped to 0..255 and packed with red in the low byte.
        color = TColor(std::clamp(int(EditNumber(sREdit)), 0, 255) | (std::clamp(int(EditNumber(sGEdit)), 0, 255) << 8) |
                       (std::clamp(int(EditNumber(sBEdit)), 0, 255) << 16));
        break;
    case TOrigin::Hsv:
        // Arguments go as value, saturation, hue. A hue of 360 folds to 0.
        color = HsvToColor(std::clamp(v, 0.0, 100.0) / 100.0, std::clamp(s, 0.0, 100.0) / 100.0,
                           std::fmod(std::clamp(h, 0.0, 360.0), 360.0));
        break;
    case TOrigin::Hex:
        // Text that does not parse as hex leaves the colour as it was.
        if (!HexTextToColor(sEditHex->Text(), color))
            return;
        break;
    case TOrigin::Decimal: color = TColor(std::clamp(EditNumber(sEditDecimal), 0.0, double(0xFFFFFF))); break;
    case TOrigin::None: return;
    }
    // The same colour from another group stops here. HSV goes on, because it may carry a new hue
    // or saturation for the same grey.
    if (origin != TOrigin::Hsv && color == selected_)
        return;
    SetColor(color, origin);
    if (origin == TOrigin::Hsv) {
        // The edits said which hue and saturation they meant; a grey keeps them.
        hue_ = std::clamp(h, 0.0, 360.0);
        saturation_ = std::clamp(s, 0.0, 100.0) / 100.0;
        base_ = HsvToColor(1.0, saturation_, std::fmod(hue_, 360.0));
        marker_ = TPoint{int(kFieldW * hue_ / 360.0), int(std::lround((1.0 - saturation_) * kFieldH))};
    }
    updating_ = true;
    // A colour typed by hand deselects the main palette without raising PaletteChanged.
    MainPal->SetItemIndex(-1);
    updating_ = false;
}

void TsColorDialogForm::PaletteChanged(TsColorsPanel* palette) {
    if (updating_ || palette->ItemIndex() < 0)
        return;
    const TColor color = PaletteColor(*palette, palette->ItemIndex());
    // A custom slot of white is an empty one.
    if (palette == AddPal && color == 0xFFFFFF)
        return;
    SetColor(color, TOrigin::None);
}

void TsColorDialogForm::AddToCustomColors() {
    TColor color = selected_;
    // The hex edit's text wins when it parses; otherwise the selected colour is used.
    HexTextToColor(sEditHex->Text(), color);
    int slot = AddPal->ItemIndex();
    // With no slot selected, nextSlot_ is used and then moves on. It stops at the last slot, so
    // once the palette is full, further adds keep replacing that slot.
    if (slot < 0) {
        slot = nextSlot_;
        if (nextSlot_ < AddPal->Colors.Count() - 1)
            ++nextSlot_;
    }
    if (slot >= 0 && slot < AddPal->Colors.Count())
        AddPal->Colors.Put(slot, PaletteText(color));
    RepaintPalette(*AddPal);
}

// ---- picking

void TsColorDialogForm::PickInField(int x, int y) { FieldMouse(x, y); }
void TsColorDialogForm::PickGradientRow(int row) { GradientMouse(row); }

void TsColorDialogForm::FieldMouse(int x, int y) {
    x = std::clamp(x, 0, kFieldW - 1);
    y = std::clamp(y, 0, kFieldH - 1);
    // Example: x 100 gives hue 180. Saturation falls from 1 at the top by y/190.
    hue_ = std::lround(double(x) * 360.0 / kFieldW);
    saturation_ = 1.0 - double(y) / kFieldH;
    base_ = HsvToColor(1.0, saturation_, std::fmod(hue_, 360.0));
    marker_ = TPoint{x, y};
    // The strip row stays the same, so only the hue and saturation under it change.
    selected_ = GradientColor(base_, markerRow_, kFieldH);
    const double half = kFieldH / 2.0;
    // The strip's upper half has value 1. Below the middle, the value falls linearly toward 0; for
    // example, row 142 gives 1 - 47/95, about 0.51.
    value_ = markerRow_ < half ? 1.0 : 1.0 - std::abs(markerRow_ - half) / half;
    ShowValues(TOrigin::None);
}

void TsColorDialogForm::GradientMouse(int y) {
    markerRow_ = std::clamp(y, 0, kFieldH - 1);
    selected_ = GradientColor(base_, markerRow_, kFieldH);
    const double half = kFieldH / 2.0;
    value_ = markerRow_ < half ? 1.0 : 1.0 - std::abs(markerRow_ - half) / half;
    ShowValues(TOrigin::None);
}

void TsColorDialogForm::PickFromScreen() {
    const TPoint origin = SelectedPanel->ClientToScreen(TPoint{0, 0});
    TColor picked = selected_;
    // The selection changes only when PickScreenColor reports success.
    if (PickScreenColor(Handle(), Bounds(origin.X, origin.Y, SelectedPanel->Width(), SelectedPanel->Height()), picked))
        SetColor(picked, TOrigin::None);
}

// ---- painting

void TsColorDialogForm::PaintField() {
    TCanvas& canvas = ColorPanel->Canvas();
    canvas.Draw(0, 0, *field_);
    // While dragging, the field is drawn without the marker circle.
    if (fieldHeld_)
        return;
    HDC dc = canvas.Handle();
    // SaveDC and RestoreDC put back the DC's own brush and pen after the stock ones are selected.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, marker_.X - 5, marker_.Y - 5, marker_.X + 5, marker_.Y + 5);
    RestoreDC(dc, saved);
}

void TsColorDialogForm::PaintGradient() {
    TCanvas& canvas = GradPanel->Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    for (int row = 0; row < kFieldH; ++row) {
        canvas.Brush().SetColor(GradientColor(base_, row, kFieldH));
        canvas.FillRect(Rect(0, row, kGradW, row + 1));
    }
}

void TsColorDialogForm::PaintGradientMarker() {
    // Painted into the panel's image, rebuilt with its background each time.
    TCanvas& canvas = back_->Canvas();
    TColor markerColor = clBlack;
    // With an active default manager, the marker takes the skin's font colour; otherwise it stays
    // black.
    if (RoZiroVudediz* manager = DefaultManager(); manager && manager->Active())
        markerColor = manager->Skin().GlobalFontColor();
    HDC dc = canvas.Handle();
    const int saved = SaveDC(dc);
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(markerColor)));
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(markerColor)));
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    // The tip sits one pixel right of the strip at the marker row, and the triangle is 5 wide and
    // 9 high. Example: a tip at (463, y) gives corners at (467, y-4) and (467, y+4).
    const int tipX = kGradX + kGradW + 1, tipY = kFieldY + markerRow_;
    const POINT triangle[] = {{tipX, tipY}, {tipX + kMarkerW - 1, tipY - kMarkerH / 2}, {tipX + kMarkerW - 1, tipY + kMarkerH / 2}};
    Polygon(dc, triangle, 3);
    // RestoreDC unselects the created brush and pen before they are deleted.
    RestoreDC(dc, saved);
    DeleteObject(brush);
    DeleteObject(pen);
}

// ---- the component

bool TsColorDialog::Execute() {
    // The standard dialog is used when StandardDlg is set or no default manager exists.
    if (StandardDlg || !DefaultManager())
        return TColorDialog::Execute();
    TsColorDialogForm form(nullptr);
    // An all-zero CustomColors counts as none, and the custom palette then keeps its white slots.
    const bool anyCustom = std::any_of(CustomColors.begin(), CustomColors.end(), [](COLORREF c) { return c != 0; });
    if (anyCustom)
        for (std::size_t i = 0; i < CustomColors.size(); ++i)
            form.AddPal->Colors.Put(int(i), PaletteText(TColor(CustomColors[i])));
    if (MainColors.Count() > 0) {
        form.MainPal->Colors.Clear();
        for (int i = 0; i < MainColors.Count(); ++i) {
            TColor color = 0;
            // Lines of MainColors that do not parse are skipped.
            if (HexTextToColor(MainColors.Get(i), color))
                form.MainPal->Colors.Add(PaletteText(color));
        }
    }
    form.SetFullOpen((Options & cdFullOpen) != 0);
    if (Options & cdPreventFullOpen)
        form.sBitBtn4->SetEnabled(false);
    form.sBitBtn5->SetVisible((Options & cdShowHelp) != 0);
    const int help = HelpContext;
    form.sBitBtn5->OnClick = [help](TObject*) { Application().HelpContext(help); };
    form.SetModalResult(mrCancel);
    form.SetSelectedColor(Color);
    if (OnShow)
        OnShow(this);
    if (OnFormShow)
        OnFormShow(form);
    const TModalResult result = form.ShowModal();
    // The custom colours are copied back whatever the result, even on Cancel.
    for (std::size_t i = 0; i < CustomColors.size() && int(i) < form.AddPal->ItemCount(); ++i)
        CustomColors[i] = COLORREF(form.AddPal->ItemColor(int(i)));
    if (OnClose)
        OnClose(this);
    if (result != mrOk)
        return false;
    // Color changes only when the dialog closes with OK.
    Color = form.SelectedColor();
    return true;
}

} // namespace vk
