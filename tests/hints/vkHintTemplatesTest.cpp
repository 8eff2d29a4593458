// Hint templates: the nine-part cut held inside the picture, the preset at
// the middle when a picture is assigned, transparent pixels cleared, the
// change notice, lookup by name, copies, and the built-in template.
#include "HintFixture.h"

#include "vcl/vclStreams.h"

namespace {

using namespace vk;
using namespace vk::test;

TEST(HintTemplates, BordersStayInsideThePicture) {
    TvkHintImage image;
    image.SetImage(TemplatePicture(kRingDefault)); // 40 x 30
    TvkBordersSizes& b = image.BordersWidths();
    struct TStep {
        int Side, Value;
        int Top, Left, Bottom, Right;
    };
    const TStep steps[] = {
        {TvkBordersSizes::bsTop, 5, 5, 19, 14, 19},
        {TvkBordersSizes::bsTop, 100, 29, 19, 0, 19},   // clipped to height - 1, bottom shrinks
        {TvkBordersSizes::bsBottom, 10, 19, 19, 10, 19}, // top shrinks so both fit
        {TvkBordersSizes::bsLeft, 39, 19, 39, 10, 0},   // width - 1 forces right to 0
        {TvkBordersSizes::bsRight, 3, 19, 36, 10, 3},
        {TvkBordersSizes::bsLeft, -7, 19, 0, 10, 3},    // negatives read as 0
    };
    for (const auto& s : steps) {
        b.Set(s.Side, s.Value);
        EXPECT_EQ(b.Top(), s.Top) << s.Side << "=" << s.Value;
        EXPECT_EQ(b.Left(), s.Left) << s.Side << "=" << s.Value;
        EXPECT_EQ(b.Bottom(), s.Bottom) << s.Side << "=" << s.Value;
        EXPECT_EQ(b.Right(), s.Right) << s.Side << "=" << s.Value;
    }
    EXPECT_EQ(b.Get(7), 0) << "no such side";
}

TEST(HintTemplates, AssigningAPicturePresetsTheCutAndClearsTransparentPixels) {
    TvkHintImage image;
    int changes = 0;
    image.OnChange = [&] {
        ++changes;
        image.BordersWidths().SetTop(1); // re-entry from the editor's handler is not told again
    };
    TvkBitmap bmp = TemplatePicture(kRingDefault);
    ASSERT_NE(Pixel(bmp, 0, 0), 0u) << "a colour under alpha 0";
    image.SetImage(std::move(bmp));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image.ImageWidth(), 40);
    EXPECT_EQ(image.ImageHeight(), 30);
    EXPECT_EQ(Pixel(image.Image(), 0, 0), 0u);
    EXPECT_EQ(Pixel(image.Image(), 20, 15), 0xFF000000u | kFill);
    EXPECT_EQ(image.BordersWidths().Left(), 19);
    EXPECT_EQ(image.BordersWidths().Right(), 19);
    EXPECT_EQ(image.ClientMargins().Top(), 14);
    EXPECT_EQ(image.ClientMargins().Bottom(), 14);
    EXPECT_EQ(image.BordersWidths().Top(), 1) << "set by the handler";

    // A 24-bit picture becomes opaque 32-bit.
    TvkBitmap rgb(3, 2, TPixelFormat::pf24bit);
    for (int y = 0; y < 2; ++y)
        std::fill_n(rgb.ScanLine(y), 9, std::uint8_t(0x40));
    image.SetImage(std::move(rgb));
    EXPECT_EQ(image.Image().PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(Pixel(image.Image(), 2, 1), 0xFF404040u);
}

TEST(HintTemplates, NamesCopiesAndCorners) {
    TvkHintTemplates templates;
    TvkHintTemplate* a = templates.Add();
    a->SetName("Soft Blue");
    a->ImageDefault.SetImage(TemplatePicture(kRingDefault));
    a->Img_RightTop.SetImage(TemplatePicture(kRingRightBottom));
    a->Font().SetSize(13);
    templates.Add()->SetName("Plain");
    EXPECT_EQ(templates.IndexOfName("soft blue"), 0);
    EXPECT_EQ(templates.IndexOfName("PLAIN"), 1);
    EXPECT_EQ(templates.IndexOfName("Soft"), -1);
    // Corners: their own picture when set, else the default.
    EXPECT_EQ(&a->ImageFor(2), &a->Img_RightTop);
    EXPECT_EQ(&a->ImageFor(3), &a->ImageDefault);
    EXPECT_EQ(&a->ImageFor(0), &a->ImageDefault);

    TvkHintTemplates copy;
    copy.Assign(&templates);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->Name(), "Soft Blue");
    EXPECT_EQ(copy.Items(0)->Font().Size(), 13);
    EXPECT_EQ(copy.Items(0)->Img_RightTop.ImageWidth(), 40);
    EXPECT_NE(&copy.Items(0)->ImageDefault.Image(), &a->ImageDefault.Image()) << "a copy of its own";
    a->ImageDefault.BordersWidths().SetLeft(2);
    EXPECT_EQ(copy.Items(0)->ImageDefault.BordersWidths().Left(), 19);
}

TEST(HintTemplates, TheBuiltInTemplateComesFromTheProgramsPicture) {
    const TvkHintTemplate& builtIn = BuiltInHintTemplate();
    const TvkHintImage& image = builtIn.ImageDefault;
    ASSERT_FALSE(image.Empty()) << "the VKHINT resource";
    EXPECT_EQ(image.BordersWidths().Left(), 7);
    EXPECT_EQ(image.BordersWidths().Top(), 7);
    EXPECT_EQ(image.BordersWidths().Right(), 15);
    EXPECT_EQ(image.BordersWidths().Bottom(), 15);
    EXPECT_EQ(image.ClientMargins().Left(), 11);
    EXPECT_EQ(image.ClientMargins().Top(), 7);
    EXPECT_EQ(image.ClientMargins().Right(), 15);
    EXPECT_EQ(image.ClientMargins().Bottom(), 14);
    EXPECT_TRUE(builtIn.Img_LeftBottom.Empty());

    // A manager without a matching template uses it (a working copy that
    // never installs itself, as the template editor keeps one).
    TComponent holder(nullptr);
    holder.BeginLoading();
    auto* manager = new TsDuridOzire(&holder);
    manager->SetTag(-98);
    holder.EndLoading();
    manager->SetTemplateName("none such");
    EXPECT_EQ(&manager->CurrentTemplate(), &builtIn);
    EXPECT_EQ(manager->TemplateIndex(), -1);
    // A template added after the name was set is found.
    manager->Templates().Add()->SetName("None Such");
    EXPECT_EQ(&manager->CurrentTemplate(), manager->Templates().Items(0));
}

TEST(HintTemplates, AnInvalidPngLeavesThePictureAsItWas) {
    TvkHintImage image;
    image.SetImage(TemplatePicture(kRingDefault));
    TMemoryStream junk;
    const char bytes[] = "\x89PNG\r\n\x1a\nthis is no picture";
    junk.Write(bytes, sizeof bytes);
    junk.Seek(0, TSeekOrigin::soBeginning);
    EXPECT_THROW(image.LoadImageFromStream(junk), EInvalidGraphic);
    EXPECT_EQ(image.ImageWidth(), 40);
}

} // namespace
