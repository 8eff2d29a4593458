// Picture files: the four formats the picture knows from the start, chosen
// by content or extension, read from files and streams, written back, and
// refused with a clear error when cut short or malformed.
#include "vcl/vclBitmap.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImaging.h"
#include "vcl/vclStreams.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vk;
using TBytesVector = std::vector<std::uint8_t>;

// Reads the whole fixture file byte by byte. If the file cannot be opened, the iterator yields
// nothing and the vector comes back empty, which the load test reports as "fixture missing".
TBytesVector FixtureBytes(const char* name) {
    std::ifstream in(std::string(VK_FIXTURES) + "/" + name, std::ios::binary);
    return TBytesVector(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes to a file in the temporary directory and returns its path. A later call with
// the same name overwrites the earlier file.
std::string TempFile(const std::string& name, const TBytesVector& bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::string path = Narrow(dir) + name;
    TFileStream out(path, fmCreate);
    // With an empty vector nothing is written, so fmCreate leaves a zero-length file, which the
    // "empty file" case relies on.
    if (!bytes.empty())
        out.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    return path;
}

// Little-endian, low byte first: 0x1234 is stored as 34 12.
void Put16(TBytesVector& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
// Low half first, so 0xAABBCCDD is stored as DD CC BB AA, the byte order the icon and bitmap
// headers expect.
void Put32(TBytesVector& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An icon file written here by hand: one opaque 32-bit picture of each
// size, filled with its colour (0xAARRGGBB as stored).
TBytesVector IconFile(std::initializer_list<std::pair<int, std::uint32_t>> pictures) {
    TBytesVector out;
    // Icon directory header: a reserved zero, type 1, then the number of pictures.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, unsigned(pictures.size()));
    // Picture data starts after the 6-byte header and one 16-byte entry per picture. With two
    // pictures, the first starts at 6 + 32 = 38.
    std::uint32_t offset = 6 + 16 * std::uint32_t(pictures.size());
    std::vector<TBytesVector> images;
    // Each picture is a 40-byte info header, size*size colour pixels and a 1-bit mask. Its height
    // field is twice the size because it counts the colour rows and the mask rows together.
    for (auto [size, colour] : pictures) {
        TBytesVector image;
        Put32(image, 40);
        Put32(image, std::uint32_t(size));
        Put32(image, std::uint32_t(size * 2));
        Put16(image, 1);
        Put16(image, 32);
        // The six zero dwords fill the rest of the 40-byte header after size, width, height,
        // planes and bit count.
        for (int i = 0; i < 6; ++i)
            Put32(image, 0);
        for (int i = 0; i < size * size; ++i)
            Put32(image, colour);
        // Each mask row is padded to a multiple of 4 bytes: (16 + 31) / 32 * 4 = 4 bytes, so 64
        // mask bytes for a 16-pixel picture, making its image 40 + 1024 + 64 = 1128 bytes.
        image.resize(image.size() + std::size_t((size + 31) / 32 * 4) * size, 0); // the mask: all shown
        // Directory entry: width and height as single bytes, colour count and reserved byte 0,
        // planes, bit count, the image's byte length and where it starts in the file.
        out.push_back(std::uint8_t(size));
        out.push_back(std::uint8_t(size));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, std::uint32_t(image.size()));
        Put32(out, offset);
        // Each picture starts where the previous one ended, so the offsets match the order in
        // which the images are appended below.
        offset += std::uint32_t(image.size());
        images.push_back(std::move(image));
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// One known format: how it is named in traces, the file name to save it under, its bytes, the
// graphic class a load must produce and the size it must report.
struct TFormatCase {
    const char* what;
    const char* fileName;
    TBytesVector bytes;
    const char* graphicClass;
    int width, height;
};

// The icon case is expected to report 32 x 32, the size of its second and larger picture, not of
// the first one in the file.
std::vector<TFormatCase> FormatCases() {
    return {
        {"bitmap", "picture.bmp", FixtureBytes("skins/Probe/OLD.BMP"), "TBitmap", 18, 12},
        {"PNG", "picture.png", FixtureBytes("skins/Probe/OWN.PNG"), "TPngImage", 6, 4},
        {"JPEG", "picture.jpg", FixtureBytes("skins/Probe/TEX.JPG"), "TJPEGImage", 16, 16},
        {"icon", "picture.ico", IconFile({{16, 0xFFFF0000u}, {32, 0xFF0000FFu}}), "TIcon", 32, 32},
    };
}

// Copies the whole stream whatever its position, so byte comparisons see everything written to it.
TBytesVector StreamBytes(TMemoryStream& stream) {
    return TBytesVector(stream.Memory(), stream.Memory() + stream.Size());
}

// Each format is loaded three ways: from a file named with its proper extension, from a stream
// that has no name at all, and from a file whose extension is wrong.
TEST(PictureFormats, EachFormatLoadsFromFileAndStream) {
    for (const TFormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.what);
        // A missing fixture would make every later check fail for an unclear reason, so the case
        // stops here first.
        ASSERT_FALSE(c.bytes.empty()) << "fixture missing";
        TPicture fromFile;
        fromFile.LoadFromFile(TempFile(c.fileName, c.bytes));
        ASSERT_NE(fromFile.Graphic(), nullptr);
        EXPECT_STREQ(fromFile.Graphic()->ClassName(), c.graphicClass);
        EXPECT_EQ(fromFile.Width(), c.width);
        EXPECT_EQ(fromFile.Height(), c.height);

        // A stream carries no extension, so the graphic class must come from the content alone.
        TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), std::int64_t(c.bytes.size()));
        stream.SetPosition(0);
        TPicture fromStream;
        fromStream.LoadFromStream(stream);
        ASSERT_NE(fromStream.Graphic(), nullptr);
        EXPECT_STREQ(fromStream.Graphic()->ClassName(), c.graphicClass);
        EXPECT_EQ(fromStream.Width(), c.width);

        // The content decides over a wrong extension.
        TPicture misnamed;
        // ".dat" belongs to no format, so the right class here proves that the content is checked
        // and that it wins over the name.
        misnamed.LoadFromFile(TempFile(std::string("misnamed-") + c.what + ".dat", c.bytes));
        EXPECT_STREQ(misnamed.Graphic()->ClassName(), c.graphicClass);
    }
}

// Checks that a failed load throws EInvalidGraphic with a message naming the file, and leaves the
// picture's previous graphic in place.
TEST(PictureFormats, CutOrForgedFilesAreRefusedWithAClearErrorAndTheOldPictureStays) {
    for (const TFormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.what);
        // Keeping two thirds keeps every header but drops part of the pixel data. The hand-built
        // two-picture icon of 5430 bytes keeps 3620.
        TBytesVector cut = c.bytes;
        cut.resize(cut.size() * 2 / 3);
        const std::string path = TempFile(std::string("cut-") + c.fileName, cut);
        TPicture picture;
        // A 5 x 5 bitmap beforehand makes it visible whether the failed load replaced or cleared
        // the graphic.
        picture.Bitmap().SetSize(5, 5);
        try {
            picture.LoadFromFile(path);
            FAIL() << "a cut file loaded";
        } catch (const EInvalidGraphic& e) {
            const std::string text = e.what();
            // The message must name the path and say "not valid".
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find("not valid"), std::string::npos) << text;
        }
        EXPECT_STREQ(picture.Graphic()->ClassName(), "TBitmap") << "the picture keeps what it had";
        EXPECT_EQ(picture.Width(), 5);
    }

    // The three cases below are an empty file, content and extension that match no format, and an
    // icon directory announcing 9 entries (144 bytes) with only two bytes after the header.
    struct Bad {
        const char* what;
        TBytesVector bytes;
        const char* name;
    } bad[] = {
        {"empty file", {}, "empty.png"},
        {"unknown content and extension", {'h', 'e', 'l', 'l', 'o'}, "hello.xyz"},
        {"icon directory beyond the file", {0, 0, 1, 0, 9, 0, 16, 16}, "dir.ico"},
    };
    // An icon whose picture claims to lie far beyond the end of the file.
    TBytesVector farPicture = IconFile({{16, 0xFFFF0000u}});
    // The single directory entry begins at byte 6, and its offset field sits 12 bytes into it.
    // Setting its two low bytes makes the offset 0xFFFF = 65535 instead of 22, far past the
    // 1150-byte file.
    farPicture[18] = 0xFF;
    farPicture[19] = 0xFF;
    // An icon picture whose header asks for more rows than it holds.
    TBytesVector tallPicture = IconFile({{16, 0xFFFF0000u}});
    // The picture starts at 22, and its height field sits 8 bytes in. Its low byte becomes 0xFF,
    // so the header claims 255 rows where 32 (colour plus mask) are stored.
    tallPicture[22 + 8] = 0xFF;
    for (auto& b : {Bad{"picture beyond the file", farPicture, "far.ico"},
                    Bad{"picture taller than its data", tallPicture, "tall.ico"}})
        EXPECT_THROW(TPicture().LoadFromFile(TempFile(b.name, b.bytes)), EInvalidGraphic) << b.what;
    for (const Bad& b : bad)
        EXPECT_THROW(TPicture().LoadFromFile(TempFile(b.name, b.bytes)), EInvalidGraphic) << b.what;
    // A path that cannot be opened fails as a stream error, before any format is looked at, so it
    // is EStreamError rather than EInvalidGraphic.
    EXPECT_THROW(TPicture().LoadFromFile("Z:\\no\\such\\picture.png"), EStreamError);
}

