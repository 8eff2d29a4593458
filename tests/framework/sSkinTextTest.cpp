#include "framework/sSkinText.h"

#include "../paint/sZudevGraphFixtures.h"
#include "TextSkinFixture.h"
#include "paint/vkColors.h"
#include "vcl/vclApplication.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

constexpr unsigned kFlags = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
const TRect kTextRect = Rect(10, 6, 110, 46);
const std::string kCaption = "Жук"; // Cyrillic: the text reaches the platform as UTF-16

// The colours the canvas drew text in, in order: one entry per text drawing.
struct TDrawLog {
    explicit TDrawLog(TCanvas& canvas) : canvas_(canvas) {
        canvas.OnChange = [this](TObject*) { Colors.push_back(canvas_.Font().Color()); };
    }
    ~TDrawLog() { canvas_.OnChange = nullptr; }
    std::vector<TColor> Colors;

private:
    TCanvas& canvas_;
};

class SectionText : public testing::Test {
protected:
    TTextSkin skin;
    std::unique_ptr<TBitmap> picture = TextPicture(120, 52);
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
        FillPixels(picture->Image(), Rect(0, 0, 120, 52), clWhite);
        TDrawLog log(canvas);
        WriteSectionText(canvas, kCaption, c.Enabled, skin.Manager.get(), c.Hot, skin.Section(c.Section), kFlags,
                         kTextRect);
        GdiFlush();
        EXPECT_EQ(log.Colors, c.Drawn) << c.Section << " enabled " << c.Enabled << " hot " << c.Hot;
        EXPECT_GT(CountPixels(picture->Image(), c.Drawn.back()), 20) << c.Section << ": the text's own colour shows";
        EXPECT_EQ(CountPixels(picture->Image(), clWhite, Rect(0, 0, 120, 4)), 120 * 4) << "no background painted";
    }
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
    EXPECT_TRUE(testing_pixels::SamePixels(picture->Image(), reference->Image()));
}

TEST_F(SectionText, NothingIsDrawnWithoutTextSectionOrManager) {
    TDrawLog log(canvas);
    WriteSectionText(canvas, "", true, skin.Manager.get(), false, skin.Section("PLAINTEXT"), kFlags, kTextRect);
    WriteSectionText(canvas, kCaption, true, skin.Manager.get(), false, -1, kFlags, kTextRect);
    WriteSectionText(canvas, kCaption, true, skin.Manager.get(), false, 1000, kFlags, kTextRect);
    EXPECT_TRUE(log.Colors.empty());
    // No manager given: the default one serves (the fixture's manager is the first, so the default).
    ASSERT_EQ(DefaultManager(), skin.Manager.get());
    WriteSectionText(canvas, kCaption, true, nullptr, false, skin.Section("PLAINTEXT"), kFlags, kTextRect);
    EXPECT_EQ(log.Colors, std::vector<TColor>{kFont});
}

} // namespace
