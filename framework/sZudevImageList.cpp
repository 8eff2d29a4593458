/*
 * An image list that stores each picture as its own PNG or icon file in a collection of items and
 * builds the platform's image list from them. Every item change reaches ItemsChanged through
 * TsImgListItems::Update and regenerates the list, unless regenerating_ is set. That flag is set
 * during generation, Assign, ReadItems and destruction to stop nested rebuilds. PNG items are
 * decoded, resized to the list's size, and given alpha from their bottom-left colour when they
 * have none. Unless keepItems_, items are dropped after a build and later additions are appended.
 * Items persist as a count, then per item two format bytes and a length-prefixed file; reading is
 * staged in a separate list.
 */
#include "framework/sZudevImageList.h"

#include "paint/vkPicture.h"
#include "paint/vkResample.h"
#include "paint/sZudevGraph.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

// Form data of a list holds a few hundred pictures at most.
constexpr std::uint32_t kMaxStoredItems = 65536;

// The span covers the stream's whole buffer, whatever its position. It stays valid only while the
// stream is not written.
std::span<const std::uint8_t> BytesOf(const TMemoryStream& stream) {
    // Size() only seeks and comes back; the bytes themselves are not touched.
    const std::int64_t size = const_cast<TMemoryStream&>(stream).Size();
    return {stream.Memory(), std::size_t(size)};
}

std::uint32_t ReadUInt32(TStream& stream) {
    std::uint8_t b[4];
    stream.ReadBuffer(b, 4);
    // Little-endian: bytes 01 00 00 00 give 1. WriteUInt32 writes the same order.
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

void WriteUInt32(TStream& stream, std::uint32_t value) {
    const std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                               std::uint8_t(value >> 24)};
    stream.WriteBuffer(b, 4);
}

// True as soon as any pixel has a nonzero top (alpha) byte.
bool HasAnyAlpha(const TvkBitmap& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row32(y);
        for (int x = 0; x < picture.Width(); ++x)
            if (row[x] >> 24)
                return true;
    }
    return false;
}

// A picture without any alpha: what differs from its bottom-left pixel's
// colour is opaque, the rest stays clear.
void AlphaFromBottomLeft(TvkBitmap& picture) {
    // Needs a non-empty picture. Pixels matching the bottom-left colour keep their RGB with alpha
    // 0; all others get alpha 255.
    const std::uint32_t background = picture.Row32(picture.Height() - 1)[0] & 0x00FFFFFFu;
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row32(y);
        for (int x = 0; x < picture.Width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) == background ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
    }
}

// A 24-bit picture as 32 bits with nothing opaque yet.
TvkBitmap ClearAlpha32(const TvkBitmap& picture) {
    // Source bytes go in order into the low three bytes of each 32-bit pixel; the top byte stays
    // 0.
    TvkBitmap out(picture.Width(), picture.Height(), TPixelFormat::pf32bit);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* s = picture.ScanLine(y);
        std::uint32_t* d = out.Row32(y);
        for (int x = 0; x < picture.Width(); ++x, s += 3)
            d[x] = std::uint32_t(s[0]) | (std::uint32_t(s[1]) << 8) | (std::uint32_t(s[2]) << 16);
    }
    return out;
}

// The decoded PNG file of an item; empty when it is no valid PNG.
TvkBitmap DecodeItemPng(std::span<const std::uint8_t> file) {
    // The file is checked before decoding, and decoder errors become an empty result, so a bad
    // item never throws here.
    if (!CheckPngFile(file))
        return {};
    try {
        TvkBitmap pixels = DecodePng(file, TDecodeDepth::Natural);
        return pixels.PixelFormat() == TPixelFormat::pf32bit ? std::move(pixels) : ClearAlpha32(pixels);
    } catch (const EPictureError&) {
        return {};
    }
}

