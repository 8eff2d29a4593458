/*
 * Keeps equal-sized pictures in a platform image list, which Handle creates on first use with
 * 32-bit colour whose alpha serves as the mask. Add and AddMasked turn any bitmap into a 32-bit
 * strip, take alpha from the picture, a mask bitmap or a key colour, and pass the strip to
 * AddPixels. GetBitmap cuts one picture back out of the list's own bitmap; Draw and
 * GetPremultiplied pass it through Premultiply for AlphaBlend or a caller. Each change ends in
 * Changed, which fires OnChange outside loading and destroying, and NoteGdiObject counts each list
 * this object owns.
 */
#include "vcl/vclImageList.h"

#include "vcl/vclGdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vk {

namespace {

// Any bitmap as 32 bits per pixel, top-down.
TvkBitmap To32(const TBitmap& source) {
    TvkBitmap out(source.Width(), source.Height(), TPixelFormat::pf32bit);
    // Same format: rows are copied byte for byte, four bytes per pixel; other formats are
    // converted through the bitmap's handle.
    if (source.PixelFormat() == TPixelFormat::pf32bit) {
        for (int y = 0; y < out.Height(); ++y)
            std::memcpy(out.ScanLine(y), source.Image().ScanLine(y), std::size_t(out.Width()) * 4);
        return out;
    }
    ReadBitmapHandle(source.Handle(), out);
    return out;
}

bool HasAlpha(const TvkBitmap& image) {
    // Any nonzero alpha byte means the bitmap carries alpha; all-zero alpha is read as none, and
    // Add and AddMasked then make the picture opaque instead of invisible.
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row32(y);
        for (int x = 0; x < image.Width(); ++x)
            if (row[x] & 0xFF000000u)
                return true;
    }
    return false;
}

