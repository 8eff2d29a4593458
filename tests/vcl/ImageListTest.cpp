// Image lists: pictures keep their alpha through the platform's list, masks
// make pixels transparent, and drawing blends (grey when disabled).
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace vk;

// A strip of 4x4 pictures, one flat BGRA pixel value each.
std::unique_ptr<TBitmap> Strip(std::initializer_list<std::uint32_t> pixels) {
    // Each picture is 4 pixels wide, so picture i fills columns 4i to 4i + 3 of every row.
    auto strip = std::make_unique<TBitmap>(int(pixels.size()) * 4, 4);
    int i = 0;
    for (std::uint32_t p : pixels) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                strip->Image().Row32(y)[i * 4 + x] = p;
        ++i;
    }
    return strip;
}

// Copies picture index into a bitmap and reads one pixel, (1, 1) unless another is given.
std::uint32_t PixelOf(TImageList& list, int index, int x = 1, int y = 1) {
    TBitmap out;
    EXPECT_TRUE(list.GetBitmap(index, out));
    return out.Image().Row32(y)[x];
}

TEST(ImageList, AddKeepsAlphaAndCutsStripsIntoPictures) {
    TImageList list(nullptr, 4, 4);
    EXPECT_EQ(list.Count(), 0);
    // Add returns the index of the first picture it cut from the strip: the two-picture strip
    // gives 0, so the next strip starts at 2.
    EXPECT_EQ(list.Add(*Strip({0x80102030, 0xFF405060})), 0);
    EXPECT_EQ(list.Add(*Strip({0x00000000})), 2) << "an all-zero alpha picture is opaque, not invisible";
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(ImageList_GetImageCount(list.Handle()), 3);
    EXPECT_EQ(PixelOf(list, 0), 0x80102030u);
    EXPECT_EQ(PixelOf(list, 1), 0xFF405060u);
    // The all-zero picture comes back black with full alpha.
    EXPECT_EQ(PixelOf(list, 2), 0xFF000000u);
    int w = 0, h = 0;
    ImageList_GetIconSize(list.Handle(), &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);

    TBitmap out;
    EXPECT_FALSE(list.GetBitmap(3, out));
    EXPECT_FALSE(list.GetBitmap(-1, out));
    // A strip of the wrong height throws. One narrower than a single picture returns -1 and adds
    // nothing.
    EXPECT_THROW(list.Add(TBitmap(4, 5)), EInvalidGraphic);
    EXPECT_EQ(list.Add(TBitmap(3, 4)), -1) << "narrower than one picture adds nothing";
    // Deleting picture 0 shifts the blue-green picture down to index 0.
    list.Delete(0);
    EXPECT_EQ(PixelOf(list, 0), 0xFF405060u);
    const HIMAGELIST held = list.Handle();
    // A new size empties the list.
    list.SetSize(8, 8);
    EXPECT_EQ(list.Count(), 0);
    // Controls keep the handle they were given: a new size must not free it.
    EXPECT_EQ(list.Handle(), held);
    ImageList_GetIconSize(held, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    // A 16 x 8 strip at 8 x 8 pictures adds two pictures.
    EXPECT_EQ(list.Add(TBitmap(16, 8)), 0);
    EXPECT_EQ(ImageList_GetImageCount(held), 2);
}

TEST(ImageList, MasksMakePixelsTransparent) {
    TImageList list(nullptr, 4, 4);
    auto strip = Strip({0x000000FF});
    TBitmap& image = *strip;
    image.Image().Row32(3)[0] = 0x00FF00FF; // bottom-left: the default mask colour
    // The top-left pixel also has the mask colour, so pixel (0, 0) is where the masking shows.
    image.Image().Row32(0)[0] = 0x00FF00FF;
    list.AddMasked(image, clDefault);
    list.AddMasked(image, clRed); // the picture is blue
    // A masked pixel reads back as 0, colour and alpha both, while the blue ones gain full alpha.
    EXPECT_EQ(PixelOf(list, 0, 0, 0), 0u);
    EXPECT_EQ(PixelOf(list, 0, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(list, 1, 1, 1), 0xFF0000FFu) << "a colour not in the picture masks nothing";

    TBitmap mask(4, 4);
    // The mask is black except for one white pixel at (2, 2), and only that pixel becomes
    // transparent.
    mask.Image().Row32(2)[2] = 0x00FFFFFF;
    list.Add(*Strip({0xFF112233}), &mask);
    EXPECT_EQ(PixelOf(list, 2, 2, 2), 0u);
    EXPECT_EQ(PixelOf(list, 2, 1, 1), 0xFF112233u);
}

TEST(ImageList, DrawBlendsAndGreysWhenDisabled) {
    TImageList list(nullptr, 4, 4);
    list.Add(*Strip({0xFF0000FF, 0x800000FF, 0x00000000 | 0x01000000}));
    TBitmap target(16, 4);
    target.Canvas().Brush().SetColor(clWhite);
    target.Canvas().FillRect(Rect(0, 0, 16, 4));
    list.Draw(target.Canvas(), 0, 0, 0);
    list.Draw(target.Canvas(), 4, 0, 1);
    // Pictures are drawn at x = 0, 4 and 8, the third one disabled. A bad index is drawn at 12,
    // and its area must stay white.
    list.Draw(target.Canvas(), 8, 0, 0, false);
    list.Draw(target.Canvas(), 12, 0, 7); // a bad index draws nothing
    GdiFlush();
    // Reads row 1 of the target with alpha removed, giving 0x00RRGGBB.
    auto px = [&](int x) { return target.Image().Row32(1)[x] & 0x00FFFFFFu; };
    EXPECT_EQ(px(1), 0x0000FFu) << "opaque blue";
    const std::uint32_t half = px(5);
    // Half-alpha blue over white keeps blue at 255 and brings green and red to about 127.
    EXPECT_NEAR(int(half & 0xFF), 255, 1);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 127, 2) << "half blue over white";
    const std::uint32_t grey = px(9);
    // Disabled drawing gives equal red, green and blue, lighter than mid grey.
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF) << "disabled is grey";
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_GT(grey & 0xFF, 0x80u) << "and half transparent over white";
    EXPECT_EQ(px(13), 0xFFFFFFu);
}

