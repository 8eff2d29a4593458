/*
 * Skinned speed buttons, built on one pattern: each look setter stores its value and calls
 * Changed, which marks the skin background changed and invalidates, and WndProc turns mouse,
 * enable, text and font messages into fades or Changed calls. TsSpeedButton's cached image is
 * built in layers: first what lies behind and the sibling controls under it, then its skin section
 * (split into a main part and a drop-down strip in its own state), then the face, arrow, disabled
 * look and OnPaint. A press on the drop-down strip opens the menu instead of clicking.
 * TsColorSelect builds its glyph from a colour and lets a colour dialog change it on click.
 * TsRepeatingSpeedButton clicks on a timer while the left button is held, and TsTimerSpeedButton
 * is one of these whose width follows its height.
 */
#include "controls/buttons/sSpeedButton.h"

#include "framework/sVclUtils.h"
#include "framework/vkControlPaint.h"
#include "framework/vkDottedFrame.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclDialogs.h"
#include "vcl/vclMenus.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

namespace {

// The full rectangle of a bitmap, with its origin at 0,0.
TRect Whole(const TvkBitmap& bmp) { return Rect(0, 0, bmp.Width(), bmp.Height()); }

// What lies behind the button, without any section over it.
void FillWithBackground(TvkBitmap& bmp, const TCacheInfo& behind, TPoint offset, TColor fallback) {
    // The parent's cached image is read at the button's offset plus the cache's own X and Y.
    // Without a ready image the bitmap gets the parent's fill colour, or the fallback when that
    // colour is clKeyColor.
    if (behind.Ready && behind.Bmp)
        CopyPixels(bmp, Whole(bmp), *behind.Bmp, TPoint{offset.X + behind.X, offset.Y + behind.Y});
    else
        FillPixels(bmp, Whole(bmp), behind.FillColor != clKeyColor ? behind.FillColor : fallback);
}

// A small arrow pointing down, for skins without an arrow picture.
void DrawPlainArrow(TvkBitmap& bmp, TPoint at, TColor color) {
    // R and B are swapped for the 32-bit rows, and the top byte is forced to 0xFF.
    const std::uint32_t pixel = SwapRB(std::uint32_t(ColorToRGB(color))) | 0xFF000000u;
    // Each row is one pixel narrower on each side: row 0 covers at.X to at.X+6 (7 pixels), row 3
    // covers only at.X+3, which is the tip.
    for (int row = 0; row < 4; ++row) {
        const int y = at.Y + row;
        // Rows and columns outside the bitmap are skipped, so an arrow near an edge is clipped
        // rather than written out of bounds.
        if (y < 0 || y >= bmp.Height())
            continue;
        std::uint32_t* line = bmp.Row32(y);
        for (int x = at.X + row; x < at.X + 7 - row; ++x)
            if (x >= 0 && x < bmp.Width())
                line[x] = pixel;
    }
}

} // namespace

TsSpeedButton::TsSpeedButton(TComponent* owner)
    : TsSkinned<TSpeedButton>(owner), face_(*this, [this] { Changed(); }) {
    SkinData()->ControlKind = 92;
    // The glyph's previous handler is captured by value and still runs first; Changed then
    // repaints with the new glyph.
    Glyph().OnChange = [this, inherited = Glyph().OnChange](TObject* sender) {
        if (inherited)
            inherited(sender);
        Changed();
    };
}

// A running fade is ended before the button goes.
TsSpeedButton::~TsSpeedButton() { StopFade(); }