TEST(PictureFormats, PicturesWriteBackWhatTheyRead) {
    // Bitmaps and PNG pictures are written anew and read back to the same pixels.
    for (const char* fixture : {"skins/Probe/OLD.BMP", "skins/Probe/OWN.PNG"}) {
        SCOPED_TRACE(fixture);
        TMemoryStream in;
        const TBytesVector bytes = FixtureBytes(fixture);
        in.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        in.SetPosition(0);
        TPicture first;
        first.LoadFromStream(in);
        TMemoryStream saved;
        first.SaveToStream(saved);
        saved.SetPosition(0);
        TPicture second;
        second.LoadFromStream(saved);
        ASSERT_STREQ(second.Graphic()->ClassName(), first.Graphic()->ClassName());
        // A bitmap holds its pixels directly. Any other class here (the PNG) is cast to
        // TRasterImage and its pixels are read through its Bitmap.
        const TvkBitmap& a = dynamic_cast<TBitmap*>(first.Graphic())
                                 ? static_cast<TBitmap*>(first.Graphic())->Image()
                                 : static_cast<TRasterImage*>(first.Graphic())->Bitmap().Image();
        const TvkBitmap& b = dynamic_cast<TBitmap*>(second.Graphic())
                                 ? static_cast<TBitmap*>(second.Graphic())->Image()
                                 : static_cast<TRasterImage*>(second.Graphic())->Bitmap().Image();
        ASSERT_EQ(a.Width(), b.Width());
        // The rows are compared over Width * 4 bytes, four bytes per pixel. Only the widths are
        // checked to be equal, and the rows counted are those of the first picture.
        for (int y = 0; y < a.Height(); ++y)
            ASSERT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), std::size_t(a.Width()) * 4), 0) << "row " << y;
    }

    // Icons and JPEG pictures write back the file they came from.
    for (const TFormatCase& c : FormatCases()) {
        // Only icons and JPEGs are expected to write back their original bytes exactly; the other
        // formats were compared pixel by pixel above.
        if (std::string(c.graphicClass) != "TIcon" && std::string(c.graphicClass) != "TJPEGImage")
            continue;
        SCOPED_TRACE(c.what);
        TPicture picture;
        picture.LoadFromFile(TempFile(c.fileName, c.bytes));
        TMemoryStream saved;
        picture.SaveToStream(saved);
        EXPECT_EQ(StreamBytes(saved), c.bytes);
    }

    // An icon made from a handle is written as an icon file of its picture.
    TIcon made;
    {
        // An all-black AND mask lets every pixel of the lime colour bitmap show. GdiFlush makes
        // sure both fills have been drawn before the handles are used.
        TBitmap colour(24, 24), mask(24, 24);
        colour.Canvas().Brush().SetColor(clLime);
        colour.Canvas().FillRect(Rect(0, 0, 24, 24));
        mask.Canvas().Brush().SetColor(clBlack);
        mask.Canvas().FillRect(Rect(0, 0, 24, 24));
        GdiFlush();
        // fIcon TRUE, hotspot 0,0, then the mask and the colour bitmap, in ICONINFO's field order.
        ICONINFO info{TRUE, 0, 0, mask.Handle(), colour.Handle()};
        made.SetHandle(CreateIconIndirect(&info));
    }
    TMemoryStream iconFile;
    made.SaveToStream(iconFile);
    iconFile.SetPosition(0);
    TIcon reread;
    reread.LoadFromStream(iconFile);
    EXPECT_EQ(reread.Width(), 24);
    TBitmap target(24, 24);
    reread.Draw(target.Canvas(), Rect(0, 0, 24, 24));
    GdiFlush();
    // The mask drops the top byte so only the colour is compared. Lime is 0x00FF00 in both RGB and
    // BGR order.
    EXPECT_EQ(target.Image().Row32(12)[12] & 0xFFFFFFu, 0x00FF00u) << "its colours came along";

    // A JPEG picture that came from no JPEG file has nothing to write.
    TJPEGImage fromBitmap;
    TBitmap pixels(4, 4);
    // Assigned from a bitmap, the JPEG has no original file bytes to save, so saving throws, as it
    // does for a picture with no graphic at all.
    fromBitmap.Assign(&pixels);
    TMemoryStream nowhere;
    EXPECT_THROW(fromBitmap.SaveToStream(nowhere), EInvalidGraphic);
    EXPECT_THROW(TPicture().SaveToStream(nowhere), EInvalidGraphic) << "an empty picture";
}

