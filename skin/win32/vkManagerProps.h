#pragma once
// The settings a skin manager publishes besides its skin: effects, the
// animation settings, menu settings and the lists of foreign control
// classes. Plain values; the painters and providers that use them read them.

#include "vcl/vclComponent.h"
#include "vcl/vclGraphics.h"

#include <array>
#include <string>
#include <vector>

namespace vk {

struct TvkSkinEffects {
    bool AllowGlowing = true;
};

enum TvkAnimType : int { atFading = 0, atAero = 1 };

class TvkFormAnimation : public TPersistent {
    VK_CLASS(TvkFormAnimation, TPersistent)
public:
    bool Active = true;
    WORD Time = 0;
    void Assign(const TPersistent* source) override;

protected:
    TvkFormAnimation(bool active, WORD time) : Active(active), Time(time) {}
};

class TvkBlendOnMoving : public TvkFormAnimation {
    VK_CLASS(TvkBlendOnMoving, TvkFormAnimation)
public:
    TvkBlendOnMoving() : TvkFormAnimation(false, 1000) {}
    BYTE BlendValue = 170;
};

enum TvkBtnEvent : unsigned { beMouseEnter = 1, beMouseLeave = 2, beMouseDown = 4, beMouseUp = 8 };
using TvkBtnEvents = unsigned;

class TvkBtnEffects : public TvkFormAnimation {
    VK_CLASS(TvkBtnEffects, TvkFormAnimation)
public:
    TvkBtnEffects() : TvkFormAnimation(true, 0) {}
    TvkBtnEvents Events = beMouseEnter | beMouseLeave | beMouseDown | beMouseUp;
};

// Show and hide animations of forms and dialogs.
class TvkFormShow : public TvkFormAnimation {
    VK_CLASS(TvkFormShow, TvkFormAnimation)
public:
    TvkFormShow() : TvkFormAnimation(true, 0) {}
    TvkAnimType Mode = atAero;
};

class TvkDialogShow : public TvkFormShow {
    VK_CLASS(TvkDialogShow, TvkFormShow)
};

class TvkFormHide : public TvkFormShow {
    VK_CLASS(TvkFormHide, TvkFormShow)
};

class TvkMinimizing : public TvkFormAnimation {
    VK_CLASS(TvkMinimizing, TvkFormAnimation)
public:
    TvkMinimizing() : TvkFormAnimation(true, 200) {}
};

class TvkPageChange : public TvkFormAnimation {
    VK_CLASS(TvkPageChange, TvkFormAnimation)
public:
    TvkPageChange() : TvkFormAnimation(true, 0) {}
};

class TvkSkinChanging : public TvkFormAnimation {
    VK_CLASS(TvkSkinChanging, TvkFormAnimation)
public:
    TvkSkinChanging() : TvkFormAnimation(true, 100) {}
    TvkAnimType Mode = atFading;
};

struct TvkAnimEffects {
    TvkBlendOnMoving BlendOnMoving;
    TvkBtnEffects Buttons;
    TvkDialogShow DialogShow;
    TvkFormShow FormShow;
    TvkFormHide FormHide;
    TvkFormHide DialogHide;
    TvkMinimizing Minimizing;
    TvkPageChange PageChange;
    TvkSkinChanging SkinChanging;
};

class TvkMenuSupport : public TPersistent {
    VK_CLASS(TvkMenuSupport, TPersistent)
public:
    std::string IcoLineSkin;
    bool UseExtraLine = false;
    int ExtraLineWidth = 32;
    TFont ExtraLineFont;
};

enum TvkSkinningRule : unsigned { srStdForms = 1, srStdDialogs = 2, srThirdParty = 4 };
using TvkSkinningRules = unsigned;

// Kinds of foreign controls, in the numbering of the control adapter.
enum TvkThirdKind : int {
    tkEdits, tkButtons, tkBitBtns, tkCheckBoxes, tkComboBoxes, tkGrids, tkGroupBoxes, tkListViews, tkPanels,
    tkTreeViews, tkWWEdits, tkGridEh, tkVirtualTrees, tkPageControl, tkTabControl, tkToolBar, tkStatusBar,
    tkSpeedButton, kThirdKindCount
};

// One text per kind: class names, one a line.
struct ThirdPartyList {
    static const std::array<const char*, kThirdKindCount>& Names();
    std::array<std::string, kThirdKindCount> Texts;
};

using TvkClassList = std::vector<std::string>;
// An empty text takes its default: "TButton" for buttons, a blank otherwise.
void ApplyThirdPartyDefaults(ThirdPartyList& list);
// Lines of a text (CR LF, CR or LF), as a string list splits them.
TvkClassList SplitLines(const std::string& text);
std::string JoinLines(const TvkClassList& lines);

} // namespace vk