void TsSpeedButton::Changed() {
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

void TsSpeedButton::SetDisabledKind(TsDisabledKinds value) {
    if (value == disabledKind_)
        return;
    disabledKind_ = value;
    Changed();
}

void TsSpeedButton::SetButtonStyle(TToolButtonStyle value) {
    if (value == buttonStyle_)
        return;
    buttonStyle_ = value;
    Changed();
}

// Free notification moves from the old menu to the new one, so Notification can clear the pointer
// when the menu is destroyed.
void TsSpeedButton::SetDropdownMenu(TPopupMenu* value) {
    if (value == dropdownMenu_)
        return;
    if (dropdownMenu_)
        dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = value;
    if (dropdownMenu_)
        dropdownMenu_->FreeNotification(this);
}

void TsSpeedButton::Notification(TComponent* component, TOperation operation) {
    TsSkinned<TSpeedButton>::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // The face drops the component too, before the menu check.
    face_.ComponentRemoved(component);
    if (component == dropdownMenu_)
        dropdownMenu_ = nullptr;
}

// ------------------------------------------------------------------ state

int TsSpeedButton::ButtonState() const {
    // Pressed when the base state is down or exclusive, or while the drop-down menu is open;
    // otherwise hot when the skin data is active.
    if (State() == TButtonState::bsDown || State() == TButtonState::bsExclusive || droppedDown_)
        return 2;
    return SkinData()->IsActive() ? 1 : 0;
}

int TsSpeedButton::DropDownState() const {
    // Unlike ButtonState this reads Down, not the held mouse state, so pressing the main part does
    // not press the drop-down strip.
    if (droppedDown_ || Down())
        return 2;
    return SkinData()->IsActive() ? 1 : 0;
}

// Caps a state at the section's last state, treats a section with 0 states as having 1, and
// assumes 3 without a section. For example, with 2 states the pressed state 2 paints as 1.
int TsSpeedButton::Clamped(int state) const {
    const TsGeneralData* section = SkinData()->Section();
    const int states = section ? std::max(1, int(section->States)) : 3;
    return std::min(state, states - 1);
}

int TsSpeedButton::SkinState() const { return Clamped(ButtonState()); }

// ------------------------------------------------------------------ painting

TsFaceFrame TsSpeedButton::Frame() {
    TsFaceFrame frame;
    // In drop-down style the face is laid out left of the drop-down strip, and the client is 0
    // wide if the button is narrower than the strip.
    const int right = buttonStyle_ == TToolButtonStyle::tbsDropDown ? Width() - kDropDownWidth : Width();
    frame.Client = Rect(0, 0, std::max(0, right), Height());
    frame.Layout = Layout();
    frame.Margin = Margin();
    frame.Spacing = Spacing();
    frame.CaptionFollowsOffset = true;
    frame.Glyph = face_.Source(&Glyph(), NumGlyphs());
    return frame;
}

TButtonPlaces TsSpeedButton::Places(TCanvas& canvas, int state) { return face_.Places(canvas, Caption(), Frame(), state); }

void TsSpeedButton::PaintBackground(TvkBitmap& cache, int state) {
    TsCtrlSkinData& data = *SkinData();
    TCacheInfo behind = ParentCacheInfo(data);
    TPoint offset{Left(), Top()};
    const TColor fallback = BackgroundColor(data, 0);
    // Separators and dividers show only the background, plus a divider mask for dividers, and
    // never a section.
    if (buttonStyle_ == TToolButtonStyle::tbsSeparator || buttonStyle_ == TToolButtonStyle::tbsDivider) {
        FillWithBackground(cache, behind, offset, fallback);
        if (buttonStyle_ == TToolButtonStyle::tbsDivider)
            PaintDivider(cache, behind, offset);
        return;
    }
    // The controls under the button show through its transparent parts.
    TvkBitmap under = NewBitmap32(cache.Width(), cache.Height());
    FillWithBackground(under, behind, offset, fallback);
    PaintSiblingsUnder(*this, under);
    // The siblings are already drawn into the bitmap, which is aligned with the button, so it
    // becomes the background at offset 0,0.
    behind = MakeCacheInfo(under);
    offset = TPoint{0, 0};
    // One section covers the whole button unless it is in drop-down style and wider than the
    // strip.
    if (buttonStyle_ != TToolButtonStyle::tbsDropDown || cache.Width() <= kDropDownWidth) {
        PaintControlSection(data, behind, cache, offset, Whole(cache), state);
        return;
    }
    const int split = cache.Width() - kDropDownWidth;
    PaintControlSection(data, behind, cache, offset, Rect(0, 0, split, cache.Height()), state);
    // The drop-down part is a piece of the section of its own, in its own state.
    TvkBitmap piece = NewBitmap32(kDropDownWidth, cache.Height());
    // The strip is painted into its own bitmap, with offset split,0 so that its background is read
    // from the matching right part of the bitmap. It is then copied into the cache's right strip.
    PaintControlSection(data, behind, piece, TPoint{split, 0}, Whole(piece), Clamped(DropDownState()));
    CopyPixels(cache, Rect(split, 0, cache.Width(), cache.Height()), piece, TPoint{0, 0});
}

void TsSpeedButton::PaintDivider(TvkBitmap& cache, const TCacheInfo& behind, TPoint offset) {
    const TvkSkin* skin = SkinData()->Skin();
    if (!skin)
        return;
    // Uses the DIVIDER section's BORDERSMASK mask; nothing is drawn without a skin or a valid
    // mask.
    const int index = skin->MaskIndexOf(skin->SectionIndexOf("DIVIDER"), "DIVIDER", "BORDERSMASK");
    if (!skin->IsValidMaskIndex(index))
        return;
    const TsMaskData& mask = skin->Masks[std::size_t(index)];
    const int width = std::min(MaskFrameWidth(mask), cache.Width());
    // The mask's width is capped at the cache's width and centred: a 20-pixel cache and a 4-pixel
    // mask give left 8.
    const int left = (cache.Width() - width) / 2;
    // The background origin is shifted by the offset, so the mask blends with the pixels actually
    // under it.
    TCacheInfo shifted = behind;
    shifted.X += offset.X;
    shifted.Y += offset.Y;
    DrawSkinRect(cache, Rect(left, 0, left + width, cache.Height()), shifted, mask, 0, true);
}

void TsSpeedButton::PaintArrow(TvkBitmap& cache) {
    const int split = cache.Width() - kDropDownWidth;
    const TvkSkin* skin = SkinData()->Skin();
    const int index = skin ? int(skin->Indices.ComboBoxGlyph) : -1;
    // The skin's combo box glyph is centred in the strip, one pixel right of centre, in the
    // drop-down state.
    if (skin && skin->IsValidMaskIndex(index)) {
        const TsMaskData& arrow = skin->Masks[std::size_t(index)];
        const TPoint at{split + (kDropDownWidth - MaskFrameWidth(arrow)) / 2 + 1,
                        (cache.Height() - MaskFrameHeight(arrow)) / 2};
        DrawSkinGlyph(cache, at, Clamped(DropDownState()), MakeCacheInfo(cache), arrow, 1);
        return;
    }
    const TsGeneralData* section = SkinData()->Section();
    // The plain arrow's colour: black without a section, the hot font colour when the drop-down
    // state is hot or pressed, else the normal font colour.
    const TColor ink = !section ? clBlack : Clamped(DropDownState()) > 0 ? section->HotFontColor[0] : section->FontColor[0];
    DrawPlainArrow(cache, TPoint{split + (kDropDownWidth - 7) / 2 + 1, (cache.Height() - 4) / 2}, ink);
}

void TsSpeedButton::PaintContent(TvkBitmap& cache, int state) {
    if (buttonStyle_ == TToolButtonStyle::tbsSeparator || buttonStyle_ == TToolButtonStyle::tbsDivider) {
        if (OnPaint)
            OnPaint(this, cache);
        return;
    }
    {
        TBitmapScopeCanvas canvas(faceCanvas_, cache, Font());
        const TsFaceState look{state, Enabled(), Down()};
        face_.Paint(&cache, canvas.Canvas(), Caption(), Frame(), look, *SkinData(), true);
    }
    face_.PaintBorderOver(cache, *SkinData(), state);
    if (buttonStyle_ == TToolButtonStyle::tbsDropDown && cache.Width() > kDropDownWidth)
        PaintArrow(cache);
    if (!Enabled()) {
        TsCtrlSkinData& data = *SkinData();
        const TCacheInfo parent = ParentCacheInfo(data);
        const TColor background = BackgroundColor(data, 0);
        const TPoint at{Left(), Top()};
        // Both bits may be set; blended is then applied first, grayed over it.
        if (disabledKind_ & dkBlendedBit)
            PaintDisabledLook(cache, dkBlended, background, at, parent);
        if (disabledKind_ & dkGrayedBit)
            PaintDisabledLook(cache, dkGrayed, background, at, parent);
    }
    // OnPaint runs last, so it sees and can change the finished image.
    if (OnPaint)
        OnPaint(this, cache);
}

// ------------------------------------------------------------------ input

void TsSpeedButton::StopFade() {
    if (SkinData()->FadeTimer)
        EndFade(SkinData()->FadeTimer, *SkinData());
}

void TsSpeedButton::Animate(TvkAnimatEvent event, bool half) {
    TsCtrlSkinData& data = *SkinData();
    // Whether the change fades depends on the event, the button's AnimatEvents and the skin
    // manager.
    ChangeStateAnimated(data.FadeTimer, data, half, 1, AnimationAllowed(event, animatEvents_, data.SkinManager()));
}

bool TsSpeedButton::PressOpensMenu(int x) const {
    // Without an OnClick handler, a press anywhere opens the menu; with one, only a press on the
    // drop-down strip does.
    return buttonStyle_ == TToolButtonStyle::tbsDropDown && dropdownMenu_ && Enabled() &&
           (x >= Width() - kDropDownWidth || !OnClick);
}

void TsSpeedButton::DropDown() {
    if (!dropdownMenu_ || !Parent() || !Parent()->HandleAllocated())
        return;
    // The button may be freed during Popup; if so, no member is touched afterwards.
    const TFreeWatch watch(*this);
    StopFade();
    // The pressed look is painted, and the parent updated, before the menu shows.
    droppedDown_ = true;
    Changed();
    Parent()->Update();
    // The menu opens at the button's left edge, one pixel below its bottom edge, in screen
    // coordinates.
    const TPoint at = ClientToScreen(TPoint{0, Height() + 1});
    dropdownMenu_->Popup(at.X, at.Y);
    if (watch.Freed())
        return;
    droppedDown_ = false;
    Changed();
    POINT screen{};
    GetCursorPos(&screen);
    const TPoint cursor = ScreenToClient(TPoint{screen.x, screen.y});
    // If the cursor is now outside, a leave is sent so the hot look is dropped.
    if (cursor.X < 0 || cursor.Y < 0 || cursor.X >= Width() || cursor.Y >= Height())
        Perform(CM_MOUSELEAVE);
}

void TsSpeedButton::WndProc(TMessage& message) {
    // While destroying, every message goes straight to the base class, with no fades or repaints.
    if (HasState(csDestroying)) {
        TsSkinned<TSpeedButton>::WndProc(message);
        return;
    }
    if (IsSkinMessage(message)) {
        const SkinCommand command = CommandOf(message);
        // New, refreshed or removed skins end any fade before the base class handles them.
        if (command == SkinCommand::SetNewSkin || command == SkinCommand::RefreshSkin ||
            command == SkinCommand::RemoveSkin)
            StopFade();
        // The form saw the mouse enter another control: a button still
        // showing its hot look has missed its leave.
        if (command == SkinCommand::ForceMouseLeave && SkinData()->MouseOver) {
            Perform(CM_MOUSELEAVE);
            return;
        }
        TsSkinned<TSpeedButton>::WndProc(message);
        return;
    }
    // Read before the base handler runs, so animation follows the skin state at the time the
    // message arrived.
    const bool skinned = Skinned();
    // Each base call below may free the button (a click handler can), so later steps check the
    // watch.
    const TFreeWatch watch(*this);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The x coordinate is signed. A press that opens the menu is consumed: the base class
        // never sees it, so there is no click.
        if (PressOpensMenu(GET_X_LPARAM(message.LParam))) {
            DropDown();
            message.Result = 0;
            return;
        }
        TsSkinned<TSpeedButton>::WndProc(message);
        if (!watch.Freed() && skinned && Enabled())
            Animate(aeMouseDown, true);
        return;
    case WM_LBUTTONUP:
        TsSkinned<TSpeedButton>::WndProc(message);
        if (!watch.Freed() && skinned && Enabled())
            Animate(aeMouseUp, true);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        const bool entering = message.Msg == CM_MOUSEENTER;
        const bool wasAbove = SkinData()->MouseOver;
        TsSkinned<TSpeedButton>::WndProc(message);
        if (watch.Freed())
            return;
        // Entering fades only if the mouse was not already over the button; leaving always fades.
        if (skinned && Enabled() && (!entering || !wasAbove))
            Animate(entering ? aeMouseEnter : aeMouseLeave, false);
        return;
    }
    case CM_ENABLEDCHANGED:
        // Disabling ends the fade before the base class and Changed repaint the disabled look.
        if (!Enabled())
            StopFade();
        TsSkinned<TSpeedButton>::WndProc(message);
        if (!watch.Freed())
            Changed();
        return;
    case CM_BUTTONPRESSED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TsSkinned<TSpeedButton>::WndProc(message);
        if (!watch.Freed())
            Changed();
        return;
    default:
        break;
    }
    TsSkinned<TSpeedButton>::WndProc(message);
}

