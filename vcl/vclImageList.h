#pragma once
// Image lists: equal-sized 32-bit pictures with alpha kept in the platform's
// image list (menus, tool bars and list views take its handle), drawn with
// their alpha, or greyed when disabled.

#include "vcl/vclBitmap.h"

#include <windows.h>
#include <commctrl.h>

namespace vk {

class TIcon;

// What Draw paints: the pictures, or their masks (black where a picture shows).
enum class TImageType { itImage, itMask };
// dsFocus and dsSelected mix a quarter and a half of BlendColor into the
// picture; dsTransparent paints no background even with a BkColor.
enum class TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };

class TCustomImageList : public TComponent {
    VK_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* owner, int width = 16, int height = 16);
    ~TCustomImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new size empties the list.
    void SetSize(int width, int height);
    int Count() const;
    HIMAGELIST Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    // Adds the pictures of image cut into Width-wide pieces, keeping alpha.
    // A bitmap without any alpha is taken as opaque; where mask is not black
    // the picture becomes transparent. Returns the index of the first, -1 if none.
    int Add(const TBitmap& image, const TBitmap* mask = nullptr);
    // The same, with every pixel of maskColor transparent (clDefault: the
    // colour of the bottom-left pixel).
    int AddMasked(const TBitmap& image, TColor maskColor);
    void Delete(int index);
    void Clear();
    // The picture at index as a 32-bit bitmap with alpha; false for a bad index.
    // Lists that keep pictures of their own (alpha lists) answer from them.
    virtual bool GetBitmap(int index, TBitmap& out);

    // The picture at index with colour multiplied by alpha, as blending
    // surfaces and menu pictures take it; greyed at half opacity when disabled.
    bool GetPremultiplied(int index, TvkBitmap& out, bool enabled = true);
    // Blends the picture onto the canvas as ImageType, DrawingStyle,
    // BkColor, BlendColor and Masked say; disabled pictures are drawn grey
    // at half opacity.
    virtual void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);

    // An icon as one more picture (scaled to the list's size); its index, -1 for none.
    int AddIcon(const TIcon& icon);
    // The picture at index as an icon; false for a bad index.
    bool GetIcon(int index, TIcon& out);

    // ---- how the list draws
    TImageType ImageType() const { return imageType_; }
    void SetImageType(TImageType value);
    TDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TDrawingStyle value);
    // The colour under each picture; clNone for none. The system's controls
    // that show the list take it too.
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor value);
    // Mixed in by dsFocus and dsSelected; clNone for no mixing, clDefault for the highlight colour.
    TColor BlendColor() const { return blendColor_; }
    void SetBlendColor(TColor value);
    // Off: pictures are drawn whole, their transparent parts too.
    bool Masked() const { return masked_; }
    void SetMasked(bool value);

    // ---- the platform's list
    // Takes a list made elsewhere (its picture size becomes the list's);
    // it is destroyed with this one unless ShareImages is on.
    void SetHandle(HIMAGELIST list);
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool value) { shareImages_ = value; }

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    int AddPixels(TvkBitmap& strip);
    void CreateList();
    void FreeList();

    int width_, height_;
    HIMAGELIST handle_ = nullptr;
    TImageType imageType_ = TImageType::itImage;
    TDrawingStyle drawingStyle_ = TDrawingStyle::dsNormal;
    TColor bkColor_ = clNone;
    TColor blendColor_ = clNone;
    bool masked_ = true;
    bool shareImages_ = false;
};

class TImageList : public TCustomImageList {
    VK_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};

} // namespace vk