// A failed PNG check throws EInvalidGraphic with the checker's message. Other formats are
// test-loaded as an icon, whose errors pass to the caller.
void CheckPicture(TsImageFormat format, std::span<const std::uint8_t> file) {
    if (format == TsImageFormat::ifPNG) {
        const TPngCheck check = CheckPngFile(file);
        if (!check)
            throw EInvalidGraphic(PngLoadMessage(check));
        return;
    }
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), std::int64_t(file.size()));
    stream.SetPosition(0);
    TIcon icon;
    icon.LoadFromStream(stream);
}

} // namespace

// ------------------------------------------------------------------ TsImgListItem

void TsImgListItem::Assign(const TPersistent* source) {
    // Formats are copied directly, bypassing their setters; only SetImgData raises a change.
    if (auto* other = dynamic_cast<const TsImgListItem*>(source)) {
        imageFormat_ = other->imageFormat_;
        pixelFormat_ = other->pixelFormat_;
        SetImgData(BytesOf(other->imgData_));
        return;
    }
    TCollectionItem::Assign(source);
}

void TsImgListItem::SetImageFormat(TsImageFormat value) {
    if (value == imageFormat_)
        return;
    imageFormat_ = value;
    Changed(false);
}

void TsImgListItem::SetPixelFormat(TPixelFormat value) {
    if (value == pixelFormat_)
        return;
    pixelFormat_ = value;
    Changed(false);
}

void TsImgListItem::SetImgData(std::span<const std::uint8_t> file) {
    // Data that is already this item's buffer is left alone, since clearing first would lose it.
    // Any other input, even empty, replaces the bytes and raises a change.
    if (file.data() == imgData_.Memory())
        return;
    imgData_.Clear();
    if (!file.empty())
        imgData_.WriteBuffer(file.data(), std::int64_t(file.size()));
    imgData_.SetPosition(0);
    Changed(false);
}

void TsImgListItem::ReadImgData(TStream& stream) {
    const std::uint32_t length = ReadUInt32(stream);
    const std::int64_t left = stream.Size() - stream.Position();
    // The declared length is checked against the bytes left and kMaxPictureFileBytes before
    // allocating. Example: length 1000 with 400 bytes left throws EReadError.
    if (std::int64_t(length) > left || std::int64_t(length) > kMaxPictureFileBytes)
        throw EReadError("Image data of an image list item is longer than its stream");
    std::vector<std::uint8_t> file(length);
    if (length)
        stream.ReadBuffer(file.data(), length);
    SetImgData(file);
}

void TsImgListItem::WriteImgData(TStream& stream) const {
    const std::span<const std::uint8_t> file = BytesOf(imgData_);
    // Same layout ReadImgData expects: a 4-byte length, then the bytes.
    WriteUInt32(stream, std::uint32_t(file.size()));
    if (!file.empty())
        stream.WriteBuffer(file.data(), std::int64_t(file.size()));
}

// ------------------------------------------------------------------ TsImgListItems

TsImgListItems::TsImgListItems(TsZudevImageList& owner)
    : TCollection(TCollection::ItemClass<TsImgListItem>(), &owner), list_(owner) {}

void TsImgListItems::Update(TCollectionItem* item) {
    (void)item;
    // Any change to any item rebuilds the whole platform list, through ItemsChanged.
    list_.ItemsChanged();
}

// ------------------------------------------------------------------ TsZudevImageList

TsZudevImageList::TsZudevImageList(TComponent* owner, int width, int height)
    : TCustomImageList(owner, width, height), items_(*this) {
    RegisterPngGraphic();
}

TsZudevImageList::~TsZudevImageList() {
    // The items go before the list: nothing may regenerate now.
    regenerating_ = true;
}

void TsZudevImageList::ItemsChanged() {
    // Skipped during a build, while loading (Loaded rebuilds once instead) and while destroying.
    if (regenerating_ || HasState(csLoading | csDestroying))
        return;
    GenerateStdList();
}