// ------------------------------------------------------------------ colour select

TsColorSelect::TsColorSelect(TComponent* owner) : TsSpeedButton(owner) { MakeGlyph(); }

void TsColorSelect::SetColorValue(TColor value) {
    if (value == colorValue_)
        return;
    colorValue_ = value;
    MakeGlyph();
}

void TsColorSelect::SetImgWidth(int value) {
    // Sizes are clamped to 1..1024 before the comparison, so 0 after 1 changes nothing and
    // rebuilds nothing.
    value = std::clamp(value, 1, 1024);
    if (value == imgWidth_)
        return;
    imgWidth_ = value;
    MakeGlyph();
}

void TsColorSelect::SetImgHeight(int value) {
    value = std::clamp(value, 1, 1024);
    if (value == imgHeight_)
        return;
    imgHeight_ = value;
    MakeGlyph();
}

// A block of the colour with fuchsia corners. No pixel is opaque, so the
// block is drawn the classic way and fuchsia, its transparent colour,
// rounds its corners.
void TsColorSelect::MakeGlyph() {
    TBitmap block(imgWidth_, imgHeight_);
    TvkBitmap& image = block.Image();
    const std::uint32_t colour = SwapRB(std::uint32_t(ColorToRGB(colorValue_))) & 0x00FFFFFFu;
    const std::uint32_t fuchsia = SwapRB(std::uint32_t(clFuchsia)) & 0x00FFFFFFu;
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row32(y);
        std::fill(row, row + image.Width(), colour);
    }
    // With a width or height of 1 the corner pixels coincide, and a 1x1 block is entirely fuchsia.
    const int right = image.Width() - 1, bottom = image.Height() - 1;
    image.Row32(0)[0] = image.Row32(0)[right] = fuchsia;
    image.Row32(bottom)[0] = image.Row32(bottom)[right] = fuchsia;
    SetGlyph(&block);
}

