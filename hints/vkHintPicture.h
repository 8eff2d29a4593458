#pragma once
// The pixels of a hint's picture: a template's nine parts, the shape a
// skin's keyed border leaves, the shape's alpha kept under the text, and the
// premultiplied copy a layered window takes.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace vk {

class TvkHintImage;

void ClearPicture(TvkBitmap& bmp);

// The image in nine parts over the whole target (corners copied, edges and
// centre repeated or stretched as its draw modes say); answers the text
// rectangle, the target inset by the image's client margins.
TRect PaintHintTemplate(TvkBitmap& target, const TvkHintImage& image);

// Which pixels are inside: those not of the key colour, and the rows' runs of them.
struct TvkHintShape {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Inside;
    std::vector<TRect> Runs;
    bool Whole() const;
};
TvkHintShape KeyedShape(const TvkBitmap& bmp);
// Alpha 255 inside the shape; outside every byte 0.
void ApplyShape(TvkBitmap& bmp, const TvkHintShape& shape);
// A window region of the shape; nullptr when the shape is the whole rectangle.
HRGN RegionOfShape(const TvkHintShape& shape);

// After text was drawn on image: the alpha of before comes back; without a
// picture under the text (pictured false), the pixels the text changed
// become opaque and the rest keeps before's alpha.
void RestoreShapeAlpha(TvkBitmap& image, const TvkBitmap& before, bool pictured);

// dst becomes src with its colours multiplied by their alpha.
void PremultiplyInto(TvkBitmap& dst, const TvkBitmap& src);

} // namespace vk
