#pragma once
// The alpha image list: each picture kept in its file form (PNG or icon), the
// platform's list generated from them, pictures drawn with real per-pixel
// alpha and the options of the alpha drawing (blend, gray, tint, reflection).

#include "framework/vkPngGraphic.h"
#include "paint/vkZudevDraw.h"
#include "vcl/vclClasses.h"
#include "vcl/vclImageList.h"
#include "vcl/vclStreams.h"

#include <span>
#include <string>

namespace vk {

enum class TsImageFormat { ifPNG, ifICO };

class TsImgListItem : public TCollectionItem {
    VK_CLASS(TsImgListItem, TCollectionItem)
public:
    explicit TsImgListItem(TCollection* collection) : TCollectionItem(collection) {}
    void Assign(const TPersistent* source) override;

    TsImageFormat ImageFormat() const { return imageFormat_; }
    void SetImageFormat(TsImageFormat value);
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value);
    // The picture's file, as it was added.
    TMemoryStream& ImgData() { return imgData_; }
    const TMemoryStream& ImgData() const { return imgData_; }
    void SetImgData(std::span<const std::uint8_t> file);

    // The "ImgData" binary property as form data keeps it: a 32-bit
    // little-endian length, then the bytes. Reading checks the length
    // against what the stream holds and the picture size limit.
    void ReadImgData(TStream& stream);
    void WriteImgData(TStream& stream) const;

private:
    TsImageFormat imageFormat_ = TsImageFormat::ifPNG;
    TPixelFormat pixelFormat_ = TPixelFormat::pf32bit;
    TMemoryStream imgData_;
};

class TsZudevImageList;

class TsImgListItems : public TCollection {
    VK_CLASS(TsImgListItems, TCollection)
public:
    explicit TsImgListItems(TsZudevImageList& owner);
    TsImgListItem* Items(int index) const { return static_cast<TsImgListItem*>(TCollection::Items(index)); }
    TsImgListItem* Add() { return static_cast<TsImgListItem*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TsZudevImageList& list_;
};

class TsZudevImageList : public TCustomImageList {
    VK_CLASS(TsZudevImageList, TCustomImageList)
public:
    explicit TsZudevImageList(TComponent* owner, int width = 16, int height = 16);
    ~TsZudevImageList() override;

    TsImgListItems& Items() { return items_; }
    const TsImgListItems& Items() const { return items_; }
    // Items stay after generation (on by default); off, the platform's list
    // alone keeps the pictures once generated.
    bool KeepItems() const { return keepItems_; }
    void SetKeepItems(bool value) { keepItems_ = value; }
    bool Generated() const { return generated_; }

    // A picture from its file; its index. EInvalidGraphic for data that is
    // no picture of the format (the list stays as it was).
    int AddImageData(TsImageFormat format, std::span<const std::uint8_t> file);
    // By extension: ".png" or ".ico".
    int AddImageFile(const std::string& fileName);
    // A raw-data (RCDATA) resource of the module holding a PNG file.
    int AddPngResource(HINSTANCE instance, const std::string& name);

    // Rebuilds the platform's list from the items.
    void GenerateStdList();

    // PNG items decoded (and resampled to the list's size), other pictures
    // from the platform's list; always 32-bit with alpha.
    bool GetBitmap(int index, TBitmap& out) override;
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) override;
    // Draws with the alpha drawing's options; a picture that cannot be read draws nothing.
    void DrawPicture(TCanvas& canvas, int x, int y, int index, const TZudevDrawOptions& options);
    void Assign(const TPersistent* source) override;
    void Loaded() override;

    // The items as form data keeps them (count, then per item its format,
    // pixel format and "ImgData"), and back; reading replaces the items and
    // regenerates, and leaves the list as it was on bad data.
    void WriteItems(TStream& stream) const;
    void ReadItems(TStream& stream);

protected:
    void Changed() override;

private:
    friend class TsImgListItems;
    void ItemsChanged();
    void GiveAlphaToOpaquePictures();
    bool ItemPicture(int index, TvkBitmap& out) const;

    TsImgListItems items_;
    bool keepItems_ = true;
    bool generated_ = false;
    bool regenerating_ = false;
};

} // namespace vk
