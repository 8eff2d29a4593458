/*
 * Tests the two text writers of sSkinText. WriteSectionText draws a caption in the colours a skin
 * section gives for the enabled, hot or disabled state. WriteControlText does the same from a
 * skinned control's common data, and also applies the host's hue and saturation shifts, custom
 * font, see-through parents, underline and glow. TDrawLog records the font colour at every canvas
 * change, one entry per drawing of the text, so a contoured caption logs its four sides before the
 * text. Each case draws on a white picture and checks the order of colours, that the colours show
 * in the pixels, and the state the canvas is left in.
 */
#include "framework/sSkinText.h"

#include "../paint/sZudevGraphFixtures.h"
#include "TextSkinFixture.h"
#include "framework/sCommonData.h"
#include "framework/vkSkinnedControl.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Single line, centred both ways, with "&" drawn as it is.
constexpr unsigned kFlags = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
const TRect kTextRect = Rect(10, 6, 110, 46);
const std::string kCaption = "Жук"; // Cyrillic: the text reaches the platform as UTF-16

// The colours the canvas drew text in, in order: one entry per text drawing.
struct TDrawLog {
    // Takes the colour at the moment of each change notification, which comes once per drawing of
    // the text.
    explicit TDrawLog(TCanvas& canvas) : canvas_(canvas) {
        canvas.OnChange = [this](TObject*) { Colors.push_back(canvas_.Font().Color()); };
    }
    // Cleared on destruction so the canvas does not call into a log that is gone; each case makes
    // a new log.
    ~TDrawLog() { canvas_.OnChange = nullptr; }
    std::vector<TColor> Colors;

private:
    TCanvas& canvas_;
};

class SectionText : public testing::Test {
protected:
    TTextSkin skin;
    std::unique_ptr<TBitmap> picture = TextPicture(120, 52);
    // Declared after picture, so the picture already exists when this reference is bound.
    TCanvas& canvas = picture->Canvas();
};

TEST_F(SectionText, TakesTheStateColoursAndDrawsTheContourFirst) {
    struct {
        const char* Section;
        bool Enabled, Hot;
        std::vector<TColor> Drawn;
    } cases[] = {
        {"PLAINTEXT", true, false, {kFont}}, // no contour colour: the text exactly once
        {"PLAINTEXT", true, true, {kHotFont}},
        {"CONTOURED", true, false, {kLeft, kTop, kRight, kBottom, kFont}},
        {"CONTOURED", true, true, {kHotLeft, kHotFont}},
        // Disabled: once, 40 % font colour and 60 % the section's colour, no contour.
        {"CONTOURED", false, false, {MixColors(kFont, kLabelColor, 0.4)}},
        {"PLAINTEXT", false, true, {MixColors(kFont, kLabelColor, 0.4)}},
    };
    for (const auto& c : cases) {
        // Refilled for each case, so pixel counts see only the current drawing.
        FillPixels(picture->Image(), Rect(0, 0, 120, 52), clWhite);
        TDrawLog log(canvas);
        WriteSectionText(canvas, kCaption, c.Enabled, skin.Manager.get(), c.Hot, skin.Section(c.Section), kFlags,
                         kTextRect);
        GdiFlush();
        EXPECT_EQ(log.Colors, c.Drawn) << c.Section << " enabled " << c.Enabled << " hot " << c.Hot;
        EXPECT_GT(CountPixels(picture->Image(), c.Drawn.back()), 20) << c.Section << ": the text's own colour shows";
        // The text rectangle starts at row 6 and the contour one row above it, so rows 0 to 3 stay
        // white unless a background were painted.
        EXPECT_EQ(CountPixels(picture->Image(), clWhite, Rect(0, 0, 120, 4)), 120 * 4) << "no background painted";
    }
    // Checked after every case has run: each call put the font colour and brush style back.
    EXPECT_EQ(canvas.Font().Color(), clWindowText) << "the canvas's font colour is put back";
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
}

TEST_F(SectionText, ContourSidesLieOnePixelOffInTheirDirections) {
    WriteSectionText(canvas, kCaption, true, skin.Manager.get(), false, skin.Section("CONTOURED"), kFlags, kTextRect);
    GdiFlush();
    // The same picture drawn by hand: left, up, right, down, then the text.
    auto reference = TextPicture(120, 52);
    TCanvas& by = reference->Canvas();
    by.Brush().SetStyle(TBrushStyle::bsClear);
    const struct {
        int dx, dy;
        TColor color;
    } layers[] = {{-1, 0, kLeft}, {0, -1, kTop}, {1, 0, kRight}, {0, 1, kBottom}, {0, 0, kFont}};
    for (const auto& layer : layers) {
        TRect r = Rect(kTextRect.Left + layer.dx, kTextRect.Top + layer.dy, kTextRect.Right + layer.dx,
                       kTextRect.Bottom + layer.dy);
        by.Font().SetColor(layer.color);
        by.TextRect(r, kCaption, kFlags);
    }
    GdiFlush();
    // Pixel for pixel the same, so each side is offset by exactly one pixel in its direction and
    // drawn in that order.
    EXPECT_TRUE(testing_pixels::SamePixels(picture->Image(), reference->Image()));
}

