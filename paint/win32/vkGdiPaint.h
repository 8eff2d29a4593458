#pragma once
// The GDI side of the bitmap primitives: fills on device contexts, regions
// from key colours, and the text rasteriser the core draws text with.

#include "paint/vkBitmap.h"
#include "paint/vkTextRaster.h"
#include "paint/vkTypes.h"
#include "skin/vkSkinData.h"
#include "vcl/vclGdi.h"

#include <windows.h>

namespace vk {

// A memory DC with a bitmap's DIB section selected; both restored on destruction.
class TvkMemoryDC {
public:
    explicit TvkMemoryDC(TvkBitmap& bmp);
    ~TvkMemoryDC();
    TvkMemoryDC(const TvkMemoryDC&) = delete;
    TvkMemoryDC& operator=(const TvkMemoryDC&) = delete;
    HDC Handle() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Solid fills through the platform; the DC's state is saved and restored.
void FillWithColor(HDC dc, TRect rect, TColor color);
void FillFrameWithColor(HDC dc, TRect rect, TColor color, int left, int right, int top, int bottom);
// count nested one-pixel frames, light on the top and left, dark on the bottom and right.
void DrawBevelFrames(HDC dc, TRect rect, TColor light, int count, TColor dark);

// A region of the bitmap's size without the pixels of the colour (low 24
// bits); the caller owns it. nullptr for bitmaps below 2 x 2.
HRGN RegionExcludingColor(TvkBitmap& bmp, TColor color);

// The nine slices of a border item over the whole bitmap; the key-coloured
// runs of its corners are removed from the window region.
void DrawSkinRectRegion(TvkBitmap& bmp, HRGN region, bool centre, int state, const TsMaskData& item);

// Text through GDI into the DIB section of a 32-bit surface.
// The last font's handle is kept: making a font is what text costs most.
// Used on the user-interface thread only.
class TGdiTextRasteriser final : public TvkTextRasteriser {
public:
    void RenderText(TvkBitmap& surface, TRect rect, std::string_view text, const TvkFont& font,
                  unsigned flags) override;

private:
    HFONT FontFor(const TvkFont& font);
    TvkFont lastFont_;
    TFontHandle handle_;
};

} // namespace vk
