#pragma once
// The menu bar of a skinned form, painted into the form's cached image: the
// menu line section over the band of the menu lines, the captions of the
// bar's items where the platform laid them out, and, while the form's MDI
// child is maximized, the child's icon at the start of the bar and its
// minimize, restore and close buttons at the end.

#include "windows/provider/sTitleButtons.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace vk {

class TvkBitmap;
class TvkSkin;
struct TvkFrameScene;

// The maximized MDI child's buttons, in this order.
enum : int { mbClose = 0, mbRestore = 1, mbMin = 2 };

struct TvkMenuBarItem {
    TRect Rect; // in the image
    std::string Caption;
    bool Enabled = true;
};

struct TvkMenuBarScene {
    int Section = -1; // the menu line's section; -1: the bar is the platform's to draw
    TRect Band;       // all menu lines, in the image
    int LineHeight = 0, Lines = 0;
    std::vector<TvkMenuBarItem> Items;
    // The maximized MDI child's parts; no buttons while none is maximized.
    std::array<TitleBarButton, 3>* ChildButtons = nullptr;
    TvkTitleImages ChildImages;
    bool ChildEnabledMin = false, ChildEnabledRestore = false;
    HICON ChildIcon = nullptr; // nullptr: no icon shown
};

// The images of a maximized MDI child's buttons: the small ones, the large
// where the small close is missing, the main buttons' where the small
// minimize is missing; restore is the child's look while it is maximized.
TvkTitleImages LookUpMDIChildImages(const TvkSkin& skin, const TvkTitleImages& main);

// The child buttons' rectangles at the right end of the last menu line.
void LayOutMDIChildButtons(TvkMenuBarScene& bar, const TvkSkin* skin, int imageWidth, int frameWidth);

// The bar into the image (nothing when its section is -1); barStrip, when
// given, receives the band as it was before the child buttons were painted.
void PaintMenuBarImage(TvkBitmap& image, const TvkFrameScene& scene, TvkBitmap* barStrip = nullptr);
// The maximized child's buttons alone, over the band saved behind them.
void RepaintMDIChildButtons(TvkBitmap& image, const TvkBitmap& barStrip, const TvkFrameScene& scene);

} // namespace vk
