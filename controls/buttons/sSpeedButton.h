#pragma once
// The skinned speed button: a button without a window, painted by its
// parent, whose transparent parts show the controls under it; tool-bar
// styles (separator, divider, a drop-down part with its menu); its glyph and
// caption as the bit button places them.

#include "controls/buttons/sGlyphFace.h"
#include "controls/buttons/sPushButton.h"
#include "paint/sZudevGraph.h"
#include "vcl/vclSpeedButton.h"
#include "vcl/vclTimer.h"
#include "vcl/vclToolBar.h"

#include <memory>

namespace vk {

class TPopupMenu;

using TBmpPaintEvent = std::function<void(TObject* sender, TvkBitmap& bitmap)>;

// The face's properties (sGlyphFace.h says what each does); TextOffset moves
// the caption across.
class TsSpeedButton : public TsSkinned<TSpeedButton>, public TsGlyphFaceProperties<TsSpeedButton> {
    VK_CLASS(TsSpeedButton, TsSkinned<TSpeedButton>)
public:
    explicit TsSpeedButton(TComponent* owner);
    ~TsSpeedButton() override;

    // The width of the drop-down part of tbsDropDown.
    static constexpr int kDropDownWidth = 16;

    TvkAnimatEvents AnimatEvents() const { return animatEvents_; }
    void SetAnimatEvents(TvkAnimatEvents value) { animatEvents_ = value; }
    TsDisabledKinds DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKinds value);
    TToolButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TToolButtonStyle value);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* value);


    // Fired with the cached image after each rebuild.
    TBmpPaintEvent OnPaint;

    // 0 normal, 1 hot, 2 pressed.
    int ButtonState() const;
    // The drop-down part's state.
    int DropDownState() const;
    bool DroppedDown() const { return droppedDown_; }
    // Glyph position and caption rectangle for a state.
    TButtonPlaces Places(TCanvas& canvas, int state);
    // Shows the drop-down menu under the button, pressed meanwhile.
    void DropDown();

    void WndProc(TMessage& message) override;

protected:
    int SkinState() const override;
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Changed();

private:
    bool Skinned() const { return SkinData()->IsSkinnedNow(); }
    int Clamped(int state) const;
    TsFaceFrame Frame();
    void Animate(TvkAnimatEvent event, bool half);
    void StopFade();
    bool PressOpensMenu(int x) const;
    void PaintDivider(TvkBitmap& cache, const TCacheInfo& parent, TPoint offset);
    void PaintArrow(TvkBitmap& cache);

    friend class TsGlyphFaceProperties<TsSpeedButton>;
    TsGlyphFace& Face() { return face_; }
    const TsGlyphFace& Face() const { return face_; }
    TsGlyphFace face_;
    TCanvas faceCanvas_;
    TvkAnimatEvents animatEvents_ = AnimatEvent(aeGlobalDef);
    TsDisabledKinds disabledKind_ = dkBlendedBit;
    TToolButtonStyle buttonStyle_ = TToolButtonStyle::tbsButton;
    TPopupMenu* dropdownMenu_ = nullptr;
    bool droppedDown_ = false;
};

// The colour chooser: a speed button whose glyph is a block of ColorValue;
// a click asks for a new colour.
class TsColorSelect : public TsSpeedButton {
    VK_CLASS(TsColorSelect, TsSpeedButton)
public:
    explicit TsColorSelect(TComponent* owner);

    TColor ColorValue() const { return colorValue_; }
    void SetColorValue(TColor value);
    int ImgWidth() const { return imgWidth_; }
    void SetImgWidth(int value);
    int ImgHeight() const { return imgHeight_; }
    void SetImgHeight(int value);
    // The system's colour dialog (true) or the library's.
    bool StandardDlg = false;
    TNotifyEvent OnChange;

    void Click() override;
    void WndProc(TMessage& message) override;

private:
    void MakeGlyph();

    TColor colorValue_ = clBlack;
    int imgWidth_ = 15;
    int imgHeight_ = 15;
};

// The button of combo edits.
class TsEditButton : public TsSpeedButton {
    VK_CLASS(TsEditButton, TsSpeedButton)
public:
    using TsSpeedButton::TsSpeedButton;
};

// A speed button that repeats its click while held: the first repeat after
// 400 ms, then every 100 ms while the mouse stays captured; a dotted frame
// 3 pixels inside when it draws focus.
class TsRepeatingSpeedButton : public TsSpeedButton {
    VK_CLASS(TsRepeatingSpeedButton, TsSpeedButton)
public:
    explicit TsRepeatingSpeedButton(TComponent* owner);
    ~TsRepeatingSpeedButton() override;

    static constexpr unsigned kFirstRepeat = 400;
    static constexpr unsigned kNextRepeat = 100;

    bool Repeats() const { return repeats_; }
    void SetRepeats(bool value) { repeats_ = value; }
    bool DrawsFocus() const { return drawsFocus_; }
    void SetDrawsFocus(bool value);
    bool Repeating() const;
    // The wait before the next repeat while repeating: kFirstRepeat, then kNextRepeat.
    unsigned RepeatInterval() const;
    // What the repeat timer does when it fires, run at once: a control that
    // steps by repeats is checked step by step without waiting.
    void RepeatNow() { Tick(); }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void PaintContent(TvkBitmap& cache, int state) override;

private:
    void Tick();
    void StopRepeating();

    bool repeats_ = true;
    bool drawsFocus_ = false;
    std::unique_ptr<TTimer> timer_;
    TCanvas focusCanvas_;
};

// The speed buttons' own repeating button: AllowTimer, and as wide as it is
// high less four at creation.
class TsTimerSpeedButton : public TsRepeatingSpeedButton {
    VK_CLASS(TsTimerSpeedButton, TsRepeatingSpeedButton)
public:
    explicit TsTimerSpeedButton(TComponent* owner);
    bool AllowTimer() const { return Repeats(); }
    void SetAllowTimer(bool value) { SetRepeats(value); }
};

namespace spin {

// The up and down buttons of spin controls: repeating, with a focus frame
// when their control has the focus.
class TsTimerSpeedButton : public TsRepeatingSpeedButton {
    VK_CLASS(TsTimerSpeedButton, TsRepeatingSpeedButton)
public:
    using TsRepeatingSpeedButton::TsRepeatingSpeedButton;
};

} // namespace spin

} // namespace vk
