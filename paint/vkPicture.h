#pragma once
// Skin pictures: BMP (our own reader and writer), PNG and JPEG (decoded by the
// platform's decoder: libpng/libjpeg natively, the imaging component on
// Windows), a PNG writer, and the conversions the skin format applies to
// every picture it loads. Pictures come from downloaded skins: every reader
// checks sizes against the data it was given before it allocates anything.

#include "paint/vkBitmap.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

// Pictures larger than this are refused (a skin needs nothing near it).
inline constexpr int kMaxPictureSide = 32768;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t(64) << 20;
// How many pixels one byte of a file can plausibly give. Deflate expands data
// at most about 1032 times (4 bytes a pixel: some 260 pixels a byte, 8 for
// 1-bit grey). Every 8 x 8 block of a JPEG costs at least one bit, so no
// genuine JPEG gives more than 512 pixels a byte.
inline constexpr std::int64_t kPngMaxPixelsPerByte = 1100;
inline constexpr std::int64_t kJpegMaxPixelsPerByte = 520;

class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture refused for its size alone: larger than the limit the caller set.
class EPictureTooLarge : public EPictureError {
public:
    using EPictureError::EPictureError;
};

using TBytes = std::span<const std::uint8_t>;

enum class TPictureFormat { Unknown, Bmp, Png, Jpeg };

// Natural: the depth of the file (24-bit for pictures without alpha).
// Bits32: always 32-bit; pictures without alpha get alpha 255, which saves
// the loader a second copy of every picture.
enum class TDecodeDepth { Natural, Bits32 };
TPictureFormat SniffPictureFormat(TBytes data);

// BMP (paint/vkBmpRead.cpp): 1-, 4- and 8-bit palettes (4 and 8 also
// run-length coded), 16 bits (5-5-5 or bit-field masks), 24 and 32 bits;
// Windows and OS/2 headers; top-down and bottom-up. Gives a 24-bit bitmap, or
// a 32-bit one for 32-bit files (alpha as stored). Anything else raises
// EPictureError.
TvkBitmap ReadBmp(TBytes data, TDecodeDepth depth = TDecodeDepth::Natural, bool* sourceHasAlpha = nullptr,
                  std::int64_t maxPixels = kMaxPicturePixels);
// 24- or 32-bit bitmaps as an uncompressed bottom-up BMP file.
std::vector<std::uint8_t> WriteBmp(const TvkBitmap& bitmap);

// PNG: a 32-bit bitmap when the file carries alpha (an alpha channel or a
// transparency chunk), else a 24-bit one. Pixels B, G, R(, A); no gamma
// correction, so every platform gives the same pixels.
TvkBitmap DecodePng(TBytes data, TDecodeDepth depth = TDecodeDepth::Natural, bool* sourceHasAlpha = nullptr,
                    std::int64_t maxPixels = kMaxPicturePixels);
// JPEG: a 24-bit bitmap.
TvkBitmap DecodeJpeg(TBytes data, TDecodeDepth depth = TDecodeDepth::Natural,
                     std::int64_t maxPixels = kMaxPicturePixels);
// By content: BMP, PNG or JPEG; EPictureError for anything else. A picture of
// more than maxPixels pixels raises EPictureTooLarge before it is decoded.
TvkBitmap DecodePicture(TBytes data, TDecodeDepth depth = TDecodeDepth::Natural,
                        bool* sourceHasAlpha = nullptr, std::int64_t maxPixels = kMaxPicturePixels);

// 24- or 32-bit bitmaps as a PNG file (colour type 6 for 32-bit, 2 for 24-bit).
std::vector<std::uint8_t> WritePng(const TvkBitmap& bitmap);

// The skin format's conversion of a picture that is not 32-bit: alpha 255 on
// every pixel except exact fuchsia (0xFF00FF), which becomes the key
// 0x00FF00FF. A 32-bit bitmap is returned unchanged.
TvkBitmap ConvertToKeyed32(TvkBitmap bitmap);
// The same rule for a picture that was decoded to 32 bits with alpha 255:
// opaque fuchsia becomes the key 0x00FF00FF.
void ApplyKeyColour(TvkBitmap& bitmap);
// Every pixel alpha 255 (JPEG textures have no key colour).
TvkBitmap ConvertToOpaque32(TvkBitmap bitmap);
// PNG rule: pure white with alpha 0 becomes fully transparent black.
void ClearTransparentWhite(TvkBitmap& bitmap);

// Refuses a size beyond the picture limits or maxPixels (EPictureTooLarge),
// or one that data of dataBytes bytes cannot plausibly hold at maxRatio
// pixels per input byte (no check when maxRatio is 0).
void CheckPictureSize(std::int64_t width, std::int64_t height, std::size_t dataBytes, std::int64_t maxRatio,
                      std::int64_t maxPixels = kMaxPicturePixels);

} // namespace vk