void MakeOpaque(TvkBitmap& image) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row32(y);
        for (int x = 0; x < image.Width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// Platform colour 0x00BBGGRR as the pixel value 0x00RRGGBB.
std::uint32_t ColorToPixel(TColor color) {
    const auto c = static_cast<std::uint32_t>(ColorToRGB(color));
    // Swaps the outer bytes: 0x00123456 becomes 0x00563412.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {}

TCustomImageList::~TCustomImageList() {
    Destroying();
    FreeList();
}

void TCustomImageList::FreeList() {
    if (!handle_)
        return;
    // A shared list is only forgotten: it was never counted and is destroyed elsewhere.
    if (!shareImages_) {
        ImageList_Destroy(handle_);
        NoteGdiObject(-1);
    }
    handle_ = nullptr;
}

void TCustomImageList::CreateList() {
    // 32-bit colour without a separate mask: the alpha channel is the mask.
    handle_ = ImageList_Create(width_, height_, ILC_COLOR32, 4, 4);
    if (!handle_)
        throw EInvalidGraphic("Failed to create image list");
    // It holds its pictures in GDI bitmaps: counted as one object.
    NoteGdiObject(+1);
    // clNone maps to CLR_NONE, so the list paints no background of its own.
    ImageList_SetBkColor(handle_, bkColor_ == clNone ? CLR_NONE : ColorToRGB(bkColor_));
}

void TCustomImageList::SetHandle(HIMAGELIST list) {
    if (list == handle_)
        return;
    // The old list is released before the new one is checked, so a rejected list leaves this one
    // without a handle.
    FreeList();
    if (!list)
        return;
    int width = 0, height = 0;
    if (!ImageList_GetIconSize(list, &width, &height) || width <= 0 || height <= 0)
        throw EInvalidGraphic("Invalid image list");
    handle_ = list;
    // Counted exactly when FreeList would destroy it.
    if (!shareImages_)
        NoteGdiObject(+1);
    width_ = width;
    height_ = height;
    Changed();
}

void TCustomImageList::SetImageType(TImageType value) {
    if (value == imageType_)
        return;
    imageType_ = value;
    Changed();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle value) {
    if (value == drawingStyle_)
        return;
    drawingStyle_ = value;
    Changed();
}

void TCustomImageList::SetBkColor(TColor value) {
    if (value == bkColor_)
        return;
    bkColor_ = value;
    // Without a list yet, CreateList applies the colour later.
    if (handle_)
        ImageList_SetBkColor(handle_, value == clNone ? CLR_NONE : ColorToRGB(value));
    Changed();
}

void TCustomImageList::SetBlendColor(TColor value) {
    if (value == blendColor_)
        return;
    blendColor_ = value;
    Changed();
}

void TCustomImageList::SetMasked(bool value) {
    if (value == masked_)
        return;
    masked_ = value;
    Changed();
}

int TCustomImageList::AddIcon(const TIcon& icon) {
    if (icon.Empty())
        return -1;
    // Handle creates the list on first use.
    const int index = ImageList_AddIcon(Handle(), icon.Handle());
    if (index < 0)
        throw EInvalidGraphic("Failed to add icon to image list");
    Changed();
    return index;
}

bool TCustomImageList::GetIcon(int index, TIcon& out) {
    if (index < 0 || index >= Count())
        return false;
    HICON icon = ImageList_GetIcon(handle_, index, ILD_NORMAL);
    if (!icon)
        return false;
    // out takes the icon handle the list returned.
    out.SetHandle(icon);
    return true;
}

HIMAGELIST TCustomImageList::Handle() {
    if (!handle_)
        CreateList();
    return handle_;
}

void TCustomImageList::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw EInvalidGraphic("Invalid image size");
    if (width == width_ && height == height_)
        return;
    // Controls hold the list's handle: it is resized in place (which empties
    // it, as a new size must), never replaced under them.
    if (handle_ && !ImageList_SetIconSize(handle_, width, height))
        throw EInvalidGraphic("Failed to resize image list");
    width_ = width;
    height_ = height;
    Changed();
}

// No handle means no pictures; no list is made just to count.
int TCustomImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

void TCustomImageList::Changed() {
    // Components that are loading or being destroyed send no change events.
    if (OnChange && !HasState(csLoading | csDestroying))
        OnChange(this);
}

int TCustomImageList::AddPixels(TvkBitmap& strip) {
    // A strip narrower than one picture adds nothing and creates no list; a wider one is taken by
    // the platform list as several Width-wide pictures.
    const int count = strip.Width() / width_;
    if (count == 0)
        return -1;
    const int index = ImageList_Add(Handle(), static_cast<HBITMAP>(strip.NativeHandle()), nullptr);
    if (index < 0)
        throw EInvalidGraphic("Failed to add image to image list");
    Changed();
    return index;
}

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
    if (image.Empty())
        return -1;
    // Only the height must match; the width sets how many pictures the strip holds.
    if (image.Height() != height_)
        throw EInvalidGraphic("Invalid image size");
    TvkBitmap strip = To32(image);
    // With all alpha zero every pixel would be invisible, so the picture is taken as opaque.
    if (!HasAlpha(strip))
        MakeOpaque(strip);
    if (mask && !mask->Empty()) {
        TvkBitmap bits = To32(*mask);
        // Only the overlap of picture and mask is applied; mask pixels beyond it are ignored.
        const int w = std::min(strip.Width(), bits.Width()), h = std::min(strip.Height(), bits.Height());
        for (int y = 0; y < h; ++y) {
            std::uint32_t* row = strip.Row32(y);
            const std::uint32_t* m = bits.Row32(y);
            // A non-black mask pixel clears colour and alpha, leaving a fully transparent pixel.
            for (int x = 0; x < w; ++x)
                if (m[x] & 0x00FFFFFFu)
                    row[x] = 0;
        }
    }
    return AddPixels(strip);
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    if (image.Empty())
        return -1;
    if (image.Height() != height_)
        throw EInvalidGraphic("Invalid image size");
    TvkBitmap strip = To32(image);
    // Rows are top-down, so the last row's first pixel is the bottom-left one; both keys are
    // compared as 0x00RRGGBB with alpha ignored.
    const std::uint32_t key = maskColor == clDefault ? strip.Row32(strip.Height() - 1)[0] & 0x00FFFFFFu
                                                     : ColorToPixel(maskColor);
    // A picture with alpha keeps it; otherwise each pixel not matching the key is made opaque.
    const bool keepAlpha = HasAlpha(strip);
    for (int y = 0; y < strip.Height(); ++y) {
        std::uint32_t* row = strip.Row32(y);
        for (int x = 0; x < strip.Width(); ++x) {
            if ((row[x] & 0x00FFFFFFu) == key)
                row[x] = 0;
            else if (!keepAlpha)
                row[x] |= 0xFF000000u;
        }
    }
    return AddPixels(strip);
}

void TCustomImageList::Delete(int index) {
    // A bad index is ignored, with no change event.
    if (index < 0 || index >= Count())
        return;
    ImageList_Remove(handle_, index);
    Changed();
}

void TCustomImageList::Clear() {
    // An empty list fires no change event.
    if (!handle_ || Count() == 0)
        return;
    ImageList_RemoveAll(handle_);
    Changed();
}

bool TCustomImageList::GetBitmap(int index, TBitmap& out) {
    if (index < 0 || index >= Count())
        return false;
    IMAGEINFO info{};
    // rcImage gives this picture's place within the list's shared bitmap.
    if (!ImageList_GetImageInfo(handle_, index, &info) || !info.hbmImage)
        return false;
    // The list keeps all pictures in one bitmap: read it as 32 bits and cut this one out.
    TvkBitmap all;
    // The bounds check keeps the row copies below inside that bitmap.
    if (!ReadBitmapHandle(info.hbmImage, all) || info.rcImage.right > all.Width() ||
        info.rcImage.bottom > all.Height())
        return false;
    out.SetPixelFormat(TPixelFormat::pf32bit);
    out.SetSize(width_, height_);
    // Each row copies Width pixels from row top + y, starting at column left.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.ScanLine(y), all.Row32(info.rcImage.top + y) + info.rcImage.left, std::size_t(width_) * 4);
    return true;
}

