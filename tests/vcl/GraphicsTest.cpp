// Streams, bitmap sizes and pixel formats, and a canvas that follows changes
// of its font.
#include "vcl/vclBitmap.h"
#include "vcl/vclGdi.h"
#include "vcl/vclStreams.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace vk;

// GetTempPathW returns the directory with a trailing backslash, so the name is simply appended.
std::string TempPath(const char* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return Narrow(dir) + name;
}

TEST(Streams, MemoryStreamsReadWriteAndSeekWithinTheirData) {
    TMemoryStream s;
    s.WriteBuffer("hello world", 11);
    EXPECT_EQ(s.Size(), 11);
    EXPECT_EQ(s.Position(), 11);

    // The cases run in order on the same stream: seeking to 0, then 6 from the current position
    // gives 6, then -5 from the 11-byte end gives 6, then -50 from 6 stops at 0, then 4 past the
    // end gives 15.
    struct Case {
        std::int64_t offset;
        TSeekOrigin origin;
        std::int64_t position;
    } seeks[] = {
        {0, TSeekOrigin::soBeginning, 0}, {6, TSeekOrigin::soCurrent, 6}, {-5, TSeekOrigin::soEnd, 6},
        {-50, TSeekOrigin::soCurrent, 0}, // never before the start
        {4, TSeekOrigin::soEnd, 15},      // past the end is allowed; a write there fills the gap
    };
    for (const Case& c : seeks)
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.position);

    char buffer[16] = {};
    // The last seek left the position at 15, beyond the 11 bytes of data.
    EXPECT_EQ(s.Read(buffer, 4), 0) << "nothing to read past the end";
    s.SetPosition(6);
    // From position 6 only 5 of the 11 bytes remain, so a request for 16 returns 5.
    EXPECT_EQ(s.Read(buffer, 16), 5) << "a read at the end gives what there is";
    EXPECT_EQ(std::string(buffer, 5), "world");
    s.SetPosition(8);
    // From position 8 only 3 bytes remain; ReadBuffer needs all 4 bytes and throws instead of
    // returning a short count.
    EXPECT_THROW(s.ReadBuffer(buffer, 4), EReadError);

    s.SetSize(5);
    EXPECT_EQ(s.Position(), 5) << "the position stays inside a shrunk stream";
    // Writing at 7 in a 5-byte stream makes it 8 bytes long, with bytes 5 and 6 zero-filled, as
    // the memcmp checks.
    s.SetPosition(7);
    s.WriteBuffer("!", 1);
    EXPECT_EQ(s.Size(), 8);
    EXPECT_EQ(std::memcmp(s.Memory(), "hello\0\0!", 8), 0);

    TMemoryStream copy;
    s.SetPosition(3);
    // The source position is 3, but a count of 0 still copies all 8 bytes from the start and
    // returns that count.
    EXPECT_EQ(copy.CopyFrom(s, 0), 8) << "0 copies the whole source from its start";
    EXPECT_EQ(std::memcmp(copy.Memory(), s.Memory(), 8), 0);
}

TEST(Streams, FilesRoundTripAndReportWhatIsMissing) {
    const std::string path = TempPath("vk_stream_test.bin");
    {
        // The scoped stream closes the file before it is loaded back; the data includes 0x00 and
        // 0xFF to check that every byte value survives.
        TFileStream out(path, fmCreate);
        out.WriteBuffer("\x00\x01\x02\xFF", 4);
    }
    TMemoryStream in;
    in.LoadFromFile(path);
    ASSERT_EQ(in.Size(), 4);
    // The comparison with 0xFF can only hold if the memory is read as unsigned bytes.
    EXPECT_EQ(in.Memory()[3], 0xFF);
    {
        TFileStream file(path, fmOpenReadWrite);
        // Appending "x" makes the file 5 bytes, and SetSize(2) then truncates it on disk.
        file.Seek(0, TSeekOrigin::soEnd);
        file.WriteBuffer("x", 1);
        file.SetSize(2);
        EXPECT_EQ(file.Size(), 2);
    }
    in.LoadFromFile(path);
    EXPECT_EQ(in.Size(), 2);
    DeleteFileW(Widen(path).c_str());

    // The directory does not exist, the file at path was deleted just above, and the executable
    // has no such resource, so each constructor throws.
    EXPECT_THROW(TFileStream(TempPath("vk_no_such_dir\\x.bin"), fmCreate), EFOpenError);
    EXPECT_THROW(TFileStream(path, fmOpenRead), EFOpenError);
    EXPECT_THROW(TResourceStream(GetModuleHandleW(nullptr), "NO_SUCH_RESOURCE"), EResNotFound);
}

