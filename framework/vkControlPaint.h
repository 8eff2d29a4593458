#pragma once
// Section painting for a skinned host: its custom colour, hue and
// saturation shift and texture indices applied, its parent's background
// behind it, and the cached image copied to a screen context around the
// host's child windows.

#include "paint/sGraphUtils.h"

#include <windows.h>

#include <string_view>

namespace vk {

class RoZiroVudediz;
class TControl;
class TsCommonData;
class TvkSkin;

// The section of data in a state into bmp at rect; offset is bmp's place in
// the parent background ci. True when a border image was drawn.
bool PaintControlSection(const TsCommonData& data, const TCacheInfo& ci, TvkBitmap& bmp, TPoint offset, TRect rect,
                         int state, bool takeParent = true);
// The same after asking parent for the background; no hue or saturation shift.
void PaintControlSectionOnParent(const TsCommonData& data, TControl* parent, TvkBitmap& bmp, TPoint offset,
                                 TRect rect, int state);
// The see-through corners of the host's cached image filled again from the
// parent's current background.
void RefreshCorners(const TsCommonData& data, int state);
// The host's border into its cached image over the parent's background;
// client receives rect without the border's margins; the band between the
// margins and frameWidth takes the host's colour.
void PaintBorderFast(TRect rect, int frameWidth, TRect& client, int state, const TsCommonData& data);
// A section painted through a work bitmap of rect's size onto a context.
void PaintSectionToDC(const RoZiroVudediz* manager, int sectionIndex, std::string_view sectionName,
                      const TCacheInfo& ci, HDC dc, TPoint offset, TRect rect, int state, bool takeParent = true);
// The cached image's src part to target in dc, leaving out the host's
// visible children (at their place moved by dx, dy).
void CopyCacheToDC(TControl* host, const TsCommonData& data, TRect src, int dx, int dy, bool refreshCorners, HDC dc,
                   TRect target);
// Plain subclassed windows: the same with their visible child windows.
// A child group box covers only its frame bands (the "GROUPBOX" border's margins).
void CopyCacheToWindowDC(HWND host, TvkBitmap& cache, TRect src, int dx, int dy, HDC dc, TRect target,
                         const TvkSkin* skin);

} // namespace vk