TEST(PictureFormats, PngPicturesDrawWithTheirAlpha) {
    const TBytesVector bytes = FixtureBytes("skins/Probe/OWN.PNG");
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    in.SetPosition(0);
    TPngImage png;
    png.LoadFromStream(in);
    // The fixture is expected to carry alpha, which the blending checks below depend on.
    EXPECT_TRUE(png.HasAlpha());
    TBitmap target(6, 4);
    target.Canvas().Brush().SetColor(clWhite);
    target.Canvas().FillRect(Rect(0, 0, 6, 4));
    png.Draw(target.Canvas(), Rect(0, 0, 6, 4));
    GdiFlush();
    // Reads a target pixel without its top byte. 0xFFFFFF and 0xFF00FF read the same in either
    // channel order.
    auto rgb = [&](int x, int y) { return target.Image().Row32(y)[x] & 0xFFFFFFu; };
    EXPECT_EQ(rgb(0, 0), 0xFFFFFFu) << "a transparent pixel leaves the white";
    EXPECT_EQ(rgb(1, 2), 0xFF00FFu) << "an opaque pixel covers it";
    // R 200, G 40, B 40 at alpha 128 over white: about 228, 147, 147.
    const std::uint32_t half = rgb(5, 3);
    // Alpha 128 is 128/255 ≈ 0.502. Red: 200 * 0.502 + 255 * 0.498 ≈ 227.4. Green and blue: 40 *
    // 0.502 + 127 ≈ 147. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(int(half >> 16), 228, 2);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 147, 2);
    EXPECT_NEAR(int(half & 0xFF), 147, 2);
}