void TsZudevImageList::Loaded() {
    TCustomImageList::Loaded();
    if (items_.Count() > 0)
        GenerateStdList();
}

void TsZudevImageList::Changed() {
    if (!regenerating_ && !HasState(csLoading | csDestroying)) {
        // More items than platform pictures means a rebuild, which notifies by itself. With no
        // items, pictures without alpha get it before the notice.
        if (items_.Count() > 0 && items_.Count() > Count()) {
            GenerateStdList();
            return;
        }
        if (items_.Count() == 0)
            GiveAlphaToOpaquePictures();
    }
    TCustomImageList::Changed();
}

bool TsZudevImageList::ItemPicture(int index, TvkBitmap& out) const {
    // Only PNG items with decodable data yield a picture. It is resampled to the list's size with
    // a Mitchell filter and, if it has no alpha at all, keyed from its bottom-left colour.
    if (index < 0 || index >= items_.Count())
        return false;
    const TsImgListItem& item = *items_.Items(index);
    if (item.ImageFormat() != TsImageFormat::ifPNG)
        return false;
    TvkBitmap picture = DecodeItemPng(BytesOf(item.ImgData()));
    if (picture.Empty())
        return false;
    if (picture.Width() != Width() || picture.Height() != Height()) {
        TvkBitmap sized;
        try {
            ResampleBitmap(picture, sized, Width(), Height(), rfMitchell);
        } catch (const EResample&) {
            // One pixel wide or high: stretched whole-pixel-wise instead.
            sized = TvkBitmap(Width(), Height(), TPixelFormat::pf32bit);
            StretchColorOnColor(sized, Rect(0, 0, Width(), Height()), picture,
                                Rect(0, 0, picture.Width(), picture.Height()));
        }
        picture = std::move(sized);
    }
    if (!HasAnyAlpha(picture))
        AlphaFromBottomLeft(picture);
    out = std::move(picture);
    return true;
}

void TsZudevImageList::GenerateStdList() {
    struct TRegenerating {
        bool& flag;
        explicit TRegenerating(bool& f) : flag(f) { flag = true; }
        ~TRegenerating() { flag = false; }
    } regenerating(regenerating_);
    // Items are the whole list, unless earlier ones were already handed to
    // the platform's list and dropped: then the new ones join them.
    const bool appending = generated_ && !keepItems_;
    if (Count() > 0 && !appending)
        ImageList_RemoveAll(Handle());
    for (int i = 0; i < items_.Count(); ++i) {
        const TsImgListItem& item = *items_.Items(i);
        int added = -1;
        if (item.ImageFormat() == TsImageFormat::ifPNG) {
            TvkBitmap picture;
            if (ItemPicture(i, picture)) {
                TBitmap bitmap;
                bitmap.Replace(std::move(picture));
                // Add triggers Changed, which passes straight to the base while the flag is set.
                added = Add(bitmap);
            }
        } else {
            try {
                TMemoryStream stream;
                const auto file = BytesOf(item.ImgData());
                stream.WriteBuffer(file.data(), std::int64_t(file.size()));
                stream.SetPosition(0);
                TIcon icon;
                icon.LoadFromStream(stream);
                added = AddIcon(icon);
            } catch (const std::exception&) {
                added = -1;
            }
        }
        if (added < 0) {
            // A picture that cannot be read keeps its place, empty, so the
            // indexes of the ones after it stay right.
            TBitmap blank(Width(), Height());
            // A blank picture keeps the failed item's index.
            Add(blank);
        }
    }
    generated_ = true;
    // Without keepItems_ the pictures now live only in the platform list; the items are dropped.
    if (!keepItems_)
        items_.Clear();
    TCustomImageList::Changed();
}

