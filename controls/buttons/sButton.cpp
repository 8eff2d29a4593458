/*
 * Paints a push button that is owner-drawn whether or not a skin applies. The shared push-button
 * logic in logic_ takes the window messages, the state and the skinned cache. It calls back into
 * PaintFace for the image and caption, or into PaintUnskinned when no skin serves the button.
 * ImageRect and CaptionRect place the picture and the text from the image size, the image margins,
 * the content margin and the style. In the pressed state (2) both move one pixel right and down.
 * Changing the content margin, the reflection or the image margins asks logic_ to rebuild the
 * skinned look.
 */
#include "controls/buttons/sButton.h"

#include "framework/sSkinText.h"
#include "framework/sZudevImageList.h"
#include "framework/vkDottedFrame.h"
#include "skin/vkSkin.h"
#include "vcl/vclImageList.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <optional>

namespace vk {
namespace {

// Glyphs of a command link without images keep this much room.
constexpr int kCommandLinkImage = 32;

} // namespace

// logic_ gets this button as host and as face, the control's skin data, and a callback into the
// base window procedure, so messages the logic does not consume still reach the standard handling.
TsButton::TsButton(TComponent* owner)
    : TsSkinned<TButton>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TButton>::WndProc(m); }) {
    SkinData()->ControlKind = 93;
    SetWordWrap(true);
    // The standard button keeps its own reaction to the margins; the skinned
    // look is rebuilt after it.
    ImageMargins().OnChange = [this, inherited = ImageMargins().OnChange](TObject* sender) {
        if (inherited)
            inherited(sender);
        if (Images())
            logic_.Invalidate();
    };
}