// A graphic class of a program's own, read from files of its own extension.
class TTextGraphic : public TBitmap {
    VK_CLASS(TTextGraphic, TBitmap)
public:
    // The stream content is ignored; the fixed size 3 x 7 only shows that this class, and no
    // other, did the load.
    void LoadFromStream(TStream&) override { SetSize(3, 7); }
};

TEST(PictureFormats, TheRegistryFindsFormatsByExtensionAndContentAndTakesNewOnes) {
    // Lookup by extension accepts a leading dot or none, and any letter case. An extension no
    // format claims ("gif") gives nullptr.
    EXPECT_EQ(TPicture::FormatOfExtension(".PNG")->GraphicClass, &TPngImage::StaticClass());
    EXPECT_EQ(TPicture::FormatOfExtension("jpeg")->GraphicClass, &TJPEGImage::StaticClass());
    EXPECT_EQ(TPicture::FormatOfExtension("ico")->GraphicClass, &TIcon::StaticClass());
    EXPECT_EQ(TPicture::FormatOfExtension("gif"), nullptr);
    const std::uint8_t bm[] = {'B', 'M', 0, 0};
    // "BM" followed by two bytes is enough to be recognised as a bitmap.
    EXPECT_EQ(TPicture::FormatOfContent(bm)->GraphicClass, &TBitmap::StaticClass());
    const std::uint8_t tooShort[] = {0x89, 'P'};
    // Two bytes are too few to match any signature, so nothing is found rather than a guess.
    EXPECT_EQ(TPicture::FormatOfContent(tooShort), nullptr);

    // A format of the program's own, by its extension alone.
    TPicture::RegisterFileFormat({".TXTPIC", "Text pictures", &TTextGraphic::StaticClass(),
                                  [] { return std::unique_ptr<TGraphic>(new TTextGraphic); }, nullptr});
    // The new format has nullptr where a content check would go, so the file is found by its
    // extension alone; its 'x' content matches no format.
    TPicture picture;
    picture.LoadFromFile(TempFile("drawing.txtpic", {'x'}));
    EXPECT_EQ(picture.Height(), 7);
    // Once unregistered, the extension is unknown again and the same file fails to load.
    TPicture::UnregisterGraphicClass(TTextGraphic::StaticClass());
    EXPECT_EQ(TPicture::FormatOfExtension("txtpic"), nullptr);
    EXPECT_THROW(picture.LoadFromFile(TempFile("drawing.txtpic", {'x'})), EInvalidGraphic);
    // The failed load kept the 3 x 7 graphic read before it.
    EXPECT_EQ(picture.Height(), 7);
}

} // namespace

