#pragma once
// The skinned push button: its section painted for the state, its image and
// caption over it (plain, command link or split button), and the standard
// button's visual-styles look when no skin serves it.

#include "controls/buttons/sPushButton.h"
#include "framework/vkTextMeasure.h"

namespace vk {

class TsButton : public TsSkinned<TButton>, private IvkPushButtonFace {
    VK_CLASS(TsButton, TsSkinned<TButton>)
public:
    explicit TsButton(TComponent* owner);

    TvkAnimatEvents AnimatEvents() const { return logic_.AnimatEvents; }
    void SetAnimatEvents(TvkAnimatEvents value) { logic_.AnimatEvents = value; }
    bool ShowFocus() const { return logic_.ShowFocus(); }
    void SetShowFocus(bool value) { logic_.SetShowFocus(value); }
    int FocusMargin() const { return logic_.FocusMargin; }
    void SetFocusMargin(int value) { logic_.FocusMargin = value; }
    TsDisabledKinds DisabledKind() const { return logic_.DisabledKind(); }
    void SetDisabledKind(TsDisabledKinds value) { logic_.SetDisabledKind(value); }
    bool Down() const { return logic_.Down(); }
    void SetDown(bool value) { logic_.SetDown(value); }
    int ContentMargin() const { return contentMargin_; }
    void SetContentMargin(int value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    int ButtonState() const { return logic_.ButtonState(); }

    // Where the image and the caption go for a state (pressed moves both by one pixel).
    TRect ImageRect(int state) const;
    TRect CaptionRect(TCanvas& canvas, int state);
    // The image index a state shows, or -1.
    int ImageIndexForState(int state) const;

    void WndProc(TMessage& message) override { logic_.WndProc(message); }

protected:
    void CreateParams(TCreateParams& params) override;
    int SkinState() const override { return logic_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override { logic_.PaintContent(cache, state); }

private:
    void PaintFace(TCanvas& canvas, int state, bool skinned) override;
    void PaintUnskinned(const DRAWITEMSTRUCT& item) override;
    TRect CaptionRect(TCanvas& canvas, int state, const std::string& caption);
    bool HasImage() const;
    TSize ImageSize() const;
    bool RightToLeftReading() const;

    TsPushButtonLogic logic_;
    TvkTextMeasureMemo measure_;
    int contentMargin_ = 6;
    bool reflected_ = false;
};

} // namespace vk