void TsButton::CreateParams(TCreateParams& params) {
    // The base fills in the style first. Button types share one field of the style, so the type it
    // chose is masked out before the owner-draw type is put in; or-ing the two would give a mixed
    // value.
    TButton::CreateParams(params);
    // The button is always drawn here, skinned or not.
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TsButton::SetContentMargin(int value) {
    // An equal value returns early, so setting a property to what it already holds costs no
    // rebuild of the skinned look.
    if (value == contentMargin_)
        return;
    contentMargin_ = value;
    logic_.Invalidate();
}

void TsButton::SetReflected(bool value) {
    if (value == reflected_)
        return;
    reflected_ = value;
    logic_.Invalidate();
}

// ------------------------------------------------------------------ image and caption

bool TsButton::HasImage() const { return Images() && ImageIndex() >= 0 && ImageIndex() < Images()->Count(); }

// A usable image gives the list's size. A command link without one still keeps a kCommandLinkImage
// square, so its caption starts at the same place. Any other style without an image takes no room.
TSize TsButton::ImageSize() const {
    if (HasImage())
        return TSize{Images()->Width(), Images()->Height()};
    if (Style() == TButtonStyle::bsCommandLink)
        return TSize{kCommandLinkImage, kCommandLinkImage};
    return TSize{0, 0};
}

// Priority is disabled, then pressed (state 2), then focused, then hot (state 1), and otherwise
// the plain index.
int TsButton::ImageIndexForState(int state) const {
    if (!HasImage())
        return -1;
    int chosen = ImageIndex();
    if (!Enabled())
        chosen = DisabledImageIndex();
    else if (state == 2)
        chosen = PressedImageIndex();
    else if (logic_.Focused())
        chosen = SelectedImageIndex();
    else if (state == 1)
        chosen = HotImageIndex();
    // An alternative index outside the list falls back to ImageIndex. For example,
    // PressedImageIndex -1 on a pressed button shows the normal image.
    return chosen >= 0 && chosen < Images()->Count() ? chosen : ImageIndex();
}

TRect TsButton::ImageRect(int state) const {
    const TSize size = ImageSize();
    const int w = size.cx, h = size.cy, W = Width(), H = Height(), cm = contentMargin_;
    const TImageMargins& m = const_cast<TsButton*>(this)->ImageMargins();
    // The image starts centred. For example, on a 75 x 25 button a 16 x 16 image goes to (29, 4);
    // iaLeft with a zero left margin and content margin 6 moves it to x = 6. Pressed, it goes one
    // pixel further right and down.
    TPoint at{(W - w) / 2, (H - h) / 2};
    // A command link always pins its image to the top-left, inside the margins, and ignores
    // ImageAlignment.
    if (Style() == TButtonStyle::bsCommandLink) {
        at = {m.Left() + cm, cm};
    } else {
        switch (ImageAlignment()) {
        case TImageAlignment::iaLeft: at.X = m.Left() + cm; break;
        case TImageAlignment::iaRight: at.X = W - m.Right() - cm - w; break;
        case TImageAlignment::iaTop: at.Y = m.Top() + cm; break;
        case TImageAlignment::iaBottom: at.Y = H - m.Bottom() - cm - h; break;
        case TImageAlignment::iaCenter: break;
        }
    }
    if (state == 2)
        at = {at.X + 1, at.Y + 1};
    return Bounds(at.X, at.Y, w, h);
}

TRect TsButton::CaptionRect(TCanvas& canvas, int state) { return CaptionRect(canvas, state, Caption()); }

TRect TsButton::CaptionRect(TCanvas& canvas, int state, const std::string& caption) {
    const int W = Width(), H = Height(), cm = contentMargin_;
    const TSize image = ImageSize();
    const TImageMargins& m = ImageMargins();
    const bool link = Style() == TButtonStyle::bsCommandLink;
    const bool pushLike = Style() == TButtonStyle::bsPushButton;
    // A push button measures its caption across its full width. Other styles lose both content
    // margins, the image width and 6 more: a width of 100, margin 6 and image 16 leave 66.
    // std::max keeps the measuring rectangle at least one pixel wide.
    const int available = pushLike ? W : W - 2 * cm - image.cx - 6;
    const unsigned flags = WordWrap() ? (tfCenter | tfWordBreak) : (tfCenter | tfSingleLine);
    const TSize text = measure_.Size(canvas, caption, Rect(0, 0, std::max(1, available), H), flags);
    const int tw = text.cx, th = text.cy;
    TRect r;
    if (link) {
        // The link caption starts after the image, both image margins, the content margin and 6
        // pixels. With zero margins and cm 6 that is 0 + 32 + 0 + 6 + 6 = 44, and it is one text
        // height tall from the top margin.
        const int left = m.Left() + image.cx + m.Right() + cm + 6;
        r = Rect(left, cm, W - cm, cm + th);
    } else if (image.cx > 0 && ImageAlignment() != TImageAlignment::iaCenter) {
        switch (ImageAlignment()) {
        case TImageAlignment::iaLeft:
            r = Rect(m.Left() + cm + image.cx + m.Right(), cm, W - cm, H - cm);
            break;
        case TImageAlignment::iaRight:
            r = Rect(cm, cm, W - (m.Right() + cm + image.cx + m.Left()), H - cm);
            break;
        case TImageAlignment::iaTop:
            r = Rect(cm, m.Top() + 2 * cm + image.cy, W - cm, H - cm);
            break;
        default: // iaBottom
            r = Rect(cm, cm, W - cm, H - (m.Bottom() + cm + image.cy + m.Top()));
            break;
        }
        // The text is centred in what is left.
        const int top = r.Top + (r.Height() - th) / 2;
        r = Rect(r.Left, top, r.Right, top + th);
    } else {
        // With no image, or a centred one, the text is centred on the whole button and widened by
        // one pixel on each side. A 40-wide text on a 75-wide button gets left 16 and right 58.
        // The bottom mirrors the top.
        const int left = (W - tw) / 2 - 1, top = (H - th) / 2;
        r = Rect(left, top, left + tw + 2, H - top);
    }
    if (state == 2)
        r = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    return r;
}

// Without a window handle there is no extended style to read, so the reading order counts as left
// to right.
bool TsButton::RightToLeftReading() const {
    return HandleAllocated() &&
           (GetWindowLongW(const_cast<TsButton*>(this)->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

// The skinned logic calls this with skinned true on its cache, and PaintUnskinned calls it with
// false. The state uses ButtonState's numbering: 0 normal, 1 hot, 2 pressed.
void TsButton::PaintFace(TCanvas& canvas, int state, bool skinned) {
    const int index = ImageIndexForState(state);
    if (index >= 0) {
        const TRect at = ImageRect(state);
        // A TsZudevImageList draws with its alpha and the Reflected option. Any other list draws
        // plainly and is told whether the button is enabled.
        if (auto* alpha = dynamic_cast<TsZudevImageList*>(Images())) {
            TZudevDrawOptions options;
            options.Reflection = reflected_;
            alpha->DrawPicture(canvas, at.Left, at.Top, index, options);
        } else {
            Images()->Draw(canvas, at.Left, at.Top, index, Enabled());
        }
    }
    // The window's text is asked for once: each question is a message round.
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const bool link = Style() == TButtonStyle::bsCommandLink;
    // Only a command link changes the font; making a font object asks the
    // system for its metrics, which costs more than the caption.
    std::optional<TFont> normal;
    if (link) {
        normal.emplace();
        normal->Assign(&canvas.Font());
        // The command-link title is bold and two points larger. The saved copy puts the normal
        // font back before the hint is written.
        canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
        canvas.Font().SetSize(canvas.Font().Size() + 2);
    }
    const TRect rect = CaptionRect(canvas, state, caption);
    const unsigned flags = (WordWrap() ? (tfCenter | tfWordBreak) : (tfCenter | tfVCenter | tfSingleLine)) |
                           (RightToLeftReading() ? unsigned(DT_RTLREADING) : 0u);
    // A skinned button writes its caption enabled: a disabled one is blended as a whole.
    WriteControlText(canvas, caption, skinned || Enabled(), state > 0, *SkinData(), flags, rect);
    if (link) {
        canvas.Font().Assign(&*normal);
        if (!CommandLinkHint().empty()) {
            // The hint fills from 6 pixels below the caption down to the bottom-right content
            // margin, left-aligned and wrapped.
            TRect hint = Rect(rect.Left, rect.Bottom + 6, Width() - contentMargin_, Height() - contentMargin_);
            WriteControlText(canvas, CommandLinkHint(), skinned || Enabled(), state > 0, *SkinData(),
                             tfLeft | tfWordBreak, hint);
        }
    }
    const TsGeneralData* section = SkinData()->Section();
    // The dotted focus frame is drawn only when skinned and when the skin section shows focus. It
    // surrounds the caption rectangle, grown by FocusMargin on every side, in the font colour.
    if (logic_.Focused() && Enabled() && logic_.ShowFocus() && skinned && section && section->ShowFocus) {
        const int m = logic_.FocusMargin;
        const TRect frame = Rect(rect.Left - m, rect.Top - m, rect.Right + m, rect.Bottom + m);
        const TColor ink = canvas.Font().Color();
        DrawDottedFrame(canvas, frame, ink, ink);
    }
}

// ------------------------------------------------------------------ not skinned

void TsButton::PaintUnskinned(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT r = item.rcItem;
    // The draw item's flags are combined with the control's own Enabled and Down. Hot comes from
    // the skin data's MouseOver, as the system gives no hot flag here.
    const bool disabled = (item.itemState & ODS_DISABLED) || !Enabled();
    const bool pressed = (item.itemState & ODS_SELECTED) || Down();
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool hot = SkinData()->MouseOver;
    if (HTHEME theme = OpenThemeData(Handle(), L"BUTTON")) {
        // The theme state takes the first that applies: disabled, pressed, hot, then defaulted for
        // a default or focused button, then normal.
        const int state = disabled ? PBS_DISABLED
                          : pressed ? PBS_PRESSED
                          : hot     ? PBS_HOT
                          : (Default() || focused) ? PBS_DEFAULTED
                                                   : PBS_NORMAL;
        // A theme part with see-through corners first gets the parent's background under it, so
        // the corners show the parent.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(Handle(), dc, &r);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &r, nullptr);
        CloseThemeData(theme);
    } else {
        RECT frame = r;
        DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        if (focused && Default()) {
            RECT inner{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
            DrawFocusRect(dc, &inner);
        }
    }
    // The canvas only borrows the draw item's device context. The handle is detached before the
    // canvas goes out of scope.
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font().Assign(&Font());
    SetBkMode(dc, TRANSPARENT);
    PaintFace(canvas, pressed ? 2 : hot ? 1 : 0, false);
    canvas.SetHandle(nullptr);
}

} // namespace vk
