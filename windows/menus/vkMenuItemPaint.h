#pragma once
// What a skinned menu shows, apart from any menu object: the size of an
// item, the picture behind a whole popup window (the "MAINMENU" section
// with its border and the extra line at the left) and one item painted
// over it (the "MENUITEM" section while hot, the mark or picture, the
// caption and the shortcut, or a "DIVIDERV" separator).

#include "paint/vkBitmap.h"
#include "paint/vkTextRaster.h"
#include "paint/vkTypes.h"
#include "vcl/vclLabel.h"

#include <functional>
#include <string>

namespace vk {

class TvkSkin;

// The kinds an item is measured and drawn as.
enum TsMenuItemType { smCaption = 0, smDivider = 1, smNormal = 2 };

struct TvkMenuPaintRules {
    int Margin = 2;
    int Spacing = 8;
    int BorderWidth = 3; // the larger of the painter's and the skin's
    TAlignment Alignment = TAlignment::taLeftJustify;
    int ExtraLineWidth = 0; // 0: no extra line
};

// The extra line of one popup, as the program's event left it.
struct TvkExtraLine {
    std::string Section = "EXTRALINE";
    std::string Caption = "Use OnGetExtraLineData event";
    TvkBitmap Glyph; // empty: none
    bool Visible = true;
};

// The size of an item: textHeight is the height of "W" in the item's font,
// text the extent of what the item writes ("-caption-" on the bar, caption
// and shortcut in a popup).
TSize MeasureMenuItem(TsMenuItemType type, int textHeight, TSize text, TSize glyph, const TvkMenuPaintRules& rules);

// The popup window's picture at its size: section, border, extra line.
void PaintPopupBackground(TvkBitmap& target, const TvkSkin& skin, const TvkMenuPaintRules& rules,
                          const TvkExtraLine* line, const TvkFont& lineFont);

// What one item shows.
struct TvkMenuItemLook {
    TsMenuItemType Type = smNormal;
    std::string Caption, ShortCut;
    bool Selected = false, Enabled = true, Checked = false, Radio = false, Default = false;
    bool RightToLeft = false;
    TSize Glyph{16, 16};
    // The item shows a picture of its own (drawn by DrawImage).
    bool HasImage = false;
    // A character of the "Webdings" font shown as the picture (0: none).
    char Webding = 0;
    TvkFont Font;
};

// The item into work (its own size) over background, of which the item
// covers the part at offset. drawImage paints the item's picture in the
// given rectangle of work.
void PaintMenuItem(TvkBitmap& work, const TvkSkin& skin, const TvkMenuItemLook& look, const TvkBitmap* background,
                   TPoint offset, const TvkMenuPaintRules& rules,
                   const std::function<void(TvkBitmap&, TRect)>& drawImage = {});

// "&File" as shown without underlines: "File"; "&&" stays one "&".
std::string MenuCaptionWithoutAccelerators(const std::string& caption);

} // namespace vk
