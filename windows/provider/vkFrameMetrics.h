#pragma once
// The frame of a skinned form: how wide its borders are, how high its title
// and menu lines, where its client area starts in the cached image, and
// what a point of the frame means (hit-testing). The form keeps the frame
// sizes the platform gives its border style; these numbers only say where
// the skin paints. The formulas take plain facts, so every border style can
// be checked without a window; FrameFactsOf gathers them from a real form.

#include "paint/vkTextRaster.h"
#include "paint/vkTypes.h"
#include "vcl/vclForm.h"

#include <vector>

namespace vk {

// What the frame rules need to know of a form and of the platform.
struct TvkFrameFacts {
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    bool ThickFrame = false; // WS_THICKFRAME
    bool Border = false;     // WS_BORDER
    bool Caption = false;    // all of WS_CAPTION
    bool ChildWindow = false;
    bool MDIChild = false;
    bool MainForm = false;
    bool Minimized = false;
    bool Maximized = false;
    TSize Window;            // window rectangle
    TSize Client;            // client rectangle
    int MenuLines = 0;       // lines of the form's own menu bar, 0 without one
    bool ShowAppIcon = true;
    bool HasSysMenu = true;
    TSize TitleIcon;         // the TitleIcon's size, 0 = automatic
    // The skin's title height while extended borders show (0 without them),
    // and whether the system caption (plus 4) may raise it.
    int ExtendedTitleHeight = 0;
    bool UseSysCaptionHeight = false;
    // The platform's metrics.
    int CxFrame = 4, CxDlgFrame = 3, CyCaption = 19, CySmCaption = 15, CyMenu = 19;
};

struct TvkFrameMetrics {
    int FrameWidth = 0;       // left and right, from the system metrics
    int BottomFrameWidth = 0;
    int SysCaptionHeight = 0;
    int CaptionHeight = 0;    // 0 without a caption
    int BorderLeft = 0, BorderRight = 0, BorderBottom = 0;
    int MenuLineHeight = 0;
    int MenuLines = 0;
    int TopOffset = 0;        // everything above the client area
    int ClientX = 0, ClientY = 0;
    int ImageWidth = 0, ImageHeight = 0;
    int IconSize = 0;         // 0: no icon in the title
    // The band of the title: from the top edge to the bottom of the caption.
    int TitleBottom() const { return CaptionHeight > 0 ? FrameWidth + CaptionHeight : 0; }
};

TvkFrameMetrics MeasureFrame(const TvkFrameFacts& facts);
// Large title buttons (the BICON... images) belong to these border styles.
bool HasLargeTitleIcons(TFormBorderStyle style);

// The facts of a form with a window; hasSysMenu is what the form had before
// the provider took WS_SYSMENU away.
TvkFrameFacts FrameFactsOf(TCustomForm& form, bool hasSysMenu, bool showAppIcon, TSize titleIcon);

// ---- hit-testing

// One title button as the hit test sees it: the code it answers (0: none,
// the point falls through to what lies below).
struct TvkHitButton {
    TRect Rect;
    int Code = 0;
};

struct TvkHitLayout {
    TSize Window;
    int FrameWidth = 0;
    int TitleBottom = 0;    // 0 without a caption
    bool Sizing = false;    // sizing borders answer (WS_THICKFRAME, not maximized)
    TRect Icon;             // the system-menu icon, empty without one
    TRect MenuBand;         // the menu lines, empty without a menu
    TRect Grip;             // the size grip, empty without one
    // In the order they are asked: close, maximize, minimize, help, then the
    // visible user buttons.
    std::vector<TvkHitButton> Buttons;
};

// The answer for a point relative to the window's top-left corner.
int HitTestFrame(const TvkHitLayout& layout, TPoint p);

// One of the window frame's fonts (the caption's, the menu bar's) as the
// system has it now, in the form the text rasteriser takes.
TvkFont NonClientFont(LOGFONTW NONCLIENTMETRICSW::*which);

} // namespace vk