TEST(BitmapFormats, SetSizeKeepsTheOverlapAndClearsTheRest) {
    TBitmap bitmap(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            bitmap.Image().Row32(y)[x] = 0xFF000000u | unsigned(y * 2 + x + 1);
    // After the resize to 3 x 1, row 0 keeps pixels 1 and 2, the new third pixel is cleared, and
    // row 1 is dropped.
    bitmap.SetSize(3, 1);
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(bitmap.Image().Row32(0)[0], 0xFF000001u);
    EXPECT_EQ(bitmap.Image().Row32(0)[1], 0xFF000002u);
    EXPECT_EQ(bitmap.Image().Row32(0)[2], 0u);
    // A zero width alone makes the bitmap empty, whatever the height.
    bitmap.SetSize(0, 5);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(BitmapFormats, PixelFormatChangesKeepColours) {
    struct Case {
        TPixelFormat format;
        int bytesPerPixel;
    } cases[] = {{TPixelFormat::pf24bit, 3}, {TPixelFormat::pf32bit, 4}};
    for (const Case& c : cases) {
        TBitmap bitmap(3, 2);
        // TColor is laid out as 0x00BBGGRR, so this is red 0x99, green 0x66 and blue 0x33, stored
        // in memory as blue, green, red.
        bitmap.Canvas().Brush().SetColor(TColor(0x00336699));
        bitmap.Canvas().FillRect(Rect(0, 0, 3, 2));
        bitmap.SetPixelFormat(c.format);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Image().BytesPerPixel(), c.bytesPerPixel);
        EXPECT_EQ(bitmap.Width(), 3);
        // Row 1, pixel 2: the byte offset is 2 pixels times 3 or 4 bytes, depending on the format.
        const std::uint8_t* p = bitmap.ScanLine(1) + 2 * c.bytesPerPixel;
        EXPECT_EQ(p[0], 0x33); // blue
        EXPECT_EQ(p[1], 0x66);
        EXPECT_EQ(p[2], 0x99); // red
        bitmap.SetPixelFormat(TPixelFormat::pf32bit);
        EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), TColor(0x00336699)) << "and back";
    }
}