namespace {

// A run-length coded 8-bit file of 3 x 2 pixels: palette red, lime, blue;
// bottom row red, red, blue; top row lime, then a pixel the codes skip.
TBytesVector Rle8File(const TBytesVector& codes) {
    // The file is a 14-byte file header, a 40-byte info header, a palette of 3 four-byte entries,
    // then the codes.
    TBytesVector out{'B', 'M'};
    // 14 + 40 + 12 = 66, the offset at which the codes start.
    const std::uint32_t offset = 14 + 40 + 3 * 4;
    // The file size is the offset plus the code bytes: 66 + 10 = 76 for the good file.
    Put32(out, offset + std::uint32_t(codes.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, 3);
    // A positive height means the rows are stored bottom first, so the first decoded row is the
    // bottom one (y = 1 on the canvas).
    Put32(out, 2);
    Put16(out, 1);
    Put16(out, 8);
    // Compression 1 is 8-bit run-length coding. The next field is the byte length of the codes.
    Put32(out, 1); // RLE8
    Put32(out, std::uint32_t(codes.size()));
    Put32(out, 0);
    Put32(out, 0);
    // Three palette colours are used.
    Put32(out, 3);
    Put32(out, 0);
    // Each entry, stored little-endian, comes out as blue, green, red, 0. So 0xFF0000 is red.
    for (std::uint32_t colour : {0xFF0000u, 0x00FF00u, 0x0000FFu})
        Put32(out, colour);
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

TEST(PictureFormats, BitmapsReadRunLengthFilesAndRefuseBrokenOnes) {
    TMemoryStream good;
    // Codes: 2 pixels of index 0 (red), 1 of index 2 (blue), then 0,0 ends the row; 1 pixel of
    // index 1 (lime), then 0,1 ends the bitmap before the top row is full.
    const TBytesVector file = Rle8File({2, 0, 1, 2, 0, 0, 1, 1, 0, 1});
    good.WriteBuffer(file.data(), std::int64_t(file.size()));
    good.SetPosition(0);
    TBitmap bitmap;
    bitmap.LoadFromStream(good);
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // The test expects the skipped pixels of the top row to come out red, the colour of palette
    // index 0.
    struct Pixel {
        int x, y;
        TColor colour;
    } pixels[] = {{0, 1, clRed}, {1, 1, clRed}, {2, 1, clBlue}, {0, 0, clLime}, {1, 0, clRed}, {2, 0, clRed}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(bitmap.Canvas().Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    // A literal that claims more pixels than the file holds: refused, the picture stays.
    TMemoryStream broken;
    // 0 followed by 250 starts a literal of 250 palette indexes, but only two bytes follow.
    const TBytesVector bad = Rle8File({0, 250, 1, 1});
    broken.WriteBuffer(bad.data(), std::int64_t(bad.size()));
    broken.SetPosition(0);
    EXPECT_THROW(bitmap.LoadFromStream(broken), EInvalidGraphic);
    // After the refused load, the size and a pixel of the earlier picture are unchanged.
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), clBlue);
}

} // namespace
