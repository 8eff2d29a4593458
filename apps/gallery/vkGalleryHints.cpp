/*
 * Builds the gallery's skinned-hints tab: two balloon templates whose pictures are drawn pixel by
 * pixel, a combo box that picks a look, and three buttons whose hints differ by Tag. One
 * TsDuridOzire named GalleryHints serves the page, and its OnShowHint reads the hovered control's
 * Tag to switch HTML mode or supply a frame. ShowGalleryHintAtStart works only after
 * AddSkinnedHintsPage, since it finds that component and the buttons by name.
 */
#include "apps/gallery/vkGalleryHints.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/buttons/sButton.h"
#include "hints/vkDuridOzire.h"
#include "vcl/vclCheckBox.h"
#include "vcl/vclComboBox.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclPanel.h"
#include "vcl/vclTimer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vk {
namespace {

struct TBalloonColours {
    std::uint32_t Top, Bottom, Edge; // 0xRRGGBB
};

// A balloon 56 x 44 with straight alpha: a rounded body with a one-pixel
// edge, a vertical gradient, and a pointer 8 pixels long in the given corner
// (0 top left, 1 bottom left, 2 top right, 3 bottom right).
TvkBitmap BalloonPicture(const TBalloonColours& c, int corner) {
    constexpr int w = 56, h = 44, tip = 8, radius = 6;
    const bool pointerTop = corner == 0 || corner == 2, pointerLeft = corner < 2;
    // The body spans only the rows the pointer leaves free: corners 0 and 2 give rows 8 to 44,
    // corners 1 and 3 give rows 0 to 36.
    const double top = pointerTop ? tip : 0, bottom = pointerTop ? h : h - tip;
    TvkBitmap bmp(w, h, TPixelFormat::pf32bit);
    // Blends one 8-bit channel of a and b by t, the channel picked by shift 16, 8 or 0; three
    // calls ORed together rebuild the 0xRRGGBB value.
    auto mix = [](std::uint32_t a, std::uint32_t b, double t, int shift) {
        return std::uint32_t(std::lround(((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t)) << shift;
    };
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Distance outside the rounded body (negative inside).
            const double qx = std::max({radius - px, px - (w - radius), 0.0});
            const double qy = std::max({top + radius - py, py - (bottom - radius), 0.0});
            double d = std::hypot(qx, qy) - radius;
            // Beside a straight side, hypot minus radius is off by the radius (it gives -6
            // anywhere inside), so d becomes the signed distance to the nearest side.
            if (qx == 0 || qy == 0)
                d = std::max({top - py, py - bottom, -px, px - w});
            // The pointer: a triangle from the body's edge to the corner.
            const double ty = pointerTop ? (tip - py) / tip : (py - (h - tip)) / tip; // 0 at the body, 1 at the tip
            const double tx = pointerLeft ? px : w - px;
            // For corner 1 and pixel (5, 40), ty is 0.5625 and tx 5.5 lies within 3 to 8.25, so
            // the pixel joins the pointer; capping d at -0.5 makes it opaque and edge-coloured.
            if (ty > 0 && ty <= 1 && tx >= 3 && tx <= 3 + 12 * (1 - ty))
                d = std::min(d, -0.5);
            // When d is 0.5 or more the pixel is transparent, and when it is -0.5 or less it is
            // fully covered; d above -1.5 is the edge band.
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            const double t = std::clamp((py - top) / (bottom - top), 0.0, 1.0);
            const bool edge = d > -1.5;
            std::uint32_t rgb = edge ? c.Edge : (mix(c.Top, c.Bottom, t, 16) | mix(c.Top, c.Bottom, t, 8) | mix(c.Top, c.Bottom, t, 0));
            // Interior pixels stop at alpha 236 and edge pixels reach 255; a zero alpha stores the
            // whole pixel as 0.
            const std::uint32_t alpha = std::uint32_t(std::lround(coverage * (edge ? 255 : 236)));
            row[x] = alpha ? (alpha << 24) | rgb : 0;
        }
    }
    return bmp;
}

void AddBalloonTemplate(TsDuridOzire& hints, const std::string& name, const TBalloonColours& colours, TColor text,
                        bool corners) {
    TvkHintTemplate* t = hints.Templates().Add();
    t->SetName(name);
    t->Font().SetName("Tahoma");
    t->Font().SetSize(9);
    t->Font().SetColor(text);
    const std::pair<TvkHintImage*, int> images[] = {
        {&t->ImageDefault, 0}, {&t->Img_LeftBottom, 1}, {&t->Img_RightTop, 2}, {&t->Img_RightBottom, 3}};
    for (const auto& [image, corner] : images) {
        // With corners false, only the default image (corner 0) is drawn, and the loop stops at
        // the first other corner.
        if (corner > 0 && !corners)
            break;
        image->SetImage(BalloonPicture(colours, corner));
        const bool pointerTop = corner == 0 || corner == 2;
        // The first and third values swap between pointer-top and pointer-bottom images, 16
        // against 8 for the borders and 14 against 6 for the margins; the other two stay fixed.
        image->BordersWidths().SetAll(pointerTop ? 16 : 8, 16, pointerTop ? 8 : 16, 16);
        image->ClientMargins().SetAll(pointerTop ? 14 : 6, 9, pointerTop ? 6 : 14, 9);
    }
}

// The hint of a frame: a swatch and two lines, built for each showing.
TFrame* MakeFrameHint() {
    // The frame has no owner; it leaves through OnShowHint's frame argument, and each showing
    // builds a new one.
    auto* frame = new TFrame(nullptr);
    frame->SetBounds(0, 0, 170, 48);
    frame->SetColor(0xF4EEE8);
    auto* swatch = Put<TPanel>(frame, 4, 6, 36, 36);
    swatch->SetColor(0x2A7AD8);
    swatch->SetCaption("");
    auto* title = Put<TLabel>(frame, 48, 6, 120, 16);
    title->SetCaption("Frame hint");
    title->Font().SetStyle(fsBold);
    title->SetTransparent(true);
    auto* line = Put<TLabel>(frame, 48, 24, 120, 16);
    line->SetCaption("Any controls at all");
    line->SetTransparent(true);
    return frame;
}

// The plain button keeps Tag 0. Chooser index 0 means no template and index 3 means skin data,
// while kLooks entries 1 and 2 must match the template names given to AddBalloonTemplate.
constexpr int kHtmlTag = 1, kFrameTag = 2;
const char* const kLooks[] = {"Built-in", "Glass", "Amber (four corners)", "Skin (HINT section)"};

} // namespace