void TsZudevImageList::GiveAlphaToOpaquePictures() {
    // Each picture read back without any alpha gets alpha 255 on every pixel except kKeyPixel,
    // then is written back in place.
    if (!HandleAllocated())
        return;
    for (int i = 0; i < Count(); ++i) {
        TBitmap picture;
        if (!TCustomImageList::GetBitmap(i, picture) || HasAnyAlpha(picture.Image()))
            continue;
        TvkBitmap& pixels = picture.Image();
        for (int y = 0; y < pixels.Height(); ++y) {
            std::uint32_t* row = pixels.Row32(y);
            for (int x = 0; x < pixels.Width(); ++x)
                if (row[x] != kKeyPixel)
                    row[x] |= 0xFF000000u;
        }
        GdiFlush();
        ImageList_Replace(Handle(), i, picture.Handle(), nullptr);
    }
}

bool TsZudevImageList::GetBitmap(int index, TBitmap& out) {
    // PNG items are drawn from their stored file at full quality; everything else comes from the
    // platform list.
    if (index >= 0 && index < items_.Count() && items_.Items(index)->ImageFormat() == TsImageFormat::ifPNG) {
        TvkBitmap picture;
        if (!ItemPicture(index, picture))
            return false;
        out.Replace(std::move(picture));
        return true;
    }
    return TCustomImageList::GetBitmap(index, out);
}

void TsZudevImageList::DrawPicture(TCanvas& canvas, int x, int y, int index, const TZudevDrawOptions& options) {
    TBitmap picture;
    if (!GetBitmap(index, picture) || picture.Empty())
        return;
    // Reflection adds half the height below: a 32×32 picture works on a 32×48 area. The area's
    // current target pixels are copied in, the picture composed on them, and the result copied
    // back.
    const int below = options.Reflection ? picture.Height() / 2 : 0;
    TvkBitmap work(picture.Width(), picture.Height() + below, TPixelFormat::pf32bit);
    if (!work.NativeHandle())
        return;
    const HDC target = canvas.Handle();
    TMemoryDC dc(target);
    TSelectObject select(dc.Get(), static_cast<HBITMAP>(work.NativeHandle()));
    BitBlt(dc.Get(), 0, 0, work.Width(), work.Height(), target, x, y, SRCCOPY);
    GdiFlush();
    const TRect whole = Rect(0, 0, picture.Width(), picture.Height());
    ZudevDraw(whole, whole, work, picture.Image(), options);
    BitBlt(target, x, y, work.Width(), work.Height(), dc.Get(), 0, 0, SRCCOPY);
}

void TsZudevImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
    TZudevDrawOptions options;
    // Disabled pictures are drawn grayed at 50 percent.
    if (!enabled) {
        options.Grayed = true;
        options.BlendPercent = 50;
    }
    DrawPicture(canvas, x, y, index, options);
}

int TsZudevImageList::AddImageData(TsImageFormat format, std::span<const std::uint8_t> file) {
    // Checked first, so bad data adds no item. The item's setters run inside BeginUpdate/EndUpdate
    // of the collection.
    CheckPicture(format, file);
    items_.BeginUpdate();
    TsImgListItem* item = items_.Add();
    item->SetImageFormat(format);
    item->SetImgData(file);
    const int index = item->Index();
    items_.EndUpdate();
    // Without kept items the new picture is the platform list's last one.
    return keepItems_ ? index : Count() - 1;
}

