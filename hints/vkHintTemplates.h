#pragma once
// Hint templates: 32-bit pictures with alpha cut in nine parts (fixed
// borders, repeated or stretched edges and centre) around the hint's text,
// one picture per corner the hint's pointer can sit in.

#include "paint/vkBitmap.h"
#include "vcl/vclClasses.h"
#include "vcl/vclGraphics.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace vk {

class TStream;
class TvkHintImage;

// Four sides of a nine-part cut, addressed 0 Top, 1 Left, 2 Bottom, 3 Right.
// A side is held inside the image: setting one clips it to the image's size
// minus one and shrinks the opposite side until both fit.
class TvkBordersSizes {
public:
    enum : int { bsTop = 0, bsLeft = 1, bsBottom = 2, bsRight = 3 };
    explicit TvkBordersSizes(TvkHintImage& owner) : owner_(owner) {}
    int Get(int index) const;
    void Set(int index, int value);
    int Top() const { return Get(bsTop); }
    int Left() const { return Get(bsLeft); }
    int Bottom() const { return Get(bsBottom); }
    int Right() const { return Get(bsRight); }
    void SetTop(int v) { Set(bsTop, v); }
    void SetLeft(int v) { Set(bsLeft, v); }
    void SetBottom(int v) { Set(bsBottom, v); }
    void SetRight(int v) { Set(bsRight, v); }
    // All four as they stand, unclipped (presets and copies).
    void SetAll(int top, int left, int bottom, int right);
    void Assign(const TvkBordersSizes& source) { values_ = source.values_; }

private:
    TvkHintImage& owner_;
    std::array<int, 4> values_{};
};

enum class TvkBorderDrawMode { dmRepeat, dmStretch };

struct TvkBorderDrawModes {
    TvkBorderDrawMode Top = TvkBorderDrawMode::dmStretch;
    TvkBorderDrawMode Left = TvkBorderDrawMode::dmStretch;
    TvkBorderDrawMode Bottom = TvkBorderDrawMode::dmStretch;
    TvkBorderDrawMode Right = TvkBorderDrawMode::dmStretch;
    TvkBorderDrawMode Center = TvkBorderDrawMode::dmStretch;
};

// One picture of a template with its cut, text inset and draw modes.
class TvkHintImage : public TPersistent {
    VK_CLASS(TvkHintImage, TPersistent)
public:
    TvkHintImage();
    TvkHintImage(const TvkHintImage&) = delete;
    TvkHintImage& operator=(const TvkHintImage&) = delete;

    // 32-bit with straight alpha; empty when none is set.
    const TvkBitmap& Image() const { return image_; }
    // Takes the picture (made 32-bit), clears every pixel whose alpha is 0 to
    // all zeros and presets the cut at the middle.
    void SetImage(TvkBitmap picture);
    // A PNG file; EInvalidGraphic when it is none (the image stays as it was).
    void LoadImageFromStream(TStream& stream);
    void ClearImage();
    bool Empty() const { return image_.Empty(); }
    int ImageWidth() const { return image_.Width(); }
    int ImageHeight() const { return image_.Height(); }

    TvkBordersSizes& BordersWidths() { return borders_; }
    const TvkBordersSizes& BordersWidths() const { return borders_; }
    TvkBordersSizes& ClientMargins() { return margins_; }
    const TvkBordersSizes& ClientMargins() const { return margins_; }
    TvkBorderDrawModes BorderDrawModes;

    void Assign(const TPersistent* source) override;
    // Told of every change of the cut (the template editor's preview).
    std::function<void()> OnChange;
    void Changed();

private:
    TvkBitmap image_;
    TvkBordersSizes borders_{*this};
    TvkBordersSizes margins_{*this};
    bool notifying_ = false;
};

class TvkHintTemplate : public TCollectionItem {
    VK_CLASS(TvkHintTemplate, TCollectionItem)
public:
    explicit TvkHintTemplate(TCollection* collection);
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    // Pointer at the top left: the hint opens below and right of the cursor.
    TvkHintImage ImageDefault;
    // Pointer at the bottom left: above and right.
    TvkHintImage Img_LeftBottom;
    // Pointer at the bottom right: above and left.
    TvkHintImage Img_RightBottom;
    // Pointer at the top right: below and left.
    TvkHintImage Img_RightTop;
    // The picture for a direction (0 below-right, 1 above-right, 2 below-left,
    // 3 above-left): its corner's image when set, else ImageDefault.
    const TvkHintImage& ImageFor(int direction) const;

    void Assign(const TPersistent* source) override;
    std::string DisplayName() const override { return name_; }

private:
    std::string name_;
    TFont font_;
};

class TvkHintTemplates : public TCollection {
    VK_CLASS(TvkHintTemplates, TCollection)
public:
    explicit TvkHintTemplates(TPersistent* owner = nullptr);
    TvkHintTemplate* Items(int index) const { return static_cast<TvkHintTemplate*>(TCollection::Items(index)); }
    TvkHintTemplate* Add() { return static_cast<TvkHintTemplate*>(TCollection::Add()); }
    // The index of the template named name (case-insensitive), or -1.
    int IndexOfName(const std::string& name) const;
};

// The template used when no template is named: the program's "VKHINT"
// picture with its fixed cut. Made on first use.
const TvkHintTemplate& BuiltInHintTemplate();

} // namespace vk