// One red picture with a transparent top-left pixel, drawn at (0, 0) of a
// white 4 x 4 canvas under each drawing setting: the pixel values there.
TEST(ImageList, DrawingSettingsChangeWhatDrawShows) {
    // Each case applies one setting to a fresh list holding one red picture. In the selected and
    // focused cases, red is blended with blue: half gives 7F007F and a quarter gives BF003F. In
    // the mask case, opaque pixels come out black. When masking is off, the transparent pixel
    // shows its own black.
    struct Case {
        const char* what;
        std::function<void(TImageList&)> set;
        std::uint32_t shown, transparent; // 0x00RRGGBB at (1, 1) and (0, 0)
    } cases[] = {
        {"defaults", [](TImageList&) {}, 0xFF0000, 0xFFFFFF},
        {"background colour", [](TImageList& l) { l.SetBkColor(clBlue); }, 0xFF0000, 0x0000FF},
        {"background, transparent style",
         [](TImageList& l) {
             l.SetBkColor(clBlue);
             l.SetDrawingStyle(TDrawingStyle::dsTransparent);
         },
         0xFF0000, 0xFFFFFF},
        {"selected: half the blend colour",
         [](TImageList& l) {
             l.SetDrawingStyle(TDrawingStyle::dsSelected);
             l.SetBlendColor(clBlue);
         },
         0x7F007F, 0xFFFFFF},
        {"focused: a quarter",
         [](TImageList& l) {
             l.SetDrawingStyle(TDrawingStyle::dsFocus);
             l.SetBlendColor(clBlue);
         },
         0xBF003F, 0xFFFFFF},
        {"selected without a blend colour", [](TImageList& l) { l.SetDrawingStyle(TDrawingStyle::dsSelected); },
         0xFF0000, 0xFFFFFF},
        {"mask", [](TImageList& l) { l.SetImageType(TImageType::itMask); }, 0x000000, 0xFFFFFF},
        {"not masked: the transparent pixel shows its colour", [](TImageList& l) { l.SetMasked(false); },
         0xFF0000, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TImageList list(nullptr, 4, 4);
        auto strip = Strip({0xFFFF0000});
        // Only the top-left pixel has zero alpha, so the rest of the picture keeps its full alpha.
        strip->Image().Row32(0)[0] = 0;
        list.Add(*strip);
        int changes = 0;
        list.OnChange = [&](TObject*) { ++changes; };
        c.set(list);
        TBitmap target(4, 4);
        target.Canvas().Brush().SetColor(clWhite);
        target.Canvas().FillRect(Rect(0, 0, 4, 4));
        list.Draw(target.Canvas(), 0, 0, 0);
        GdiFlush();
        // Allows each channel to be off by up to 2 from the expected value, for blending rounding.
        auto similar = [](std::uint32_t got, std::uint32_t want) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2)
                    return false;
            return true;
        };
        const std::uint32_t shown = target.Image().Row32(1)[1] & 0xFFFFFFu;
        const std::uint32_t clear = target.Image().Row32(0)[0] & 0xFFFFFFu;
        EXPECT_TRUE(similar(shown, c.shown)) << std::hex << shown;
        EXPECT_TRUE(similar(clear, c.transparent)) << std::hex << clear;
    }
}