TEST_F(SectionText, NothingIsDrawnWithoutTextSectionOrManager) {
    TDrawLog log(canvas);
    // Empty text, section -1 and an out-of-range section 1000 all draw nothing at all.
    WriteSectionText(canvas, "", true, skin.Manager.get(), false, skin.Section("PLAINTEXT"), kFlags, kTextRect);
    WriteSectionText(canvas, kCaption, true, skin.Manager.get(), false, -1, kFlags, kTextRect);
    WriteSectionText(canvas, kCaption, true, skin.Manager.get(), false, 1000, kFlags, kTextRect);
    EXPECT_TRUE(log.Colors.empty());
    // No manager given: the default one serves (the fixture's manager is the first, so the default).
    ASSERT_EQ(DefaultManager(), skin.Manager.get());
    // A null manager falls back to the default one, which the assertion above shows is the
    // fixture's manager.
    WriteSectionText(canvas, kCaption, true, nullptr, false, skin.Section("PLAINTEXT"), kFlags, kTextRect);
    EXPECT_EQ(log.Colors, std::vector<TColor>{kFont});
}

// ---------------------------------------------------------------- control text

// Skinned hosts of either kind with a section and a ControlKind of choice.
template <class Base>
class TTextHost : public TsSkinned<Base> {
public:
    // Sets kind, manager and section on the skin data, then parents the host and places it at (4,
    // 4), 120 by 52.
    TTextHost(TWinControl* parent, RoZiroVudediz* manager, const char* section, int kind) : TsSkinned<Base>(parent) {
        this->SkinData()->ControlKind = kind;
        this->SkinData()->SetSkinManager(manager);
        this->SkinData()->SetSkinSection(section);
        this->SetParent(parent);
        this->SetBounds(4, 4, 120, 52);
    }
};
using TTextLabel = TTextHost<TGraphicControl>;
using TTextBox = TTextHost<TCustomControl>;
constexpr int kCheckBoxKind = 32, kPlainKind = 300;

// A form with a panel that gives its font to what lies on it.
class ControlText : public SectionText {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(0, 0, 300, 200);
        // The GIVER section is the one whose font see-through hosts on this panel take.
        panel = new TTextBox(form.get(), skin.Manager.get(), "GIVER", kPlainKind);
        panel->SetBounds(0, 0, 280, 180);
    }
    void TearDown() override { form.reset(); }
    template <class Host = TTextLabel>
    Host* HostOn(const char* section, int kind = kPlainKind) {
        return new Host(panel, skin.Manager.get(), section, kind);
    }
    // Draws the caption on a white picture; the colours it was drawn in.
    std::vector<TColor> Write(TsCommonData& data, bool enabled, bool hot) {
        FillPixels(picture->Image(), Rect(0, 0, 120, 52), clWhite);
        TDrawLog log(canvas);
        // WriteControlText returns 0 in every case these tests draw.
        EXPECT_EQ(WriteControlText(canvas, kCaption, enabled, hot, data, kFlags, kTextRect), 0);
        GdiFlush();
        return log.Colors;
    }
    std::unique_ptr<TForm> form;
    TTextBox* panel = nullptr;
};

