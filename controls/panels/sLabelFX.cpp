/*
 * The effects label is drawn off-screen. A 32-bit bitmap of the client area is filled with what
 * lies under the label or with its colour. The caption's shadow is drawn shifted by Distance and
 * blurred, and may be blended back toward the unshadowed copy. The text goes on top, and the
 * bitmap is copied to the canvas. SetKind and SetShadow both go through Changed, which adjusts the
 * size and repaints.
 */
#include "controls/panels/sLabelFX.h"

#include "paint/sZudevGraph.h"
#include "paint/vkPixelKernels.h"
#include "paint/vkTextRaster.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGraphics.h"

#include <algorithm>

namespace vk {

namespace {

// Beyond these a label draws no shadow: its picture would grow without bound.
constexpr int kMaxBlur = 32, kMaxDistance = 64;

const TvkSkin* ActiveSkin() {
    const RoZiroVudediz* manager = DefaultManager();
    return manager && manager->Active() ? &manager->Skin() : nullptr;
}

// Only the name, height and the bold, italic and underline styles are carried into the raster
// font.
TvkFont FontOf(TFont& font) {
    TvkFont f;
    f.Name = font.Name();
    f.Height = font.Height();
    f.Bold = (font.Style() & fsBold) != 0;
    f.Italic = (font.Style() & fsItalic) != 0;
    f.Underline = (font.Style() & fsUnderline) != 0;
    return f;
}

} // namespace

TsLabelFX::TsLabelFX(TComponent* owner) : TsCustomLabel(owner) {}

void TsLabelFX::SetKind(const TsKind& value) {
    kind_ = value;
    Changed();
}

void TsLabelFX::SetShadow(const TsShadow& value) {
    shadow_ = value;
    // Example: BlurCount 50 becomes 32 and Distance -100 becomes -64, which keeps TextPadding and
    // the picture bounded.
    shadow_.BlurCount = std::clamp(shadow_.BlurCount, 0, kMaxBlur);
    shadow_.Distance = std::clamp(shadow_.Distance, -kMaxDistance, kMaxDistance);
    Changed();
}

void TsLabelFX::Changed() {
    AdjustBounds();
    Invalidate();
}

TColor TsLabelFX::FXTextColor() const {
    switch (kind_.KindType) {
    case TsKindType::ktStandard: return const_cast<TsLabelFX*>(this)->Font().Color();
    case TsKindType::ktCustom: return kind_.Color;
    case TsKindType::ktSkin: break;
    }
    // ktSkin falls through to the inherited choice of section, parent or skin colour.
    return TextColor();
}

TColor TsLabelFX::ShadowColor() const {
    const TvkSkin* skin = ActiveSkin();
    // smCustom, and smSkin1 without an active skin, use the shadow's own Color.
    if (shadow_.Mode == TsShadowMode::smSkin1 && skin)
        return skin->SkinData.Shadow1Color;
    return shadow_.Color;
}

int TsLabelFX::ShadowTransparency() const {
    const TvkSkin* skin = ActiveSkin();
    if (shadow_.Mode == TsShadowMode::smSkin1 && skin)
        return std::clamp(int(skin->SkinData.Shadow1Transparency), 0, 100);
    return 0;
}

TRect TsLabelFX::TextPadding() const {
    if (shadow_.Mode == TsShadowMode::smNone)
        return {};
    // The blur spreads both ways; the offset moves the shadow to one side.
    const int blur = shadow_.BlurCount, d = shadow_.Distance;
    // Example: BlurCount 4 and Distance 1 give 4 on the left and top and 5 on the right and
    // bottom; Distance -3 gives 7 and 4.
    return Rect(blur + std::max(-d, 0), blur + std::max(-d, 0), blur + std::max(d, 0), blur + std::max(d, 0));
}

void TsLabelFX::Paint() {
    const TRect client = ClientRect();
    TCanvas& canvas = Canvas();
    const HDC dc = canvas.Handle();
    // The byte count is formed in 64 bits so that a huge client area cannot overflow the check;
    // e.g. 1000 by 500 needs 2,000,000 bytes.
    if (client.IsEmpty() || !dc || std::int64_t(client.Width()) * client.Height() * 4 > kMaxBitmapBytes)
        return;
    TvkBitmap bmp = NewBitmap32(client.Width(), client.Height());
    const TRect whole = Rect(0, 0, bmp.Width(), bmp.Height());
    TvkMemoryDC memory(bmp);
    // The text goes over what is under the label, or over its colour.
    if (Transparent())
        BitBlt(memory.Handle(), 0, 0, bmp.Width(), bmp.Height(), dc, client.Left, client.Top, SRCCOPY);
    else
        FillPixels(bmp, whole, ColorToRGB(Color()));
    // GDI drawing into the bitmap is finished before its pixels are written directly.
    GdiFlush();
    const TRect padding = TextPadding();
    TRect text = Rect(padding.Left, padding.Top, bmp.Width() - padding.Right, bmp.Height() - padding.Bottom);
    unsigned flags = TextFlags();
    const TvkFont font = FontOf(Font());
    if (Layout() != TTextLayout::tlTop) {
        // The canvas gets the label's font so that DT_CALCRECT measures the caption as it will
        // look; e.g. 40 pixels of height with 16 measured leave 24, moving centred text down 12
        // and bottom text down 24.
        canvas.Font().Assign(&Font());
        TRect measured = text;
        canvas.TextRect(measured, Caption(), flags | DT_CALCRECT);
        const int room = text.Height() - measured.Height();
        text.Top += Layout() == TTextLayout::tlBottom ? room : room / 2;
    }
    if (shadow_.Mode != TsShadowMode::smNone && Enabled()) {
        // The picture before the shadow, kept for the see-through blend.
        const TvkBitmap under = bmp.Clone();
        TvkBitmap mask;
        const int d = shadow_.Distance;
        TextGlowOnBitmap32(bmp, Caption(), Rect(text.Left + d, text.Top + d, text.Right + d, text.Bottom + d), mask,
                           ColorToRGB(ShadowColor()), shadow_.BlurCount, 0, flags, font);
        // A see-through shadow: part of what lies under it shows again.
        if (const int through = ShadowTransparency(); through > 0) {
            const TvkBitmap shadowed = bmp.Clone();
            // Example: transparency 50 gives weight 128; 100 would give 256, hence the clamp to
            // 255.
            const auto weight = std::uint8_t(std::clamp(through * 256 / 100, 0, 255));
            for (int y = 0; y < bmp.Height(); ++y)
                kernels::MixPixels(bmp.ScanLine(y), under.ScanLine(y), shadowed.ScanLine(y), nullptr, weight,
                                   std::size_t(bmp.Width()));
        }
    }
    // A disabled label draws no shadow, and its text is drawn in clGrayText.
    const TColor color = Enabled() ? ColorToRGB(FXTextColor()) : ColorToRGB(clGrayText);
    TextOnBitmap32(bmp, Caption(), text, font, flags, color);
    BitBlt(dc, client.Left, client.Top, bmp.Width(), bmp.Height(), memory.Handle(), 0, 0, SRCCOPY);
}

} // namespace vk
