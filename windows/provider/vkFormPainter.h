#pragma once
// The cached image of a skinned form and how it reaches the screen: the
// form section over the whole window, the size grip, the title with its
// icon, caption and buttons; the frame strips copied to the window's DC
// without touching the client area; the window region cut from the skin's
// corners.

#include "windows/provider/sTitleButtons.h"
#include "windows/provider/vkMenuBar.h"
#include "windows/provider/vkFrameMetrics.h"
#include "vcl/vclLabel.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace vk {

class TvkBitmap;
class TvkSkin;

// Everything one rebuild of the image paints from.
struct TvkFrameScene {
    const TvkSkin* Skin = nullptr;
    int FormSection = -1;
    int TitleSection = -1;   // -1: no title section in the skin
    int CaptionSection = -1; // the CAPTION section behind the text, -1 none
    TvkFrameMetrics Metrics;
    bool Active = true;
    bool Maximized = false;
    bool Minimized = false;
    bool Grip = false;       // a size grip is shown
    TColor CustomColor = clKeyColor;
    std::string Caption;
    TAlignment CaptionAlignment = TAlignment::taLeftJustify;
    bool RightToLeft = false;
    const TvkAddedTitle* Added = nullptr;
    HICON Icon = nullptr;    // the form's, application's or system icon
    const TBitmap* TitleGlyph = nullptr;
    TvkTitleRules Rules;
    TvkTitleImages Images;
    // Minimize, maximize, close, help; their rectangles are laid out here.
    std::array<TitleBarButton, 4>* System = nullptr;
    TsTitleButtons* User = nullptr;
    // The menu bar, when the skin paints it.
    TvkMenuBarScene Menu;
};

enum : int { tbMin = 0, tbMax = 1, tbClose = 2, tbHelp = 3 };

// The state a section is painted in for an active or inactive form.
int SectionState(const TvkSkin* skin, int section, bool active);
// One button of the title or of the menu bar, in the faded look when the
// form is inactive or the button disabled.
void PaintTitleButton(TvkBitmap& image, const TvkFrameScene& scene, const TitleBarButton& button, bool enabled);

// The image's size for the scene.
TSize FrameImageSize(const TvkFrameScene& scene);
// Paints the whole image (sized by the caller) and lays the buttons out;
// titleStrip and barStrip, when given, receive the title band and the menu
// bar's band as they were before the buttons were painted (single buttons
// are repainted over them).
void PaintFrameImage(TvkBitmap& image, TvkFrameScene& scene, TvkBitmap* titleStrip = nullptr,
                     TvkBitmap* barStrip = nullptr);
// The title buttons alone, over the title strip saved behind them.
void PaintTitleButtons(TvkBitmap& image, const TvkFrameScene& scene);
void RepaintTitleButtons(TvkBitmap& image, const TvkBitmap& titleStrip, const TvkFrameScene& scene);
// The icon's rectangle in the image; empty without an icon.
TRect TitleIconRect(const TvkFrameScene& scene);
// The part of the title right of the caption that the buttons cover.
int TitleButtonsWidth(const TvkFrameScene& scene);

// The image's frame strips to the window: above, left of, right of and
// below the client area, never the client area itself.
void CopyFrameToDC(const TvkBitmap& image, HWND window, HDC windowDC);
// The image's client part into a client-area DC.
void CopyClientToDC(const TvkBitmap& image, HWND window, HDC clientDC, const RECT& area);

// The rectangles cut from the window: the key-coloured corner runs of the
// form section's border and of the title section's BORDERSMASK.
std::vector<TRect> FormRegionRects(const TvkSkin& skin, int formSection, int titleSection, TSize image,
                                   int formHeight);
// The window's shape: its image rectangle without the rects, or a
// maximized form's rectangle inside the parts placed off the monitor.
HRGN MakeFormRegion(TSize image, const std::vector<TRect>& rects);

} // namespace vk
