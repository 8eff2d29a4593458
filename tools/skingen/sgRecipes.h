#pragma once
// Shape recipes: the pictures a skin is made of, drawn from a few numbers.
// Each returns the frames of one item side by side (state 0 first).

#include "tools/skingen/sgRaster.h"

#include <vector>

namespace vk::skingen {

// ---- nine-slice borders
// One state's edge: an outline, an optional one-pixel line just inside it
// (a highlight for raised looks, a shadow for sunken ones) and an optional
// soft ring outside it (focus glow).
struct TsgEdge {
    TColor Outline = 0;
    float OutlineAlpha = 1.f;
    TColor Inner = 0xFFFFFF;
    float InnerAlpha = 0.f;
    bool InnerTopOnly = false; // the inner line only along the top (a gloss edge)
};
struct TsgBorderShape {
    int Size = 8;        // frame width and height
    float Radius = 0;    // 0: square corners
    float Width = 1;     // outline width
    bool CutCorners = false; // square outline with the four corner pixels left out
};
struct TsgBorderPicture {
    TsgImage Frames;   // the outline of each state
    TsgImage Interior; // where the element itself lies (for masks)
};
TsgBorderPicture BorderFrames(const TsgBorderShape& shape, const std::vector<TsgEdge>& states);

// A tab: like a border, but open at one side so it joins its page.
enum class TsgSide { Top, Bottom, Left, Right };
TsgBorderPicture TabFrames(const TsgBorderShape& shape, TsgSide side, const std::vector<TsgEdge>& states);

// ---- glyphs
enum class TsgArrow { Up, Down, Left, Right };
TsgImage ArrowGlyph(int w, int h, TsgArrow dir, TColor colour, float alpha = 1.f);

struct TsgBoxLook {
    TColor Frame, FaceTop, FaceBottom, Mark;
};
enum class TsgMark { None, Check, Grayed, Dot };
TsgImage CheckBoxGlyph(int size, const TsgBoxLook& look, TsgMark mark, float radius);
TsgImage RadioGlyph(int size, const TsgBoxLook& look, bool checked);
TsgImage CheckMarkGlyph(int w, int h, TColor colour);

enum class TsgTitleIcon { Close, Maximize, Restore, Minimize, Help, Dot };
struct TsgTitleLook {
    TColor Back = 0;
    float BackAlpha = 0;
    TColor BackBottom = 0;  // vertical ramp to this colour
    TColor Outline = 0;
    float OutlineAlpha = 0;
    TColor Ink = 0;
    float InkAlpha = 1;
};
TsgImage TitleButtonFrame(int w, int h, float radius, TsgTitleIcon icon, const TsgTitleLook& look);

TsgImage GripGlyph(int size, TColor dark, TColor light);
// A track-bar thumb: a rounded body pointing down (horizontal bars) or right.
TsgImage ThumbGlyph(int w, int h, bool vertical, TColor top, TColor bottom, TColor outline);
// Short parallel lines centred in the frame (grips on scroll thumbs).
TsgImage GripLinesGlyph(int w, int h, bool vertical, TColor dark, TColor light);

// ---- glows and shadows (premultiplied pictures for layered windows)
// A halo around an element whose edges lie `reach` pixels inside each side
// of a picture of size (2 * reach + inner) squared.
TsgImage GlowPicture(int reach, int inner, float radius, TColor colour, float strength);
// A soft drop shadow around a transparent centre, `reach` wide, offset down.
TsgImage ShadowPicture(int width, int height, int left, int top, int right, int bottom, float radius,
                       float strength);

} // namespace vk::skingen
