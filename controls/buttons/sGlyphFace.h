#pragma once
// The face that bit and speed buttons share: a glyph (or image-list picture)
// and a caption placed by the button layout, the glyph blended, grayed or
// mirrored as the button says, and the skin's border drawn over the face
// when the button wants it on top.

#include "controls/buttons/sButtonGlyph.h"
#include "paint/vkButtonLayout.h"
#include "vcl/vclButtonGlyph.h"
#include "vcl/vclLabel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vk {

class TCanvas;
class TComponent;
class TCustomImageList;
class TsCommonData;

// What the face is laid out in, for one paint.
struct TsFaceFrame {
    TRect Client;                 // the part of the button the face fills
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    bool WordWrap = false;
    bool RightToLeft = false;
    bool CaptionFollowsOffset = false; // TextOffset moves the caption
    TsGlyphSource Glyph;
};

// What the face looks like in a state.
struct TsFaceState {
    int State = 0; // 0 normal, 1 hot, 2 pressed
    bool Enabled = true;
    bool Down = false;
};

class TsGlyphFace {
public:
    // changed runs after every change of the look; owner hears when the
    // image list goes.
    TsGlyphFace(TComponent& owner, std::function<void()> changed);
    TsGlyphFace(const TsGlyphFace&) = delete;
    TsGlyphFace& operator=(const TsGlyphFace&) = delete;

    // Where the glyph-and-caption block stands across the button.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { SetLook(alignment_, value); }
    // Percent of what lies under the glyph that shows through it (normal state), 0..100.
    int Blend() const { return blend_; }
    void SetBlend(int value) { SetLook(blend_, std::clamp(value, 0, 100)); }
    TsDisabledGlyphKinds DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(TsDisabledGlyphKinds value) { SetLook(disabledGlyphKind_, value); }
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value) { SetLook(grayed_, value); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { SetLook(imageIndex_, value); }
    // The glyph mirrored below itself, lifted by a sixth of its width.
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value) { SetLook(reflected_, value); }
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value) { SetLook(showCaption_, value); }
    // The skin's border under the face (true) or over it.
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool value) { SetLook(drawOverBorder_, value); }
    int TextOffset() const { return textOffset_; }
    void SetTextOffset(int value) { SetLook(textOffset_, value); }
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value) { SetLook(textAlignment_, value); }

    // The owner's component went away.
    void ComponentRemoved(TComponent* component);
    // The glyph, or the list's picture when the glyph is empty.
    TsGlyphSource Source(TBitmap* glyph, int numGlyphs) const {
        return TsGlyphSource{glyph, numGlyphs, images_, imageIndex_};
    }

    // Glyph position and caption rectangle for a state.
    TButtonPlaces Places(TCanvas& canvas, const std::string& caption, const TsFaceFrame& frame, int state) const;
    // Glyph into target (the cached image, or nullptr to leave it out) and
    // caption on canvas; skinned, in the section's font colours of data.
    // Returns where the caption went.
    TRect Paint(TvkBitmap* target, TCanvas& canvas, const std::string& caption, const TsFaceFrame& frame,
                const TsFaceState& look, TsCommonData& data, bool skinned) const;
    // The section's border for state drawn again over the face, when wanted.
    void PaintBorderOver(TvkBitmap& cache, const TsCommonData& data, int state) const;

private:
    template <class T>
    void SetLook(T& field, T value) {
        if (field == value)
            return;
        field = value;
        changed_();
    }
    unsigned CaptionFlags(bool wordWrap) const;

    TComponent& owner_;
    std::function<void()> changed_;
    TAlignment alignment_ = TAlignment::taCenter;
    int blend_ = 0;
    TsDisabledGlyphKinds disabledGlyphKind_ = dgBlended;
    bool grayed_ = false;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    bool reflected_ = false;
    bool showCaption_ = true;
    bool drawOverBorder_ = true;
    int textOffset_ = 0;
    TAlignment textAlignment_ = TAlignment::taCenter;
};

// The face's properties, published by a button that owns one: the button
// derives from TsGlyphFaceProperties<itself> and answers Face().
template <class Button>
class TsGlyphFaceProperties {
public:
    TAlignment Alignment() const { return Face().Alignment(); }
    void SetAlignment(TAlignment value) { Face().SetAlignment(value); }
    int Blend() const { return Face().Blend(); }
    void SetBlend(int value) { Face().SetBlend(value); }
    TsDisabledGlyphKinds DisabledGlyphKind() const { return Face().DisabledGlyphKind(); }
    void SetDisabledGlyphKind(TsDisabledGlyphKinds value) { Face().SetDisabledGlyphKind(value); }
    bool Grayed() const { return Face().Grayed(); }
    void SetGrayed(bool value) { Face().SetGrayed(value); }
    TCustomImageList* Images() const { return Face().Images(); }
    void SetImages(TCustomImageList* value) { Face().SetImages(value); }
    int ImageIndex() const { return Face().ImageIndex(); }
    void SetImageIndex(int value) { Face().SetImageIndex(value); }
    bool Reflected() const { return Face().Reflected(); }
    void SetReflected(bool value) { Face().SetReflected(value); }
    bool ShowCaption() const { return Face().ShowCaption(); }
    void SetShowCaption(bool value) { Face().SetShowCaption(value); }
    bool DrawOverBorder() const { return Face().DrawOverBorder(); }
    void SetDrawOverBorder(bool value) { Face().SetDrawOverBorder(value); }
    int TextOffset() const { return Face().TextOffset(); }
    void SetTextOffset(int value) { Face().SetTextOffset(value); }
    TAlignment TextAlignment() const { return Face().TextAlignment(); }
    void SetTextAlignment(TAlignment value) { Face().SetTextAlignment(value); }

private:
    TsGlyphFace& Face() { return static_cast<Button*>(this)->Face(); }
    const TsGlyphFace& Face() const { return static_cast<const Button*>(this)->Face(); }
};

} // namespace vk
