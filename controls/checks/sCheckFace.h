#pragma once
// What a skinned check box or radio button shows: the box glyph (a picture
// of an image list, the program's own glyph strips, or the skin's global
// item for the check state), where it goes beside the caption, and the
// caption in the section's colours with its focus frame.

#include "controls/buttons/sPushButton.h"
#include "framework/sCommonData.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclButtonControl.h"

#include <functional>

namespace vk {

class TCustomImageList;

// What the control tells about its check state.
class IvkCheckHost {
public:
    virtual ~IvkCheckHost() = default;
    // 0 unchecked, 1 checked, 2 grayed.
    virtual int CheckState() const = 0;
    // The user's toggle (a click or Space released on the control).
    virtual void ToggleByUser() = 0;
    // The skin's global glyph item for a check state, or -1.
    virtual int SkinGlyphItem(int checkState) const = 0;
};

class TsCheckFace {
public:
    // changed: a property that moves or changes the look was set.
    TsCheckFace(TButtonControl& host, TsCommonData& data, IvkCheckHost& checks, std::function<void()> changed);
    TsCheckFace(const TsCheckFace&) = delete;
    TsCheckFace& operator=(const TsCheckFace&) = delete;

    TsDisabledKinds DisabledKind = dkBlendedBit;
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int TextIndent() const { return textIndent_; }
    void SetTextIndent(int value);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    TBitmap& GlyphChecked() { return glyphChecked_; }
    TBitmap& GlyphUnChecked() { return glyphUnChecked_; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* list);
    int ImgChecked() const { return imgChecked_; }
    void SetImgChecked(int value);
    int ImgUnchecked() const { return imgUnchecked_; }
    void SetImgUnchecked(int value);
    // The image list went away.
    void ForgetImages(TComponent* component);

    TSize GlyphSize() const;
    TRect GlyphRect() const;
    // The caption's place and its text-format flags.
    TRect CaptionRect(unsigned* flags = nullptr) const;
    // The caption's size in a width (wrapped when the control wraps).
    TSize MeasureCaption(int width) const;
    // The size that holds glyph and caption.
    TSize NaturalSize(bool skinned) const;

    // Caption, focus frame, glyph frame and the disabled look into the
    // cached image over the section; hot: the caption in the hot colours.
    void Paint(TvkBitmap& cache, int glyphFrame, bool hot);

private:
    enum class TGlyphSource { None, ImageList, UserGlyph, Skin };
    TGlyphSource GlyphSourceNow() const;
    const TBitmap& UserGlyph() const;
    bool RightToLeft() const;
    bool AlignedRight() const;
    void DrawGlyph(TvkBitmap& cache, int frame);
    template <class T>
    void Set(T& field, T value) {
        if (field == value)
            return;
        field = value;
        changed_();
    }

    TButtonControl& host_;
    TsCommonData& data_;
    IvkCheckHost& checks_;
    std::function<void()> changed_;
    TCanvas canvas_;
    int margin_ = 2;
    int textIndent_ = 0;
    bool showFocus_ = true;
    TBitmap glyphChecked_, glyphUnChecked_;
    TCustomImageList* images_ = nullptr;
    int imgChecked_ = -1, imgUnchecked_ = -1;
};

} // namespace vk
