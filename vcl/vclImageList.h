#pragma once
// Image lists: equal-sized 32-bit pictures with alpha kept in the platform's
// image list (menus, tool bars and list views take its handle), drawn with
// their alpha, or greyed when disabled.

#include "vcl/vclBitmap.h"

#include <windows.h>
#include <commctrl.h>

namespace vk {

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
    bool GetBitmap(int index, TBitmap& out);

    // The picture at index with colour multiplied by alpha, as blending
    // surfaces and menu pictures take it; greyed at half opacity when disabled.
    bool GetPremultiplied(int index, TvkBitmap& out, bool enabled = true);
    // Blends the picture onto the canvas; disabled pictures are drawn grey at half opacity.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    int AddPixels(TvkBitmap& strip);
    void CreateList();

    int width_, height_;
    HIMAGELIST handle_ = nullptr;
};

class TImageList : public TCustomImageList {
    VK_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};

} // namespace vk