TTabSheet* AddSkinnedHintsPage(TPageControl& pages) {
    auto* page = new TTabSheet(&pages);
    page->SetCaption("Skinned hints");
    page->SetPageControl(&pages);
    TCustomForm* form = GetParentForm(&pages);
    // The form owns it when there is one; otherwise the page does. ShowGalleryHintAtStart looks
    // for it on the form only.
    auto* hints = new TsDuridOzire(form ? static_cast<TComponent*>(form) : page);
    hints->SetName("GalleryHints");
    hints->SetMaxWidth(220);
    AddBalloonTemplate(*hints, "Glass", {0xFFFFFF, 0xD6E6F6, 0x5A7FA8}, 0x4A2A10, false);
    AddBalloonTemplate(*hints, "Amber (four corners)", {0xFFF4D6, 0xF2C46A, 0x9A6410}, 0x10305A, true);
    // Buttons tagged for HTML text or a frame ask for it as their hint shows.
    hints->OnShowHint = [hints](std::string&, bool&, THintInfo& info, TFrame*& frame) {
        // HTML mode is set on every showing, so it turns off again for other buttons; a null hint
        // control counts as Tag 0.
        const auto tag = info.HintControl ? info.HintControl->Tag() : 0;
        hints->SetHTMLMode(tag == kHtmlTag);
        if (tag == kFrameTag)
            frame = MakeFrameHint();
    };

    Put<TLabel>(page, 8, 12, 60, 16)->SetCaption("Look:");
    auto* chooser = Put<TComboBox>(page, 64, 8, 190, 22);
    chooser->SetName("HintLook");
    chooser->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* look : kLooks)
        chooser->Items().Add(look);
    chooser->SetItemIndex(1);
    auto apply = [hints, chooser](TObject*) {
        // An index of -1 counts as 0, the built-in look.
        const int index = std::max(0, chooser->ItemIndex());
        hints->SetUseSkinData(index == 3);
        hints->SetTemplateName(index == 0 || index == 3 ? "" : kLooks[index]);
    };
    chooser->OnChange = apply;
    // Runs once by hand so the starting Glass look takes effect.
    apply(nullptr);
    auto* fade = Put<TCheckBox>(page, 270, 10, 120, 20);
    fade->SetCaption("Fade in");
    fade->SetChecked(true);
    fade->OnClick = [hints, fade](TObject*) { hints->SetAnimated(fade->Checked()); };

    auto* plain = Put<TsButton>(page, 8, 48, 150, 30);
    plain->SetName("PlainHintButton");
    plain->SetCaption("Plain hint");
    plain->SetHint("A hint with its text centred and wrapped in the look chosen above");
    auto* html = Put<TsButton>(page, 168, 48, 150, 30);
    html->SetName("HtmlHintButton");
    html->SetCaption("HTML hint");
    html->SetTag(kHtmlTag);
    html->SetHint("<b>Bold</b>, <i>italic</i> and <u>underlined</u><br><font color=#C02020 size=11>Red and "
                  "larger</font><br><font face=\"Courier New\">A fixed face</font>");
    auto* framed = Put<TsButton>(page, 328, 48, 150, 30);
    framed->SetName("FrameHintButton");
    framed->SetCaption("Frame hint");
    framed->SetTag(kFrameTag);
    framed->SetHint("frame");
    for (TControl* c : {static_cast<TControl*>(plain), static_cast<TControl*>(html), static_cast<TControl*>(framed)})
        c->SetShowHint(true);
    Put<TLabel>(page, 8, 92, 520, 16)
        ->SetCaption("Rest the mouse on a button; near the screen's edges the hint turns to another corner.");
    return page;
}