namespace {

// How a picture is turned into what the platform blends.
struct TPictureLook {
    bool enabled = true;
    bool mask = false;   // black wherever the picture shows at all
    bool masked = true;  // off: alpha is ignored
    // 64 is a quarter and 128 a half of the mix colour.
    unsigned share = 0;  // of the mix colour, in 256ths
    // The mix colour as 0x00RRGGBB, as ColorToPixel gives it.
    std::uint32_t mix = 0;
};

// Straight colour in, colour times alpha out.
void Premultiply(const TvkBitmap& picture, TvkBitmap& out, const TPictureLook& look) {
    const int width = picture.Width(), height = picture.Height();
    out.SetSize(width, height, TPixelFormat::pf32bit);
    const unsigned mixB = look.mix & 0xFF, mixG = (look.mix >> 8) & 0xFF, mixR = (look.mix >> 16) & 0xFF;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* s = picture.ScanLine(row);
        std::uint8_t* d = out.ScanLine(row);
        for (int col = 0; col < width; ++col, s += 4, d += 4) {
            // With masked off alpha is forced to 255, so transparent parts show their stored
            // colour.
            unsigned b = s[0], g = s[1], r = s[2], a = look.masked ? s[3] : 255;
            if (look.mask) {
                b = g = r = 0;
                // Any visible pixel becomes solid black; a fully transparent one stays empty.
                a = a ? 255 : 0;
            } else {
                if (look.share) {
                    // With share 64 each channel keeps 192/256 of itself: blue 200 mixed with 0
                    // becomes 150.
                    b = (b * (256 - look.share) + mixB * look.share) >> 8;
                    g = (g * (256 - look.share) + mixG * look.share) >> 8;
                    r = (r * (256 - look.share) + mixR * look.share) >> 8;
                }
                if (!look.enabled) {
                    // The weights sum to 256, so white stays 255; mixing comes first, so a
                    // disabled selected picture greys the mixed colour.
                    b = g = r = (r * 77 + g * 150 + b * 29) >> 8;
                    // Half opacity: 255 becomes 127.
                    a /= 2;
                }
            }
            // Premultiplied: red 200 at alpha 128 is stored as 100.
            d[0] = std::uint8_t(b * a / 255);
            d[1] = std::uint8_t(g * a / 255);
            d[2] = std::uint8_t(r * a / 255);
            d[3] = std::uint8_t(a);
        }
    }
}

} // namespace

bool TCustomImageList::GetPremultiplied(int index, TvkBitmap& out, bool enabled) {
    TBitmap picture;
    if (!GetBitmap(index, picture))
        return false;
    TPictureLook look;
    look.enabled = enabled;
    // Uses the default look: no mixing and alpha kept, whatever Masked and the drawing style say.
    Premultiply(picture.Image(), out, look);
    return true;
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
    TBitmap picture;
    if (!GetBitmap(index, picture))
        return;
    // The background fills the picture's whole cell before blending.
    if (bkColor_ != clNone && drawingStyle_ != TDrawingStyle::dsTransparent) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(bkColor_);
        canvas.FillRect(Bounds(x, y, width_, height_));
    }
    TPictureLook look;
    look.enabled = enabled;
    look.mask = imageType_ == TImageType::itMask;
    look.masked = masked_;
    // dsNormal and dsTransparent mix nothing.
    if (blendColor_ != clNone && drawingStyle_ == TDrawingStyle::dsFocus)
        look.share = 64;
    else if (blendColor_ != clNone && drawingStyle_ == TDrawingStyle::dsSelected)
        look.share = 128;
    // clDefault mixes in the highlight colour.
    if (look.share)
        look.mix = ColorToPixel(blendColor_ == clDefault ? clHighlight : blendColor_);
    TvkBitmap blend;
    Premultiply(picture.Image(), blend, look);
    TMemoryDC dc;
    // Selecting the blend bitmap into the memory DC lets AlphaBlend read it as the source.
    TSelectObject select(dc.Get(), static_cast<HBITMAP>(blend.NativeHandle()));
    // AC_SRC_ALPHA blends by each pixel's alpha and expects the premultiplied colour built above;
    // a constant of 255 adds no overall fade.
    const BLENDFUNCTION fn{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(canvas.Handle(), x, y, width_, height_, dc.Get(), 0, 0, width_, height_, fn);
}

} // namespace vk