TEST_F(ControlText, ACyrillicCaptionIsWrittenInEachStatesColours) {
    // Control text dims toward the global text colour, while section text dims toward the
    // section's own colour.
    const TColor dimmed = MixColors(kFont, kTextGlobal, 0.4); // 40 % font, 60 % global colour
    const struct {
        const char* Section;
        bool Enabled, Hot;
        std::vector<TColor> Drawn;
    } cases[] = {
        {"PLAINTEXT", true, false, {kFont}}, // no contour: the text exactly once
        {"PLAINTEXT", true, true, {kHotFont}},
        {"PLAINTEXT", false, false, {dimmed}},
        {"CONTOURED", true, false, {kLeft, kTop, kRight, kBottom, kFont}},
        {"CONTOURED", true, true, {kHotLeft, kHotFont}},
        {"CONTOURED", false, true, {dimmed}}, // disabled: once, without contour
    };
    for (const auto& c : cases) {
        TTextLabel* label = HostOn(c.Section);
        // The host must really be skinned, or the canvas colour would be used instead of the
        // section's.
        ASSERT_TRUE(label->SkinData()->IsSkinnedNow()) << c.Section;
        EXPECT_EQ(Write(*label->SkinData(), c.Enabled, c.Hot), c.Drawn)
            << c.Section << " enabled " << c.Enabled << " hot " << c.Hot;
        EXPECT_GT(CountPixels(picture->Image(), c.Drawn.back(), kTextRect), 20)
            << c.Section << ": the caption shows in its colour";
        EXPECT_EQ(CountPixels(picture->Image(), clWhite, Rect(0, 0, 120, 4)), 120 * 4) << "no background painted";
        // Deleted each time, so a single host sits on the panel per case.
        delete label;
    }
    EXPECT_EQ(canvas.Font().Color(), clWindowText) << "the canvas is as it was";
    // The picture's canvas font is bold, and writing leaves that style as it was.
    EXPECT_EQ(canvas.Font().Style(), TFontStyles(fsBold));
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
}

TEST_F(ControlText, HueAndSaturationOfTheHostShiftEveryColour) {
    TTextLabel* label = HostOn("CONTOURED");
    label->SkinData()->SetHUEOffset(120);
    label->SkinData()->SetSaturation(-40);
    // Hue is rotated first and then saturation is shifted, for every colour the log shows, the
    // dimmed one included.
    auto shifted = [](TColor c) { return ShiftSaturation(-40, RotateHue(120, c)); };
    EXPECT_EQ(Write(*label->SkinData(), true, false),
              (std::vector<TColor>{shifted(kLeft), shifted(kTop), shifted(kRight), shifted(kBottom), shifted(kFont)}));
    EXPECT_EQ(Write(*label->SkinData(), false, false),
              std::vector<TColor>{shifted(MixColors(kFont, kTextGlobal, 0.4))});
}

TEST_F(ControlText, ACustomFontOrNoSkinLeavesTheCanvasColour) {
    constexpr TColor kOwn = 0x123456;
    canvas.Font().SetColor(kOwn);
    TTextLabel* custom = HostOn("CONTOURED");
    // With a custom font an enabled host uses the canvas colour, hot or not, but a disabled one
    // still takes its colour from its section.
    custom->SkinData()->SetCustomFont(true);
    EXPECT_EQ(Write(*custom->SkinData(), true, true), std::vector<TColor>{kOwn});
    EXPECT_EQ(Write(*custom->SkinData(), false, false), std::vector<TColor>{MixColors(kFont, kTextGlobal, 0.4)})
        << "a disabled custom-font host still dims from its section";
    TTextLabel* unknown = HostOn("NOSUCHSECTION");
    ASSERT_FALSE(unknown->SkinData()->IsSkinnedNow());
    // An unknown section leaves the host unskinned, so every state draws in the canvas colour.
    EXPECT_EQ(Write(*unknown->SkinData(), false, true), std::vector<TColor>{kOwn});
    EXPECT_GT(CountPixels(picture->Image(), kOwn, kTextRect), 20);
    EXPECT_EQ(Write(*unknown->SkinData(), true, false), std::vector<TColor>{kOwn});
    TDrawLog log(canvas);
    // With no text nothing is drawn, and the canvas colour is left unchanged.
    WriteControlText(canvas, "", true, false, *custom->SkinData(), kFlags, kTextRect);
    EXPECT_TRUE(log.Colors.empty()) << "no text, nothing drawn";
    EXPECT_EQ(canvas.Font().Color(), kOwn);
}

TEST_F(ControlText, TextAndContourStayInsideTheRect) {
    TTextLabel* label = HostOn("CONTOURED");
    FillPixels(picture->Image(), Rect(0, 0, 120, 52), clWhite);
    // Only 20 pixels wide; the contour is clipped to it as well as the text.
    const TRect narrow = Rect(40, 6, 60, 46); // the centred caption is wider than this
    WriteControlText(canvas, kCaption, true, false, *label->SkinData(), DT_SINGLELINE | DT_CENTER | DT_VCENTER, narrow);
    GdiFlush();
    EXPECT_GT(CountPixels(picture->Image(), kFont, narrow), 20);
    // The contour is drawn one pixel off the rect, but never outside it.
    for (TColor c : {kFont, kLeft, kTop, kRight, kBottom}) {
        // No colour, neither text nor any contour side, appears left or right of the narrow
        // rectangle.
        EXPECT_EQ(CountPixels(picture->Image(), c, Rect(0, 0, 40, 52)), 0) << std::hex << c;
        EXPECT_EQ(CountPixels(picture->Image(), c, Rect(60, 0, 120, 52)), 0) << std::hex << c;
    }
    // And the canvas is not left clipped.
    canvas.Font().SetColor(kFont);
    TRect whole = Rect(0, 6, 120, 46);
    // Wider text drawn afterwards reaches x below 40, so no clipping region remained on the
    // canvas.
    canvas.TextRect(whole, "Жук Жук Жук", kFlags);
    GdiFlush();
    EXPECT_GT(CountPixels(picture->Image(), kFont, Rect(0, 0, 40, 52)), 0);
}