void ShowGalleryHintAtStart(TTabSheet& page, const std::string& kind) {
    const char* button = kind == "html" ? "HtmlHintButton" : kind == "frame" ? "FrameHintButton" : "PlainHintButton";
    if (kind != "skin" && kind != "template" && kind != "html" && kind != "frame")
        throw std::runtime_error("--hint takes skin, template, html or frame");
    TCustomForm* form = GetParentForm(&page);
    auto* hints = dynamic_cast<TsDuridOzire*>(form ? form->FindComponent("GalleryHints") : nullptr);
    auto* target = dynamic_cast<TWinControl*>(page.FindComponent(button));
    auto* chooser = dynamic_cast<TComboBox*>(page.FindComponent("HintLook"));
    if (!hints || !target || !chooser)
        throw std::runtime_error("The hints page is missing its controls");
    // skin picks index 3, template picks 2, and html and frame pick 1; the change handler is then
    // called directly so the look follows.
    chooser->SetItemIndex(kind == "skin" ? 3 : kind == "template" ? 2 : 1);
    chooser->OnChange(chooser);
    hints->SetPauseHide(600000); // long enough for a screenshot
    // Once the form is on screen, the pointer rests on the button.
    auto* timer = new TTimer(&page);
    timer->SetInterval(300);
    // Fires once: it turns itself off, puts the cursor on the button's centre, (75, 15) for a 150
    // by 30 button, and sends a mouse move at that client point.
    timer->SetOnTimer([timer, target](TObject*) {
        timer->SetEnabled(false);
        const TPoint at = target->ClientToScreen(TPoint{target->Width() / 2, target->Height() / 2});
        SetCursorPos(at.X, at.Y);
        SendMessageW(target->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(target->Width() / 2, target->Height() / 2));
    });
    timer->SetEnabled(true);
}

} // namespace vk
