// What picture loading and packed skins assume: the imaging component decodes
// PNG with alpha, and the static zlib inflates.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 2 x 2 RGBA: opaque red, half green, clear blue, quarter white.
const unsigned char kPng2x2[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x1b, 0x18, 0xc0, 0xf4, 0xff, 0xff, 0x0e, 0x00, 0x3f, 0x18, 0x07, 0xba, 0x23, 0x7f,
    0x62, 0xe6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Holds one COM interface and releases it when it goes out of scope; operator& hands out the raw
// slot so creation calls can fill it, and each instance here is filled once.
template <class T> struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

TEST(PlatformCodec, ImagingComponentDecodesPngWithAlpha) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        // These interfaces live in an inner block so each is released before CoUninitialize runs.
        ComPtr<IWICImagingFactory> factory;
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))));
        ComPtr<IWICStream> stream;
        ASSERT_TRUE(SUCCEEDED(factory->CreateStream(&stream)));
        // InitializeFromMemory takes a non-const pointer, hence the cast.
        ASSERT_TRUE(SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(kPng2x2), sizeof kPng2x2)));
        ComPtr<IWICBitmapDecoder> decoder;
        ASSERT_TRUE(SUCCEEDED(
            factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)));
        ComPtr<IWICBitmapFrameDecode> frame;
        ASSERT_TRUE(SUCCEEDED(decoder->GetFrame(0, &frame)));
        ComPtr<IWICFormatConverter> converter;
        ASSERT_TRUE(SUCCEEDED(factory->CreateFormatConverter(&converter)));
        // Converting to 32bppBGRA makes each pixel one little-endian uint32 read as 0xAARRGGBB.
        ASSERT_TRUE(SUCCEEDED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                                    nullptr, 0, WICBitmapPaletteTypeCustom)));
        UINT w = 0, h = 0;
        ASSERT_TRUE(SUCCEEDED(converter->GetSize(&w, &h)));
        ASSERT_EQ(w, 2u);
        ASSERT_EQ(h, 2u);
        std::uint32_t px[4] = {};
        // The stride is 8 bytes, two pixels of four bytes each, and the buffer holds all four
        // pixels.
        ASSERT_TRUE(SUCCEEDED(converter->CopyPixels(nullptr, 8, sizeof px, reinterpret_cast<BYTE*>(px))));
        // Straight (not premultiplied) alpha, bytes blue, green, red, alpha.
        EXPECT_EQ(px[0], 0xFFFF0000u);
        EXPECT_EQ(px[1], 0x8000FF00u);
        // Only the alpha of the clear pixel is checked.
        EXPECT_EQ(px[2] >> 24, 0u);
        EXPECT_EQ(px[3], 0x40FFFFFFu);
    }
    CoUninitialize();
}

TEST(PlatformCodec, StaticZlibRoundTripsAndRejectsCorruptStreams) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "[BUTTON]\r\nCOLOR=" + std::to_string(i * 7919) + "\r\n";
    // compressBound gives the largest size compress2 may need; compress2 then sets packedSize to
    // the real size.
    uLongf packedSize = compressBound(uLong(text.size()));
    std::vector<Bytef> packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    EXPECT_LT(packedSize, text.size() / 4);

    std::string back(text.size(), '\0');
    // uncompress reads backSize as the room available and writes back how much it filled, so it is
    // reset before each call.
    uLongf backSize = uLongf(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize), Z_OK);
    EXPECT_EQ(back, text);

    // Flipping bits in the middle of the stream must make uncompress report an error rather than
    // Z_OK.
    packed[packedSize / 2] ^= 0x55;
    backSize = uLongf(back.size());
    EXPECT_NE(uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize), Z_OK);
}

} // namespace