TEST_F(ControlText, AHotWebButtonIsUnderlined) {
    TTextLabel* web = HostOn("WEBBUTTON");
    TTextLabel* plain = HostOn("PLAINTEXT");
    Write(*plain->SkinData(), true, true);
    const int plainHot = CountPixels(picture->Image(), kHotFont, kTextRect);
    Write(*web->SkinData(), true, true);
    const int webHot = CountPixels(picture->Image(), kHotFont, kTextRect);
    // The hot web button adds more than 20 pixels of the hot colour over the plain caption.
    EXPECT_GT(webHot, plainHot + 20) << "the underline adds a line of text colour";
    Write(*web->SkinData(), true, false);
    // When not hot it draws the same glyphs without a line, so its count matches the plain hot
    // caption.
    EXPECT_EQ(CountPixels(picture->Image(), kFont, kTextRect), plainHot) << "not underlined when not hot";
    EXPECT_EQ(canvas.Font().Style(), TFontStyles(fsBold)) << "the canvas's font keeps its style";
}

TEST_F(ControlText, SeeThroughHostsOnAPanelTakeTheFontItGives) {
    const struct {
        const char* What;
        TsCommonData* Data;
        bool Hot;
        TColor Expected;
    } cases[] = {
        {"check box", HostOn<TTextBox>("SEETHROUGH", kCheckBoxKind)->SkinData(), false, kGiverFont},
        {"graphic control with its parent's font", HostOn("SEETHROUGH")->SkinData(), false, kGiverFont},
        {"hot: its own section is opaque", HostOn("SEETHROUGH")->SkinData(), true, kHotFont},
        {"windowed control of another kind", HostOn<TTextBox>("SEETHROUGH", kPlainKind)->SkinData(), false, kFont},
        {"opaque check box", HostOn<TTextBox>("PLAINTEXT", kCheckBoxKind)->SkinData(), false, kFont},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(*c.Data, true, c.Hot), std::vector<TColor>{c.Expected}) << c.What;
    TTextLabel* ownFont = HostOn("SEETHROUGH");
    // With its own font the graphic control uses its section's colour instead of the panel's.
    ownFont->SetParentFont(false);
    EXPECT_EQ(Write(*ownFont->SkinData(), true, false), std::vector<TColor>{kFont}) << "a graphic control with its own font";
}

TEST_F(ControlText, TheGlowGoesIntoTheHostsCachedImage) {
    TGdiTextRasteriser gdi;
    TvkTextRasteriser* previous = TextRasteriser();
    // The GDI rasteriser is put in for the two writes and the previous one is restored before the
    // pixels are read.
    SetTextRasteriser(&gdi);
    TTextLabel* glowing = HostOn("GLOWING");
    TTextLabel* plain = HostOn("PLAINTEXT");
    for (TTextLabel* host : {glowing, plain}) {
        // Each host gets a cached image, filled white so that a halo shows against it.
        host->SkinData()->PrepareCacheBitmap();
        ASSERT_NE(host->SkinData()->Cache(), nullptr);
        FillPixels(*host->SkinData()->Cache(), Rect(0, 0, 120, 52), clWhite);
    }
    Write(*glowing->SkinData(), true, false);
    Write(*plain->SkinData(), true, false);
    SetTextRasteriser(previous);
    const TvkBitmap& glow = *glowing->SkinData()->Cache();
    int tinted = 0;
    for (int y = 0; y < glow.Height(); ++y)
        for (int x = 0; x < glow.Width(); ++x) {
            const std::uint32_t p = glow.Row32(y)[x];
            // Towards 0x00C0FF: blue falls first, red stays 255.
            tinted += (p & 0xFF) < 0xF0 && ((p >> 16) & 0xFF) == 0xFF;
        }
    EXPECT_GT(tinted, 50) << "a halo of the glow colour around the caption";
    // The plain host's cache stays fully white, all 120 by 52 pixels.
    EXPECT_EQ(CountPixels(*plain->SkinData()->Cache(), clWhite), 120 * 52) << "no glow size: no halo";
}

} // namespace