int TsZudevImageList::AddImageFile(const std::string& fileName) {
    // The extension runs from the last dot, lowercased: "Icon.PNG" gives ".png". A name without a
    // dot gives an empty extension and throws.
    std::string extension = fileName.substr(std::min(fileName.size(), fileName.find_last_of('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    TsImageFormat format;
    if (extension == ".png")
        format = TsImageFormat::ifPNG;
    else if (extension == ".ico")
        format = TsImageFormat::ifICO;
    else
        throw EInvalidGraphic("Unknown picture file extension (" + extension + ") of " + fileName);
    TMemoryStream file;
    file.LoadFromFile(fileName);
    return AddImageData(format, BytesOf(file));
}

int TsZudevImageList::AddPngResource(HINSTANCE instance, const std::string& name) {
    const std::wstring wide = Widen(name);
    HRSRC found = FindResourceW(instance, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A missing resource, or one that cannot be loaded or locked, throws.
    if (!bytes)
        throw EInvalidGraphic("PNG resource " + name + " not found");
    const DWORD size = SizeofResource(instance, found);
    return AddImageData(TsImageFormat::ifPNG, {static_cast<const std::uint8_t*>(bytes), size});
}

void TsZudevImageList::Assign(const TPersistent* source) {
    // Assigning the list to itself does nothing.
    if (source == this)
        return;
    auto* list = dynamic_cast<const TCustomImageList*>(source);
    if (!list) {
        TCustomImageList::Assign(source);
        return;
    }
    auto& from = const_cast<TCustomImageList&>(*list);
    SetMasked(from.Masked());
    SetImageType(from.ImageType());
    SetDrawingStyle(from.DrawingStyle());
    SetShareImages(from.ShareImages());
    SetBkColor(from.BkColor());
    SetBlendColor(from.BlendColor());
    // From a list of this kind, the items are copied with rebuilding held off, then the list is
    // rebuilt once.
    if (auto* alpha = dynamic_cast<const TsZudevImageList*>(list)) {
        regenerating_ = true;
        SetSize(alpha->Width(), alpha->Height());
        items_.Assign(&alpha->items_);
        regenerating_ = false;
        GenerateStdList();
        return;
    }
    // Any other list: picture by picture, with their alpha.
    regenerating_ = true;
    items_.Clear();
    SetSize(from.Width(), from.Height());
    if (Count() > 0)
        ImageList_RemoveAll(Handle());
    for (int i = 0; i < from.Count(); ++i) {
        TBitmap picture;
        if (from.GetBitmap(i, picture))
            Add(picture);
    }
    regenerating_ = false;
    TCustomImageList::Changed();
}

void TsZudevImageList::WriteItems(TStream& stream) const {
    // Stream layout: count, then per item its format byte, its pixel-format byte, and its
    // length-prefixed file.
    WriteUInt32(stream, std::uint32_t(items_.Count()));
    for (int i = 0; i < items_.Count(); ++i) {
        const TsImgListItem& item = *items_.Items(i);
        const std::uint8_t kinds[2] = {std::uint8_t(item.ImageFormat()), std::uint8_t(item.PixelFormat())};
        stream.WriteBuffer(kinds, 2);
        item.WriteImgData(stream);
    }
}

void TsZudevImageList::ReadItems(TStream& stream) {
    // Read everything aside first: bad data leaves the list as it was.
    TsZudevImageList staged(nullptr, Width(), Height());
    staged.regenerating_ = true;
    const std::uint32_t count = ReadUInt32(stream);
    // More than kMaxStoredItems items throws before anything is read.
    if (count > kMaxStoredItems)
        throw EReadError("Too many image list items in the stream");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kinds[2];
        stream.ReadBuffer(kinds, 2);
        // Only pixel formats 8, 24 and 32 are accepted, and a format byte no greater than ifICO.
        const bool knownDepth = kinds[1] == 8 || kinds[1] == 24 || kinds[1] == 32;
        if (kinds[0] > std::uint8_t(TsImageFormat::ifICO) || !knownDepth)
            throw EReadError("Image list item of an unknown format");
        TsImgListItem* item = staged.items_.Add();
        item->SetImageFormat(TsImageFormat(kinds[0]));
        item->SetPixelFormat(TPixelFormat(kinds[1]));
        item->ReadImgData(stream);
    }
    // Only a fully read stream reaches here; the items are taken over, then the list is rebuilt
    // once.
    regenerating_ = true;
    items_.Assign(&staged.items_);
    regenerating_ = false;
    GenerateStdList();
}

} // namespace vk