// Bitmap handles of each kind read into the library's bitmap: colours in
// place, alpha kept only where the picture has it.
TEST(BitmapHandles, EachKindReadsAs32BitsTopDown) {
    // Builds a 3 x 2 top-down DIB section of the given depth, with topLeft at pixel (0,0) and rest
    // everywhere else. Rows are padded to 4 bytes, so 24 bits gives (72+31)/32*4 = 12 bytes (9 of
    // pixels), and 32 bits also gives 12.
    auto dib = [](int bits, std::uint32_t topLeft, std::uint32_t rest) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = 3;
        bi.bmiHeader.biHeight = -2; // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = WORD(bits);
        void* bits_ = nullptr;
        HBITMAP handle = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        const int stride = ((3 * bits + 31) / 32) * 4;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t p = x == 0 && y == 0 ? topLeft : rest;
                // The low bits/8 bytes of p are copied; on little-endian Windows those are blue,
                // green and red, then alpha.
                std::memcpy(static_cast<std::uint8_t*>(bits_) + y * stride + x * (bits / 8), &p, bits / 8);
            }
        return handle;
    };
    // The 24-bit source has no alpha, so FF is added to it; in the 32-bit case the all-zero pixel
    // stays zero, which shows the alpha is not forced to opaque.
    struct Case {
        const char* what;
        int bits;
        std::uint32_t topLeft, rest; // as stored: blue, green, red, alpha
        std::uint32_t wantTopLeft, wantRest;
    } cases[] = {
        {"24 bits come out opaque", 24, 0x0000FF, 0x00FF00, 0xFF0000FFu, 0xFF00FF00u},
        {"32 bits keep their alpha", 32, 0x800000FF, 0x00000000, 0x800000FFu, 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmapHandle handle(dib(c.bits, c.topLeft, c.rest));
        TvkBitmap out;
        ASSERT_TRUE(ReadBitmapHandle(handle.Get(), out));
        ASSERT_EQ(out.Width(), 3);
        ASSERT_EQ(out.Height(), 2);
        EXPECT_EQ(out.Row32(0)[0], c.wantTopLeft) << "the first row is the top one";
        EXPECT_EQ(out.Row32(1)[2], c.wantRest);
    }
    // A 1 x 1 target shows whether a failed read changes it.
    TvkBitmap untouched(1, 1, TPixelFormat::pf32bit);
    EXPECT_FALSE(ReadBitmapHandle(nullptr, untouched));
    TGdiHandle<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
    // A brush handle passed as a bitmap fails the object-type check.
    EXPECT_FALSE(ReadBitmapHandle(reinterpret_cast<HBITMAP>(brush.Get()), untouched)) << "not a bitmap";
    EXPECT_EQ(untouched.Width(), 1) << "a failed read leaves the target alone";
}

TEST(CanvasFont, TheCanvasSelectsTheFontAfterEachChange) {
    // The bitmap and its fonts live in the inner block, so by the final check they are gone and
    // the count must match again.
    const int objectsBefore = LiveGdiObjects();
    {
        TBitmap bitmap(200, 40);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Font().SetSize(8);
        const int narrow = canvas.TextWidth("Vesperkit");
        const HFONT first = canvas.Font().Handle();
        EXPECT_EQ(GetCurrentObject(canvas.Handle(), OBJ_FONT), first);

        canvas.Font().SetSize(20);
        const int wide = canvas.TextWidth("Vesperkit");
        EXPECT_GT(wide, narrow) << "the bigger font is used";
        EXPECT_EQ(GetCurrentObject(canvas.Handle(), OBJ_FONT), canvas.Font().Handle());
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(first), 0u) << "the old font was deleted once deselected";

        canvas.Font().SetStyle(fsBold);
        EXPECT_GT(canvas.TextWidth("Vesperkit"), wide);
        canvas.Font().SetColor(clRed); // the colour needs no new font
        const HFONT bold = canvas.Font().Handle();
        // Drawing text makes the canvas apply its current font and colour to the device context
        // before they are read back.
        canvas.TextOut(0, 0, "x");
        EXPECT_EQ(GetCurrentObject(canvas.Handle(), OBJ_FONT), bold);
        EXPECT_EQ(GetTextColor(canvas.Handle()), COLORREF(clRed));
    }
    EXPECT_EQ(LiveGdiObjects(), objectsBefore);
}

} // namespace

TEST(GdiOwners, MovesChangeTheOwnerNotTheCount) {
    const int before = LiveGdiObjects();
    {
        TRegionHandle region;
        // Assigning from a temporary moves ownership, so only one region is alive.
        region = TRegionHandle(CreateRectRgn(0, 0, 4, 4)); // assigned from a temporary
        EXPECT_EQ(LiveGdiObjects(), before + 1);
        // Moving the region out and back again changes only which wrapper owns it; the count at
        // the next check also covers the replacement, which deletes the first region.
        TRegionHandle other(std::move(region));
        region = std::move(other);
        region = TRegionHandle(CreateRectRgn(0, 0, 2, 2)); // the first one goes
        EXPECT_EQ(LiveGdiObjects(), before + 1);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}
