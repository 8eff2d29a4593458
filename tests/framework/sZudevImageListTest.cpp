/*
 * Tests for the PNG picture class, the alpha image list and the glyph-mode helper. Small pictures
 * are built in memory, encoded to PNG bytes and loaded back through a memory stream. They are then
 * drawn on a 32-bit canvas pre-filled with one known colour, so each expected pixel is computed
 * with the same blend formula, `MixedPixel`. The image-list fixture adds one half-transparent and
 * one opaque picture before every test. The glyph-mode tests hand the mode fake owner and button
 * objects that only record what the mode sets on them.
 */
#include "framework/sGlyphMode.h"
#include "framework/sZudevImageList.h"
#include "framework/vkPngGraphic.h"

#include "paint/vkPicture.h"
#include "vcl/vclGdi.h"
#include "vcl/vclStreams.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace vk;

namespace {

using TBytesVec = std::vector<std::uint8_t>;

// The alpha byte is zero; `TTarget::At` masks alpha off anyway, so comparisons use only the three
// colour channels.
constexpr std::uint32_t kBackground = 0x00204080; // B=0x80, G=0x40, R=0x20

// A w x h picture: the left half opaque red, the right half half-transparent blue.
TvkBitmap HalfAndHalf(int w, int h) {
    TvkBitmap b(w, h, TPixelFormat::pf32bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Row32(y)[x] = x < w / 2 ? 0xFFFF0000u : 0x800000FFu;
    return b;
}

TBytesVec PngOf(const TvkBitmap& b) { return WritePng(b); }

// A 24-bit picture: a white field with a black square in it.
TBytesVec OpaquePng(int w, int h) {
    TvkBitmap b(w, h, TPixelFormat::pf24bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A 24-bit scanline packs three bytes per pixel, so pixel x starts at byte 3 * x.
            std::uint8_t* p = b.ScanLine(y) + 3 * x;
            // For an 8 x 8 picture the black square covers x 2..5 and y 1..6, leaving a white
            // border of two columns and one row.
            const bool inside = x >= 2 && x < w - 2 && y >= 1 && y < h - 1;
            p[0] = p[1] = p[2] = inside ? 0 : 255;
        }
    return WritePng(b);
}

// One channel of d + (c - d) * a / 256.
int Mixed(int d, int c, int a) { return d + (c - d) * a / 256; }

// Blends the blue, green and red bytes separately and leaves the alpha byte zero, so the result
// compares directly with `TTarget::At`.
std::uint32_t MixedPixel(std::uint32_t dst, std::uint32_t src, int alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::uint32_t(Mixed(int((dst >> shift) & 0xFF), int((src >> shift) & 0xFF), alpha)) << shift;
    return out;
}

// A bitmap canvas filled with the background colour.
struct TTarget {
    TBitmap bitmap;
    // Every pixel starts as `kBackground`, so any pixel the drawing leaves alone reads back as
    // that value.
    TTarget(int w, int h) : bitmap(w, h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bitmap.Image().Row32(y)[x] = kBackground;
    }
    std::uint32_t At(int x, int y) {
        // Flushes batched GDI drawing so the DIB memory read below already holds what was drawn.
        GdiFlush();
        return bitmap.Image().Row32(y)[x] & 0x00FFFFFFu;
    }
    TCanvas& Canvas() { return bitmap.Canvas(); }
};

void LoadBytes(TGraphic& graphic, const TBytesVec& bytes) {
    TMemoryStream stream;
    // The stream is rewound after writing; without `SetPosition(0)` the load would start at the
    // end and find no data.
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    graphic.LoadFromStream(stream);
}

// ------------------------------------------------------------------ the PNG picture

TEST(PngGraphic, DrawsItsAlphaOverTheCanvas) {
    TPNGGraphic png;
    LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
    ASSERT_TRUE(png.HasAlpha());
    EXPECT_EQ(png.Width(), 8);
    TTarget target(20, 10);
    // The 8 x 4 picture lands on x 2..9 and y 3..6. (2,3) is its red top-left pixel and (9,6) its
    // blue bottom-right pixel.
    png.Draw(target.Canvas(), Bounds(2, 3, 8, 4));
    EXPECT_EQ(target.At(2, 3), MixedPixel(kBackground, 0xFF0000, 255));
    EXPECT_EQ(target.At(9, 6), MixedPixel(kBackground, 0x0000FF, 128));
    EXPECT_EQ(target.At(1, 3), kBackground) << "outside the rect";
    // Row 7 is the first row below the picture, which is where a reflection would go.
    EXPECT_EQ(target.At(2, 7), kBackground) << "no reflection asked for";
}

TEST(PngGraphic, ReflectionMirrorsBelowAndFades) {
    TPNGGraphic png;
    LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
    // Reflection adds mirrored rows under the picture. The test expects two of them, half of the
    // 4-pixel height, each fainter than the one above.
    png.SetReflected(1);
    TTarget target(20, 12);
    png.Draw(target.Canvas(), Bounds(0, 0, 8, 4));
    // First mirrored row: opacity 255 / 3 at fade 255, second row fainter.
    const std::uint32_t first = target.At(0, 4), second = target.At(0, 5);
    EXPECT_NE(first, kBackground);
    // Compares the red byte, since column 0 mirrors the red half.
    EXPECT_GT((first >> 16) & 0xFF, (second >> 16) & 0xFF);
    EXPECT_EQ(target.At(0, 6), kBackground) << "half the picture's height only";
}

TEST(PngGraphic, StretchesToAnotherSize) {
    TPNGGraphic png;
    LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
    TTarget target(40, 20);
    // A 4x stretch: (1,1) maps back into the red half, (30,14) into the blue half, and (33,5) lies
    // past the 32-pixel width.
    png.Draw(target.Canvas(), Bounds(0, 0, 32, 16));
    EXPECT_EQ(target.At(1, 1), MixedPixel(kBackground, 0xFF0000, 255)) << "opaque inside stays opaque";
    EXPECT_EQ(target.At(30, 14), MixedPixel(kBackground, 0x0000FF, 128));
    EXPECT_EQ(target.At(33, 5), kBackground);
}

TEST(PngGraphic, OpaquePicturesDrawAsBitmaps) {
    TPNGGraphic png;
    LoadBytes(png, OpaquePng(8, 8));
    EXPECT_FALSE(png.HasAlpha());
    EXPECT_EQ(png.PixelFormat(), TPixelFormat::pf24bit);
    // A 24-bit picture still yields a 32-bit alpha picture, with alpha 255 on every pixel checked
    // here.
    EXPECT_EQ(png.AlphaPicture().Row32(0)[0], 0xFFFFFFFFu) << "turned 32-bit on demand, opaque";
    TTarget target(10, 10);
    png.Draw(target.Canvas(), Bounds(1, 1, 8, 8));
    // The white border at (1,1) and the black square at (4,4) come through as they are, with no
    // blending.
    EXPECT_EQ(target.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(target.At(4, 4), 0u);
}

TEST(PngGraphic, LoadErrorsNameTheProblemAndKeepThePicture) {
    const TBytesVec good = PngOf(HalfAndHalf(8, 4));
    TBytesVec badCrc = good;
    // In a PNG file, bytes 29..32 are the header chunk's CRC. Flipping one bit breaks only the
    // checksum.
    badCrc[29] ^= 1;
    TBytesVec badDepth = good;
    // Byte 24 is the header's bit-depth field, and 3 is not an allowed depth.
    badDepth[24] = 3;
    // Put the header's checksum right again after the change.
    auto fixHeaderCrc = [](TBytesVec& f) {
        // The header CRC covers the 4-byte chunk type and 13 data bytes, that is bytes 12..28. It
        // is written back big-endian.
        const std::uint32_t crc = std::uint32_t(crc32(0, f.data() + 12, 17));
        for (int i = 0; i < 4; ++i)
            f[std::size_t(29 + i)] = std::uint8_t(crc >> (24 - 8 * i));
    };
    fixHeaderCrc(badDepth);
    // 40 bytes keep the signature and the whole header chunk (bytes 0..32) but cut off the chunk
    // that follows.
    TBytesVec cut(good.begin(), good.begin() + 40);
    const struct {
        TBytesVec File;
        const char* Message;
    } cases[] = {
        {badCrc, "Cannot load image. CRC error found in PNG file."},
        {badDepth, "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16."},
        {cut, "Cannot load image. Invalid or unexpected PNG image format."},
        {TBytesVec{1, 2, 3}, "Cannot load image. Invalid or unexpected PNG image format."},
    };
    for (const auto& c : cases) {
        TPNGGraphic png;
        // A 6 x 6 picture is loaded first so that the width check below shows a failed load kept
        // the earlier picture.
        LoadBytes(png, OpaquePng(6, 6));
        try {
            LoadBytes(png, c.File);
            ADD_FAILURE() << "loaded: " << c.Message;
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(png.Width(), 6) << c.Message;
    }
}

TEST(PngGraphic, ReportsProgressAndRoundTrips) {
    TPNGGraphic png;
    std::vector<std::string> messages;
    // The handler records only the message text of each progress event.
    png.OnProgress = [&](TObject*, TProgressStage, int, const std::string& m) { messages.push_back(m); };
    LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Preparing...");
    EXPECT_EQ(messages.back(), "Transfering...");

    TMemoryStream saved;
    // The saved stream is reloaded, and its exact pixels must match the half red, half blue
    // source.
    png.SaveToStream(saved);
    saved.SetPosition(0);
    TPNGGraphic again;
    again.LoadFromStream(saved);
    ASSERT_TRUE(again.HasAlpha());
    GdiFlush();
    EXPECT_EQ(again.Image().Row32(0)[0], 0xFFFF0000u);
    EXPECT_EQ(again.Image().Row32(3)[7], 0x800000FFu);
}

TEST(PngGraphic, IsThePicturesPngClass) {
    // Registered twice: the repeated call must still leave one working "PNG" lookup.
    RegisterPngGraphic();
    RegisterPngGraphic();
    const TPictureFileFormat* format = TPicture::FormatOfExtension("PNG");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Description, "Portable network graphics (Vesperkit)");
    const std::string file = "vk-png-graphic-test.png";
    {
        TPNGGraphic png;
        LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
        // The inner scope destroys the graphic before `TPicture` reads the file back.
        png.SaveToFile(file);
    }
    TPicture picture;
    picture.LoadFromFile(file);
    // The file is removed before the assertions, so a failed check does not leave it behind.
    std::remove(file.c_str());
    EXPECT_NE(dynamic_cast<TPNGGraphic*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 8);
}

TEST(PngGraphic, MakesIcons) {
    TPNGGraphic png;
    LoadBytes(png, PngOf(HalfAndHalf(16, 16)));
    const struct {
        TIconHandle Icon;
        std::uint32_t Opaque, Half;
    } cases[] = {
        {png.MakeIcon(), 0xFF0000u, MixedPixel(kBackground, 0x0000FF, 128)},
        // Without alpha icons the picture lies on the colour given.
        {png.MakeIconOnColor(clWhite), MixedPixel(0xFFFFFF, 0xFF0000, 255), MixedPixel(0xFFFFFF, 0x0000FF, 128)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.Icon);
        TTarget target(16, 16);
        // Draws the icon at its own 16 x 16 size at the canvas origin.
        DrawIconEx(target.Canvas().Handle(), 0, 0, c.Icon.get(), 16, 16, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(target.At(2, 2), c.Opaque);
        // A tolerance of ±2 on the blue and red bytes allows for the icon's own blending rounding.
        EXPECT_NEAR(int(target.At(12, 2) & 0xFF), int(c.Half & 0xFF), 2);
        EXPECT_NEAR(int(target.At(12, 2) >> 16), int(c.Half >> 16), 2);
    }
}

// ------------------------------------------------------------------ the alpha image list

class AlphaImageList : public testing::Test {
protected:
    // The list holds 8 x 4 pictures, the size of both pictures that `SetUp` adds.
    TsZudevImageList list{nullptr, 8, 4};
    void SetUp() override {
        list.AddImageData(TsImageFormat::ifPNG, PngOf(HalfAndHalf(8, 4)));
        list.AddImageData(TsImageFormat::ifPNG, OpaquePng(8, 4));
    }
};

TEST_F(AlphaImageList, DrawsItemsWithAlphaGrayedAndBlended) {
    ASSERT_EQ(list.Count(), 2);
    const struct {
        TZudevDrawOptions Options;
        std::uint32_t Left, Right;
    } cases[] = {
        {{}, MixedPixel(kBackground, 0xFF0000, 255), MixedPixel(kBackground, 0x0000FF, 128)},
        {{50, clNone, false, false}, MixedPixel(kBackground, 0xFF0000, 127), MixedPixel(kBackground, 0x0000FF, 64)},
        {{100, clNone, false, false}, kBackground, kBackground},
        {{0, clNone, true, false}, MixedPixel(kBackground, 0x555555, 255), MixedPixel(kBackground, 0x555555, 128)},
    };
    for (const auto& c : cases) {
        TTarget target(10, 6);
        // Item 0 is drawn at (1,1), so (1,1) is its top-left red pixel and (8,4) its bottom-right
        // blue pixel.
        list.DrawPicture(target.Canvas(), 1, 1, 0, c.Options);
        EXPECT_EQ(target.At(1, 1), c.Left) << c.Options.BlendPercent << c.Options.Grayed;
        EXPECT_EQ(target.At(8, 4), c.Right) << c.Options.BlendPercent << c.Options.Grayed;
    }
}

TEST_F(AlphaImageList, OpaquePngTakesItsBackgroundFromTheBottomLeft) {
    TTarget target(10, 6);
    // The opaque PNG has no alpha. Its bottom-left colour (white) becomes transparent, so the
    // border shows the canvas.
    list.Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(target.At(0, 0), kBackground) << "the white field is the background";
    TBitmap picture;
    ASSERT_TRUE(list.GetBitmap(1, picture));
    // (2,2) lies in the black square, which covers x 2..5 and y 1..2 in an 8 x 4 picture.
    EXPECT_EQ(picture.Image().Row32(2)[2], 0xFF000000u) << "the black square is opaque";
}

TEST_F(AlphaImageList, BadIndexesAndBadPicturesDrawNothing) {
    TTarget target(10, 6);
    // Index 7 is past the end and -1 is before the start; neither may draw anything or throw.
    list.Draw(target.Canvas(), 0, 0, 7);
    list.Draw(target.Canvas(), 0, 0, -1);
    EXPECT_EQ(target.At(0, 0), kBackground);
    // A failed add must change neither the platform list nor the kept items.
    EXPECT_THROW(list.AddImageData(TsImageFormat::ifPNG, TBytesVec{1, 2, 3}), EInvalidGraphic);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items().Count(), 2);
}

TEST_F(AlphaImageList, SurvivesAResize) {
    // Resizing rebuilds the pictures from the kept PNG data at the new size.
    list.SetSize(16, 8);
    ASSERT_EQ(list.Count(), 2) << "regenerated from the items";
    TBitmap picture;
    ASSERT_TRUE(list.GetBitmap(0, picture));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 8);
    // (2,4) falls in the left, red half of the doubled picture.
    EXPECT_EQ(picture.Image().Row32(4)[2] & 0x00FFFFFFu, 0xFF0000u);
}

TEST_F(AlphaImageList, ItemsRoundTripThroughFormData) {
    TMemoryStream stream;
    list.WriteItems(stream);
    stream.SetPosition(0);
    TsZudevImageList copy(nullptr, 8, 4);
    copy.ReadItems(stream);
    ASSERT_EQ(copy.Count(), 2);
    ASSERT_EQ(copy.Items().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TBitmap a, b;
        ASSERT_TRUE(list.GetBitmap(i, a));
        ASSERT_TRUE(copy.GetBitmap(i, b));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(a.Image().Row32(y)[x], b.Image().Row32(y)[x]) << i << ' ' << x << ',' << y;
    }
    // Cut data: refused, and the list keeps its pictures.
    TMemoryStream cut;
    // Drops the last 10 bytes of the written form data.
    cut.WriteBuffer(stream.Memory(), stream.Size() - 10);
    cut.SetPosition(0);
    EXPECT_ANY_THROW(copy.ReadItems(cut));
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items().Count(), 2);
}

TEST_F(AlphaImageList, WithoutKeptItemsThePlatformListHoldsThePictures) {
    TsZudevImageList lean(nullptr, 8, 4);
    // With items not kept, only the platform image list holds each added picture.
    lean.SetKeepItems(false);
    lean.AddImageData(TsImageFormat::ifPNG, PngOf(HalfAndHalf(8, 4)));
    lean.AddImageData(TsImageFormat::ifPNG, OpaquePng(8, 4));
    EXPECT_EQ(lean.Items().Count(), 0);
    // The opaque picture is added to the platform list after the first, giving two entries.
    ASSERT_EQ(lean.Count(), 2) << "the second joined the first";
    TTarget target(10, 6);
    lean.Draw(target.Canvas(), 1, 1, 0);
    EXPECT_EQ(target.At(1, 1), MixedPixel(kBackground, 0xFF0000, 255));
}

TEST_F(AlphaImageList, AssignCopiesItemsAndOtherListsPictureByPicture) {
    TsZudevImageList alpha(nullptr);
    alpha.SetBkColor(clRed);
    alpha.Assign(&list);
    EXPECT_EQ(alpha.Width(), 8);
    EXPECT_EQ(alpha.Items().Count(), 2);
    EXPECT_EQ(alpha.Count(), 2);
    // Assigning from another alpha list takes its background colour too, replacing the red set
    // above.
    EXPECT_EQ(alpha.BkColor(), clNone);

    TImageList plain(nullptr, 8, 4);
    TBitmap picture;
    ASSERT_TRUE(list.GetBitmap(0, picture));
    plain.Add(picture);
    TsZudevImageList fromPlain(nullptr);
    // A plain image list has no item data, so only its pictures are copied.
    fromPlain.Assign(&plain);
    EXPECT_EQ(fromPlain.Count(), 1);
    EXPECT_EQ(fromPlain.Items().Count(), 0);
    TTarget target(10, 6);
    fromPlain.Draw(target.Canvas(), 1, 1, 0);
    EXPECT_EQ(target.At(1, 1), MixedPixel(kBackground, 0xFF0000, 255));
}

TEST_F(AlphaImageList, IconItemsComeFromThePlatformList) {
    TPNGGraphic png;
    LoadBytes(png, PngOf(HalfAndHalf(8, 4)));
    TIcon icon;
    icon.SetHandle(png.MakeIcon().release());
    TMemoryStream file;
    icon.SaveToStream(file);
    // The icon file's bytes are handed over as ICO data and become item 2.
    list.AddImageData(TsImageFormat::ifICO, {file.Memory(), std::size_t(file.Size())});
    ASSERT_EQ(list.Count(), 3);
    TTarget target(10, 6);
    list.Draw(target.Canvas(), 1, 1, 2);
    EXPECT_EQ(target.At(1, 1), MixedPixel(kBackground, 0xFF0000, 255));
}

TEST(AlphaImageListTaken, PicturesWithoutAlphaFromAnotherListBecomeOpaque) {
    // A list made elsewhere, its picture without any alpha: all but the key colour shows.
    HIMAGELIST foreign = ImageList_Create(4, 2, ILC_COLOR32, 1, 1);
    TvkBitmap picture(4, 2, TPixelFormat::pf32bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.Row32(y)[x] = x == 0 ? 0x00FF00FFu : 0x00123456u;
    GdiFlush();
    // `ImageList_Add` returns the index of the first added image, 0 here.
    ASSERT_EQ(ImageList_Add(foreign, static_cast<HBITMAP>(picture.NativeHandle()), nullptr), 0);
    TsZudevImageList list(nullptr);
    list.SetHandle(foreign);
    TBitmap out;
    ASSERT_TRUE(list.GetBitmap(0, out));
    // A pixel outside the key colour comes back as its colour with alpha 255.
    EXPECT_EQ(out.Image().Row32(1)[2], 0xFF123456u);
    EXPECT_EQ(out.Image().Row32(1)[0] >> 24, 0u) << "the key colour stays clear";
}

// ------------------------------------------------------------------ glyph mode

struct TFakeButton : IvkGlyphButton {
    // Each setter stores its value and `Redraw` counts calls, so the tests can read what the mode
    // pushed to the button.
    int blend = 0, width = 0, count = 0, redraws = 0;
    bool grayed = false;
    std::string hint;
    int Blend() const override { return blend; }
    void SetBlend(int v) override { blend = v; }
    bool Grayed() const override { return grayed; }
    void SetGrayed(bool v) override { grayed = v; }
    std::string Hint() const override { return hint; }
    void SetHint(const std::string& v) override { hint = v; }
    void SetButtonWidth(int v) override { width = v; }
    void SetGlyphCount(int v) override { count = v; }
    void Redraw() override { ++redraws; }
};

struct TFakeOwner : IvkGlyphModeOwner {
    TFakeButton button;
    bool hasButton = true, currency = false;
    // Clearing `hasButton` makes the owner report no button, a case the mode has to handle.
    IvkGlyphButton* GlyphButton() override { return hasButton ? &button : nullptr; }
    // `currency` drives `ShowsNoGlyph`, which the width check later turns on.
    bool ShowsNoGlyph() const override { return currency; }
};

TEST(GlyphMode, BuiltInGlyphsComeFromTheResources) {
    TsZudevImageList& glyphs = DefaultGlyphList();
    // The built-in list holds five 48 x 16 strips.
    EXPECT_EQ(glyphs.Width(), 48);
    EXPECT_EQ(glyphs.Height(), 16);
    ASSERT_EQ(glyphs.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        TBitmap picture;
        ASSERT_TRUE(glyphs.GetBitmap(i, picture));
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                opaque += (picture.Image().Row32(y)[x] >> 24) == 255;
        // More than 8 opaque pixels rules out an empty or fully transparent strip.
        EXPECT_GT(opaque, 8) << "glyph " << i << " has a picture, not an empty place";
    }
}

TEST(GlyphMode, SizesFromTheListInUse) {
    TFakeOwner owner;
    TsGlyphMode mode(owner);
    // The built-in 48 x 16 strip splits into 48 / 16 = 3 frames, each 16 wide.
    EXPECT_EQ(mode.Count(), 3) << "the built-in 48 x 16";
    EXPECT_EQ(mode.Width(), 16);
    mode.Invalidate();
    // The button is 2 pixels wider than a glyph frame: 16 + 2 = 18.
    EXPECT_EQ(owner.button.width, 18);
    EXPECT_EQ(owner.button.count, 3);
    EXPECT_GT(owner.button.redraws, 0);

    // 40 is not a multiple of the 16-pixel height, so the picture counts as one 40-wide frame
    // (button 42).
    TImageList own(nullptr, 40, 16); // not a whole number of frames
    own.Add(TBitmap(40, 16));
    mode.SetImages(&own);
    EXPECT_FALSE(mode.UsesOwnImages()) << "ImageIndex is still -1";
    EXPECT_EQ(mode.Count(), 3);
    mode.SetImageIndex(0);
    EXPECT_TRUE(mode.UsesOwnImages());
    EXPECT_EQ(mode.Count(), 1);
    EXPECT_EQ(mode.Width(), 40);
    EXPECT_EQ(owner.button.width, 42);
    // The list has no image 5, so the mode falls back to the built-in 16-pixel glyphs.
    mode.SetImageIndex(5);
    EXPECT_EQ(mode.Width(), 16) << "an index the list lacks falls back";

    owner.currency = true;
    // When the owner shows no glyph, the width is 0 whatever list is in use.
    EXPECT_EQ(mode.Width(), 0);

    // Removing the assigned list must clear the mode's reference to it.
    mode.Notification(&own, TOperation::opRemove);
    EXPECT_EQ(mode.Images(), nullptr);
}

TEST(GlyphMode, ButtonPropertiesPassThrough) {
    TFakeOwner owner;
    TsGlyphMode mode(owner);
    mode.SetBlend(40);
    mode.SetGrayed(true);
    mode.SetHint("Open a file");
    EXPECT_EQ(owner.button.blend, 40);
    EXPECT_TRUE(owner.button.grayed);
    EXPECT_EQ(mode.Hint(), "Open a file");
    owner.hasButton = false;
    // With no button, the getters return defaults and the setters below do nothing.
    EXPECT_EQ(mode.Blend(), 0);
    EXPECT_FALSE(mode.Grayed());
    EXPECT_EQ(mode.Hint(), "");
    mode.SetBlend(10); // no button: nothing to hold it, nothing breaks
    mode.Invalidate();
}

} // namespace