void TsColorSelect::Click() {
    // The dialog starts at the current colour. On OK the new colour and OnChange apply; the base
    // Click runs whether or not the dialog was cancelled.
    TColorDialog dialog(nullptr);
    dialog.Color = colorValue_;
    if (dialog.Execute()) {
        const TFreeWatch watch(*this);
        SetColorValue(dialog.Color);
        if (OnChange)
            OnChange(this);
        if (watch.Freed())
            return;
    }
    TsSpeedButton::Click();
}

void TsColorSelect::WndProc(TMessage& message) {
    // Decided before the base class handles the message; the glyph is rebuilt afterwards unless
    // the button is being destroyed.
    const bool refresh = IsSkinMessage(message) && CommandOf(message) == SkinCommand::RefreshSkin;
    TsSpeedButton::WndProc(message);
    if (refresh && !HasState(csDestroying))
        MakeGlyph();
}

// ------------------------------------------------------------------ repeating

TsRepeatingSpeedButton::TsRepeatingSpeedButton(TComponent* owner) : TsSpeedButton(owner) {}

TsRepeatingSpeedButton::~TsRepeatingSpeedButton() { StopRepeating(); }

// True only while a timer exists and is enabled.
bool TsRepeatingSpeedButton::Repeating() const { return timer_ && timer_->Enabled(); }

