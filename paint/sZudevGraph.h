#pragma once
// Raw pixel operations on 32-bit work bitmaps: accessors, fills, blends, keyed
// copies, whole-bitmap effects, colour runs and rotation. Nothing here knows
// about skins; skin item painting (sGraphUtils) is built from these.
//
// Pixels are blue, green, red, alpha in memory; colours handed in are platform
// colours (red in the lowest byte). Rectangles have exclusive right and bottom
// edges unless an operation says "inclusive".

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vk {

// A bitmap of the wrong pixel format reached an operation that needs 32 bits:
// a programming error, never a skin error.
class EBitmapFormat : public std::logic_error {
public:
    EBitmapFormat() : std::logic_error("Bitmap format is not supported") {}
};

// Where transparent parts of a painted item take their pixels from:
// Ready: from Bmp at (x + X, y + Y); not ready with a FillColor other than the
// key: that colour; not ready with the key: they stay as they are.
struct TCacheInfo {
    TvkBitmap* Bmp = nullptr; // not owned
    int X = 0;
    int Y = 0;
    TColor FillColor = clKeyColor;
    bool Ready = false;
};

inline constexpr TCacheInfo EmptyCI{};

TCacheInfo MakeCacheInfo(TvkBitmap& bmp, int x = 0, int y = 0);

// Exchanges bytes 0 and 2: platform colour <-> pixel order.
constexpr std::uint32_t SwapRB(std::uint32_t c) {
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

inline constexpr std::uint32_t kKeyPixel = 0x00FF00FFu;
inline constexpr int kMaxRowPixels = 100000;

// ---------------------------------------------------------------- creation

TvkBitmap NewBitmap32(int width, int height);
TvkBitmap NewBitmapLike(const TvkBitmap& source);

// Clockwise: source (x, y) goes to (H - 1 - y, x); otherwise to (y, W - 1 - x).
// An empty bitmap for a source that is not 32-bit.
TvkBitmap RotateBitmap32(const TvkBitmap& source, bool clockwise);

// ---------------------------------------------------------------- accessors

// Pixel access through one multiplication and one addition; no bounds checks.
class TvkFast32 {
public:
    // False (Width 0) for bitmaps smaller than 2 x 2; EBitmapFormat for a
    // bitmap that is not 32-bit.
    bool Attach(TvkBitmap& bmp);

    TColor Pixel(int x, int y) const { return TColor(SwapRB(*Address(x, y))); }
    void SetPixel(int x, int y, TColor c) { *Address(x, y) = SwapRB(std::uint32_t(c)); }
    // Fills rect (clipped to the bitmap) with the colour at alpha 255.
    void FillRect(TRect r, TColor c);

    int Width = 0;
    int Height = 0;
    std::uint8_t* Row0 = nullptr;
    std::ptrdiff_t Stride = 0;

private:
    std::uint32_t* Address(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(Row0 + y * Stride) + x;
    }
};

// Blends a source rectangle into a destination rectangle of the same size:
// d = (d * Alpha + s * (255 - Alpha) + 127) / 256 per byte.
class TvkFastSum32 {
public:
    bool Attach(TvkBitmap& source, TvkBitmap& destination);
    void Blend();

    TvkBitmap* Src = nullptr;
    TvkBitmap* Dst = nullptr;
    int Width = 0;  // the smaller width of the two bitmaps
    int Height = 0; // the smaller height
    std::uint8_t Alpha = 0;
    TRect DstRect;  // the area blended, in destination coordinates
    TRect SrcRect;  // its origin in the source
};

// ---------------------------------------------------------------- fills

void FillPixels(TvkBitmap& bmp, TRect r, TColor color);
void FillFramePixels(TvkBitmap& bmp, TRect r, TColor color, int left, int top, int right, int bottom);
void SetZudevInRect(TvkBitmap& bmp, TRect r, std::uint8_t alpha, bool skipKey);

// ---------------------------------------------------------------- blends

// rect is inclusive; each colour channel keeps keepPercent of itself.
void BlendColorIntoRect(TvkBitmap& bmp, TRect inclusiveRect, int keepPercent, TColor color);
// Non-key source pixels: d = round(s - (s - d) * opacity); opacity is the
// share of the destination that remains.
void BlendKeyedRect(TvkBitmap& dst, int x, int y, TColor key, double opacity, TRect srcRect,
                    const TvkBitmap& src);
void CrossFade(TvkBitmap& dst, TvkBitmap& src, std::uint8_t alpha);
// d = s2 + (s1 - s2) * w / 256 (rounded down) on the colour bytes; with a
// mask the weight is the mask's byte at the same position.
void MixBitmaps(TvkBitmap& dst, const TvkBitmap& first, const TvkBitmap& second, std::uint8_t weight,
                const TvkBitmap* mask = nullptr);
void BlendAreas(TvkBitmap& dst, TvkBitmap& src, std::uint8_t alpha, TPoint dstPoint, TRect srcRect);
void FadeTowardsColor(TvkBitmap& bmp, TColor color, double factor);
void TintThroughMask(TvkBitmap& bmp, const TvkBitmap& mask, TColor color);

// ---------------------------------------------------------------- keyed copies

// srcRect is inclusive. Key pixels are transparent; where they take their
// pixels from follows the CacheInfo and the take-parent flag.
void CopyKeyedRect(TvkBitmap& dst, const TvkBitmap& src, int x, int y, bool takeParent, const TCacheInfo& ci,
                   TColor key, TRect inclusiveSrcRect);
void CopyOpaquePixels(TvkBitmap& dst, const TvkBitmap& src, int x, int y, TColor key, TRect srcRect);
void ReplaceKeyedPixels(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TPoint srcOrigin);
// A plain block copy: dstRect of dst from src at srcOrigin, cut to both.
void CopyPixels(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TPoint srcOrigin);
void CopyChannel(TvkBitmap& dst, const TvkBitmap& src, int byteIndex);
void ExtractChannel(const TvkBitmap& bmp32, TvkBitmap& bmp8, int byteIndex);
void InsertChannel(TvkBitmap& bmp32, const TvkBitmap& bmp8, int byteIndex);

// ---------------------------------------------------------------- effects and regions

void Grayscale(TvkBitmap& bmp);
void GrayscaleExcept(TvkBitmap& bmp, TColor key);

// Appends one one-row rectangle per horizontal run of pixels whose low 24 bits
// equal the colour's.
void CollectColorRuns(TvkBitmap& bmp, TColor color, std::vector<TRect>& runs);

} // namespace vk
