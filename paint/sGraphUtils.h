#pragma once
// Painting skin items into 32-bit work bitmaps: border images by nine slices,
// glyphs, textures, section backgrounds and whole sections, the nine-part copy
// of templates and the glow picture. Transparency against the parent always
// goes through a TCacheInfo. Missing skin data paints nothing.

#include "paint/sZudevGraph.h"
#include "paint/vkTextRaster.h"
#include "skin/vkSkin.h"

#include <string_view>
#include <vector>

namespace vk {

// Border image draw-mode bits.
enum : int { dmStretch = 1, dmSkipState0 = 2, dmFillCentre = 4 };

// The masked blend rule of items with a mask part: s + (d - s) * m / 256 per
// channel; a mask channel of 255 keeps the destination.
inline std::uint8_t MaskedBlend(int s, int d, int m) { return std::uint8_t(s + (d - s) * m / 256); }

// Copies a piece of an item with a mask part: srcRect of the image, its mask
// maskRows below, to (x, y). Key pixels follow the CacheInfo and take-parent flag.
void CopyMaskedPiece(TvkBitmap& dst, const TvkBitmap& src, TRect srcRect, int maskRows, int x, int y,
                     const TCacheInfo& ci, bool takeParent);

// The state image of a border item by nine slices over rect.
void DrawSkinRect(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, const TsMaskData& item, int state,
                  bool takeParent);

// One state image at a point; mode 1 normal, other modes faded.
void DrawSkinGlyph(TvkBitmap& bmp, TPoint p, int state, const TCacheInfo& ci, const TsMaskData& item, int mode);

// Texture modes of image items.
enum : int {
    fmTiled = 0, fmStretched = 1, fmTiledTop = 2, fmTiledLeft = 3, fmStretchTop = 4, fmStretchLeft = 5,
    fmTiledBottom = 6, fmTiledRight = 7, fmTiledWhole = 10,
};

// Paints the tile (tileRect of tile) over rect in a texture mode; rect comes
// back as the part left uncovered (empty when all is covered).
void FillTextureFrom(TvkBitmap& bmp, TRect& rect, const TvkBitmap& tile, TRect tileRect, int mode);
void FillTexture(TvkBitmap& bmp, TRect& rect, const TsMaskData& item, int mode);
void FillMaskedTexture(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, int mode, const TsMaskData& item);

void PaintSectionBackground(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, TColor customColor,
                            int hotTextureIndex, int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect,
                            int state);

// What to paint of a section and where: the one request every control,
// provider and tool fills in, with the defaults that most of them want.
struct TvkSectionPaint {
    const TvkSkin* Skin = nullptr;
    int Section = -1;
    TvkBitmap* Target = nullptr;
    // Empty: the whole target.
    TRect Rect{};
    int State = 0;
    // What shows through transparent parts; Offset is the target's place in it.
    TCacheInfo Parent{};
    TPoint Offset{};
    // Transparent corners of the border take the parent's pixels.
    bool TakeParent = true;
    // Own texture items (-1: the section's "PATTERN" / "HOTPATTERN" as the skin has them).
    int Texture = -1, HotTexture = -1;
    // A background colour of the host's own instead of the section's; clKeyColor: none.
    TColor CustomColor = clKeyColor;
};

// Background, corner pictures and border of a section. True when a border
// image was drawn (the state showed one).
bool PaintSection(const TvkSectionPaint& request);

// The positional form the core's own callers use.
void PaintSection(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, int hotTextureIndex,
                  int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect, int state, bool takeParent);

// Looks the section up by name, then by the fallback name; paints it over the
// whole bitmap on the colour (the parent background). Returns the index used.
int PaintSectionByName(TvkBitmap& bmp, std::string_view section, std::string_view fallback, TColor color,
                       const TvkSkin* skin, int state);

enum TsDisabledKind { dkBlended, dkGrayed };
// Grays or fades the whole bitmap towards the parent (its background shifted
// by point) or towards backgroundColor.
void PaintDisabledLook(TvkBitmap& bmp, TsDisabledKind kind, TColor backgroundColor, TPoint point,
                       const TCacheInfo& ci);

struct TNinePartModes {
    bool Centre = true;
    int CentreMode = 0;                              // 0 repeat, 1 stretch, other: nothing
    int Left = 0, Top = 0, Right = 0, Bottom = 0;    // side modes
    int LimitLeft = 255, LimitTop = 255, LimitRight = 255, LimitBottom = 255;
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
};
// Plain copies of a picture cut in nine parts (no key colour, alpha copied).
void DrawNineParts(TvkBitmap& dst, const TvkBitmap& src, TRect dstRect, TRect srcRect, const TNinePartModes& m);

// The state image of a border item by nine slices over the whole bitmap; the
// one-row runs of key pixels in its four corners are appended to removed (the
// part a window region loses).
void DrawSkinRectRegion(TvkBitmap& bmp, std::vector<TRect>& removed, bool centre, int state, const TsMaskData& item);

// Corner ids of RestoreKeyedCorner.
enum : int { ckTopLeft = 13, ckTopRight = 14, ckBottomLeft = 16, ckBottomRight = 17 };
// Where the key test succeeds (on the destination itself with item index -1,
// else on the item's state-0 corner) the source pixel replaces the destination's.
void RestoreKeyedCorner(TvkBitmap& dst, const TvkBitmap& src, TRect rect, int corner, const TvkSkin* skin,
                        int itemIndex, TRect srcRect);

// One-row rectangles over the key pixels of the item's top (or bottom) corner
// band, for a window of the given width; rows shifted by rowOffset.
void CollectCornerKeyRuns(std::vector<TRect>& runs, int width, const TsMaskData& item, bool bottom, int rowOffset);

// Part of a section painted as if the whole (fullWidth x fullHeight) were:
// background and border computed for the full size, partRect of it copied to
// origin in the bitmap.
void PaintSectionPart(const TvkSkin* skin, int sectionIndex, int fullWidth, int fullHeight, TvkBitmap& bmp,
                      TPoint origin, TRect partRect, int state, bool takeParent, const TCacheInfo& ci,
                      int borderIndex);

// Text in a section's font colour, with its contour colours around it when
// contour is set: state 1 when hot and the section has a hot state, else 0.
// Without a valid section the font's own colour, no contour.
void ContouredTextOnBitmap32(const TvkSkin* skin, int sectionIndex, bool hot, bool contour, TvkBitmap& bmp,
                             std::string_view text, TRect rect, const TvkFont& font, unsigned flags);

// The glow picture of a control: the glow item's state 0 on black, sized by
// its margins and cropped to the visible part of the control. origin receives
// the picture's place relative to the control's top-left.
TvkBitmap MakeGlowPicture(const TsMaskData& glowItem, TSize control, TRect visible, int margin, TPoint& origin);

} // namespace vk