unsigned TsRepeatingSpeedButton::RepeatInterval() const { return timer_ ? timer_->Interval() : 0; }

void TsRepeatingSpeedButton::SetDrawsFocus(bool value) {
    if (value == drawsFocus_)
        return;
    drawsFocus_ = value;
    Changed();
}

void TsRepeatingSpeedButton::StopRepeating() {
    if (timer_)
        timer_->SetEnabled(false);
}

void TsRepeatingSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TsSpeedButton::MouseDown(button, shift, x, y);
    if (watch.Freed() || button != TMouseButton::mbLeft || !repeats_ || !Enabled())
        return;
    // The timer is made on the first left press that repeats. Each press disables it, sets
    // kFirstRepeat and enables it again, so every hold starts from the first delay.
    if (!timer_) {
        timer_ = std::make_unique<TTimer>(nullptr);
        timer_->SetOnTimer([this](TObject*) { Tick(); });
    }
    timer_->SetEnabled(false);
    timer_->SetInterval(kFirstRepeat);
    timer_->SetEnabled(true);
}

void TsRepeatingSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Repeating stops before the base class handles the release.
    if (button == TMouseButton::mbLeft)
        StopRepeating();
    TsSpeedButton::MouseUp(button, shift, x, y);
}

void TsRepeatingSpeedButton::Tick() {
    // Ignores ticks that arrive after StopRepeating.
    if (!timer_ || !timer_->Enabled())
        return;
    // Losing mouse capture or being disabled ends the repeat.
    if (GetCaptureControl() != this || !Enabled()) {
        StopRepeating();
        return;
    }
    // After the first tick the interval switches to kNextRepeat, so clicks come at kFirstRepeat,
    // then every kNextRepeat.
    if (timer_->Interval() != kNextRepeat)
        timer_->SetInterval(kNextRepeat);
    // Only while the mouse is over the button, as a held button repeats.
    if (State() == TButtonState::bsDown)
        Click();
}

void TsRepeatingSpeedButton::PaintContent(TvkBitmap& cache, int state) {
    TsSpeedButton::PaintContent(cache, state);
    // A dotted frame is drawn only when asked for and when the cache is at least 8 by 8.
    if (!drawsFocus_ || cache.Width() < 8 || cache.Height() < 8)
        return;
    TBitmapScopeCanvas canvas(focusCanvas_, cache, Font());
    // Inset 3 pixels, moved one pixel right and down when pressed: a pressed 20x20 button gets the
    // frame 4,4,18,18.
    const int d = state == 2 ? 1 : 0;
    const TColor ink = canvas.Canvas().Font().Color();
    DrawDottedFrame(canvas.Canvas(), Rect(3 + d, 3 + d, cache.Width() - 3 + d, cache.Height() - 3 + d), ink, ink);
}

TsTimerSpeedButton::TsTimerSpeedButton(TComponent* owner) : TsRepeatingSpeedButton(owner) {
    // The width is the height minus 4, but at least 1: a height of 22 gives a width of 18.
    SetBounds(Left(), Top(), std::max(1, Height() - 4), Height());
}

} // namespace vk
