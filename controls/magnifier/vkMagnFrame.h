#pragma once
// The magnifier's frame pictures ("MAGN" for the rectangle, "LENS" for the
// lens) and how a magnified picture is put into one: the frame's pixels over
// it, the picture showing through the frame's transparent inside, and
// nothing outside the frame's outline.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <string>

namespace vk {

class TvkMagnFrame {
public:
    // The program's raw-data picture of that name; empty when missing or
    // unreadable (the magnifier then shows the picture unframed).
    void Load(const std::string& resource);
    // A frame from a picture (alpha 0 where the magnified picture shows).
    void Assign(TvkBitmap picture);
    bool Empty() const { return picture_.Empty(); }
    const TvkBitmap& Picture() const { return picture_; }
    // The widths of the frame around its transparent inside.
    TRect Margins() const { return margins_; }

    // The window's picture of size w x h: lens (the magnified picture of
    // the inside's size) inside the frame scaled to the size.
    TvkBitmap Compose(const TvkBitmap& lens, int w, int h) const;

private:
    void Measure();
    TvkBitmap picture_;
    TRect margins_{};
};

} // namespace vk
