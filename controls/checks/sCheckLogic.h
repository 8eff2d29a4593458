#pragma once
// What skinned check boxes and radio buttons do alike: the box glyph (from an
// image list, the user's glyph pictures or the skin's global items) at its
// place beside the caption, the caption in the section's colours with its
// focus frame, the size that follows glyph and caption, and the input that
// presses and toggles the control while the system's own button handling is
// kept out. A control owns one and hands it every message.

#include "controls/buttons/sPushButton.h"
#include "framework/sFade.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclButtonControl.h"

#include <functional>
#include <string>

namespace vk {

class TCustomImageList;

// What the control tells its logic.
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

class TsCheckLogic {
public:
    using TInherited = std::function<void(TMessage&)>;
    TsCheckLogic(TButtonControl& host, TsCtrlSkinData& data, IvkCheckHost& checks, TInherited inherited);
    ~TsCheckLogic();
    TsCheckLogic(const TsCheckLogic&) = delete;
    TsCheckLogic& operator=(const TsCheckLogic&) = delete;

    // ---- published (through the control)
    TvkAnimatEvents AnimatEvents = AnimatEvent(aeGlobalDef);
    TsDisabledKinds DisabledKind = dkBlendedBit;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int TextIndent() const { return textIndent_; }
    void SetTextIndent(int value);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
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

    // ---- state
    // A left press or Space held on the control.
    bool Pressed() const { return pressed_; }
    bool Skinned() const { return data_.IsSkinnedNow(); }
    // The section state shown: 1 while active and not read-only.
    int SkinState() const;
    // The glyph's frame (or skin item state) shown now.
    int GlyphFrame() const;
    TSize GlyphSize() const;
    TRect GlyphRect() const;
    // The caption's place and its text-format flags.
    TRect CaptionRect(unsigned* flags = nullptr) const;

    void PaintContent(TvkBitmap& cache, int state);
    // Size from glyph and caption when AutoSize.
    void AdjustSize();
    void Invalidate();
    void WndProc(TMessage& message);

private:
    enum class TGlyphSource { None, ImageList, UserGlyph, Skin };
    TGlyphSource GlyphSourceNow() const;
    const TBitmap& UserGlyph() const;
    int FrameCountOf(int width, int height) const;
    bool RightToLeft() const;
    bool AlignedRight() const;
    TSize MeasureCaption(int width) const;
    void DrawGlyph(TvkBitmap& cache);
    void Animate(TvkAnimatEvent event, bool half);
    void StopFade();
    void RepaintNow();
    void Press();
    void Release(TMessage& message, bool byKey);
    void FocusChange(TMessage& message);
    void SkinCommandMessage(TMessage& message);
    void UnskinnedMessage(TMessage& message);

    TButtonControl& host_;
    TsCtrlSkinData& data_;
    IvkCheckHost& checks_;
    TInherited inherited_;
    TCanvas canvas_;
    bool autoSize_ = true;
    int margin_ = 2;
    int textIndent_ = 0;
    bool showFocus_ = true;
    bool readOnly_ = false;
    TBitmap glyphChecked_, glyphUnChecked_;
    TCustomImageList* images_ = nullptr;
    int imgChecked_ = -1, imgUnchecked_ = -1;
    bool pressed_ = false;
    bool adjusting_ = false;
};

} // namespace vk