TEST(ImageList, TheBackgroundColourReachesThePlatformsList) {
    TImageList list(nullptr, 4, 4);
    list.SetBkColor(clRed);
    // COLORREF keeps red in the low byte, so clRed reads back as 0x0000FF.
    EXPECT_EQ(ImageList_GetBkColor(list.Handle()), COLORREF(0x0000FF)) << "set before the list existed";
    list.SetBkColor(clNone);
    EXPECT_EQ(ImageList_GetBkColor(list.Handle()), CLR_NONE);
}

TEST(ImageList, IconsGoInAndComeOut) {
    TImageList list(nullptr, 16, 16);
    TIcon icon;
    {
        // Builds a lime 16 x 16 icon with an all-black mask, so every pixel is opaque. The
        // temporary bitmaps go out of scope once the icon exists.
        TBitmap colour(16, 16), mask(16, 16);
        colour.Canvas().Brush().SetColor(clLime);
        colour.Canvas().FillRect(Rect(0, 0, 16, 16));
        mask.Canvas().Brush().SetColor(clBlack);
        mask.Canvas().FillRect(Rect(0, 0, 16, 16));
        GdiFlush();
        ICONINFO info{TRUE, 0, 0, mask.Handle(), colour.Handle()};
        icon.SetHandle(CreateIconIndirect(&info));
    }
    EXPECT_EQ(list.AddIcon(icon), 0);
    // An empty icon is refused with -1.
    EXPECT_EQ(list.AddIcon(TIcon()), -1) << "an empty icon adds nothing";
    EXPECT_EQ(PixelOf(list, 0, 8, 8) & 0xFFFFFFu, 0x00FF00u);
    TIcon out;
    ASSERT_TRUE(list.GetIcon(0, out));
    EXPECT_EQ(out.Width(), 16);
    EXPECT_FALSE(list.GetIcon(1, out));
    TBitmap target(16, 16);
    // The icon taken back out of the list draws lime at its centre.
    out.Draw(target.Canvas(), Rect(0, 0, 16, 16));
    GdiFlush();
    EXPECT_EQ(target.Image().Row32(8)[8] & 0xFFFFFFu, 0x00FF00u);
}

TEST(ImageList, ASharedListOutlivesItsHolder) {
    // Creates a native 8 x 6 list with one picture, made outside any TImageList.
    HIMAGELIST outside = ImageList_Create(8, 6, ILC_COLOR32, 1, 1);
    ImageList_Add(outside, TBitmap(8, 6).Handle(), nullptr);
    {
        TImageList shared(nullptr);
        // With ShareImages on, the holder takes its size and count from the handle but leaves the
        // native list alive when destroyed.
        shared.SetShareImages(true);
        shared.SetHandle(outside);
        EXPECT_EQ(shared.Width(), 8) << "the size comes with the list";
        EXPECT_EQ(shared.Height(), 6);
        EXPECT_EQ(shared.Count(), 1);
    }
    EXPECT_EQ(ImageList_GetImageCount(outside), 1) << "still there";
    // Without sharing, the holder destroys the list on its way out, and the GDI object count
    // returns to the value taken before.
    const int before = LiveGdiObjects();
    {
        TImageList owner(nullptr);
        owner.SetHandle(outside);
    }
    EXPECT_EQ(LiveGdiObjects(), before) << "an owned list goes with its holder";
}

} // namespace
